// The served panel in a headless browser (Chromium or Firefox), as a person would use it: open
// the page, enter the access code, see the window exactly as the host draws it, tap, see the
// change on every page, drag a lever and turn the wheel over it, hear a click; then the default
// panel on a phone and a tablet (screens.mjs).
//
//   node browser_test.mjs HOST GAUGES MODULES WORKDIR [chromium|firefox]
//
// HOST: panel-host; GAUGES: its module folders; MODULES: where `npm ci` put puppeteer-core;
// WORKDIR: for the host's own snapshots, the browser's fresh profile and a screenshot of the page.
// Chromium is found as $PANEL_CHROMIUM or on PATH, Firefox as $PANEL_FIREFOX or on PATH
// (firefox-esr, firefox). Exit 0 passed, 1 failed, 77 skipped (the browser cannot run here).
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { screens } from './screens.mjs';

const SKIP = 77;
const here = path.dirname(fileURLToPath(import.meta.url));
const [host, gauges, modules, work, kind = 'chromium'] = process.argv.slice(2);
const panel = path.join(here, 'served.cfg');
const failures = [];

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

const BROWSERS = {
  chromium: { variable: 'PANEL_CHROMIUM', names: ['chromium', 'chromium-browser'], title: 'Chromium' },
  firefox: { variable: 'PANEL_FIREFOX', names: ['firefox-esr', 'firefox'], title: 'Firefox' },
};

function findBrowser(b) {
  if (process.env[b.variable]) return process.env[b.variable];
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of b.names)
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

// Headless, with a profile of its own made afresh for this run.
function launch(puppeteer, executablePath, profile) {
  const defaultViewport = { width: 800, height: 600 };
  if (kind === 'firefox') {
    // Touch events as on a tablet: Firefox offers them only where it finds a touch screen.
    const extraPrefsFirefox = { 'dom.w3c_touch_events.enabled': 1 };
    return puppeteer.launch({ browser: 'firefox', executablePath, headless: true, userDataDir: profile, defaultViewport, extraPrefsFirefox });
  }
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath, headless: true, args, defaultViewport });
}

// The host's own picture of a window, after `script` (if any) and a few frames.
function hostSnapshot(name, script, window = 0) {
  const out = path.join(work, name);
  rmSync(out, { recursive: true, force: true });
  const args = ['--gauges', gauges, 'run', '--panel', panel, '--frames', '3', '--out', out];
  if (script) args.push('--script', path.join(here, script));
  const r = spawnSync(host, args, { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`panel-host run failed: ${r.stderr}`);
  return readFileSync(path.join(out, `window-${window}.png`)).toString('base64');
}

// panel-host serve on a free loopback port (asking for an access code unless `open`); resolves
// once it says where it serves.
function startServer(panelFile = panel, open = false) {
  const child = spawn(host, ['--gauges', gauges, 'serve', '--panel', panelFile, '--aircraft', 'none',
    '--listen', '127.0.0.1:0', ...(open ? [] : ['--access-code']), '--trace'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const server = { child, lines: [], stderr: '' };
  child.stderr.on('data', (d) => { server.stderr += d; });
  return new Promise((resolve, reject) => {
    let buffered = '';
    child.stdout.on('data', (d) => {
      buffered += d;
      const parts = buffered.split('\n');
      buffered = parts.pop();
      server.lines.push(...parts);
      const url = server.lines.map((l) => l.match(/serving the panel on (\S+)/)).find(Boolean);
      const code = server.lines.map((l) => l.match(/access code: (\S+)/)).find(Boolean);
      if (url && (code || open) && !server.url) {
        server.url = url[1];
        server.code = code?.[1];
        resolve(server);
      }
    });
    child.on('exit', (status) => reject(new Error(`panel-host serve exited (${status}): ${server.stderr}`)));
  });
}

// How many pixels of the page's canvas of a window differ from a PNG (base64), compared in the page.
async function differingPixels(page, png, window = 0) {
  return page.evaluate(async (png, window) => {
    const canvas = document.getElementById('window-' + window);
    if (!canvas || canvas.dataset.pictures === '0') return -1;
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
      { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    if (image.width !== canvas.width || image.height !== canvas.height) return -2;
    const off = new OffscreenCanvas(image.width, image.height);
    const octx = off.getContext('2d');
    octx.drawImage(image, 0, 0);
    const want = octx.getImageData(0, 0, image.width, image.height).data;
    const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differ = 0;
    for (let i = 0; i < want.length; i += 4)
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) differ++;
    return differ;
  }, png, window);
}

// Waits until the page shows the picture; the last count when it never does.
async function waitForPicture(page, png, window = 0, seconds = 10) {
  let differ = -1;
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    differ = await differingPixels(page, png, window);
    if (differ === 0) return 0;
    await new Promise((r) => setTimeout(r, 100));
  }
  return differ;
}

async function waitFor(test, seconds = 10) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    if (await test()) return true;
    await new Promise((r) => setTimeout(r, 100));
  }
  return false;
}

