// Drag to steer: mouse or touch on the park, sent as the game's pointer in its 1080 × 1920
// screen (origin lower-left). The page's frame is the game's screen at another scale, so a
// drag keeps its direction. Moves are sent at most once per animation frame.
export class PointerInput {
  constructor(element, send) {
    this.element = element;
    this.send = send;
    this.active = null;     // the pointerId held
    this.pendingMove = null;
    element.addEventListener('pointerdown', (e) => this.#down(e));
    element.addEventListener('pointermove', (e) => this.#move(e));
    element.addEventListener('pointerup', (e) => this.#up(e));
    element.addEventListener('pointercancel', (e) => this.#up(e));
    element.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  // Game screen coordinates of a page event, clamped to the screen.
  toGame(e) {
    const r = this.element.getBoundingClientRect();
    const x = ((e.clientX - r.left) / r.width) * 1080;
    const y = (1 - (e.clientY - r.top) / r.height) * 1920;
    return { x: Math.round(clamp(x, 0, 1080)), y: Math.round(clamp(y, 0, 1920)) };
  }

  #down(e) {
    if (this.active !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
    this.active = e.pointerId;
    this.element.setPointerCapture?.(e.pointerId);
    this.send({ type: 'pointer', phase: 'down', ...this.toGame(e) });
    e.preventDefault();
  }

  #move(e) {
    if (e.pointerId !== this.active) return;
    this.pendingMove = this.toGame(e);
  }

  #up(e) {
    if (e.pointerId !== this.active) return;
    this.flush();
    this.active = null;
    this.send({ type: 'pointer', phase: 'up', ...this.toGame(e) });
  }

  // Called once per animation frame: the latest move, if any.
  flush() {
    if (!this.pendingMove) return;
    this.send({ type: 'pointer', phase: 'move', ...this.pendingMove });
    this.pendingMove = null;
  }

  // The connection dropped: the finger is lifted.
  reset() {
    this.active = null;
    this.pendingMove = null;
  }
}

function clamp(v, lo, hi) {
  return Math.min(hi, Math.max(lo, v));
}
