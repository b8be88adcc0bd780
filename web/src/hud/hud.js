// The overlay in HTML: money counter, stock panel, level label and progress, the next-level
// and prize-wheel buttons, the wheel, the bag screen, the mute toggle. It shows the HUD values
// of the snapshots; its buttons send taps by the game's button ids.
import { DISPLAY_NAME } from '../scene/palette.js';

const ICON = { coffee: 'Game/ui/ui_kafei.png', bear: 'Game/ui/ui_xiong.png', balloon: 'Game/ui/ui_qiqiu.png' };
const $ = (id) => document.getElementById(id);

export class Hud {
  // send(message) posts a page → server message.
  constructor(send) {
    this.send = send;
    this.el = {
      money: $('money'), moneyLabel: $('money-label'), level: $('level-label'),
      progress: [...document.querySelectorAll('#level-progress .fill')],
      stock: $('stock-panel'), next: $('next-level'), nextCount: document.querySelector('#next-level .countdown'),
      prize: $('prize-wheel'), wheel: $('wheel'), wheelDisc: $('wheel-disc'), wheelResult: $('wheel-result'),
      wheelSpin: $('wheel-spin'), bag: $('bag'), mute: $('mute'), tips: $('tips'),
    };
    this.money = null;
    this.stockKey = '';
    this.wheelAngle = 0;
    this.el.next.addEventListener('click', () => this.tap('nextLevel'));
    this.el.prize.addEventListener('click', () => this.tap('spin'));
    this.el.wheelSpin.addEventListener('click', () => this.tap('spin'));
    $('wheel-close').addEventListener('click', () => { this.el.wheel.hidden = true; this.wheelClosed = true; });
    $('bag-close').addEventListener('click', () => this.tap(this.bagClose ?? 'bagClose'));
    this.el.mute.addEventListener('click', () => {
      const on = this.el.mute.getAttribute('aria-pressed') !== 'true';
      this.send({ type: 'mute', on });
    });
    for (const b of document.querySelectorAll('#hud button')) b.addEventListener('pointerdown', (e) => e.stopPropagation());
    drawWheel(this.el.wheelDisc);
  }

  tap(id) {
    this.send({ type: 'tap', button: id });
  }

  update(hud) {
    if (hud.money !== undefined && hud.money !== this.money) {
      const up = this.money !== null && hud.money > this.money;
      this.money = hud.money;
      this.el.moneyLabel.textContent = String(hud.money);
      if (up) { this.el.money.classList.remove('bump'); void this.el.money.offsetWidth; this.el.money.classList.add('bump'); }
    }
    if (hud.levelLabel !== undefined) this.el.level.textContent = hud.levelLabel;
    if (hud.progress) {
      this.el.progress.forEach((f, i) => {
        const rate = Math.max(0, Math.min(1, hud.progress[i] ?? 0));
        f.style.width = `${rate * 100}%`;
        f.parentElement.hidden = i >= hud.progress.length;
      });
      document.getElementById('level-progress').setAttribute('aria-valuenow', String(hud.progress.filter((r) => r >= 1).length));
    }
    if (hud.stockPanel) this.#stock(hud.stockPanel);
    this.#buttons(hud);
    if (hud.autopilot !== undefined) document.getElementById('autopilot').hidden = !hud.autopilot;
    if (hud.muted !== undefined) {
      this.el.mute.setAttribute('aria-pressed', String(!!hud.muted));
      this.el.mute.querySelector('.text').textContent = hud.muted ? 'Sound off' : 'Sound on';
    }
  }

