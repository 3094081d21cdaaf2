// JPEG pictures decoded by the browser for the game (the wasm has no JPEG
// decoder): a fetched JPEG is decoded as its transfer ends, before the game
// takes the bytes, and the game asks for its size and RGBA pixels by the
// same bytes when it decodes the picture. The game keeps its own rules:
// the size and the picture budget are checked on the size before it asks
// for any pixel. A picture over the engine's side limit keeps no pixels here.
const maxSide = 4096; // engine::PictureDecoder::maxSide
const kept = 8; // decoded pictures waiting for the game at most

export function looksLikeJpeg(bytes) {
  return bytes.length >= 3 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff;
}

export class PagePictures {
  constructor() {
    this.decoded = [];
  }

  // Decodes `bytes` (a JPEG) and keeps its pixels for the game; a file the
  // browser cannot decode keeps nothing, and the game gets no picture.
  async decode(bytes) {
    let bitmap;
    try {
      bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }), {
        premultiplyAlpha: 'none',
        colorSpaceConversion: 'none',
      });
    } catch {
      return;
    }
    const { width, height } = bitmap;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
      bitmap.close();
      return;
    }
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    const rgba = new Uint8Array(context.getImageData(0, 0, width, height).data.buffer);
    this.decoded.push({ bytes, width, height, rgba });
    if (this.decoded.length > kept) this.decoded.shift();
  }

  find(bytes) {
    return this.decoded.find(
      (entry) => entry.bytes.length === bytes.length && entry.bytes.every((byte, at) => byte === bytes[at]),
    );
  }

  // The decoded size of these bytes, or null.
  size(bytes) {
    const entry = this.find(bytes);
    return entry ? { width: entry.width, height: entry.height } : null;
  }

  // Copies the pixels into `out` (width * height * 4 bytes) and lets them go.
  take(bytes, out) {
    const entry = this.find(bytes);
    if (!entry || out.length !== entry.rgba.length) return false;
    out.set(entry.rgba);
    this.decoded.splice(this.decoded.indexOf(entry), 1);
    return true;
  }
}
