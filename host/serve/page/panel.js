// The panel page: the host's windows as canvases, kept up to date from the WebSocket's picture
// tiles; taps and clicks go back as presses, a held press's moves as drags (the host moves the
// lever it caught). Plain script, no build step.
'use strict';

const CURSORS = { up: 'n-resize', down: 's-resize', hand: 'pointer', arrow: 'default' };
const HOVER_EVERY_MS = 100;   // pointer questions at most ten a second
const DRAG_EVERY_MS = 40;     // a held press's moves at most 25 a second (the host takes 60)
const WHEEL_EVERY_MS = 50;    // wheel turns at most 20 messages a second, the notches added up
const TOOLTIP_DELAY_MS = 500; // the pointer rests this long before the tooltip shows
const SOUND_MARKER = 0xFFFFFFFF;  // the first word of a sound message (no window has that id)
const SOUND_LEAD_S = 0.15;        // sound is played this far behind its arrival, for the network's unevenness
const SOUND_MOST_AHEAD_S = 0.6;   // sound queued further ahead than this is dropped (the clocks drift)

const page = {
  ws: null,
  windows: new Map(),   // id -> {id, title, width, height, open}
  views: new Map(),     // id -> {root, canvas, ctx, note, pictures}
  wanted: null,         // the ids this device shows (from the address's #, else the first open window)
  refused: false,
  drawing: Promise.resolve(),
  pressed: null,        // the window a press is held in
  drag: { pending: null, timer: 0 },  // the latest move of the held press not yet sent
  wheel: { notches: 0, at: '', timer: 0 },  // wheel turns not yet sent, and where
  hover: { last: 0, timer: 0, tip: '', x: 0, y: 0 },
  sound: { on: false, context: null, next: 0, played: 0 },
};

const $ = (id) => document.getElementById(id);

function status(text) {
  $('status').textContent = text;
  $('status').title = text;  // the whole of it where a narrow bar cuts it short
}

function wantedFromAddress() {
  const ids = location.hash.slice(1).split(',').filter((s) => /^\d+$/.test(s)).map(Number);
  return ids.length ? ids : null;
}

function saveWanted() {
  history.replaceState(null, '', '#' + page.wanted.join(','));
}

function send(text) {
  if (page.ws && page.ws.readyState === WebSocket.OPEN) page.ws.send(text);
}

// ---- Connection ---------------------------------------------------------------------------

function connect() {
  page.refused = false;
  const ws = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws');
  ws.binaryType = 'arraybuffer';
  page.ws = ws;
  ws.onopen = () => {
    const code = localStorage.getItem('panel-access-code') || '';
    ws.send(code ? 'hello ' + code : 'hello');
    if (page.sound.on) ws.send('sound on');
    status('connected');
  };
  ws.onmessage = (e) => {
    if (typeof e.data === 'string') text(JSON.parse(e.data));
    else if (e.data.byteLength >= 12 && new DataView(e.data).getUint32(0, true) === SOUND_MARKER) playSound(e.data);
    else picture(e.data);
  };
  ws.onclose = () => {
    if (page.ws !== ws) return;
    page.ws = null;
    if (page.refused) return;
    status('connection lost; trying again…');
    setTimeout(connect, 2000);
  };
}

function text(m) {
  if (m.type === 'windows') windowsChanged(m.windows);
  else if (m.type === 'hover') hoverAnswer(m);
  else if (m.type === 'refused') refused(m.message);
  else if (m.type === 'error') status('the panel says: ' + m.message);
}

function refused(message) {
  page.refused = true;
  status('refused');
  if (/access code/.test(message)) {
    $('code-why').textContent = localStorage.getItem('panel-access-code')
      ? 'The panel refused: ' + message + '.' : 'This panel asks for the access code its host printed at start.';
    $('code-form').hidden = false;
    $('code').focus();
  } else {
    const p = $('refused');
    p.textContent = 'The panel refused this page: ' + message + '. ';
    const again = document.createElement('button');
    again.textContent = 'Try again';
    again.onclick = () => { p.hidden = true; connect(); };
    p.appendChild(again);
    p.hidden = false;
  }
}

$('code-form').addEventListener('submit', (e) => {
  e.preventDefault();
  localStorage.setItem('panel-access-code', $('code').value.trim());
  $('code-form').hidden = true;
  connect();
});

$('fullscreen').onclick = () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => status('full screen is not allowed here'));
};

// ---- Sound --------------------------------------------------------------------------------

