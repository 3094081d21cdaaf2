// The game's sound effects through WebAudio. The clips arrive as samples from
// the wasm (the same synthesis as the desktop's); browsers start audio only
// after a user gesture, so the context is made at the first touch, click or
// key, and sounds asked for before it are not played late.
export class SoundBoard {
  constructor() {
    this.context = null;
    this.clips = new Map();
    this.buffers = new Map();
    this.channels = [];
    // Sounds started since the page opened (the tests read it).
    this.started = 0;
  }

  // Called from the first pointer or key event's handler.
  unlock() {
    if (this.context) {
      if (this.context.state === 'suspended') this.context.resume();
      return;
    }
    const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
    if (!Context) return;
    this.context = new Context();
    for (const [name, clip] of this.clips) this.buffers.set(name, this.buffer(clip));
  }

  get unlocked() {
    return this.context !== null && this.context.state === 'running';
  }

  buffer({ samples, rate }) {
    const buffer = this.context.createBuffer(1, samples.length, rate);
    buffer.copyToChannel(samples, 0);
    return buffer;
  }

  add(name, samples, rate) {
    const clip = { samples: Float32Array.from(samples), rate };
    this.clips.set(name, clip);
    if (this.context) this.buffers.set(name, this.buffer(clip));
  }

  // Starts a clip at `volume` (0..1); answers its channel, -1 when silent.
  play(name, volume) {
    const buffer = this.buffers.get(name);
    if (!buffer || !this.unlocked) return -1;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    const gain = this.context.createGain();
    gain.gain.value = volume;
    source.connect(gain).connect(this.context.destination);
    let channel = this.channels.findIndex((slot) => slot === null);
    if (channel < 0) channel = this.channels.push(null) - 1;
    this.channels[channel] = gain;
    source.onended = () => {
      if (this.channels[channel] === gain) this.channels[channel] = null;
    };
    source.start();
    ++this.started;
    return channel;
  }

  playing(channel) {
    return this.channels[channel] != null;
  }

  setVolume(channel, volume) {
    const gain = this.channels[channel];
    if (gain) gain.gain.value = volume;
  }

  // A hidden page makes no sound; it picks up again when shown.
  pause(hidden) {
    if (!this.context) return;
    if (hidden) this.context.suspend();
    else this.context.resume();
  }
}
