// Text over the park: a small canvas per label on a sprite that faces the camera, redrawn only
// when its text changes.
import * as THREE from 'three';

const PX = 128; // canvas height in pixels

export class TextLabel {
  // height: world units; style: {bg, fg, border, icon: 'coin'|'lock'|'up'|null}
  constructor(height = 5, style = {}) {
    this.canvas = document.createElement('canvas');
    this.canvas.height = PX;
    this.canvas.width = PX * 4;
    this.texture = new THREE.CanvasTexture(this.canvas);
    this.texture.colorSpace = THREE.SRGBColorSpace;
    this.texture.anisotropy = 1;
    this.material = new THREE.SpriteMaterial({ map: this.texture, depthTest: false, transparent: true });
    this.sprite = new THREE.Sprite(this.material);
    this.sprite.renderOrder = 10;
    this.height = height;
    this.style = { bg: 'rgba(29,36,51,0.82)', fg: '#ffffff', border: null, icon: null, ...style };
    this.text = null;
  }

  set(text) {
    text = String(text);
    if (text === this.text) return;
    this.text = text;
    const ctx = this.canvas.getContext('2d');
    ctx.font = `900 ${PX * 0.62}px "DejaVu Sans", sans-serif`;
    const iconW = this.style.icon ? PX * 0.8 : 0;
    const w = Math.ceil(ctx.measureText(text).width + iconW + PX * 0.6);
    if (this.canvas.width !== w) {
      // A texture keeps the size it was made with: a wider label needs a new one.
      this.canvas.width = w;
      this.texture.dispose();
      this.texture = new THREE.CanvasTexture(this.canvas);
      this.texture.colorSpace = THREE.SRGBColorSpace;
      this.material.map = this.texture;
    }
    ctx.clearRect(0, 0, w, PX);
    ctx.font = `900 ${PX * 0.62}px "DejaVu Sans", sans-serif`;
    ctx.fillStyle = this.style.bg;
    roundRect(ctx, 4, 4, w - 8, PX - 8, PX * 0.4);
    ctx.fill();
    if (this.style.border) {
      ctx.lineWidth = 8;
      ctx.strokeStyle = this.style.border;
      ctx.stroke();
    }
    let x = PX * 0.3;
    if (this.style.icon) {
      drawIcon(ctx, this.style.icon, x + iconW / 2 - PX * 0.05, PX / 2, PX * 0.3);
      x += iconW;
    }
    ctx.fillStyle = this.style.fg;
    ctx.textBaseline = 'middle';
    ctx.fillText(text, x, PX * 0.54);
    this.texture.needsUpdate = true;
    this.sprite.scale.set((this.height * w) / PX, this.height, 1);
  }

  dispose() {
    this.texture.dispose();
    this.material.dispose();
  }
}

function roundRect(ctx, x, y, w, h, r) {
  ctx.beginPath();
  ctx.moveTo(x + r, y);
  ctx.arcTo(x + w, y, x + w, y + h, r);
  ctx.arcTo(x + w, y + h, x, y + h, r);
  ctx.arcTo(x, y + h, x, y, r);
  ctx.arcTo(x, y, x + w, y, r);
  ctx.closePath();
}

function drawIcon(ctx, icon, cx, cy, r) {
  ctx.save();
  if (icon === 'coin') {
    ctx.fillStyle = '#f5c542';
    ctx.beginPath(); ctx.arc(cx, cy, r, 0, Math.PI * 2); ctx.fill();
    ctx.lineWidth = r * 0.18; ctx.strokeStyle = '#8a5a00'; ctx.stroke();
    ctx.fillStyle = '#8a5a00';
    ctx.font = `900 ${r * 1.3}px "DejaVu Sans", sans-serif`;
    ctx.textAlign = 'center'; ctx.textBaseline = 'middle';
    ctx.fillText('$', cx, cy + r * 0.08);
  } else if (icon === 'lock') {
    ctx.fillStyle = '#f4efe3';
    ctx.fillRect(cx - r * 0.8, cy - r * 0.1, r * 1.6, r * 1.1);
    ctx.lineWidth = r * 0.28; ctx.strokeStyle = '#f4efe3';
    ctx.beginPath(); ctx.arc(cx, cy - r * 0.15, r * 0.5, Math.PI, 0); ctx.stroke();
  } else if (icon === 'up') {
    ctx.fillStyle = '#f0e442';
    ctx.beginPath();
    ctx.moveTo(cx, cy - r); ctx.lineTo(cx + r, cy + r * 0.1); ctx.lineTo(cx + r * 0.4, cy + r * 0.1);
    ctx.lineTo(cx + r * 0.4, cy + r); ctx.lineTo(cx - r * 0.4, cy + r); ctx.lineTo(cx - r * 0.4, cy + r * 0.1);
    ctx.lineTo(cx - r, cy + r * 0.1); ctx.closePath(); ctx.fill();
  }
  ctx.restore();
}