// The host sends its mix while the sound is on; a browser plays sound only after a tap, so the
// Sound button (or, when it was on last time, the first tap on the page) turns it on.
function setSound(on) {
  const s = page.sound;
  if (on && !s.context) {
    try {
      s.context = new AudioContext();
    } catch (err) {
      status('this browser plays no sound here: ' + err.message);
      return;
    }
  }
  if (on) s.context.resume();
  else if (s.context) s.context.suspend();  // what is queued stops at once
  s.on = on;
  localStorage.setItem('panel-sound', on ? 'on' : 'off');
  $('sound').textContent = on ? 'Sound on' : 'Sound off';
  $('sound').setAttribute('aria-pressed', String(on));
  send(on ? 'sound on' : 'sound off');
}

$('sound').onclick = () => setSound(!page.sound.on);
addEventListener('pointerdown', (e) => {
  if (!page.sound.context && e.target !== $('sound') && localStorage.getItem('panel-sound') === 'on') setSound(true);
}, true);

// A host frame of the mix: the marker, the sample rate, the sample count, 16-bit samples. Each
// is played right after the one before; after a gap, a little behind the clock.
function playSound(buffer) {
  const s = page.sound;
  if (!s.on || !s.context) return;
  const d = new DataView(buffer);
  const rate = d.getUint32(4, true), count = Math.min(d.getUint32(8, true), (buffer.byteLength - 12) / 2);
  if (count < 1) return;
  const chunk = s.context.createBuffer(1, count, rate);
  const samples = chunk.getChannelData(0);
  for (let i = 0; i < count; i++) samples[i] = d.getInt16(12 + 2 * i, true) / 32768;
  const now = s.context.currentTime;
  if (s.next < now + 0.02) s.next = now + SOUND_LEAD_S;
  if (s.next > now + SOUND_MOST_AHEAD_S) return;
  const source = s.context.createBufferSource();
  source.buffer = chunk;
  source.connect(s.context.destination);
  source.start(s.next);
  s.next += chunk.duration;
  document.body.dataset.soundPlayed = String(++s.played);
}

// ---- Windows ------------------------------------------------------------------------------

function windowsChanged(list) {
  page.windows = new Map(list.map((w) => [w.id, w]));
  if (!page.wanted) {
    const open = list.find((w) => w.open) || list[0];
    page.wanted = open ? [open.id] : [];
  }
  page.wanted = page.wanted.filter((id) => page.windows.has(id));
  for (const id of [...page.views.keys()]) if (!page.wanted.includes(id)) dropView(id);
  for (const id of page.wanted) if (!page.views.has(id)) addView(id);
  for (const [id, v] of page.views) v.note.hidden = page.windows.get(id).open;
  listWindows();
  layout();
}

// The window list folds into its button, to leave a small screen to the instruments: folded
// at first on a screen that is narrow or upright when the address already names the windows
// (a device set up before), else open; what the person last chose wins.
function windowListFolded() {
  const chosen = localStorage.getItem('panel-window-list');
  if (chosen) return chosen === 'folded';
  return wantedFromAddress() !== null && (innerWidth < 900 || innerHeight > innerWidth);
}

function foldWindowList(folded) {
  $('windows').hidden = folded;
  $('windows-toggle').setAttribute('aria-expanded', String(!folded));
  layout();
}

$('windows-toggle').onclick = () => {
  const folded = !$('windows').hidden;
  localStorage.setItem('panel-window-list', folded ? 'folded' : 'shown');
  foldWindowList(folded);
};

function listWindows() {
  const shown = page.wanted.filter((id) => page.windows.has(id)).length;
  $('windows-toggle').title = shown + ' of the panel\'s ' + page.windows.size + ' windows shown here; tap to show or fold the list';
  const nav = $('windows');
  nav.replaceChildren();
  for (const w of page.windows.values()) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = w.title;
    b.title = (w.open ? 'open on the panel' : 'closed on the panel') + '; tap to show or hide here';
    b.className = (page.wanted.includes(w.id) ? 'shown' : '') + (w.open ? '' : ' closed');
    b.onclick = () => {
      if (page.wanted.includes(w.id)) {
        page.wanted = page.wanted.filter((id) => id !== w.id);
        send('unwatch ' + w.id);
        dropView(w.id);
      } else {
        page.wanted.push(w.id);
        addView(w.id);
        if (!w.open) send('toggle ' + w.id);
      }
      saveWanted();
      listWindows();
      layout();
    };
    nav.appendChild(b);
  }
}

function addView(id) {
  const w = page.windows.get(id);
  const root = document.createElement('figure');
  root.className = 'view';
  root.style.margin = '0';
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, w.width);
  canvas.height = Math.max(1, w.height);
  canvas.id = 'window-' + id;
  canvas.dataset.pictures = '0';
  const note = document.createElement('div');
  note.className = 'closed-note';
  note.textContent = 'This window is closed on the panel.';
  const open = document.createElement('button');
  open.textContent = 'Open it';
  open.onclick = () => send('toggle ' + id);
  note.appendChild(open);
  note.hidden = w.open;
  root.append(canvas, note);
  $('views').appendChild(root);
  const view = { root, canvas, ctx: canvas.getContext('2d'), note, pictures: 0 };
  page.views.set(id, view);
  pointerInput(id, canvas);
  send('watch ' + id);
}

