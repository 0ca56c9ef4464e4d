// The default panel served to a phone and a tablet, each held both ways, with touch: the
// windows fill the screen (read from each screenshot), one at a time on a phone, panned and
// zoomed with two fingers and kept so, a swipe to the next window; a finger near a lone control
// takes it, one between close controls takes none and asks for a zoom; the window list shows
// what is shown and hides only with its own button; help mode names a control without pressing
// it; the checklist ticks what the fingers did.
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const SIZES = [
  { name: 'phone upright', width: 390, height: 844, phone: true },
  { name: 'phone on its side', width: 844, height: 390, phone: true },
  { name: 'tablet on its side', width: 1180, height: 820, phone: false },
  { name: 'tablet upright', width: 820, height: 1180, phone: false },
];
// The least share of the screen the panel's pictures cover: a phone shows one window filling
// the screen under the bar; a tablet lays the main panel and the autopilot out by what each holds.
const LEAST_COVER = { phone: 0.85, tablet: 0.65 };
const FINGERTIP = 40;  // css pixels, as the page takes it

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Fingers on the page: each path a finger's points, all down at their first points together,
// moved a point at a time, lifted together. Chromium takes touches through its DevTools
// protocol; Firefox through WebDriver BiDi pointer actions, one touch source a finger.
async function fingers(page, kind, paths, stepMs = 16) {
  if (kind !== 'firefox') {
    const cdp = await page.createCDPSession();
    const at = (i) => paths.map((p, id) => ({ x: p[Math.min(i, p.length - 1)].x, y: p[Math.min(i, p.length - 1)].y, id }));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
    const steps = Math.max(...paths.map((p) => p.length));
    for (let i = 1; i < steps; i++) {
      await sleep(stepMs);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
    return;
  }
  const finger = { width: 1, height: 1, pressure: 0.5 };
  const sources = paths.map((p, id) => ({
    type: 'pointer', id: 'finger' + id, parameters: { pointerType: 'touch' },
    actions: [{ type: 'pointerMove', x: Math.round(p[0].x), y: Math.round(p[0].y), ...finger }, { type: 'pointerDown', button: 0, ...finger },
      ...p.slice(1).map((q) => ({ type: 'pointerMove', x: Math.round(q.x), y: Math.round(q.y), duration: stepMs, ...finger })),
      { type: 'pointerUp', button: 0 }],
  }));
  await page.mainFrame().browsingContext.performActions(sources);
}

// A finger's tap on the middle of an element of the page.
async function tap(p, kind, selector) {
  const r = await p.$eval(selector, (e) => { const b = e.getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; });
  await fingers(p, kind, [[r]]);
}

const line = (from, to, n) => Array.from({ length: n + 1 }, (_, i) => ({ x: from.x + (to.x - from.x) * i / n, y: from.y + (to.y - from.y) * i / n }));

// What a screenshot shows, read in the page: the share of the screen under the bar that is
// not the page's own ground, over the whole screen; and the longest runs of rows and of columns
// under the bar that are all ground or black (a band across the screen, a picture not drawn).
async function readScreenshot(page, png) {
  return page.evaluate(async (png) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(image.width, image.height);
    const ctx = c.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const d = ctx.getImageData(0, 0, image.width, image.height).data;
    const ground = getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number);
    const top = Math.ceil(document.getElementById('bar').getBoundingClientRect().bottom);
    const isGround = (i) => d[i] === ground[0] && d[i + 1] === ground[1] && d[i + 2] === ground[2];
    const isBlack = (i) => d[i] + d[i + 1] + d[i + 2] < 12;
    const fullColumns = new Array(image.width).fill(true);
    let covered = 0, band = 0, rows = 0;
    for (let y = top; y < image.height; y++) {
      let empty = true;
      for (let x = 0; x < image.width; x++) {
        const i = 4 * (y * image.width + x);
        if (!isGround(i)) covered++;
        if (!isGround(i) && !isBlack(i)) empty = fullColumns[x] = false;
      }
      band = empty ? band + 1 : 0;
      rows = Math.max(rows, band);
    }
    let columns = 0;
    band = 0;
    for (const empty of fullColumns) {
      band = empty ? band + 1 : 0;
      columns = Math.max(columns, band);
    }
    return { cover: covered / (image.width * image.height), rows, columns };
  }, png);
}

// The views shown now: each window's place, zoom and what a fingertip finds on it.
async function shownViews(page) {
  return page.evaluate((fingertip) => [...page.views.values()].filter((v) => v.root.offsetParent).map((v) => {
    const t = page.targets.get(v.id) || { areas: [], handles: [] };
    const c = PanelTargets.census(t, fingertip / v.zoom);
    const r = v.canvas.getBoundingClientRect();
    return { id: v.id, title: page.windows.get(v.id).title, zoom: v.zoom, rect: [r.left, r.top, r.width, r.height],
      targets: c.count, clear: c.clear, smallest: c.smallest * v.zoom, median: c.median * v.zoom };
  }), FINGERTIP);
}

