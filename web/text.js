// Text with the browser's own text drawing in the game's DejaVu fonts (served
// by this site, see style.css), emoji from the system's colour emoji font.
// A run is measured, or drawn white on clear into a canvas that becomes a
// texture; the game tints it by its vertex colours.
const family = "'Snake Grid DejaVu', 'Noto Color Emoji', sans-serif";

export class TextPainter {
  constructor() {
    this.canvas = new OffscreenCanvas(1, 1);
    this.context = this.canvas.getContext('2d', { willReadFrequently: false });
  }

  // Waits for both faces, so that the first frame's text is not measured in a
  // fallback font.
  static async ready() {
    await Promise.all([
      document.fonts.load(`16px 'Snake Grid DejaVu'`),
      document.fonts.load(`bold 16px 'Snake Grid DejaVu'`),
    ]);
  }

  font(pixels, bold) {
    return `${bold ? 'bold ' : ''}${pixels}px ${family}`;
  }

  width(text, pixels, bold) {
    this.context.font = this.font(pixels, bold);
    return this.context.measureText(text).width;
  }

  // The run drawn on a canvas of its own size: {canvas, width, height}.
  draw(text, pixels, bold) {
    const context = this.context;
    context.font = this.font(pixels, bold);
    const metrics = context.measureText(text);
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent ?? pixels * 0.93);
    const descent = Math.ceil(metrics.fontBoundingBoxDescent ?? pixels * 0.24);
    const width = Math.max(1, Math.ceil(metrics.width));
    const height = Math.max(1, ascent + descent);
    this.canvas.width = width;
    this.canvas.height = height;
    context.font = this.font(pixels, bold);
    context.textBaseline = 'alphabetic';
    context.fillStyle = '#fff';
    context.clearRect(0, 0, width, height);
    context.fillText(text, 0, ascent);
    return { canvas: this.canvas, width, height };
  }
}