// Where window pixel (x, y) of a window's canvas is on the page.
async function pagePoint(page, x, y, window = 0) {
  return page.evaluate((x, y, window) => {
    const c = document.getElementById('window-' + window);
    const r = c.getBoundingClientRect();
    return { x: r.left + (x + 0.5) * r.width / c.width, y: r.top + (y + 0.5) * r.height / c.height };
  }, x, y, window);
}

// A finger on the page: down at the first point, through the others, up at the last. Puppeteer's
// own touches give Firefox an altitude angle beside the default tilt, which Firefox 153 refuses
// (NS_ERROR_ILLEGAL_VALUE); there the same WebDriver BiDi pointer actions go without it.
// With `holdMs` the finger rests that long before it lifts.
async function touch(page, points, holdMs = 0) {
  if (kind !== 'firefox') {
    await page.touchscreen.touchStart(points[0].x, points[0].y);
    for (const p of points.slice(1)) await page.touchscreen.touchMove(p.x, p.y);
    if (holdMs) await new Promise((r) => setTimeout(r, holdMs));
    await page.touchscreen.touchEnd();
    return;
  }
  const finger = { width: 1, height: 1, pressure: 0.5 };
  const move = (p) => ({ type: 'pointerMove', x: Math.round(p.x), y: Math.round(p.y), ...finger });
  const actions = [move(points[0]), { type: 'pointerDown', button: 0, ...finger }, ...points.slice(1).map(move),
    ...(holdMs ? [{ type: 'pause', duration: holdMs }] : []), { type: 'pointerUp', button: 0 }];
  await page.mainFrame().browsingContext.performActions([{ type: 'pointer', id: 'finger', parameters: { pointerType: 'touch' }, actions }]);
}

async function stopServer(server) {
  server.child.kill('SIGTERM');
  const status = await new Promise((r) => server.child.exitCode !== null ? r(server.child.exitCode) : server.child.on('exit', r));
  check(status === 0, `panel-host serve stops cleanly on SIGTERM (status ${status})`);
  if (server.stderr.trim()) console.log(`panel-host serve said on stderr:\n${server.stderr}`);
}

async function main() {
  const wanted = BROWSERS[kind];
  if (!wanted) throw new Error(`no browser '${kind}': chromium or firefox`);
  const executable = findBrowser(wanted);
  if (!executable) {
    console.log(`SKIPPED: no ${wanted.names.join(' or ')} on PATH and ${wanted.variable} not set (tools/install-deps.sh installs it)`);
    return SKIP;
  }
  const puppeteer = createRequire(path.join(modules, 'package.json'))('puppeteer-core');
  mkdirSync(work, { recursive: true });

  const profile = path.join(work, 'profile');
  rmSync(profile, { recursive: true, force: true });
  mkdirSync(profile, { recursive: true });
  let browser;
  try {
    browser = await launch(puppeteer, executable, profile);
  } catch (e) {
    console.log(`SKIPPED: ${wanted.title} (${executable}) cannot run here: ${e.message.split('\n')[0]}`);
    return SKIP;
  }
  console.log(`in ${await browser.version()}`);
  try {
    await served(browser);
    // The default panel on a phone and a tablet (screens.mjs).
    const cockpit = await startServer(path.join(here, '../../../../panels/default.cfg'), true);
    try {
      await screens({ browser, url: cockpit.url, kind, work, check, waitFor });
    } finally {
      await stopServer(cockpit);
    }
  } finally {
    await browser.close();
  }
  console.log(failures.length ? `${failures.length} checks failed` : 'all checks passed');
  return failures.length ? 1 : 0;
}

