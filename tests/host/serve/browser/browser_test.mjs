// The served panel in headless Chromium, as a person would use it: open the page, enter the
// access code, see the window exactly as the host draws it, tap, see the change on every page.
//
//   node browser_test.mjs HOST GAUGES MODULES WORKDIR
//
// HOST: panel-host; GAUGES: its module folders; MODULES: where `npm ci` put puppeteer-core;
// WORKDIR: for the host's own snapshots and a screenshot of the page. Chromium is found as
// $PANEL_CHROMIUM or on PATH. Exit 0 passed, 1 failed, 77 skipped (Chromium cannot run here).
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const SKIP = 77;
const here = path.dirname(fileURLToPath(import.meta.url));
const [host, gauges, modules, work] = process.argv.slice(2);
const panel = path.join(here, 'served.cfg');
const failures = [];

function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

function findChromium() {
  if (process.env.PANEL_CHROMIUM) return process.env.PANEL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':'))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

// The host's own picture of the window, after `script` (if any) and a few frames.
function hostSnapshot(name, script) {
  const out = path.join(work, name);
  rmSync(out, { recursive: true, force: true });
  const args = ['--gauges', gauges, 'run', '--panel', panel, '--frames', '3', '--out', out];
  if (script) args.push('--script', path.join(here, script));
  const r = spawnSync(host, args, { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`panel-host run failed: ${r.stderr}`);
  return readFileSync(path.join(out, 'window-0.png')).toString('base64');
}

// panel-host serve on a free loopback port, asking for an access code; resolves once it says
// where it serves.
function startServer() {
  const child = spawn(host, ['--gauges', gauges, 'serve', '--panel', panel, '--aircraft', 'none',
    '--listen', '127.0.0.1:0', '--access-code', '--trace'], { stdio: ['ignore', 'pipe', 'pipe'] });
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
      if (url && code && !server.url) {
        server.url = url[1];
        server.code = code[1];
        resolve(server);
      }
    });
    child.on('exit', (status) => reject(new Error(`panel-host serve exited (${status}): ${server.stderr}`)));
  });
}

// How many pixels of the page's canvas differ from a PNG (base64), compared in the page.
async function differingPixels(page, png) {
  return page.evaluate(async (png) => {
    const canvas = document.getElementById('window-0');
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
  }, png);
}

