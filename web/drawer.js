// Draws the game's frame with WebGL2: batches of triangles in window pixels
// (y down), each vertex {float x, y; u8 r, g, b, a; float u, v} (20 bytes),
// plain coloured (texture 0) or textured by an id the page keeps. Blended
// batches blend as the desktop's renderer does (source over).
const vertexShader = `#version 300 es
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 uv;
uniform vec2 screen;
out vec4 tint;
out vec2 texel;
void main() {
  vec2 clip = position / screen * 2.0 - 1.0;
  gl_Position = vec4(clip.x, -clip.y, 0.0, 1.0);
  tint = colour;
  texel = uv;
}`;

const fragmentShader = `#version 300 es
precision mediump float;
in vec4 tint;
in vec2 texel;
uniform sampler2D picture;
uniform bool textured;
out vec4 colour;
void main() {
  colour = textured ? tint * texture(picture, texel) : tint;
}`;

export const vertexBytes = 20;

export class NoWebGL2 extends Error {}

export class Drawer {
  constructor(canvas) {
    const gl = canvas.getContext('webgl2', {
      alpha: false,
      antialias: false,
      depth: false,
      stencil: false,
      premultipliedAlpha: false,
      preserveDrawingBuffer: true,
    });
    if (!gl) throw new NoWebGL2('this browser has no WebGL2');
    this.gl = gl;
    this.canvas = canvas;
    this.textures = new Map();
    this.program = this.link();
    this.screen = gl.getUniformLocation(this.program, 'screen');
    this.textured = gl.getUniformLocation(this.program, 'textured');
    gl.uniform1i(gl.getUniformLocation(this.program, 'picture'), 0);
    this.vertices = gl.createBuffer();
    this.indices = gl.createBuffer();
    const layout = gl.createVertexArray();
    gl.bindVertexArray(layout);
    gl.bindBuffer(gl.ARRAY_BUFFER, this.vertices);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, this.indices);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, vertexBytes, 0);
    gl.enableVertexAttribArray(1);
    gl.vertexAttribPointer(1, 4, gl.UNSIGNED_BYTE, true, vertexBytes, 8);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(2, 2, gl.FLOAT, false, vertexBytes, 12);
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    this.batches = 0;
  }

  link() {
    const gl = this.gl;
    const program = gl.createProgram();
    for (const [kind, source] of [[gl.VERTEX_SHADER, vertexShader], [gl.FRAGMENT_SHADER, fragmentShader]]) {
      const shader = gl.createShader(kind);
      gl.shaderSource(shader, source);
      gl.compileShader(shader);
      if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) {
        throw new Error(`shader: ${gl.getShaderInfoLog(shader)}`);
      }
      gl.attachShader(program, shader);
    }
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) {
      throw new Error(`shader program: ${gl.getProgramInfoLog(program)}`);
    }
    gl.useProgram(program);
    return program;
  }

  // Starts a frame on the whole canvas, filled with the backdrop colour.
  begin(r, g, b) {
    const gl = this.gl;
    gl.viewport(0, 0, this.canvas.width, this.canvas.height);
    gl.uniform2f(this.screen, this.canvas.width, this.canvas.height);
    gl.clearColor(r / 255, g / 255, b / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    this.batches = 0;
  }

  // One batch from the wasm memory: `vertexCount` vertices at `vertexBytes`
  // stride, `indexCount` 32-bit indices.
  batch(memory, texture, blended, vertexPointer, vertexCount, indexPointer, indexCount) {
    if (indexCount === 0) return;
    const gl = this.gl;
    const picture = texture ? this.textures.get(texture) : null;
    if (texture && !picture) return; // a texture that was never made draws nothing
    gl.bufferData(gl.ARRAY_BUFFER, new Uint8Array(memory.buffer, vertexPointer, vertexCount * vertexBytes), gl.STREAM_DRAW);
    gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, new Uint32Array(memory.buffer, indexPointer, indexCount), gl.STREAM_DRAW);
    gl.uniform1i(this.textured, picture ? 1 : 0);
    if (picture) gl.bindTexture(gl.TEXTURE_2D, picture.texture);
    if (blended) gl.enable(gl.BLEND);
    else gl.disable(gl.BLEND);
    gl.drawElements(gl.TRIANGLES, indexCount, gl.UNSIGNED_INT, 0);
    ++this.batches;
  }

  // Makes (or replaces) texture `id` from RGBA pixels or a canvas.
  texture(id, width, height, source) {
    const gl = this.gl;
    let picture = this.textures.get(id);
    if (!picture) {
      picture = { texture: gl.createTexture(), width, height };
      this.textures.set(id, picture);
    }
    picture.width = width;
    picture.height = height;
    gl.bindTexture(gl.TEXTURE_2D, picture.texture);
    gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    if (source instanceof Uint8Array) {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, source);
    } else {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, gl.RGBA, gl.UNSIGNED_BYTE, source);
    }
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  }

  forget(id) {
    const picture = this.textures.get(id);
    if (!picture) return;
    this.gl.deleteTexture(picture.texture);
    this.textures.delete(id);
  }
}
