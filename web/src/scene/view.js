// The 3D park: a renderer on the page's canvas, the game's own camera (behind and above the
// worker), sunny light, the ground under the cells, and the park's objects as the tree of nodes
// the snapshots send: each node a group at its local transform under its parent, holding the
// model of its mesh and what its kind adds. Visitors are drawn by the crowd, instanced. Game
// content hangs under a root mirrored in z: the game's axes are left-handed, three.js's are not.
import * as THREE from 'three';
import { Ground } from './ground.js';
import { Crowd } from './crowd.js';
import { makeMesh } from './meshes.js';
import { makeKindModel } from './objects.js';
import { poseAt } from '../world.js';

// Visitors farther than this from the camera's focus on the floor are off screen.
const VIEW_RADIUS = 110;
// The page looks along the game camera's own line of sight, from this many times as far: a
// phone held close shows a few steps around the worker, a page on a desk a little more.
const PULL_BACK = 2;

class Node {
  constructor(obj, group) {
    this.obj = obj;
    this.group = group;
    this.built = false;       // the mesh is made on the first frame that knows the transform
    this.kindModel = null;
    this.animated = null;     // a part with animate(dt), e.g. confetti
    this.visitor = null;      // the visitor this node rides on, drawn by the crowd
    this.settled = -1;        // the sample time whose pose is applied and final
  }
}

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
    this.nodes = new Map();   // id -> Node
    this.children = new Map(); // parent id -> Set of child ids (whether or not the parent is drawn yet)
    this.cellsVersion = -1;
    this.pose = { p: [0, 0, 0], q: [0, 0, 0, 1], angle: 0 };
    this.visitors = [];
    this.visitorPoses = new Map();
    this.pool = [];
    this.forward = new THREE.Vector3();
    this.m4 = new THREE.Matrix4();
    this.m4b = new THREE.Matrix4();
    this.v = new THREE.Vector3();
    this.q = new THREE.Quaternion();
    this.s = new THREE.Vector3();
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

  // Applies the world's added, removed and changed objects to the scene.
  sync(world) {
    if (world.cellsVersion !== this.cellsVersion) {
      this.cellsVersion = world.cellsVersion;
      this.ground.build(world.cells);
    }
    for (const e of world.drainEvents()) {
      if (e.type === 'removed') this.#remove(e.obj);
      else if (e.type === 'added') this.#add(world, e.obj);
      else this.nodes.get(e.obj.id)?.kindModel?.refresh(e.obj.fields);
    }
  }

  #add(world, obj) {
    this.#remove(obj);
    const parentId = obj.fields.parent ?? 0;
    if (!this.children.has(parentId)) this.children.set(parentId, new Set());
    this.children.get(parentId).add(obj.id);
    if (obj.kind === 'visitor') return;
    const parent = world.objects.get(parentId);
    if (parent?.kind === 'visitor') {
      // The visitor's own body is the crowd's; anything else (a bubble) follows the visitor.
      if (String(obj.fields.mesh ?? '').startsWith('visitor_')) { parent.body = obj.fields.mesh; return; }
    }
    const group = new THREE.Group();
    group.matrixAutoUpdate = false;
    const node = new Node(obj, group);
    if (parent?.kind === 'visitor') { node.visitor = parent; this.root.add(group); }
    else (this.nodes.get(parent?.id)?.group ?? this.root).add(group);
    node.kindModel = makeKindModel(obj);
    if (node.kindModel) {
      node.kindModel.refresh(obj.fields);
      group.add(node.kindModel.root);
    }
    this.nodes.set(obj.id, node);
    // Children that came before it (or stayed while it was away) hang under it again.
    for (const id of this.children.get(obj.id) ?? []) {
      const child = this.nodes.get(id);
      if (child && !child.visitor) group.add(child.group);
    }
  }

  #remove(obj) {
    this.children.get(obj.fields.parent ?? 0)?.delete(obj.id);
    const node = this.nodes.get(obj.id);
    if (!node) return;
    this.children.get(node.obj.fields.parent ?? 0)?.delete(obj.id);
    node.group.removeFromParent();
    // Its children's groups leave with it; they are put back if it comes back.
    for (const c of this.children.get(obj.id) ?? []) this.nodes.get(c)?.group.removeFromParent();
    node.kindModel?.dispose();
    this.nodes.delete(obj.id);
  }

  #build(world, node) {
    node.built = true;
    const mesh = node.obj.fields.mesh;
    if (!mesh) return;
    const parent = world.objects.get(node.obj.fields.parent ?? 0);
    const model = makeMesh(mesh, {
      id: node.obj.id,
      local: { p: node.obj.samples.at(-1)?.p },
      parentKind: parent?.kind,
      parentBuilding: parent?.fields.building,
    });
    if (!model) return;
    node.group.add(model);
    if (model.animate) node.animated = model;
  }

  // Draws the park at game time t (between the last two snapshots).
  render(world, t, wallTime, dt) {
    const began = performance.now();
    this.#placeCamera(world, t);
    const focus = this.#focus();
    const visitors = this.visitors;
    visitors.length = 0;
    this.visitorPoses.clear();
    let vi = 0;
    for (const obj of world.objects.values()) {
      if (obj.kind !== 'visitor' || obj.hidden) continue;
      const pose = this.pool[vi] ?? (this.pool[vi] = { p: [0, 0, 0], q: [0, 0, 0, 1], angle: 0 });
      poseAt(obj, t, pose);
      const dx = pose.p[0] - focus[0], dz = pose.p[2] - focus[1];
      if (dx * dx + dz * dz > VIEW_RADIUS * VIEW_RADIUS) continue;
      ++vi;
      visitors.push({ obj, pose });
      this.visitorPoses.set(obj.id, pose);
    }
    for (const node of this.nodes.values()) this.#place(world, node, t, dt);
    this.crowd.update(visitors, wallTime);
    const placed = performance.now();
    this.renderer.render(this.scene, this.camera);
    this.stats.placeMs = placed - began;
    this.stats.drawMs = performance.now() - placed;
    this.stats.frames++;
    this.stats.visitors = visitors.length;
    this.stats.objects = this.nodes.size;
    this.stats.drawCalls = this.renderer.info.render.calls;
  }

  #place(world, node, t, dt) {
    const obj = node.obj;
    const g = node.group;
    if (!node.built && obj.samples.length) this.#build(world, node);
    g.visible = !obj.hidden;
    if (node.animated && g.visible) node.animated.animate(dt);
    if (node.visitor) {
      const vp = this.visitorPoses.get(node.visitor.id);
      g.visible = g.visible && !!vp && !node.visitor.hidden;
      if (!g.visible) return;
      const pose = poseAt(obj, t, this.pose);
      this.m4.compose(this.v.set(vp.p[0], vp.p[1], vp.p[2]), this.q.set(vp.q[0], vp.q[1], vp.q[2], vp.q[3]), this.s.set(1, 1, 1));
      this.m4b.compose(this.v.set(pose.p[0], pose.p[1], pose.p[2]), this.q.set(pose.q[0], pose.q[1], pose.q[2], pose.q[3]), this.s.set(obj.s[0], obj.s[1], obj.s[2]));
      g.matrix.multiplyMatrices(this.m4, this.m4b);
      g.matrixWorldNeedsUpdate = true;
      return;
    }
    // A node whose last sample is applied in full stays as it is until a new one comes.
    const last = obj.samples.at(-1);
    if (!last || (node.settled === last.t && node.scale === obj.s)) return;
    const pose = poseAt(obj, t, this.pose);
    node.kindModel?.moved?.(pose.p[0] - g.position.x, pose.p[2] - g.position.z, dt);
    g.position.set(pose.p[0], pose.p[1], pose.p[2]);
    g.quaternion.set(pose.q[0], pose.q[1], pose.q[2], pose.q[3]);
    g.scale.set(obj.s[0], obj.s[1], obj.s[2]);
    g.updateMatrix();
    g.matrixWorldNeedsUpdate = true;
    node.scale = obj.s;
    node.settled = t >= last.t ? last.t : -1;
  }

  // The game's camera as the snapshots give it, at the same render time as the worker it
  // follows, so that both move as one.
  #placeCamera(world, t) {
    const cam = world.camera;
    if (cam?.fov && cam.fov !== this.camera.fov) {
      this.camera.fov = cam.fov;
      this.camera.updateProjectionMatrix();
    }
    const pose = cam ? poseAt(world.cameraTrack, t, this.pose) : { p: [0, 52, -32], q: [0.4384, 0, 0, 0.8988] };
    const p = pose.p, q = pose.q;
    this.camera.quaternion.set(-q[0], -q[1], q[2], q[3]);
    const back = this.forward.set(0, 0, 1).applyQuaternion(this.camera.quaternion);
    const height = p[1] - 10;
    const along = back.y > 0.05 ? (height / back.y) * (PULL_BACK - 1) : 0;
    this.camera.position.set(p[0] + back.x * along, p[1] + back.y * along, -p[2] + back.z * along);
  }

  // Where the camera's line of sight meets the park floor, in game x and z.
  #focus() {
    const f = this.forward.set(0, 0, -1).applyQuaternion(this.camera.quaternion);
    const c = this.camera.position;
    const k = f.y < -0.05 ? (10 - c.y) / f.y : 60;
    return [c.x + f.x * k, -(c.z + f.z * k)];
  }

  // The world position of an object (its node's), for the HUD's flights; game coordinates.
  worldPosition(id) {
    const node = this.nodes.get(id);
    if (!node) return null;
    node.group.updateWorldMatrix(true, false);
    const v = new THREE.Vector3().setFromMatrixPosition(node.group.matrixWorld);
    return [v.x, v.y, -v.z];
  }

  // A game world point on the page, in CSS pixels of the canvas.
  toScreen(p) {
    const v = new THREE.Vector3(p[0], p[1], -p[2]).project(this.camera);
    return { x: ((v.x + 1) / 2) * this.canvas.clientWidth, y: ((1 - v.y) / 2) * this.canvas.clientHeight, inFront: v.z < 1 };
  }

  // The rides' turning parts as drawn: the carousel's platform and the Ferris wheel's rim,
  // with their angle in degrees about their own axis, as the page shows them in the world.
  rideAngles() {
    const out = [];
    const e = new THREE.Euler(), q = new THREE.Quaternion(), p = new THREE.Vector3(), s = new THREE.Vector3();
    for (const node of this.nodes.values()) {
      const mesh = node.obj.fields.mesh;
      if (mesh !== 'carousel_platform' && mesh !== 'ferris_rim') continue;
      node.group.updateWorldMatrix(true, false);
      node.group.matrixWorld.decompose(p, q, s);
      e.setFromQuaternion(q, 'YXZ');
      out.push({ mesh, angle: ((mesh === 'ferris_rim' ? e.z : e.y) * 180) / Math.PI });
    }
    return out;
  }
}