function dropView(id) {
  const v = page.views.get(id);
  if (v) v.root.remove();
  page.views.delete(id);
}

// Each window as large as its share of the screen allows: side by side in landscape, one above
// the other in portrait. Pinch-zoom enlarges further.
function layout() {
  const views = $('views');
  const n = Math.max(1, page.views.size);
  const portrait = innerHeight > innerWidth;
  views.classList.toggle('portrait', portrait);
  const availW = (views.clientWidth - 4 * (n - 1)) / (portrait ? 1 : n);
  const availH = (views.clientHeight - 4 * (n - 1)) / (portrait ? n : 1);
  for (const v of page.views.values()) {
    const s = Math.min(availW / v.canvas.width, availH / v.canvas.height);
    v.canvas.style.width = Math.floor(v.canvas.width * s) + 'px';
    v.canvas.style.height = Math.floor(v.canvas.height * s) + 'px';
  }
}
addEventListener('resize', layout);

// ---- Pictures -----------------------------------------------------------------------------

const PNG_OPTIONS = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };

// The pixel block's `count` pixels as RGBA bytes: from 3-byte RGB pixels as they are, or from
// three deflated planes: every pixel's green, then red minus green, then blue minus green.
async function blockPixels(bytes, deflated, count) {
  let data = bytes;
  if (deflated) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    data = new Uint8Array(await new Response(stream).arrayBuffer());
  }
  if (data.length !== 3 * count) throw new Error('the pixel block holds ' + data.length + ' bytes for ' + count + ' pixels');
  const rgba = new Uint8ClampedArray(count * 4);
  for (let i = 0, o = 0; i < count; i++, o += 4) {
    if (deflated) {
      const g = data[i];
      rgba[o] = (g + data[count + i]) & 255;  // modulo 256: the array clamps
      rgba[o + 1] = g;
      rgba[o + 2] = (g + data[2 * count + i]) & 255;
    } else {
      rgba[o] = data[3 * i];
      rgba[o + 1] = data[3 * i + 1];
      rgba[o + 2] = data[3 * i + 2];
    }
    rgba[o + 3] = 255;
  }
  return rgba;
}

// A picture update, little-endian: window id (32 bits), width, height, tile count (16 bits
// each), then the tiles. A PNG tile: x, y, w, h (16 bits each), a 32-bit byte count and the PNG.
// With the top bit of its first 16 bits set, a small tile: x (the other 15 bits), y (16 bits),
// w - 1 and h - 1 (8 bits each); its pixels are in the pixel block after the tiles: a 32-bit
// byte count (top bit set: deflated) and the small tiles' pixels one after another. Drawn in
// arrival order, then acknowledged.
function picture(buffer) {
  const d = new DataView(buffer);
  const id = d.getUint32(0, true), width = d.getUint16(4, true), height = d.getUint16(6, true);
  const count = d.getUint16(8, true);
  const tiles = [];
  let at = 10, smallPixels = 0;
  for (let i = 0; i < count; i++) {
    const first = d.getUint16(at, true);
    if (first >= 0x8000) {
      const tile = { x: first - 0x8000, y: d.getUint16(at + 2, true), w: d.getUint8(at + 4) + 1, h: d.getUint8(at + 5) + 1, from: smallPixels };
      smallPixels += tile.w * tile.h;
      tiles.push(tile);
      at += 6;
      continue;
    }
    const tile = { x: first, y: d.getUint16(at + 2, true) };
    const length = d.getUint32(at + 8, true);
    tile.image = createImageBitmap(new Blob([new Uint8Array(buffer, at + 12, length)], { type: 'image/png' }), PNG_OPTIONS);
    tiles.push(tile);
    at += 12 + length;
  }
  let block = null;
  if (smallPixels > 0) {
    const word = d.getUint32(at, true), deflated = word >= 0x80000000, length = deflated ? word - 0x80000000 : word;
    block = blockPixels(new Uint8Array(buffer, at + 4, length), deflated, smallPixels);
  }
  page.drawing = page.drawing.then(async () => {
    const images = await Promise.all(tiles.map((t) => t.image));
    const rgba = await block;
    const v = page.views.get(id);
    if (v) {
      if (v.canvas.width !== width || v.canvas.height !== height) {
        v.canvas.width = width;
        v.canvas.height = height;
        layout();
      }
      tiles.forEach((t, i) => {
        if (t.image) return v.ctx.drawImage(images[i], t.x, t.y);
        const pixels = new ImageData(rgba.slice(t.from * 4, (t.from + t.w * t.h) * 4), t.w, t.h);
        v.ctx.putImageData(pixels, t.x, t.y);
      });
      v.canvas.dataset.pictures = String(++v.pictures);
    }
    images.forEach((im) => im && im.close());
    send('ack');
  }).catch((err) => { status('a picture could not be drawn: ' + err); send('ack'); });
}

