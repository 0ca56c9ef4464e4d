// Touch and mouse on the views: presses, drags, the wheel, pan, pinch and swipe (see panel.js for the page's scripts).
'use strict';

// ---- Touch and mouse ----------------------------------------------------------------------

// The window pixel under a pointer; a held press dragged past the canvas's edge stays on it.
function windowPoint(canvas, e) {
  const r = canvas.getBoundingClientRect();
  const clamp = (v, most) => Math.min(Math.max(v, 0), most - 0.01);
  return [clamp((e.clientX - r.left) * canvas.width / r.width, canvas.width),
    clamp((e.clientY - r.top) * canvas.height / r.height, canvas.height)];
}

const fixed = ([x, y]) => [x.toFixed(2), y.toFixed(2)];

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

function endDrag() {
  const d = page.drag;
  clearTimeout(d.timer);
  d.timer = 0;
  if (d.pending) send(d.pending);
  d.pending = null;
}

// The wheel over a window moves a lever or turns a knob, as in the viewer: whole notches (about
// 100 pixels or 3 lines of scrolling each), up positive.
function wheelTurned(id, canvas, e) {
  const w = page.wheel;
  const per = e.deltaMode === WheelEvent.DOM_DELTA_LINE ? 3 : e.deltaMode === WheelEvent.DOM_DELTA_PAGE ? 1 : 100;
  w.notches -= e.deltaY / per;
  w.at = `${id} ${fixed(windowPoint(canvas, e)).join(' ')}`;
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

function press(v, x, y) {
  send(`press ${v.id} ${x.toFixed(2)} ${y.toFixed(2)}`);
  page.pressed = v.id;
  hideTooltip();
}

function release() {
  if (page.pressed === null) return;
  page.pressed = null;
  endDrag();
  send('release');
}

// What a finger at window point (x, y) takes: targets.js, a fingertip's reach at this zoom.
function fingerTarget(v, x, y) {
  const t = page.targets.get(v.id);
  if (!t) return { kind: 'press', x, y };  // nothing known yet: where it is, as a mouse
  return PanelTargets.resolve(t, x, y, FINGERTIP_PX / v.zoom);
}

// Controls closer together than a fingertip: the finger presses none of them, and the page
// shows them and asks for a zoom.
function zoomHint(v, boxes, e) {
  mark(v, boxes, true);
  showTip(page.single || v.zoom < PanelLayout.zoomLimits(v.canvas, v.box).most
    ? 'Controls too close for a fingertip here: zoom in with two fingers, then tap the one you mean.'
    : 'Controls too close for a fingertip here: tap nearer the middle of the one you mean.', e.clientX, e.clientY, true);
  clearTimeout(page.hover.timer);
  page.hover.timer = setTimeout(() => { clearMarks(); hideTooltip(); }, HINT_MS);
}

// A finger's gesture: 'settling' (one finger, its press held back a moment in case a second
// comes), 'press' (a control held), 'pan' (one finger off the controls, or a zoom hint),
// 'pinch' (two fingers; 'pinched' once the second lifted), 'learn' (help mode).
function fingerDown(v, e) {
  if (page.gesture) return;  // a second finger: touch events tell of it (pinchInput)
  const at = { x: e.clientX, y: e.clientY };
  const [x, y] = windowPoint(v.canvas, e);
  const target = fingerTarget(v, x, y);
  const gesture = { view: v, finger: e.pointerId, at, start: at, time: performance.now(), startX: v.x, target, kind: 'pan' };
  page.gesture = gesture;
  if (page.learning) {
    gesture.kind = 'learn';
    return;
  }
  if (target.kind === 'crowded') {
    zoomHint(v, target.boxes, e);
    return;
  }
  if (target.kind !== 'press') return;
  // The finger's offset from where it presses, kept while it drags (a handle is caught at its middle).
  gesture.offset = [target.x - x, target.y - y];
  gesture.kind = 'settling';
  gesture.timer = setTimeout(() => settle(gesture), TOUCH_SETTLE_MS);
}

function settle(g) {
  if (page.gesture !== g || g.kind !== 'settling') return;
  clearTimeout(g.timer);
  g.kind = 'press';
  press(g.view, g.target.x, g.target.y);
}

function fingerMove(v, e) {
  const g = page.gesture;
  if (!g || g.view !== v || g.finger !== e.pointerId) return;
  const before = g.at;
  const at = { x: e.clientX, y: e.clientY };
  g.at = at;
  const moved = Math.hypot(at.x - g.start.x, at.y - g.start.y) > TOUCH_SLOP_PX;
  if (g.kind === 'settling' && moved) settle(g);  // a drag starts at once
  if (g.kind === 'learn' && moved) g.kind = 'pan';
  if (g.kind === 'press') {
    const [x, y] = windowPoint(v.canvas, e);
    dragTo(`drag ${v.id} ${(x + g.offset[0]).toFixed(2)} ${(y + g.offset[1]).toFixed(2)}`);
  } else if (g.kind === 'pan') {
    moveView(v, at.x - before.x, at.y - before.y);
  }
}

function fingerUp(v, e) {
  const g = page.gesture;
  if (!g || g.view !== v || g.finger !== e.pointerId) return;
  page.gesture = null;
  if (g.kind === 'pinch' || g.kind === 'pinched') {
    keepZoom(v);
    return;
  }
  if (g.kind === 'settling') {
    clearTimeout(g.timer);
    if (e.type === 'pointercancel') return;
    press(v, g.target.x, g.target.y);  // a tap: pressed and let go at once
    g.kind = 'press';
  }
  if (g.kind === 'press') {
    release();
    return;
  }
  if (g.kind === 'learn') {
    learn(v, g.target, e);
    return;
  }
  if (g.kind === 'pan') {
    keepZoom(v);
    // A swipe that could not move the window any further that way: the next window.
    const dx = e.clientX - g.start.x, dy = e.clientY - g.start.y;
    if (page.single && Math.abs(dx) > SWIPE_PX && Math.abs(dx) > 2 * Math.abs(dy) &&
        performance.now() - g.time < SWIPE_MS && Math.abs(v.x - g.startX) < 1) step(dx < 0 ? 1 : -1);
  }
}

// Two fingers zoom about their middle and move the window with it. Touch events carry every
// finger on the screen in each event, as pointer events do not everywhere; the gesture the
// first finger started (not a press already held) becomes the pinch, until that finger lifts.
function pinchInput(v) {
  const two = (e) => {
    const [a, b] = [e.touches[0], e.touches[1]];
    return { spread: Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY), middle: { x: (a.clientX + b.clientX) / 2, y: (a.clientY + b.clientY) / 2 } };
  };
  v.root.addEventListener('touchstart', (e) => {
    const g = page.gesture;
    if (e.touches.length < 2 || !g || g.view !== v || g.kind === 'press' || g.kind === 'pinch') return;
    clearTimeout(g.timer);  // a press held back is not made
    Object.assign(g, { kind: 'pinch' }, two(e));
    clearMarks();
    hideTooltip();
  }, { passive: true });
  v.root.addEventListener('touchmove', (e) => {
    const g = page.gesture;
    if (e.touches.length < 2 || !g || g.view !== v || g.kind !== 'pinch') return;
    const now = two(e);
    const r = v.root.getBoundingClientRect();
    moveView(v, now.middle.x - g.middle.x, now.middle.y - g.middle.y, g.spread > 0 ? now.spread / g.spread : 1,
      g.middle.x - r.left, g.middle.y - r.top);
    Object.assign(g, now);
  }, { passive: true });
  const lifted = (e) => {
    const g = page.gesture;
    if (e.touches.length >= 2 || !g || g.view !== v || g.kind !== 'pinch') return;
    keepZoom(v);
    g.kind = 'pinched';  // the first finger still down does nothing more
  };
  v.root.addEventListener('touchend', lifted);
  v.root.addEventListener('touchcancel', lifted);
}

