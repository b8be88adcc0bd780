// The bare figure beside the page's: three.js alone drawing 1,000 instanced boxes that move
// every frame, on a canvas of the page's size, with the same lights.
import * as THREE from 'three';

const canvas = document.createElement('canvas');
canvas.style.cssText = 'width:100%;height:100%;display:block';
document.body.style.margin = '0';
document.body.appendChild(canvas);
const renderer = new THREE.WebGLRenderer({ canvas, antialias: true });
renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, 2));
renderer.setSize(canvas.clientWidth, canvas.clientHeight, false);
const scene = new THREE.Scene();
scene.background = new THREE.Color(0xa9dcf5);
scene.add(new THREE.HemisphereLight(0xeaf6ff, 0x7a9a5a, 1.6));
const sun = new THREE.DirectionalLight(0xfff2dd, 1.9);
sun.position.set(-120, 260, 160);
scene.add(sun);
const camera = new THREE.PerspectiveCamera(45, canvas.clientWidth / canvas.clientHeight, 1, 2000);
camera.position.set(0, 42, 32);
camera.rotation.x = (-52 * Math.PI) / 180;
const n = 1000;
const boxes = new THREE.InstancedMesh(new THREE.BoxGeometry(2, 4, 2), new THREE.MeshLambertMaterial({ color: 0xe69f00 }), n);
scene.add(boxes);
const m = new THREE.Matrix4();
let frames = 0;
function frame(t) {
  for (let i = 0; i < n; ++i) {
    m.makeTranslation(((i % 40) - 20) * 3 + Math.sin(t / 500 + i) * 0.5, 0, -Math.floor(i / 40) * 3 + 20);
    boxes.setMatrixAt(i, m);
  }
  boxes.instanceMatrix.needsUpdate = true;
  renderer.render(scene, camera);
  frames++;
  requestAnimationFrame(frame);
}
window.benchFrames = () => frames;
requestAnimationFrame(frame);