// Waits until the page shows the picture; the last count when it never does.
async function waitForPicture(page, png, seconds = 10) {
  let differ = -1;
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    differ = await differingPixels(page, png);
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

// Where window pixel (x, y) of the canvas is on the page.
async function pagePoint(page, x, y) {
  return page.evaluate((x, y) => {
    const c = document.getElementById('window-0');
    const r = c.getBoundingClientRect();
    return { x: r.left + (x + 0.5) * r.width / c.width, y: r.top + (y + 0.5) * r.height / c.height };
  }, x, y);
}

async function main() {
  const chromium = findChromium();
  if (!chromium) {
    console.log('SKIPPED: no chromium on PATH and PANEL_CHROMIUM not set (tools/install-deps.sh installs it)');
    return SKIP;
  }
  const puppeteer = createRequire(path.join(modules, 'package.json'))('puppeteer-core');
  mkdirSync(work, { recursive: true });
  const before = hostSnapshot('host-before');
  const after = hostSnapshot('host-after', 'tap.script');

  const profile = path.join(work, 'profile');
  rmSync(profile, { recursive: true, force: true });
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, defaultViewport: { width: 800, height: 600 } });
  } catch (e) {
    console.log(`SKIPPED: Chromium (${chromium}) cannot run here: ${e.message.split('\n')[0]}`);
    return SKIP;
  }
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
    await a.touchscreen.tap(face.x, face.y);
    const onA = await waitForPicture(a, after);
    check(onA === 0, `a tap changes the face as the host's own click does (${onA} pixels differ)`);
    const onB = await waitForPicture(b, after);
    check(onB === 0, `the other page follows (${onB} pixels differ)`);
    await a.screenshot({ path: path.join(work, 'served-page.png') });

    // A click on the lever's lower half reaches the module: its key event is in the trace.
    await b.bringToFront();
    const keysBefore = server.lines.filter((l) => /^key /.test(l)).length;
    const lever = await pagePoint(b, 197, 70);
    await b.mouse.click(lever.x, lever.y);
    check(await waitFor(() => server.lines.filter((l) => /^key /.test(l)).length > keysBefore),
      'a click on the lever sends its key event (trace)');

    // A few changed pixels travel as small tiles, their pixels together as they are: two such
    // tiles land exactly, each with its own pixels.
    const drawn = await b.evaluate(async () => {
      const canvas = document.getElementById('window-0');
      const count = Number(canvas.dataset.pictures);
      const m = new DataView(new ArrayBuffer(16 + 2 * 8 + 4 + 9));
      [0, canvas.width, canvas.height, 2, 0x80000000 + 3 * 65536 + 4, 2 * 65536 + 1, 0x80000000 + 10 * 65536 + 20, 65536 + 1, 9]
        .forEach((v, i) => m.setUint32(i * 4, v, true));
      [250, 1, 2, 3, 128, 77, 9, 8, 7].forEach((v, i) => m.setUint8(36 + i, v));
      picture(m.buffer);
      for (let i = 0; i < 100 && Number(canvas.dataset.pictures) === count; i++) await new Promise((r) => setTimeout(r, 20));
      const ctx = canvas.getContext('2d');
      return [...ctx.getImageData(3, 4, 2, 1).data, ...ctx.getImageData(10, 20, 1, 1).data].join(',');
    });
    check(drawn === '250,1,2,255,3,128,77,255,9,8,7,255', `small tiles are drawn as sent (${drawn})`);

    // Their pixels as one PNG (a larger block): the same.
    const fromPng = await b.evaluate(async () => {
      const canvas = document.getElementById('window-0');
      const count = Number(canvas.dataset.pictures);
      const source = new OffscreenCanvas(3, 1);
      const pixels = new ImageData(new Uint8ClampedArray([40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255]), 3, 1);
      source.getContext('2d').putImageData(pixels, 0, 0);
      const png = new Uint8Array(await (await source.convertToBlob({ type: 'image/png' })).arrayBuffer());
      const m = new DataView(new ArrayBuffer(16 + 2 * 8 + 4 + png.length));
      [0, canvas.width, canvas.height, 2, 0x80000000 + 5 * 65536 + 6, 2 * 65536 + 1, 0x80000000 + 12 * 65536 + 22, 65536 + 1,
        0x80000000 + png.length].forEach((v, i) => m.setUint32(i * 4, v, true));
      png.forEach((v, i) => m.setUint8(36 + i, v));
      picture(m.buffer);
      for (let i = 0; i < 100 && Number(canvas.dataset.pictures) === count; i++) await new Promise((r) => setTimeout(r, 20));
      const ctx = canvas.getContext('2d');
      return [...ctx.getImageData(5, 6, 2, 1).data, ...ctx.getImageData(12, 22, 1, 1).data].join(',');
    });
    check(fromPng === '40,50,60,255,70,80,90,255,100,110,120,255', `small tiles from a PNG block are drawn as sent (${fromPng})`);
  } finally {
    await browser.close();
    server.child.kill('SIGTERM');
    const status = await new Promise((r) => server.child.exitCode !== null ? r(server.child.exitCode) : server.child.on('exit', r));
    check(status === 0, `panel-host serve stops cleanly on SIGTERM (status ${status})`);
    if (server.stderr.trim()) console.log(`panel-host serve said on stderr:\n${server.stderr}`);
  }
  console.log(failures.length ? `${failures.length} checks failed` : 'all checks passed');
  return failures.length ? 1 : 0;
}

main().then((status) => process.exit(status), (e) => {
  console.log(`FAILED: ${e.stack || e}`);
  process.exit(1);
});