// ---- Touch and mouse ----------------------------------------------------------------------

// The window pixel under the pointer; a held press dragged past the canvas's edge stays on it.
function windowPoint(canvas, e) {
  const r = canvas.getBoundingClientRect();
  const clamp = (v, most) => Math.min(Math.max(v, 0), most - 0.01);
  return [clamp((e.clientX - r.left) * canvas.width / r.width, canvas.width).toFixed(2),
    clamp((e.clientY - r.top) * canvas.height / r.height, canvas.height).toFixed(2)];
}

// A held press that moves drags what it caught (a lever): the latest place goes at once, then
// at most one every DRAG_EVERY_MS, and the last one before the release.
function dragTo(message) {
  page.drag.pending = message;
  if (!page.drag.timer) sendDrag();
}

function sendDrag() {
  const d = page.drag;
  d.timer = 0;
  if (!d.pending) return;
  send(d.pending);
  d.pending = null;
  d.timer = setTimeout(sendDrag, DRAG_EVERY_MS);
}

// The wheel over a window moves a lever or turns a knob, as in the viewer: whole notches (about
// 100 pixels or 3 lines of scrolling each), up positive.
function wheelTurned(id, canvas, e) {
  const w = page.wheel;
  const per = e.deltaMode === WheelEvent.DOM_DELTA_LINE ? 3 : e.deltaMode === WheelEvent.DOM_DELTA_PAGE ? 1 : 100;
  w.notches -= e.deltaY / per;
  w.at = `${id} ${windowPoint(canvas, e).join(' ')}`;
  if (!w.timer) sendWheel();
}

function sendWheel() {
  const w = page.wheel;
  w.timer = 0;
  const steps = Math.max(-10, Math.min(10, Math.trunc(w.notches)));
  if (!steps) return;
  w.notches -= steps;
  send(`wheel ${w.at} ${steps}`);
  w.timer = setTimeout(sendWheel, WHEEL_EVERY_MS);
}

function endDrag() {
  const d = page.drag;
  clearTimeout(d.timer);
  d.timer = 0;
  if (d.pending) send(d.pending);
  d.pending = null;
}

function pointerInput(id, canvas) {
  canvas.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !e.isPrimary) return;
    e.preventDefault();
    canvas.setPointerCapture(e.pointerId);
    const [x, y] = windowPoint(canvas, e);
    send(`press ${id} ${x} ${y}`);
    page.pressed = id;
    hideTooltip();
  });
  const release = (e) => {
    if (!e.isPrimary || page.pressed === null) return;
    page.pressed = null;
    endDrag();
    send('release');
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    wheelTurned(id, canvas, e);
  }, { passive: false });
  canvas.addEventListener('pointermove', (e) => {
    if (!e.isPrimary) return;
    if (page.pressed === id) {
      const [x, y] = windowPoint(canvas, e);
      dragTo(`drag ${id} ${x} ${y}`);
      return;
    }
    if (e.pointerType !== 'mouse') return;  // cursors and tooltips are for a mouse
    hideTooltip();
    const h = page.hover;
    h.x = e.clientX;
    h.y = e.clientY;
    clearTimeout(h.timer);
    h.timer = setTimeout(showTooltip, TOOLTIP_DELAY_MS);
    const now = performance.now();
    if (now - h.last < HOVER_EVERY_MS) return;
    h.last = now;
    const [x, y] = windowPoint(canvas, e);
    send(`hover ${id} ${x} ${y}`);
  });
  canvas.addEventListener('pointerleave', () => { clearTimeout(page.hover.timer); hideTooltip(); });
}

function hoverAnswer(m) {
  const v = page.views.get(m.window);
  if (v) v.canvas.style.cursor = CURSORS[m.cursor] || 'default';
  page.hover.tip = m.tooltip;
}

function showTooltip() {
  const h = page.hover;
  if (!h.tip || page.pressed !== null) return;
  const t = $('tooltip');
  t.textContent = h.tip;
  t.hidden = false;
  t.style.left = Math.min(h.x + 14, innerWidth - t.offsetWidth - 2) + 'px';
  t.style.top = (h.y + 20 + t.offsetHeight <= innerHeight ? h.y + 20 : h.y - 6 - t.offsetHeight) + 'px';
}

function hideTooltip() { $('tooltip').hidden = true; }

page.wanted = wantedFromAddress();
foldWindowList(windowListFolded());
connect();
