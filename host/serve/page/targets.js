// What a fingertip on a window means: which of the window's targets it takes, where to press
// it, or that the targets there stand too close for a fingertip. Plain arithmetic on the boxes
// the server sends ({areas, handles}, window pixels); the browser test runs it on tables too.
//
// Each target is grown to a fingertip, `reach` window pixels a side (a target already that
// large keeps its size). A finger takes a target when its point is in that target's grown box
// and in no other's; where two grown boxes meet, the finger could mean either, and nothing is
// pressed: the page asks for a zoom instead. A mouse points exactly, and is not grown.
'use strict';

const PanelTargets = (() => {
  const grow = (b, reach) => {
    const w = Math.max(b[2], reach), h = Math.max(b[3], reach);
    return [b[0] - (w - b[2]) / 2, b[1] - (h - b[3]) / 2, w, h];
  };
  const inside = (b, x, y) => x >= b[0] && y >= b[1] && x < b[0] + b[2] && y < b[1] + b[3];
  const clamp = (v, lo, hi) => Math.min(Math.max(v, lo), hi);

  function all(targets) {
    return [...(targets.areas || []).map((box) => ({ box, handle: false })),
      ...(targets.handles || []).map((box) => ({ box, handle: true }))];
  }

  // {kind: 'press', x, y, box} where to press (the point itself, else the nearest point of the
  // target, a handle's middle), {kind: 'crowded', boxes} the targets the finger could mean,
  // or {kind: 'none'}.
  function resolve(targets, x, y, reach) {
    const list = all(targets);
    const under = list.filter((t) => inside(t.box, x, y));
    const near = list.filter((t) => !inside(t.box, x, y) && inside(grow(t.box, reach), x, y));
    if (near.length && (under.length || near.length > 1)) return { kind: 'crowded', boxes: [...under, ...near].map((t) => t.box) };
    // On a target (or several drawn over one another, which the host tells apart): there.
    if (under.length) return { kind: 'press', x, y, box: under[under.length - 1].box };
    if (!near.length) return { kind: 'none' };
    const b = near[0].box;
    if (near[0].handle) return { kind: 'press', x: b[0] + b[2] / 2, y: b[1] + b[3] / 2, box: b };
    const inset = (size) => Math.min(0.5, size / 4);
    return { kind: 'press', x: clamp(x, b[0] + inset(b[2]), b[0] + b[2] - inset(b[2])), y: clamp(y, b[1] + inset(b[3]), b[1] + b[3] - inset(b[3])), box: b };
  }

  // What a fingertip finds on a window's targets at `reach`: each target's size (its smaller
  // side, grown to a fingertip where it is smaller), and how many a finger takes at their
  // middle (the rest stand closer than a fingertip to a neighbour: a zoom is asked there).
  function census(targets, reach) {
    const list = all(targets);
    let clear = 0;
    const sides = list.map((t) => Math.min(t.box[2], t.box[3]));
    for (const t of list) {
      const r = resolve(targets, t.box[0] + t.box[2] / 2, t.box[1] + t.box[3] / 2, reach);
      if (r.kind === 'press' && r.box === t.box) clear++;
    }
    sides.sort((a, b) => a - b);
    return { count: list.length, clear, smallest: sides[0] ?? 0, median: sides[Math.floor(sides.length / 2)] ?? 0 };
  }

  return { resolve, census, grow };
})();

if (typeof module !== 'undefined') module.exports = PanelTargets;
