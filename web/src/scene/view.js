// The 3D park: a renderer on the page's canvas, the game's own camera (behind and above the
// worker), sunny light, the ground from the cells, a model per object and the crowd. Game
// content hangs under a root mirrored in z: the game's axes are left-handed, three.js's are not.
import * as THREE from 'three';
import { Ground } from './ground.js';
import { Crowd } from './crowd.js';
import { makeModel } from './objects.js';
import { poseAt } from '../world.js';

export class ParkView {
  constructor(canvas) {
    this.canvas = canvas;
    this.renderer = new THREE.WebGLRenderer({ canvas, antialias: true, powerPreference: 'high-performance' });
    this.renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, 2));
    this.renderer.outputColorSpace = THREE.SRGBColorSpace;
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color(0xa9dcf5);
    this.scene.fog = new THREE.Fog(0xa9dcf5, 260, 700);
    this.camera = new THREE.PerspectiveCamera(45, 9 / 16, 1, 2000);
    this.root = new THREE.Group();
    this.root.scale.set(1, 1, -1);
    this.scene.add(this.root);

    this.scene.add(new THREE.HemisphereLight(0xeaf6ff, 0x7a9a5a, 1.6));
    const sun = new THREE.DirectionalLight(0xfff2dd, 1.9);
    sun.position.set(-120, 260, 160);
    this.scene.add(sun);

    this.ground = new Ground(this.root);
    this.crowd = new Crowd(this.root);
    this.models = new Map();      // id -> model
    this.cellsVersion = -1;
    this.pose = { p: [0, 0, 0], q: [0, 0, 0, 1], angle: 0 };
    this.visitors = [];
    this.pool = [];
    this.stats = { frames: 0, visitors: 0, objects: 0 };
    this.resize();
    new ResizeObserver(() => this.resize()).observe(canvas);
  }

  resize() {
    const w = this.canvas.clientWidth, h = this.canvas.clientHeight;
    if (!w || !h) return;
    this.renderer.setSize(w, h, false);
    this.camera.aspect = w / h;
    this.camera.updateProjectionMatrix();
  }

  // Applies the world's added/removed/changed objects to the scene.
  sync(world) {
    if (world.cellsVersion !== this.cellsVersion) {
      this.cellsVersion = world.cellsVersion;
      this.ground.build(world.cells);
    }
    for (const e of world.drainEvents()) {
      if (e.type === 'removed') {
        const m = this.models.get(e.obj.id);
        if (m) { this.root.remove(m.root); m.dispose(); this.models.delete(e.obj.id); }
      } else if (e.type === 'added') {
        if (e.obj.kind === 'visitor') continue;
        const m = makeModel(e.obj);
        if (!m) continue;
        m.root.matrixAutoUpdate = true;
        m.refresh(e.obj.fields);
        this.models.set(e.obj.id, m);
        this.root.add(m.root);
      } else {
        this.models.get(e.obj.id)?.refresh(e.obj.fields);
      }
    }
  }

  // Draws the park at game time t (between the last two snapshots).
  render(world, t, wallTime, dt) {
    const visitors = this.visitors;
    visitors.length = 0;
    let vi = 0;
    for (const obj of world.objects.values()) {
      if (obj.kind === 'visitor') {
        if (obj.hidden) continue;
        const pose = this.pool[vi] ?? (this.pool[vi] = { p: [0, 0, 0], q: [0, 0, 0, 1], angle: 0 });
        ++vi;
        poseAt(obj, t, pose);
        visitors.push({ obj, pose });
        continue;
      }
      const m = this.models.get(obj.id);
      if (!m) continue;
      m.root.visible = !obj.hidden;
      if (obj.hidden) continue;
      const pose = poseAt(obj, t, this.pose);
      m.root.position.set(pose.p[0], pose.p[1], pose.p[2]);
      m.root.quaternion.set(pose.q[0], pose.q[1], pose.q[2], pose.q[3]);
      m.root.scale.set(obj.s[0], obj.s[1], obj.s[2]);
      m.animate(pose, wallTime, dt);
    }
    this.crowd.update(visitors, wallTime);
    this.#placeCamera(world, t);
    this.renderer.render(this.scene, this.camera);
    this.stats.frames++;
    this.stats.visitors = visitors.length;
    this.stats.objects = this.models.size;
  }

  // The game's camera as the snapshots give it; it follows the worker through his
  // interpolated position so that both move as one.
  #placeCamera(world, t) {
    const cam = world.camera;
    let p = cam?.p ?? [0, 52, -32];
    const q = cam?.q ?? [0.4384, 0, 0, 0.8988];
    if (cam?.fov && cam.fov !== this.camera.fov) {
      this.camera.fov = cam.fov;
      this.camera.updateProjectionMatrix();
    }
    const worker = this.workerObject(world);
    if (worker && cam) {
      const raw = [worker.raw[0] / 64, worker.raw[1] / 64, worker.raw[2] / 64];
      const now = poseAt(worker, t, this.pose).p;
      p = [p[0] + now[0] - raw[0], p[1] + now[1] - raw[1], p[2] + now[2] - raw[2]];
    }
    this.camera.position.set(p[0], p[1], -p[2]);
    this.camera.quaternion.set(-q[0], -q[1], q[2], q[3]);
  }

  workerObject(world) {
    if (this.worker && world.objects.get(this.worker.id) === this.worker) return this.worker;
    this.worker = null;
    for (const obj of world.objects.values()) if (obj.kind === 'worker') { this.worker = obj; break; }
    return this.worker;
  }

  // A game world point on the page, in CSS pixels of the canvas (for the HUD's flights).
  toScreen(p) {
    const v = new THREE.Vector3(p[0], p[1], -p[2]).project(this.camera);
    return { x: (v.x + 1) / 2 * this.canvas.clientWidth, y: (1 - v.y) / 2 * this.canvas.clientHeight, inFront: v.z < 1 };
  }
}
