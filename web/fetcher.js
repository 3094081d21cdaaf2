// The game's downloads (the promotion feed and its pictures) by fetch, to
// this page's own origin only: an address elsewhere fails without a request.
// A transfer ends done, over its byte cap, timed out or failed, and waits
// here until the game takes it on its next frame. A JPEG is decoded by the
// browser before its transfer ends (web/pictures.js).
import { looksLikeJpeg } from './pictures.js';

export const Outcome = Object.freeze({ Done: 0, OverCap: 1, TimedOut: 2, Failed: 3 });

export class Fetcher {
  // `onEnded()` runs when a transfer ends (the page wakes the game's loop).
  // `pictures` (a PagePictures) decodes the JPEGs fetched.
  constructor(onEnded, pictures = null) {
    this.onEnded = onEnded;
    this.pictures = pictures;
    this.running = new Map();
    this.ended = [];
    this.encoder = new TextEncoder();
  }

  start(id, address, maxBytes, timeoutSeconds) {
    const finish = (result) => {
      if (!this.running.delete(id)) return;
      this.ended.push({ id, status: 0, bytes: new Uint8Array(0), type: '', error: '', ...result });
      this.onEnded();
    };
    let url;
    try {
      url = new URL(address);
    } catch {
      url = null;
    }
    const controller = new AbortController();
    this.running.set(id, { controller, timer: 0 });
    if (!url || url.origin !== location.origin) {
      queueMicrotask(() => finish({ outcome: Outcome.Failed, error: `the page loads nothing from another origin than ${location.origin}` }));
      return;
    }
    const entry = this.running.get(id);
    if (timeoutSeconds > 0) {
      entry.timer = setTimeout(() => {
        controller.abort();
        finish({ outcome: Outcome.TimedOut, error: `no answer in ${timeoutSeconds} s` });
      }, timeoutSeconds * 1000);
    }
    this.transfer(url, controller.signal, maxBytes)
      .then((result) => finish(result))
      .catch((error) => finish({ outcome: Outcome.Failed, error: error.message }))
      .finally(() => clearTimeout(entry.timer));
  }

  async transfer(url, signal, maxBytes) {
    const response = await fetch(url, { signal, credentials: 'same-origin', redirect: 'error' });
    const type = response.headers.get('content-type') ?? '';
    const reader = response.body.getReader();
    const pieces = [];
    let total = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.length;
      if (maxBytes > 0 && total > maxBytes) {
        reader.cancel();
        return { outcome: Outcome.OverCap, status: response.status, type };
      }
      pieces.push(value);
    }
    const bytes = new Uint8Array(total);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    if (this.pictures && looksLikeJpeg(bytes)) await this.pictures.decode(bytes);
    return { outcome: Outcome.Done, status: response.status, bytes, type };
  }

  cancel(id) {
    const entry = this.running.get(id);
    if (!entry) return;
    clearTimeout(entry.timer);
    entry.controller.abort();
    this.running.delete(id);
  }

  // Writes the next ended transfer's header into `view` at `at`; false when none.
  next(view, at) {
    const result = this.ended[0];
    if (!result) return false;
    result.typeBytes = this.encoder.encode(result.type);
    result.errorBytes = this.encoder.encode(result.error);
    view.setBigUint64(at, BigInt(result.id), true);
    view.setInt32(at + 8, result.outcome, true);
    view.setInt32(at + 12, result.status, true);
    view.setInt32(at + 16, result.bytes.length, true);
    view.setInt32(at + 20, result.typeBytes.length, true);
    view.setInt32(at + 24, result.errorBytes.length, true);
    return true;
  }

  take(memory, bytes, type, error) {
    const result = this.ended.shift();
    if (!result) return;
    new Uint8Array(memory.buffer, bytes, result.bytes.length).set(result.bytes);
    new Uint8Array(memory.buffer, type, result.typeBytes.length).set(result.typeBytes);
    new Uint8Array(memory.buffer, error, result.errorBytes.length).set(result.errorBytes);
  }
}
