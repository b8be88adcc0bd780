// Decodes the server's binary transforms frame: per object, an optional position (a small
// delta or an absolute value in 1/64 world units), rotation, scale and a hidden flag.
export const FLAG_DELTA = 1, FLAG_ABS = 2, FLAG_YAW = 4, FLAG_QUAT = 8, FLAG_SCALE = 16, FLAG_HIDDEN = 32;

export class FrameError extends Error {}

// Returns {seq, entries: [{id, flags, p?: [i,i,i], delta: bool, q?: [x,y,z,w], s?: [x,y,z]}]}.
export function decodeTransforms(buffer) {
  const view = new DataView(buffer);
  let at = 0;
  const need = (n) => {
    if (at + n > view.byteLength) throw new FrameError(`transforms frame cut short at byte ${at}`);
  };
  need(8);
  if (view.getUint8(0) !== 0x54) throw new FrameError('not a transforms frame');
  const version = view.getUint8(1);
  if (version !== 1) throw new FrameError(`transforms frame version ${version}`);
  // Bytes 2-3 are reserved; the entries run to the end of the frame.
  const seq = view.getUint32(4, true);
  at = 8;
  const entries = [];
  let id = 0;
  while (at < view.byteLength) {
    let gap = 0, shift = 0, byte;
    do {
      need(1);
      byte = view.getUint8(at++);
      gap += (byte & 0x7f) * 2 ** shift;
      shift += 7;
      if (shift > 49) throw new FrameError('id gap too long');
    } while (byte & 0x80);
    id += gap;
    need(1);
    const flags = view.getUint8(at++);
    const e = { id, flags, p: null, delta: false, q: null, s: null };
    if (flags & FLAG_DELTA) {
      need(3);
      e.p = [view.getInt8(at), view.getInt8(at + 1), view.getInt8(at + 2)];
      e.delta = true;
      at += 3;
    } else if (flags & FLAG_ABS) {
      need(12);
      e.p = [view.getInt32(at, true), view.getInt32(at + 4, true), view.getInt32(at + 8, true)];
      at += 12;
    }
    if (flags & FLAG_YAW) {
      need(2);
      const half = (view.getUint16(at, true) * Math.PI) / 65536;
      e.q = [0, Math.sin(half), 0, Math.cos(half)];
      at += 2;
    } else if (flags & FLAG_QUAT) {
      need(8);
      e.q = [0, 2, 4, 6].map((o) => view.getInt16(at + o, true) / 32767);
      at += 8;
    }
    if (flags & FLAG_SCALE) {
      need(12);
      e.s = [view.getFloat32(at, true), view.getFloat32(at + 4, true), view.getFloat32(at + 8, true)];
      at += 12;
    }
    entries.push(e);
  }
  return { seq, entries };
}
