// Where the page puts the panel's windows and how far they are zoomed: plain arithmetic on
// sizes, no page state (the browser test runs it on tables of cases too).
'use strict';

const PanelLayout = (() => {
  const GAP = 4;            // css pixels between windows side by side
  const MOST_TILE_SCALE = 4;  // a window laid out beside others is drawn at most this many times its size
  const MOST_ZOOM = 8;        // two fingers zoom in at most this far (css pixels a window pixel), or the fill
  const MOST_SEARCHED = 4;    // windows whose every arrangement is tried; more go in rows

  // Every way of cutting a box in two, then each part again, keeping the windows' order: the
  // slicing trees over windows lo..hi-1, each cut across ('column': one above the other) or
  // along ('row': side by side).
  function trees(lo, hi) {
    if (hi - lo === 1) return [{ leaf: lo }];
    const out = [];
    const copy = (node) => (node.leaf !== undefined ? { leaf: node.leaf } : { ...node, a: copy(node.a), b: copy(node.b) });
    for (let cut = lo + 1; cut < hi; cut++)
      for (const a of trees(lo, cut))
        for (const b of trees(cut, hi))
          for (const dir of ['row', 'column']) out.push({ dir, a: copy(a), b: copy(b), f: 0.5 });
    return out;
  }

  function internal(node, out = []) {
    if (node.leaf === undefined) {
      out.push(node);
      internal(node.a, out);
      internal(node.b, out);
    }
    return out;
  }

  // Each window's slot: the node's box cut at its fraction.
  function slots(node, box, out) {
    if (node.leaf !== undefined) {
      out[node.leaf] = box;
      return out;
    }
    const along = node.dir === 'row' ? 'w' : 'h';
    const room = Math.max(0, box[along] - GAP);
    const first = { ...box }, second = { ...box };
    first[along] = room * node.f;
    second[along] = room - first[along];
    if (node.dir === 'row') second.x = box.x + first.w + GAP;
    else second.y = box.y + first.h + GAP;
    slots(node.a, first, out);
    slots(node.b, second, out);
    return out;
  }

  function fitScale(win, slot) {
    return Math.min(MOST_TILE_SCALE, slot.w / win.width, slot.h / win.height);
  }

  // How well the windows use their slots: each window's area weighed by what it holds (its
  // controls), on a log scale, so that the window holding most gets most of the screen and none
  // is shrunk to nothing.
  function worth(wins, boxes) {
    let sum = 0;
    wins.forEach((w, i) => {
      const s = fitScale(w, boxes[i]);
      sum += w.weight * Math.log(Math.max(1e-6, s * s * w.width * w.height));
    });
    return sum;
  }

  // The fractions of a tree's cuts, searched a cut at a time over a grid of fractions.
  function tune(tree, wins, box) {
    const cuts = internal(tree);
    let best = worth(wins, slots(tree, box, []));
    for (let round = 0; round < 3; round++)
      for (const cut of cuts) {
        let bestF = cut.f;
        for (let k = 1; k < 40; k++) {
          cut.f = k / 40;
          const v = worth(wins, slots(tree, box, []));
          if (v > best + 1e-9) { best = v; bestF = cut.f; }
        }
        cut.f = bestF;
      }
    return best;
  }

  // The size a node's windows take at their scales, laid out tight.
  function extent(node, sizes) {
    if (node.leaf !== undefined) return sizes[node.leaf];
    const a = extent(node.a, sizes), b = extent(node.b, sizes);
    return node.dir === 'row' ? { w: a.w + GAP + b.w, h: Math.max(a.h, b.h) } : { w: Math.max(a.w, b.w), h: a.h + GAP + b.h };
  }

  // Windows at their sizes, each node's pair centred in the node's box.
  function place(node, sizes, box, out) {
    if (node.leaf !== undefined) {
      const s = sizes[node.leaf];
      out[node.leaf] = { x: box.x + (box.w - s.w) / 2, y: box.y + (box.h - s.h) / 2, w: s.w, h: s.h };
      return out;
    }
    const a = extent(node.a, sizes), b = extent(node.b, sizes);
    if (node.dir === 'row') {
      const x = box.x + (box.w - a.w - GAP - b.w) / 2;
      place(node.a, sizes, { x, y: box.y, w: a.w, h: box.h }, out);
      place(node.b, sizes, { x: x + a.w + GAP, y: box.y, w: b.w, h: box.h }, out);
    } else {
      const y = box.y + (box.h - a.h - GAP - b.h) / 2;
      place(node.a, sizes, { x: box.x, y, w: box.w, h: a.h }, out);
      place(node.b, sizes, { x: box.x, y: y + a.h + GAP, w: box.w, h: b.h }, out);
    }
    return out;
  }

  // Rows of windows for many windows at once: as many rows as fill the box best at one scale.
  function rowsTree(n, box, wins) {
    let bestTree = null, bestScale = -1;
    for (let rows = 1; rows <= n; rows++) {
      const per = Math.ceil(n / rows);
      const row = (lo, hi) => (hi - lo === 1 ? { leaf: lo } : { dir: 'row', a: { leaf: lo }, b: row(lo + 1, hi), f: 0.5 });
      const column = (lo) => {
        const hi = Math.min(n, lo + per);
        const r = row(lo, hi);
        return hi >= n ? r : { dir: 'column', a: r, b: column(hi), f: 0.5 };
      };
      const tree = column(0);
      const sizes = wins.map((w) => ({ w: w.width, h: w.height }));
      const e = extent(tree, sizes);
      const scale = Math.min(box.w / e.w, box.h / e.h);
      if (scale > bestScale) { bestScale = scale; bestTree = tree; }
    }
    return { tree: bestTree, scale: bestScale };
  }

  // The windows (each {width, height, weight}) laid out in a box {w, h}: each window's place
  // {x, y, w, h} in css pixels. The screen is cut among them by what each holds, every
  // arrangement of cuts tried; the window holding most is never drawn smaller than another.
  function tiles(wins, box) {
    const n = wins.length;
    if (!n) return [];
    const whole = { x: 0, y: 0, w: box.w, h: box.h };
    let sizes, tree;
    if (n <= MOST_SEARCHED) {
      let best = -Infinity;
      for (const t of trees(0, n)) {
        const v = tune(t, wins, whole);
        if (v > best) { best = v; tree = t; }
      }
      const boxes = slots(tree, whole, []);
      sizes = wins.map((w, i) => {
        const s = fitScale(w, boxes[i]);
        return { w: w.width * s, h: w.height * s };
      });
    } else {
      const r = rowsTree(n, whole, wins);
      tree = r.tree;
      sizes = wins.map((w) => ({ w: w.width * r.scale, h: w.height * r.scale }));
    }
    // The window that holds most stays the largest, unless it is as large as the screen lets
    // it be: then what it cannot use is no loss to it.
    let heaviest = 0;
    wins.forEach((w, i) => { if (w.weight > wins[heaviest].weight) heaviest = i; });
    const most = sizes[heaviest].w * sizes[heaviest].h;
    const alone = fitScale(wins[heaviest], whole);
    if (sizes[heaviest].w < 0.98 * alone * wins[heaviest].width) sizes = sizes.map((s) => {
      const over = (s.w * s.h) / most;
      return over > 1 ? { w: s.w / Math.sqrt(over), h: s.h / Math.sqrt(over) } : s;
    });
    return place(tree, sizes, whole, []).map((p) => ({ x: Math.round(p.x), y: Math.round(p.y), w: Math.floor(p.w), h: Math.floor(p.h) }));
  }

  // Zoom limits of a window of `win` pixels in a viewport {w, h}: the whole window seen
  // (contain), the viewport filled (cover), the furthest two fingers go.
  function zoomLimits(win, viewport) {
    const contain = Math.min(viewport.w / win.width, viewport.h / win.height);
    const cover = Math.max(viewport.w / win.width, viewport.h / win.height);
    return { contain, cover, most: Math.max(MOST_ZOOM, cover) };
  }

  // Where the window's top-left corner goes at `zoom` for window point (cx, cy) to be at the
  // viewport's centre, kept so that the window leaves no part of the viewport empty where it
  // could fill it (and is centred along a side it does not fill).
  function pan(win, viewport, zoom, cx, cy) {
    const along = (size, room, centre) => {
      const drawn = size * zoom;
      if (drawn <= room) return (room - drawn) / 2;
      return Math.min(0, Math.max(room - drawn, room / 2 - centre * zoom));
    };
    return { x: along(win.width, viewport.w, cx), y: along(win.height, viewport.h, cy) };
  }

  return { tiles, zoomLimits, pan, GAP };
})();

if (typeof module !== 'undefined') module.exports = PanelLayout;