// The small test panel (served.cfg) behind an access code: pictures, taps, drags, the wheel, sound.
async function served(browser) {
  const before = hostSnapshot('host-before');
  const after = hostSnapshot('host-after', 'tap.script');
  const quadrant = hostSnapshot('host-quadrant', 'quadrant.script', 1);
  const throttleFull = hostSnapshot('host-throttle-full', 'throttle_full.script', 1);
  const throttleWheeled = hostSnapshot('host-throttle-wheel', 'throttle_wheel.script', 1);
  const server = await startServer();
  try {
    // A device without the code is asked for it; a wrong one is refused.
    const stranger = await (await browser.createBrowserContext()).newPage();
    await stranger.goto(server.url);
    check(await waitFor(() => stranger.$eval('#code-form', (f) => !f.hidden)), 'a page without the access code is asked for it');
    await stranger.type('#code', '0000-0000');
    await stranger.click('#code-form button');
    check(await waitFor(() => stranger.$eval('#code-why', (p) => /wrong access code/.test(p.textContent))),
      'a wrong access code is refused');
    check(await stranger.$eval('#window-0', () => true).catch(() => false) === false, 'a refused page shows no panel');

    // The right code: the window's picture is the host's own snapshot, pixel for pixel.
    const a = await browser.newPage();
    await a.goto(server.url);
    await waitFor(() => a.$eval('#code-form', (f) => !f.hidden));
    await a.type('#code', server.code);
    await a.click('#code-form button');
    check(await waitForPicture(a, before) === 0, 'the page shows the window as the host draws it');

    // A second page of the same device needs no code again and sees the same.
    const b = await browser.newPage();
    await b.goto(server.url);
    check(await waitForPicture(b, before) === 0, 'a second page, the code remembered, shows the same picture');

    // A tap on the first page changes the instrument's face on both.
    await a.bringToFront();
    const face = await pagePoint(a, 85, 85);
    await touch(a, [face]);
    const onA = await waitForPicture(a, after);
    check(onA === 0, `a tap changes the face as the host's own click does (${onA} pixels differ)`);
    const onB = await waitForPicture(b, after);
    check(onB === 0, `the other page follows (${onB} pixels differ)`);
    await a.screenshot({ path: path.join(work, `served-page-${kind}.png`) });

    // A click on the lever's lower half reaches the module: its key event is in the trace.
    await b.bringToFront();
    const keysBefore = server.lines.filter((l) => /^(?:\d\d:\d\d )?key /.test(l)).length;
    const lever = await pagePoint(b, 197, 70);
    await b.mouse.click(lever.x, lever.y);
    check(await waitFor(() => server.lines.filter((l) => /^(?:\d\d:\d\d )?key /.test(l)).length > keysBefore),
      'a click on the lever sends its key event (trace)');
    // A finger held on its upper half: a held click, repeated while it rests (the trace folds the
    // repeats: the first line, then "... every frame from mm:ss, xN" once it stops, and at each
    // second's flush of the trace for what still repeats).
    const starts = (from, to) => server.lines.slice(from, to).map((l) => l.match(/^(?:\d\d:\d\d )?key 65932 .*?(?:x(\d+))?$/))
      .filter(Boolean).reduce((n, m) => n + Number(m[1] || 1), 0);
    const linesBefore = server.lines.length;
    const upper = await pagePoint(b, 197, 30);
    await touch(b, [upper], 1000);
    // The throttle quadrant, closed on the panel, opened by showing it. The page asks for it after
    // the finger's release, and the host takes them in that order: a held key that stopped is
    // summed up at the end of the first frame without it, before that frame's "window 1 open".
    await b.evaluate(() => [...document.querySelectorAll('#windows button')].find((e) => /quadrant/.test(e.textContent)).click());
    const opened = () => server.lines.findIndex((l, i) => i >= linesBefore && /^(?:\d\d:\d\d )?window 1 open\b/.test(l));
    check(await waitFor(() => opened() >= 0, 60), 'the quadrant shown after the hold opens in the host (trace)');
    const at = opened() >= 0 ? opened() : server.lines.length;
    const held = starts(linesBefore, at);
    check(held >= 9, `a held finger is a held click: its area repeats while it rests (${held} key events in a second)`);
    // The quadrant sends the mixture's key event every frame, summed up at each second's flush:
    // two of those after it opened, and a key still held would have been printed by then.
    const flushes = () => server.lines.slice(at).filter((l) => /^(?:\d\d:\d\d )?key 65773 .* every frame from /.test(l)).length;
    check(await waitFor(() => flushes() >= 2, 60), 'the trace sums up the quadrant\'s repeated key event every second');
    check(starts(at) === 0, 'and the held click stops when the finger lifts');

    check(await waitForPicture(b, quadrant, 1) === 0, 'a window closed on the panel opens when shown, as the host draws it');
    // The mouse resting on the throttle's handle: the hand and the lever's tooltip.
    const handle = await pagePoint(b, 45, 62, 1);
    await b.mouse.move(handle.x, handle.y);
    check(await waitFor(() => b.$eval('#tooltip', (t) => !t.hidden && /Throttle.*drag/.test(t.textContent))),
      'the throttle\'s handle shows the lever\'s tooltip');
    check(await b.$eval('#window-1', (c) => c.style.cursor) === 'pointer', 'and the hand');
    // A finger drags it to the window's top, past the top of its travel: the lever is full, the picture the host's own.
    const top = await pagePoint(b, 45, 0, 1);  // 62 window pixels up; its travel is some 43
    await touch(b, [handle, { x: handle.x, y: (handle.y + top.y) / 2 }, top]);
    const full = await waitForPicture(b, throttleFull, 1);
    check(full === 0, `a drag moves the throttle lever to full, as the host draws it (${full} pixels differ)`);
    // The wheel turned a notch down over its handle, now at the top: a key's step back.
    const raised = await pagePoint(b, 45, 19, 1);
    await b.mouse.move(raised.x, raised.y);
    await b.mouse.wheel({ deltaY: 100 });
    const wheeled = await waitForPicture(b, throttleWheeled, 1);
    check(wheeled === 0, `the wheel moves the lever a step, as the host draws it (${wheeled} pixels differ)`);
    // The mouse drags the mixture lever up, leaner: the module's own lever, moved by the clicks of
    // its areas, sends its new setting (trace).
    const mixture = await pagePoint(b, 24, 62, 1);
    await b.mouse.move(mixture.x, mixture.y);
    await b.mouse.down();
    await b.mouse.move(mixture.x, mixture.y - (mixture.y - top.y) / 3, { steps: 4 });
    await b.mouse.up();
    check(await waitFor(() => server.lines.some((l) => Number((l.match(/^(?:\d\d:\d\d )?key 65773 (\d+)/) || [])[1] ?? 16384) < 16384)),
      'a drag on the mixture lever leans the mixture (its key event in the trace)');
    await b.screenshot({ path: path.join(work, `served-quadrant-${kind}.png`) });

    // Sound on, a breaker tapped: its click is played.
    await b.evaluate(() => [...document.querySelectorAll('#windows button')].find((e) => /breakers/.test(e.textContent)).click());
    await waitFor(() => b.$eval('#window-2', (c) => c.dataset.pictures !== '0').catch(() => false));
    await b.click('#sound');
    check(await b.$eval('#sound', (e) => e.getAttribute('aria-pressed')) === 'true', 'the Sound button turns the sound on');
    await new Promise((r) => setTimeout(r, 300));
    check(await b.evaluate(() => document.body.dataset.soundPlayed) === undefined, 'a quiet panel sends no sound');
    const breaker = await pagePoint(b, 25, 25, 2);
    await touch(b, [breaker]);
    check(await waitFor(() => b.evaluate(() => Number(document.body.dataset.soundPlayed || 0) > 0)),
      'a breaker\'s click is played in the page');

    // A few changed pixels travel as small tiles, their pixels together after them: two such
    // tiles land exactly, each with its own pixels, from a block as it is and from a deflated one
    // (planes of green, red minus green and blue minus green, which wrap around 256 here).
    const smallTiles = (block, deflated) => b.evaluate(async (block, deflated) => {
      const canvas = document.getElementById('window-0');
      const count = Number(canvas.dataset.pictures);
      let bytes = new Uint8Array(block);
      if (deflated) {
        const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
        bytes = new Uint8Array(await new Response(stream).arrayBuffer());
      }
      const m = new DataView(new ArrayBuffer(10 + 2 * 6 + 4 + bytes.length));
      m.setUint32(0, 0, true);
      [canvas.width, canvas.height, 2, 0x8000 + 3, 4].forEach((v, i) => m.setUint16(4 + 2 * i, v, true));
      m.setUint8(14, 1);  // 2 x 1
      m.setUint8(15, 0);
      m.setUint16(16, 0x8000 + 10, true);
      m.setUint16(18, 20, true);
      m.setUint8(20, 0);  // 1 x 1
      m.setUint8(21, 0);
      m.setUint32(22, bytes.length + (deflated ? 0x80000000 : 0), true);
      bytes.forEach((v, i) => m.setUint8(26 + i, v));
      picture(m.buffer);
      // Drawn once counted (a deflated block is inflated on its own time): a generous bound, left at once.
      for (const end = Date.now() + 30000; Date.now() < end && Number(canvas.dataset.pictures) === count;)
        await new Promise((r) => setTimeout(r, 20));
      const ctx = canvas.getContext('2d');
      return [...ctx.getImageData(3, 4, 2, 1).data, ...ctx.getImageData(10, 20, 1, 1).data].join(',');
    }, block, deflated);
    const raw = await smallTiles([250, 1, 2, 3, 128, 77, 9, 8, 7], false);
    check(raw === '250,1,2,255,3,128,77,255,9,8,7,255', `small tiles are drawn as sent (${raw})`);
    // (40, 50, 60), (70, 80, 90), (250, 1, 2) as planes.
    const inflated = await smallTiles([50, 80, 1, 246, 246, 249, 10, 10, 1], true);
    check(inflated === '40,50,60,255,70,80,90,255,250,1,2,255', `small tiles from a deflated block are drawn as sent (${inflated})`);
  } finally {
    await stopServer(server);
  }
}

main().then((status) => process.exit(status), (e) => {
  console.log(`FAILED: ${e.stack || e}`);
  process.exit(1);
});