  #stock(entries) {
    const key = JSON.stringify(entries);
    if (key === this.stockKey) return;
    this.stockKey = key;
    const list = this.el.stock;
    while (list.children.length > entries.length) list.lastChild.remove();
    entries.forEach((e, i) => {
      let li = list.children[i];
      if (!li) {
        li = document.createElement('li');
        li.innerHTML = '<img alt=""><span class="count"></span><span class="name"></span>';
        list.appendChild(li);
      }
      const img = li.querySelector('img');
      if (img.dataset.goods !== e.goods) {
        img.dataset.goods = e.goods;
        img.src = ICON[e.goods] ?? '';
        img.alt = DISPLAY_NAME[e.goods] ?? e.goods;
      }
      li.dataset.goods = e.goods;
      li.querySelector('.count').textContent = String(e.count);
      li.querySelector('.name').textContent = `${DISPLAY_NAME[e.goods] ?? e.goods}: ${e.count}`;
      li.classList.toggle('empty', e.count <= 0);
    });
  }

  #buttons(hud) {
    const buttons = hud.buttons ?? [];
    const byId = new Map(buttons.map((b) => [b.id, b]));
    const next = byId.get('nextLevel');
    const nl = hud.nextLevel ?? {};
    // The game shows the button at once and greys it (its image and button off) for the
    // count-down: the button list then has it hidden, the nextLevel field shown.
    const nextShown = !!nl.shown || !!next?.shown;
    this.el.next.hidden = !nextShown;
    if (nextShown) {
      const label = next?.label ?? 'NEXT LEVEL';
      this.el.next.querySelector('.label').textContent = label;
      // Pressable once the game says so and its count-down has run out.
      const pressable = (next ? next.pressable : true) && (nl.countdown ?? 0) <= 0;
      this.el.next.disabled = !pressable;
      const wait = nl.countdown ?? 0;
      this.el.nextCount.textContent = !pressable && wait > 0 ? `${Math.ceil(wait)}` : '';
    }
    const spin = byId.get('spin');
    const wheel = hud.prizeWheel ?? {};
    const offered = !!(spin?.shown || wheel.offered);
    this.el.prize.hidden = !spin?.shown;
    if (spin) {
      this.el.prize.disabled = !spin.pressable;
      this.el.prize.querySelector('.label').textContent = spin.label || 'SPIN';
      this.el.wheelSpin.disabled = !spin.pressable;
    }
    // The wheel screen opens with an offer and shows the spin and its result.
    if (!offered) this.wheelClosed = false;
    const spinning = wheel.state === 'spinning' || wheel.state === 'payingOut' || wheel.state === 'done';
    this.el.wheel.hidden = !(spinning && !this.wheelClosed);
    // One SPIN button at a time: the wheel screen's own while it is open.
    if (!this.el.wheel.hidden) this.el.prize.hidden = true;
    this.el.wheelResult.textContent = wheel.multiplier ? `×${wheel.multiplier}` : wheel.state === 'spinning' ? '…' : '';
    if (wheel.offered) this.el.wheel.dataset.offer = wheel.offered;
    // Any other overlay buttons (the bag screen's, by object id) become the bag screen's rows.
    const others = buttons.filter((b) => b.id !== 'nextLevel' && b.id !== 'spin' && b.shown);
    this.#bag(others);
  }

  #bag(buttons) {
    this.el.bag.hidden = buttons.length === 0;
    const list = document.getElementById('bag-offers');
    const key = JSON.stringify(buttons);
    if (key === this.bagKey) return;
    this.bagKey = key;
    list.textContent = '';
    for (const b of buttons) {
      const li = document.createElement('li');
      const btn = document.createElement('button');
      btn.type = 'button';
      btn.textContent = b.label || b.id;
      btn.disabled = !b.pressable;
      btn.addEventListener('click', () => this.tap(b.id));
      li.appendChild(btn);
      list.appendChild(li);
    }
  }

  // Sets the wheel disc to the game's angle (degrees).
  setWheelAngle(deg) {
    this.el.wheelDisc.style.transform = `rotate(${deg}deg)`;
  }
}

// The disc's segments in order of its angle: segment i holds angles (45·i, 45·(i + 1)] and its
// multiplier; drawn so that the segment under the pointer is the one the disc's angle is in.
export const WHEEL_SEGMENTS = [2, 1, 3, 1, 2, 5, 1, 3];
const SEGMENT_COLOURS = { 1: '#d9d6cc', 2: '#56b4e9', 3: '#e69f00', 5: '#f0e442' };

function drawWheel(svg) {
  const n = WHEEL_SEGMENTS.length, step = 360 / n;
  let html = '';
  for (let i = 0; i < n; ++i) {
    // Clockwise from the top; the disc turns clockwise by its angle, so segment i sits at -angle.
    const from = -(i + 1) * step, to = -i * step;
    const rad = (d) => ((d - 90) * Math.PI) / 180;
    const x0 = 95 * Math.cos(rad(from)), y0 = 95 * Math.sin(rad(from));
    const x1 = 95 * Math.cos(rad(to)), y1 = 95 * Math.sin(rad(to));
    const m = WHEEL_SEGMENTS[i];
    html += `<path d="M0 0 L${x0.toFixed(2)} ${y0.toFixed(2)} A95 95 0 0 1 ${x1.toFixed(2)} ${y1.toFixed(2)} Z" fill="${SEGMENT_COLOURS[m]}" stroke="#1d2433" stroke-width="3"/>`;
    const mid = rad((from + to) / 2);
    html += `<text x="${(64 * Math.cos(mid)).toFixed(2)}" y="${(64 * Math.sin(mid) + 8).toFixed(2)}" text-anchor="middle" font-size="22" font-weight="900" fill="#1d2433">×${m}</text>`;
  }
  html += '<circle r="14" fill="#fffdf7" stroke="#1d2433" stroke-width="4"/>';
  svg.innerHTML = html;
}
