// The panel page: the host's windows as canvases, kept up to date from the WebSocket's picture
// tiles; taps and clicks go back as presses, a held press's moves as drags (the host moves the
// lever it caught). Plain scripts, no build step, run in this order and sharing their names:
//   panel.js     the page's state, the connection, the sound
//   layout.js    where the windows go and how far they zoom (arithmetic only)
//   targets.js   what a fingertip takes (arithmetic only)
//   windows.js   the window list, the views, their layout and zoom
//   pictures.js  the picture updates drawn into the views
//   fingers.js   touch and mouse on the views: presses, drags, the wheel, pan, pinch, swipe
//   learning.js  help mode and tooltips, the first-flight checklist
'use strict';

const CURSORS = { up: 'n-resize', down: 's-resize', hand: 'pointer', arrow: 'default' };
const HOVER_EVERY_MS = 100;   // pointer questions at most ten a second
const DRAG_EVERY_MS = 40;     // a held press's moves at most 25 a second (the host takes 60)
const WHEEL_EVERY_MS = 50;    // wheel turns at most 20 messages a second, the notches added up
const TOOLTIP_DELAY_MS = 500; // the pointer rests this long before the tooltip shows
const SOUND_MARKER = 0xFFFFFFFF;  // the first word of a sound message (no window has that id)
const SOUND_LEAD_S = 0.15;        // sound is played this far behind its arrival, for the network's unevenness
const SOUND_MOST_AHEAD_S = 0.6;   // sound queued further ahead than this is dropped (the clocks drift)
const FINGERTIP_PX = 40;      // css pixels a fingertip covers: a target is grown to this
const SINGLE_BELOW_PX = 600;  // a screen whose shorter side is below this shows one window at a time
const NARROW_BELOW_PX = 700;  // a bar narrower than this keeps its buttons' signs only
const TOUCH_SETTLE_MS = 80;   // a finger waits this long for a second one (a pinch) before it presses
const TOUCH_SLOP_PX = 8;      // a finger that moves further than this drags or pans
const SWIPE_PX = 50;          // a swipe that moves the window no further goes to the next window past this
const SWIPE_MS = 600;         // ... within this time
const HINT_MS = 2500;         // a zoom hint stays this long

const page = {
  ws: null,
  windows: new Map(),   // id -> {id, title, width, height, open}
  targets: new Map(),   // id -> {areas, handles}: what a pointer can take, window pixels
  views: new Map(),     // id -> {id, root, canvas, ctx, note, pictures, zoom, x, y, box}
  wanted: null,         // the ids this device shows (from the address's #, else the windows open on the panel)
  opened: new Set(),    // windows shown because a control on the panel opened them
  current: 0,           // one window at a time: the one shown
  single: false,
  learning: false,      // help mode: a tap tells, and presses nothing
  refused: false,
  drawing: Promise.resolve(),
  latency: new URLSearchParams(location.search).has('latency'),  // stamp each picture drawn (pictures.js)
  pressed: null,        // the window a press is held in
  gesture: null,        // what the fingers on the panel are doing
  drag: { pending: null, timer: 0 },  // the latest move of the held press not yet sent
  wheel: { notches: 0, at: '', timer: 0 },  // wheel turns not yet sent, and where
  hover: { last: 0, timer: 0, tip: '', x: 0, y: 0, asked: null },
  sound: { on: false, context: null, next: 0, played: 0 },
  checklist: null,
};

const $ = (id) => document.getElementById(id);

function status(text) {
  $('status').textContent = text;
  $('status').title = text;  // the whole of it where a narrow bar cuts it short
  $('status').classList.toggle('ok', text === 'connected');  // a narrow bar says only what is wrong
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

function stored(key, fallback) {
  try {
    const v = JSON.parse(localStorage.getItem(key));
    return v === null ? fallback : v;
  } catch {
    return fallback;
  }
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
  else if (m.type === 'targets') targetsChanged(m);
  else if (m.type === 'checklist') checklistChanged(m);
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
  $('sound').querySelector('.label').textContent = on ? ' Sound on' : ' Sound off';
  $('sound').title = 'the panel\'s sound on this device: ' + (on ? 'on' : 'off');
  $('sound').setAttribute('aria-pressed', String(on));
  send(on ? 'sound on' : 'sound off');
}

$('sound').onclick = () => setSound(!page.sound.on);
addEventListener('pointerdown', (e) => {
  if (!page.sound.context && !$('sound').contains(e.target) && localStorage.getItem('panel-sound') === 'on') setSound(true);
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

// ---- Start ----------------------------------------------------------------------------------

// Once every script has run (they are deferred, in order).
addEventListener('DOMContentLoaded', () => {
  page.wanted = wantedFromAddress();
  page.current = Number(localStorage.getItem('panel-current') || 0);
  showChecklist(localStorage.getItem('panel-checklist') === 'shown');
  connect();
});
