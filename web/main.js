// Starts Snake Grid in the page: checks WebGL2, loads the fonts and the game's
// wasm, connects the page's services (drawing, text, sound, storage, input)
// to it and runs its frames. A frame is asked for only when the game has
// something due; a hidden page runs none.
import { Drawer, NoWebGL2 } from './drawer.js';
import { Fetcher } from './fetcher.js';
import { PagePictures } from './pictures.js';
import { listen, escapeKey } from './input.js';
import { SoundBoard } from './sound.js';
import { BrowserStore } from './store.js';
import { TextPainter } from './text.js';
import { WasiShim, ProcessExit, unpackFiles } from './wasi.js';

const page = {
  // Read by tests and the benchmark.
  animationFrames: 0,
  frames: 0,
  scriptMilliseconds: 0,
  ready: false,
  failed: '',
};
globalThis.snakegrid = page;

function showMessage(text, kind) {
  const box = document.getElementById('message');
  box.textContent = text;
  box.className = kind;
  box.hidden = false;
}

function fail(text) {
  page.failed = text;
  console.error(`snakegrid: ${text}`);
  showMessage(text, 'error');
}

// Fetches a file of this site; a failure names its address.
async function fetchOrFail(address) {
  let response;
  try {
    response = await fetch(address);
  } catch (error) {
    throw new Error(`cannot load ${new URL(address, location.href)}: ${error.message}`);
  }
  if (!response.ok) {
    throw new Error(`cannot load ${new URL(address, location.href)}: ${response.status} ${response.statusText}`);
  }
  return response;
}

// A screen whose main pointer is a finger: the game leaves its key lines off.
function touchOnly() {
  return window.matchMedia?.('(pointer: coarse)').matches === true;
}

class Game {
  constructor(canvas) {
    this.canvas = canvas;
    this.drawer = null;
    this.text = new TextPainter();
    this.sound = new SoundBoard();
    this.store = new BrowserStore();
    this.pictures = new PagePictures();
    this.fetcher = new Fetcher(() => this.wake(), this.pictures);
    this.wasi = null;
    this.lastError = null;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
    this.exports = null;
    this.scheduled = null;
    this.timer = 0;
    this.stopped = false;
  }

  get memory() {
    return this.exports.memory;
  }

  string(pointer, length) {
    return this.decoder.decode(new Uint8Array(this.memory.buffer, pointer, length));
  }

  // Copies `text` into the wasm's buffer at `pointer` (up to `capacity`
  // bytes); answers its full length in bytes.
  putString(text, pointer, capacity) {
    const bytes = this.encoder.encode(text);
    new Uint8Array(this.memory.buffer, pointer, Math.min(capacity, bytes.length)).set(
      bytes.subarray(0, Math.min(capacity, bytes.length)),
    );
    return bytes.length;
  }

  pageImports() {
    // The drawer is made while the files load (see main()); the game draws
    // only after start().
    const drawer = {
      begin: (...values) => this.drawer.begin(...values),
      batch: (...values) => this.drawer.batch(...values),
      texture: (...values) => this.drawer.texture(...values),
      forget: (id) => this.drawer.forget(id),
    };
    return {
      draw_begin: (r, g, b) => drawer.begin(r, g, b),
      draw_batch: (texture, blended, vertices, vertexCount, indices, indexCount) =>
        drawer.batch(this.memory, texture, blended, vertices, vertexCount, indices, indexCount),
      draw_end: () => {
        if (!page.firstFrame) {
          page.firstFrame = performance.now();
          performance.mark('snakegrid-first-frame');
        }
      },
      texture_pixels: (id, width, height, pixels) =>
        drawer.texture(id, width, height, new Uint8Array(this.memory.buffer, pixels, width * height * 4).slice()),
      texture_forget: (id) => drawer.forget(id),
      text_width: (text, length, pixels, bold) => this.text.width(this.string(text, length), pixels, bold !== 0),
      // Draws a run into texture `id`; writes its width and height at `size`.
      text_texture: (id, text, length, pixels, bold, size) => {
        const run = this.text.draw(this.string(text, length), pixels, bold !== 0);
        drawer.texture(id, run.width, run.height, run.canvas);
        const view = new DataView(this.memory.buffer);
        view.setInt32(size, run.width, true);
        view.setInt32(size + 4, run.height, true);
      },
      sound_clip: (name, length, samples, count, rate) =>
        this.sound.add(this.string(name, length), new Float32Array(this.memory.buffer, samples, count), rate),
      sound_play: (name, length, volume) => this.sound.play(this.string(name, length), volume),
      sound_playing: (channel) => (this.sound.playing(channel) ? 1 : 0),
      sound_volume: (channel, volume) => this.sound.setVolume(channel, volume),
      // -1: no such key; else the value's length in bytes (copied up to `capacity`).
      store_get: (key, length, out, capacity) => {
        const value = this.store.get(this.string(key, length));
        return value === null ? -1 : this.putString(value, out, capacity);
      },
      store_set: (key, length, value, valueLength) =>
        this.store.set(this.string(key, length), this.string(value, valueLength)) ? 1 : 0,
      store_remove: (key, length) => (this.store.remove(this.string(key, length)) ? 1 : 0),
      store_keys: (out, capacity) => this.putString(this.store.keys().join('\n'), out, capacity),
      store_available: () => (this.store.available ? 1 : 0),
      store_problem: (out, capacity) => this.putString(this.store.problem, out, capacity),
      fetch_start: (id, address, length, maxBytes, timeoutSeconds) =>
        this.fetcher.start(id, this.string(address, length), maxBytes, timeoutSeconds),
      fetch_cancel: (id) => this.fetcher.cancel(id),
      fetch_next: (out) => (this.fetcher.next(new DataView(this.memory.buffer), out) ? 1 : 0),
      fetch_take: (bytes, type, error) => this.fetcher.take(this.memory, bytes, type, error),
      // 1 with the width and height at `size` when the page decoded these bytes.
      picture_size: (bytes, length, size) => {
        const found = this.pictures.size(new Uint8Array(this.memory.buffer, bytes, length));
        if (!found) return 0;
        const view = new DataView(this.memory.buffer);
        view.setInt32(size, found.width, true);
        view.setInt32(size + 4, found.height, true);
        return 1;
      },
      picture_take: (bytes, length, out, outLength) =>
        this.pictures.take(new Uint8Array(this.memory.buffer, bytes, length), new Uint8Array(this.memory.buffer, out, outLength))
          ? 1
          : 0,
      open_address: (address, length) => {
        // The game checked the scheme (and so does the page, once more); a new
        // tab keeps the game's page.
        const text = this.string(address, length);
        if (/^(https?|market):/i.test(text)) window.open(text, '_blank', 'noopener');
      },
      page_error: (text, length) => fail(this.string(text, length)),
    };
  }