// Page point of window pixel (x, y).
async function pagePoint(page, id, x, y) {
  return page.evaluate((id, x, y) => {
    const c = document.getElementById('window-' + id);
    const r = c.getBoundingClientRect();
    return { x: r.left + x * r.width / c.width, y: r.top + y * r.height / c.height };
  }, id, x, y);
}

// A point of the window shown where a finger takes no control, towards the screen's middle.
function freePoint(p) {
  return p.evaluate((fingertip) => {
    const v = page.views.get(page.current), t = page.targets.get(v.id), reach = fingertip / v.zoom;
    const r = v.root.getBoundingClientRect();
    for (let y = 0.3 * v.box.h; y < 0.7 * v.box.h; y += 5)
      for (let x = 0.35 * v.box.w; x < 0.65 * v.box.w; x += 5)
        if (PanelTargets.resolve(t, (x - v.x) / v.zoom, (y - v.y) / v.zoom, reach).kind === 'none') return { x: r.left + x, y: r.top + y };
    return null;
  }, FINGERTIP);
}

// Messages the page sends from now on (kept in the page).
async function recordSent(page) {
  await page.evaluate(() => {
    window.sentMessages = [];
    if (page.ws.sendRecorded) return;
    const plain = page.ws.send.bind(page.ws);
    page.ws.send = (m) => { window.sentMessages.push(m); plain(m); };
    page.ws.sendRecorded = true;
  });
}
const sent = (page) => page.evaluate(() => window.sentMessages);