function pointerInput(v) {
  const { canvas, root } = v;
  root.addEventListener('pointerdown', (e) => {
    if (e.target !== canvas) return;  // the closed window's note and its button
    if (e.pointerType !== 'mouse') {
      e.preventDefault();
      root.setPointerCapture(e.pointerId);
      fingerDown(v, e);
      return;
    }
    if (e.button !== 0 || !e.isPrimary) return;
    e.preventDefault();
    canvas.setPointerCapture(e.pointerId);
    const [x, y] = windowPoint(canvas, e);
    // The mouse points exactly: on a target it presses, off every target it moves the window.
    const t = page.targets.get(v.id);
    const target = t ? PanelTargets.resolve(t, x, y, 0) : { kind: 'press', x, y };
    if (page.learning) {
      learn(v, target, e);
      return;
    }
    if (target.kind === 'none') {
      const at = { x: e.clientX, y: e.clientY };
      page.gesture = { view: v, finger: e.pointerId, at, start: at, time: performance.now(), startX: v.x, target: { kind: 'none' }, kind: 'pan' };
      return;
    }
    press(v, x, y);
  });
  root.addEventListener('pointermove', (e) => {
    if (e.pointerType !== 'mouse' || page.gesture?.finger === e.pointerId) return fingerMove(v, e);
    if (page.pressed === v.id) {
      dragTo(`drag ${v.id} ${fixed(windowPoint(canvas, e)).join(' ')}`);
      return;
    }
    if (page.learning) return;
    hideTooltip();
    const h = page.hover;
    h.x = e.clientX;
    h.y = e.clientY;
    clearTimeout(h.timer);
    h.timer = setTimeout(showHoverTip, TOOLTIP_DELAY_MS);
    const now = performance.now();
    if (now - h.last < HOVER_EVERY_MS) return;
    h.last = now;
    send(`hover ${v.id} ${fixed(windowPoint(canvas, e)).join(' ')}`);
  });
  const up = (e) => {
    if (e.pointerType !== 'mouse' || page.gesture?.finger === e.pointerId) return fingerUp(v, e);
    if (e.isPrimary) release();
  };
  root.addEventListener('pointerup', up);
  root.addEventListener('pointercancel', up);
  root.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    wheelTurned(v.id, canvas, e);
  }, { passive: false });
  pinchInput(v);
  canvas.addEventListener('pointerleave', (e) => {
    if (e.pointerType === 'mouse' && !page.learning) {
      clearTimeout(page.hover.timer);
      hideTooltip();
    }
  });
}

