// The game's sounds with the Web Audio API: the server names the game's audio source and the
// file under content/; a new sound on a source cuts off what it played, as in the game.
// Browsers start audio only after a gesture, so the context resumes on the first pointer.
export class GameAudio {
  constructor() {
    this.context = null;
    this.buffers = new Map();   // file -> Promise<AudioBuffer>
    this.playing = new Map();   // source id -> AudioBufferSourceNode
    this.played = 0;
    const unlock = () => this.#ensure()?.resume();
    window.addEventListener('pointerdown', unlock, { capture: true });
    window.addEventListener('keydown', unlock, { capture: true });
  }

  #ensure() {
    if (!this.context && window.AudioContext) this.context = new AudioContext();
    return this.context;
  }

  #load(file) {
    let p = this.buffers.get(file);
    if (!p) {
      p = fetch(encodeURI(file))
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(`${file}: ${r.status}`))))
        .then((data) => this.context.decodeAudioData(data))
        .catch((err) => { console.warn('sound', err.message); return null; });
      this.buffers.set(file, p);
    }
    return p;
  }

  async play(msg) {
    const ctx = this.#ensure();
    if (!ctx || typeof msg.file !== 'string' || msg.file.includes('..')) return;
    this.stop(msg.source);
    const token = {};
    this.playing.set(msg.source, token);
    const buffer = await this.#load(msg.file);
    if (!buffer || this.playing.get(msg.source) !== token) return;
    const node = ctx.createBufferSource();
    node.buffer = buffer;
    node.loop = !!msg.loop;
    node.playbackRate.value = Number.isFinite(msg.pitch) && msg.pitch > 0 ? msg.pitch : 1;
    const gain = ctx.createGain();
    gain.gain.value = Number.isFinite(msg.volume) ? Math.max(0, Math.min(1, msg.volume)) : 1;
    node.connect(gain).connect(ctx.destination);
    node.onended = () => { if (this.playing.get(msg.source) === node) this.playing.delete(msg.source); };
    node.start();
    this.playing.set(msg.source, node);
    this.played++;
  }

  stop(source) {
    const node = this.playing.get(source);
    this.playing.delete(source);
    if (node?.stop) try { node.stop(); } catch { /* already ended */ }
  }

  stopAll() {
    for (const id of [...this.playing.keys()]) this.stop(id);
  }
}