export async function screens({ browser, url, kind, work, check, waitFor }) {
  const figures = [];
  for (const size of SIZES) {
    const context = await browser.createBrowserContext();  // its own storage: a device seen for the first time
    const p = await context.newPage();
    await p.setViewport({ width: size.width, height: size.height, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
    await p.goto(url);
    const drawn = await waitFor(() => p.evaluate(() => page.views.size > 0 && [...page.views.values()].every((v) => v.pictures > 0) &&
      page.targets.size > 0));
    const label = `${size.name} ${size.width}x${size.height}`;
    check(drawn, `${label}: every window shown is drawn`);
    // The tiles are weighed by the controls each window holds: the layout is final once every
    // window shown has its list of them.
    check(await waitFor(() => p.evaluate(() => [...page.views.keys()].every((id) => page.targets.has(id)))),
      `${label}: every window shown has its controls listed`);
    const png = await p.screenshot({ encoding: 'base64' });
    const file = path.join(work, `screen-${size.width}x${size.height}-${kind}.png`);
    writeFileSync(file, Buffer.from(png, 'base64'));
    const read = await readScreenshot(p, png);
    const views = await shownViews(p);
    const least = size.phone ? LEAST_COVER.phone : LEAST_COVER.tablet;
    check(read.cover >= least, `${label}: the panel covers ${(100 * read.cover).toFixed(1)}% of the screen (at least ${100 * least}%; ${file})`);
    const most = size.phone ? 4 : 0.15;  // a phone: none; a tablet: what windows of fixed shapes leave
    check(read.rows < (size.phone ? most : most * size.height) && read.columns < (size.phone ? most : most * size.width),
      `${label}: no empty band across the screen (longest ${read.rows} rows, ${read.columns} columns)`);
    if (size.phone) {
      check(views.length === 1 && views[0].title === 'Main instrument panel', `${label}: one window at a time, the main panel first (${views.map((v) => v.title)})`);
    } else {
      // The main panel the largest, unless it already spans the screen.
      const [main, other] = views;
      check(views.length === 2 && (main.rect[2] * main.rect[3] > other.rect[2] * other.rect[3] || main.rect[2] >= size.width - 2),
        `${label}: both windows open on the panel shown, the main panel the largest or as wide as the screen (${views.map((v) => v.rect.map(Math.round).join(' '))})`);
    }
    figures.push({ size: label, cover: read.cover, views });

    if (size.width === 390) await phoneUpright(p, { kind, check, waitFor, label });
    if (size.width === 844) await phoneOnItsSide(p, { kind, check, waitFor, label, work });
    await context.close();
  }
  console.log('screens (share covered; per window: targets, those a fingertip takes at their middle, smallest and median side in css pixels before growing to ' + FINGERTIP + '):');
  for (const f of figures)
    console.log(`  ${f.size}: ${(100 * f.cover).toFixed(1)}%; ` + f.views.map((v) =>
      `${v.title} at ${v.zoom.toFixed(2)}x: ${v.targets} targets, ${v.clear} clear, smallest ${v.smallest.toFixed(0)}, median ${v.median.toFixed(0)}`).join('; '));
}

// The phone upright: the bar and the list, help mode, taps near and between controls, the
// checklist, pan and pinch kept over a reload.
async function phoneUpright(p, { kind, check, waitFor, label }) {
  const bar = await p.evaluate(() => ({ height: document.getElementById('bar').offsetHeight,
    oneLine: [...document.querySelectorAll('#bar button')].every((b) => !b.offsetParent || b.offsetTop === document.getElementById('fullscreen').offsetTop) }));
  check(bar.oneLine && bar.height < 50, `${label}: the bar is one line (${bar.height} px)`);

  // The window list: over the panel, the shown window marked, its name no way to hide it.
  const canvasAt = () => p.$eval('#window-0', (c) => JSON.stringify(c.getBoundingClientRect()));
  const before = await canvasAt();
  await tap(p, kind, '#windows-toggle');
  const rows = await p.$$eval('.window-row', (rs) => rs.map((r) => ({ text: r.textContent, shown: r.classList.contains('shown'), hide: !!r.querySelector('.hide') })));
  check(rows[0].shown && rows[0].hide && /shown here/.test(rows[0].text) && !rows[2].shown && !rows[2].hide,
    `${label}: the list marks the windows shown, each with a Hide of its own`);
  check(await canvasAt() === before, `${label}: the list opens over the panel, which stays where it was`);
  await tap(p, kind, '.window-row .window-name');
  check(await p.evaluate(() => document.getElementById('windows').hidden && page.views.has(0) && page.current === 0),
    `${label}: a tap on a shown window's name goes to it and hides nothing`);
  await tap(p, kind, '#windows-toggle');
  await tap(p, kind, '.window-row:nth-child(2) .hide');
  check(await p.evaluate(() => !page.views.has(1) && page.wanted.join() === '0'), `${label}: its Hide hides it`);
  await tap(p, kind, '.window-row:nth-child(2) .window-name');
  check(await p.evaluate(() => page.views.has(1) && page.current === 1), `${label}: and a tap on its name shows it again`);
  await tap(p, kind, '#previous');
  check(await p.evaluate(() => page.current === 0), `${label}: the bar's arrows go from window to window`);

  // One finger off the controls pans, as far as the window's edge: its left end, where the
  // breakers are.
  const rect = () => p.$eval('#window-0', (c) => { const r = c.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  let from = await freePoint(p);
  check(from !== null, `${label}: the panel has room off the controls for a finger`);
  if (!from) return;
  const start = await rect();
  await fingers(p, kind, [line(from, { x: from.x + 60, y: from.y }, 6)], 40);
  const panned = await rect();
  check(Math.abs(panned[0] - start[0] - 60) < 3 && panned[2] === start[2], `${label}: a finger off the controls pans the window (${(panned[0] - start[0]).toFixed(1)} px)`);
  for (let i = 0; i < 8 && (await rect())[0] < 0; i++) {
    from = await freePoint(p);
    await fingers(p, kind, [line(from, { x: 385, y: from.y }, 10)], 40);
  }
  check((await rect())[0] === 0, `${label}: as far as the window's edge (${(await rect())[0]})`);

  const v0 = await p.evaluate(() => page.views.get(0).zoom);
  const t = await p.evaluate(() => page.targets.get(0));
  // The generator and battery breakers, ГЕНЕР and АККУМ: the two left levers of the lower row.
  const breakers = [23, 53].map((x) => t.areas.find((b) => x >= b[0] && x < b[0] + b[2] && 86 >= b[1] && 86 < b[1] + b[3]));
  check(breakers.every(Boolean) && breakers.every((b) => b[2] * v0 < FINGERTIP),
    `${label}: the breakers are narrower than a fingertip (${breakers.map((b) => b && (b[2] * v0).toFixed(0))} px)`);

  // Help mode: a tap names the breaker, outlines it, and presses nothing.
  await recordSent(p);
  await tap(p, kind, '#help-mode');
  const gen = breakers[0];
  const genMiddle = await pagePoint(p, 0, gen[0] + gen[2] / 2, gen[1] + gen[3] / 2);
  await fingers(p, kind, [[genMiddle]]);
  check(await waitFor(() => p.$eval('#tooltip', (e) => !e.hidden && /Generator breaker \(ГЕНЕР\)/.test(e.textContent))),
    `${label}: in help mode a tap shows the control's tooltip (${await p.$eval('#tooltip', (e) => e.textContent)})`);
  check(await p.$$eval('.view .mark', (m) => m.length) === 1, `${label}: and outlines it`);
  check(!(await sent(p)).some((m) => /^press/.test(m)), `${label}: and presses nothing`);
  await tap(p, kind, '#help-mode');

  // Between two switches closer than a fingertip: no press, the page asks for a zoom.
  const crowded = await p.evaluate((fingertip) => {
    const v = page.views.get(0), t = page.targets.get(0), reach = fingertip / v.zoom;
    for (const a of t.areas)
      for (const b of t.areas) {
        if (a === b) continue;
        const x = (a[0] + a[2] / 2 + b[0] + b[2] / 2) / 2, y = (a[1] + a[3] / 2 + b[1] + b[3] / 2) / 2;
        const r = PanelTargets.resolve(t, x, y, reach);
        const seen = (v.x + x * v.zoom) >= 0 && (v.x + x * v.zoom) < v.box.w && (v.y + y * v.zoom) >= 0 && (v.y + y * v.zoom) < v.box.h;
        if (seen && r.kind === 'crowded' && !t.areas.some((c) => x >= c[0] && x < c[0] + c[2] && y >= c[1] && y < c[1] + c[3])) return [x, y];
      }
    return null;
  }, FINGERTIP);
  check(crowded !== null, `${label}: some controls stand closer than a fingertip at the page's zoom`);
  if (crowded) {
    await recordSent(p);
    await fingers(p, kind, [[await pagePoint(p, 0, ...crowded)]]);
    check(await waitFor(() => p.$eval('#tooltip', (e) => !e.hidden && e.classList.contains('hint') && /zoom in/.test(e.textContent))),
      `${label}: a tap between them asks for a zoom`);
    check(await p.$$eval('.view .mark.crowded', (m) => m.length) >= 2, `${label}: and outlines the controls it could mean`);
    await sleep(200);
    check(!(await sent(p)).some((m) => /^press/.test(m)), `${label}: and presses neither`);
  }

  // A finger beside each breaker (off its lever, within its fingertip) turns it on; the
  // checklist, shown from the bar, has ticked its first step.
  for (const b of breakers) {
    // Left of the lever, two thirds of the way to where its fingertip's reach ends.
    const reach = FINGERTIP / (await p.evaluate(() => page.views.get(0).zoom));
    await fingers(p, kind, [[await pagePoint(p, 0, b[0] - (reach - b[2]) / 3, b[1] + b[3] / 2)]]);
    await sleep(300);
  }
  await tap(p, kind, '#checklist-toggle');
  check(await waitFor(() => p.$$eval('#checklist li', (l) => l.length === 10 && l[0].classList.contains('done') && l[1].classList.contains('next'))),
    `${label}: a finger beside each breaker turns it on: the Checklist button shows step 1 ticked, step 2 next`);
  await tap(p, kind, '#checklist-toggle');

  // Two fingers moving apart zoom in about their middle; the zoom is kept.
  from = await freePoint(p);
  const unzoomed = await rect();
  await fingers(p, kind, [line({ x: from.x - 30, y: from.y }, { x: from.x - 75, y: from.y }, 6),
    line({ x: from.x + 30, y: from.y }, { x: from.x + 75, y: from.y }, 6)], 30);
  const pinched = await rect();
  check(pinched[2] / unzoomed[2] > 1.8 && pinched[2] / unzoomed[2] < 3.2, `${label}: two fingers moving apart zoom in (${(pinched[2] / unzoomed[2]).toFixed(2)} times)`);
  await p.reload();
  await waitFor(() => p.evaluate(() => page.views.size > 0 && page.views.get(0).pictures > 0));
  const kept = await rect();
  check(kept.every((k, i) => Math.abs(k - pinched[i]) < 1.5), `${label}: the zoom stays where it was put, over a reload (${kept.map(Math.round)} for ${pinched.map(Math.round)})`);
}

// The phone on its side: the main panel as wide as the screen; a swipe goes to the next window.
async function phoneOnItsSide(p, { kind, check, waitFor, label }) {
  const from = await freePoint(p);
  check(from !== null && (await p.evaluate(() => page.current)) === 0, `${label}: the main panel shown, room off its controls for a finger`);
  if (!from) return;
  await fingers(p, kind, [line(from, { x: from.x - 150, y: from.y + 4 }, 5)], 20);
  check(await waitFor(() => p.evaluate(() => page.current === 1 && page.views.get(1).root.offsetParent !== null)),
    `${label}: a swipe to the left shows the next window`);
  const back = await freePoint(p);
  if (back) await fingers(p, kind, [line(back, { x: back.x + 150, y: back.y }, 5)], 20);
  check(back && await waitFor(() => p.evaluate(() => page.current === 0)), `${label}: and one to the right the window before`);
}