  // The level pack becomes the read-only folder /levels of the game's files.
  async loadLevels() {
    const response = await fetchOrFail('levels.pack');
    try {
      return unpackFiles(new Uint8Array(await response.arrayBuffer()));
    } catch (error) {
      throw new Error(`${response.url}: ${error.message}`);
    }
  }

  async load() {
    const [levels, response] = await Promise.all([this.loadLevels(), fetchOrFail('snakegrid.wasm')]);
    const write = (fd, line) => {
      if (fd === 1) return console.log(line);
      // The game's last word on stderr: what a throw said before it stopped the game.
      if (line) this.lastError = line;
      return console.error(line);
    };
    this.wasi = new WasiShim(write, { '/levels': levels });
    let module;
    try {
      module = await WebAssembly.compileStreaming(response);
    } catch (error) {
      throw new Error(`cannot compile ${response.url}: ${error.message}`);
    }
    const instance = await WebAssembly.instantiate(module, {
      wasi_snapshot_preview1: this.wasi.imports(),
      page: this.pageImports(),
    });
    this.exports = instance.exports;
    this.wasi.bind(this.exports.memory);
    this.guard(() => this.exports._initialize?.());
  }

  // Runs a call into the game; a failure inside it stops the page with its message.
  guard(call) {
    if (this.stopped) return undefined;
    try {
      return call();
    } catch (error) {
      this.stopped = true;
      this.wasi?.flush();
      if (error instanceof ProcessExit && error.code === 0) {
        showMessage('Snake Grid has ended. Reload the page to play again.', 'note');
      } else {
        const why = this.lastError ?? (error instanceof ProcessExit ? `status ${error.code}` : error.message);
        fail(`the game stopped: ${why}`);
      }
      return undefined;
    }
  }

  sizeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const box = this.canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (this.canvas.width === width && this.canvas.height === height) return false;
    this.canvas.width = width;
    this.canvas.height = height;
    return true;
  }

  // A question to the running game (src/web/PageQuery.h), answered as JSON.
  query(text) {
    const bytes = this.encoder.encode(text);
    const buffer = this.exports.sg_query_buffer(bytes.length);
    new Uint8Array(this.memory.buffer, buffer, bytes.length).set(bytes);
    const length = this.exports.sg_query();
    return JSON.parse(this.string(this.exports.sg_query_answer(), length));
  }

  start(autoplay) {
    this.sizeCanvas();
    const [first, last, byHints] = autoplay ?? [0, 0, false];
    const promo = promotionBase();
    const base = this.encoder.encode(promo?.base ?? '');
    const buffer = this.exports.sg_query_buffer(base.length);
    new Uint8Array(this.memory.buffer, buffer, base.length).set(base);
    const status = this.guard(() =>
      this.exports.sg_start(this.canvas.width, this.canvas.height, window.devicePixelRatio || 1, first, last, byHints ? 1 : 0, promo?.load ? 1 : 0, touchOnly() ? 1 : 0),
    );
    if (status !== 0) {
      if (!this.stopped) fail(`the game could not start (status ${status})`);
      return;
    }
    listen(this.canvas, this, () => this.sound.unlock());
    new ResizeObserver(() => {
      if (this.sizeCanvas()) {
        this.guard(() => this.exports.sg_resize(this.canvas.width, this.canvas.height));
        this.wake();
      }
    }).observe(this.canvas);
    document.addEventListener('visibilitychange', () => {
      const hidden = document.visibilityState === 'hidden';
      this.sound.pause(hidden);
      this.guard(() => this.exports.sg_visible(hidden ? 0 : 1));
      if (hidden) this.sleep();
      else this.wake();
    });
    page.ready = true;
    this.wake();
  }

  // Input and page events.
  pointer(kind, finger, x, y) {
    this.guard(() => this.exports.sg_pointer(kind, finger, x, y));
    this.wake();
  }
  key(down, number) {
    this.guard(() => this.exports.sg_key(down ? 1 : 0, number));
    this.wake();
  }
  letGo() {
    this.guard(() => this.exports.sg_let_go());
    this.wake();
  }
  back() {
    this.key(true, escapeKey);
    this.key(false, escapeKey);
  }

  sleep() {
    if (this.scheduled !== null) cancelAnimationFrame(this.scheduled);
    this.scheduled = null;
    clearTimeout(this.timer);
    this.timer = 0;
  }

  // Asks for the next animation frame now (an event came in).
  wake() {
    clearTimeout(this.timer);
    this.timer = 0;
    if (this.scheduled !== null || this.stopped || document.visibilityState === 'hidden') return;
    this.scheduled = requestAnimationFrame((time) => this.frame(time));
  }

  frame(time) {
    this.scheduled = null;
    ++page.animationFrames;
    const started = performance.now();
    const wait = this.guard(() => this.exports.sg_frame(time / 1000));
    page.scriptMilliseconds += performance.now() - started;
    ++page.frames;
    if (this.stopped) return;
    if (this.guard(() => this.exports.sg_quit_requested()) === 1) {
      this.stopped = true;
      showMessage('Snake Grid has ended. Reload the page to play again.', 'note');
      history.go(-2);
      return;
    }
    // wait: 0 = the next frame has work; > 0 = seconds until work is due;
    // infinite = nothing until an event.
    if (!(wait > 0)) this.wake();
    else if (Number.isFinite(wait)) this.timer = setTimeout(() => this.wake(), wait * 1000);
  }
}

// ?promo=PATH: the base of the promotion channels, on this page's own origin
// (a path, or an address of this origin); &promo-load starts the feed's load
// on the home screen, as the desktop's --promo-base and --promo-load.
function promotionBase() {
  const parameters = new URLSearchParams(location.search);
  const value = parameters.get('promo');
  if (value === null) return null;
  const url = new URL(value, location.href);
  if (url.origin !== location.origin) {
    throw new Error(`?promo=${value}: the page loads nothing from another origin than ${location.origin}`);
  }
  return { base: url.href.replace(/\/$/, ''), load: parameters.has('promo-load') };
}

// ?autoplay=FIRST-LAST, and &by=hints for each step from the Hint button.
function autoplayRange() {
  const parameters = new URLSearchParams(location.search);
  const value = parameters.get('autoplay');
  if (value === null) return null;
  const match = /^(\d+)-(\d+)$/.exec(value);
  if (!match || Number(match[1]) < 1 || Number(match[2]) < Number(match[1])) {
    throw new Error(`?autoplay=${value}: give levels as FIRST-LAST, e.g. ?autoplay=1-275`);
  }
  const by = parameters.get('by');
  if (by !== null && by !== 'hints') throw new Error(`?by=${by}: the autoplayer plays by=hints or by its own solution`);
  return [Number(match[1]), Number(match[2]), by === 'hints'];
}

async function main() {
  performance.mark('snakegrid-start');
  const canvas = document.getElementById('game');
  const autoplay = autoplayRange();
  const game = new Game(canvas);
  page.game = game;
  page.query = (text) => game.query(text);
  page.heapBytes = () => game.memory.buffer.byteLength;
  // The files load (and the wasm compiles) while the graphics start.
  const loading = Promise.all([TextPainter.ready(), game.load()]);
  try {
    game.drawer = new Drawer(canvas);
  } catch (error) {
    if (error instanceof NoWebGL2) {
      fail('Snake Grid needs WebGL2, which this browser does not offer (or has turned off). Try a current Chrome, Firefox or Safari.');
      return;
    }
    throw error;
  }
  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    fail('the browser took the graphics context away; reload the page to play on');
  });
  await loading;
  performance.mark('snakegrid-loaded');
  game.start(autoplay);
}

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch((error) => console.warn(`snakegrid: no offline copy: ${error.message}`));
}

window.addEventListener('error', (event) => fail(`${event.message} (${event.filename}:${event.lineno})`));
window.addEventListener('unhandledrejection', (event) => fail(event.reason?.message ?? String(event.reason)));
main().catch((error) => fail(error.message));
