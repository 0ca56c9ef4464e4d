// The page's arithmetic without a browser: what a fingertip takes (targets.js) and where the
// windows go (layout.js), on tables of cases.
//
//   node page_arithmetic_test.mjs PAGE_DIR
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

const dir = process.argv[2];
const load = (file) => {
  const module = { exports: {} };
  vm.runInNewContext(readFileSync(path.join(dir, file), 'utf8'), { module, Math });
  return module.exports;
};
const Targets = load('targets.js');
const Layout = load('layout.js');
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
};

// Two switches 12 apart (a gap of 4), a lone button, a small area over a large one, two tiny
// buttons 6 apart, a lever's handle; a fingertip reaches 20.
const panel = { areas: [[0, 0, 8, 20], [12, 0, 8, 20], [60, 60, 4, 4], [100, 0, 50, 50], [110, 10, 10, 10], [300, 0, 4, 4], [306, 0, 4, 4]],
  handles: [[200, 100, 10, 6]] };
const reach = 20;
const cases = [
  // [what, x, y, kind, where pressed]
  ['on a lone button', 62, 62, 'press', [62, 62]],
  ['within a fingertip of a lone button: pressed at its nearest point', 57.5, 62, 'press', [60.5, 62]],
  ['beyond a fingertip of it: nothing', 51, 62, 'none'],
  ['on a switch, a neighbour within a fingertip', 6.5, 10, 'crowded'],
  ['between the two switches', 10, 10, 'crowded'],
  ['on the far side of the left switch, clear of the other', 1, 10, 'press', [1, 10]],
  ['beside the left switch, away from the other', -0.5, 10, 'press', [0.5, 10]],
  ['on a small area drawn over a large one: the host chooses', 115, 15, 'press', [115, 15]],
  ['in the large area, beside the small one', 107, 15, 'crowded'],
  ['in the large area, clear of the small one', 140, 40, 'press', [140, 40]],
  ['beside a lever\'s handle: caught at its middle', 205, 97, 'press', [205, 103]],
  ['off everything', 300, 300, 'none'],
];
for (const [what, x, y, kind, at] of cases) {
  const r = Targets.resolve(panel, x, y, reach);
  const ok = r.kind === kind && (!at || (Math.abs(r.x - at[0]) < 1e-9 && Math.abs(r.y - at[1]) < 1e-9));
  check(ok, `a finger ${what} (${JSON.stringify(r)})`);
}
const crowded = Targets.resolve(panel, 10, 10, reach);
check(crowded.boxes?.length === 2, 'a crowded tap names the two switches it could mean');
check(Targets.resolve(panel, 10, 10, 0).kind === 'none' && Targets.resolve(panel, 6, 10, 0).kind === 'press',
  'a mouse (no reach) takes exactly what is under it');
const census = Targets.census(panel, reach);
check(census.count === 8 && census.clear === 6, `a census counts the targets a fingertip takes at their middle (${JSON.stringify(census)})`);

// The default panel's main window and the autopilot, weighed as the page weighs them.
const main = { width: 1024, height: 508, weight: Math.sqrt(75) }, autopilot = { width: 560, height: 400, weight: Math.sqrt(14) };
const standalone = { width: 560, height: 250, weight: Math.sqrt(8) };
const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
for (const [w, h, wins, least] of [[1180, 780, [main, autopilot], 0.7], [820, 1140, [main, autopilot], 0.8],
  [1280, 680, [main, autopilot, standalone], 0.65], [1920, 1040, [main, autopilot], 0.5], [600, 900, [main], 0.3]]) {
  const tiles = Layout.tiles(wins, { w, h });
  const inside = tiles.every((t) => t.x >= 0 && t.y >= 0 && t.x + t.w <= w && t.y + t.h <= h);
  const apart = tiles.every((a, i) => tiles.every((b, j) => i === j || !overlap(a, b)));
  const shaped = tiles.every((t, i) => Math.abs(t.w / t.h - wins[i].width / wins[i].height) < 0.02 * wins[i].width / wins[i].height + 2 / t.h);
  const cover = tiles.reduce((s, t) => s + t.w * t.h, 0) / (w * h);
  const largest = tiles.every((t) => t.w * t.h <= tiles[0].w * tiles[0].h || tiles[0].w >= w - 1 || tiles[0].h >= h - 1);
  check(inside && apart && shaped && cover >= least && largest,
    `${wins.length} windows in ${w}x${h}: inside, apart, in their shapes, the main panel largest unless the screen stops it, ${(100 * cover).toFixed(0)}% covered (${JSON.stringify(tiles)})`);
}
const limits = Layout.zoomLimits({ width: 1024, height: 508 }, { w: 390, h: 800 });
const at = Layout.pan({ width: 1024, height: 508 }, { w: 390, h: 800 }, limits.cover, 0, 254);
check(Math.abs(limits.cover - 800 / 508) < 1e-9 && at.x === 0 && Math.abs(at.y) < 1e-9,
  `a window filling an upright screen, panned to its left end, stops at its edge (${JSON.stringify(at)})`);
const small = Layout.pan({ width: 1024, height: 508 }, { w: 390, h: 800 }, limits.contain, 0, 0);
check(Math.abs(small.x) < 1e-9 && Math.abs(small.y - (800 - 508 * limits.contain) / 2) < 1e-9, 'a window smaller than the screen is centred');

console.log(failures.length ? `${failures.length} checks failed` : 'all checks passed');
process.exit(failures.length ? 1 : 0);
