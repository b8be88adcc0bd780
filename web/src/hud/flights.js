// Money flying between the park and the HUD counter: coins leave a gold stack for the counter
// when the worker collects it, and leave the counter for a pad he pays. They follow what the
// snapshots show (the stack's gold falling, the pad's price falling).
const MAX_COINS = 24;

export class MoneyFlights {
  constructor(layer, target) {
    this.layer = layer;
    this.target = target;
    this.coins = [];
  }

  // from, to: {x, y} in the layer's CSS pixels, or 'hud' for the counter.
  launch(from, to, count) {
    const n = Math.min(count, MAX_COINS - this.coins.length);
    for (let i = 0; i < n; ++i) {
      const img = document.createElement('img');
      img.src = 'Game/ui/ui_money.png';
      img.alt = '';
      this.layer.appendChild(img);
      this.coins.push({ img, from, to, age: -i * 0.06, life: 0.55 });
    }
  }

  hudPoint() {
    const a = this.target.getBoundingClientRect(), b = this.layer.getBoundingClientRect();
    return { x: a.left - b.left + a.width / 2, y: a.top - b.top + a.height / 2 };
  }

  update(dt) {
    const hud = this.hudPoint();
    this.coins = this.coins.filter((c) => {
      c.age += dt;
      const f = Math.max(0, Math.min(1, c.age / c.life));
      const a = c.from === 'hud' ? hud : c.from, b = c.to === 'hud' ? hud : c.to;
      const e = f * f * (3 - 2 * f);
      const x = a.x + (b.x - a.x) * e, y = a.y + (b.y - a.y) * e - Math.sin(f * Math.PI) * 40;
      c.img.style.transform = `translate(${x}px, ${y}px) scale(${1 - 0.3 * f})`;
      c.img.style.left = '0';
      c.img.style.top = '0';
      c.img.style.visibility = c.age < 0 ? 'hidden' : 'visible';
      if (f >= 1) { c.img.remove(); return false; }
      return true;
    });
  }
}
