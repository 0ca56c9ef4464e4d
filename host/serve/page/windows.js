// The panel's windows on the page: the list, the views, their layout and zoom (see panel.js for the page's scripts).
'use strict';

// ---- Windows ------------------------------------------------------------------------------

function windowsChanged(list) {
  const before = page.windows;
  page.windows = new Map(list.map((w) => [w.id, w]));
  if (!page.wanted) {
    // At first every window open on the panel, as the viewer shows them.
    const open = list.filter((w) => w.open);
    page.wanted = (open.length ? open : list.slice(0, 1)).map((w) => w.id);
  }
  page.wanted = page.wanted.filter((id) => page.windows.has(id));
  for (const id of [...page.views.keys()]) if (!page.wanted.includes(id)) dropView(id);
  for (const id of page.wanted) if (!page.views.has(id)) addView(id);
  for (const [id, v] of page.views) v.note.hidden = page.windows.get(id).open;
  // A window a control on the panel just opened (the enlarged compass, a side panel) is shown
  // too, and on a phone it is the one shown.
  for (const w of list) {
    const was = before.get(w.id);
    if (!was || was.open === w.open) continue;
    if (w.open && !page.wanted.includes(w.id)) {
      showWindow(w.id);
      page.opened.add(w.id);
      if (page.single) page.current = w.id;
    } else if (!w.open && page.opened.has(w.id)) {
      hideWindow(w.id);  // closed again where it was opened: it goes as it came
    }
  }
  if (!page.wanted.includes(page.current)) page.current = page.wanted[0] ?? 0;
  listWindows();
  layout();
}

function showWindow(id) {
  if (page.wanted.includes(id)) return;
  page.wanted.push(id);
  addView(id);
  if (!page.windows.get(id).open) send('toggle ' + id);
  saveWanted();
}

function hideWindow(id) {
  page.opened.delete(id);
  page.wanted = page.wanted.filter((w) => w !== id);
  send('unwatch ' + id);
  dropView(id);
  if (page.current === id) page.current = page.wanted[0] ?? 0;
  saveWanted();
}

// One window at a time: the next one (or the one before), round.
function step(by) {
  const n = page.wanted.length;
  if (n < 2) return;
  const at = Math.max(0, page.wanted.indexOf(page.current));
  page.current = page.wanted[(at + by + n) % n];
  localStorage.setItem('panel-current', String(page.current));
  hideTooltip();
  listWindows();
  layout();
}

$('previous').onclick = () => step(-1);
$('next').onclick = () => step(1);

function foldWindowList(folded) {
  $('windows').hidden = folded;
  $('windows-toggle').setAttribute('aria-expanded', String(!folded));
  if (!folded) $('windows').style.top = $('bar').getBoundingClientRect().bottom + 'px';
}

$('windows-toggle').onclick = () => foldWindowList(!$('windows').hidden);
$('views').addEventListener('pointerdown', () => foldWindowList(true), true);  // the panel in use again

// The list: a tap on a window's name shows it (and goes to it); a window shown says so and has
// a button of its own to hide it, so that no tap on a name hides what it names.
function listWindows() {
  const shown = page.wanted.filter((id) => page.windows.has(id)).length;
  const toggle = $('windows-toggle');
  const here = page.windows.get(page.current);
  toggle.textContent = page.single && here ? `${page.wanted.indexOf(page.current) + 1}/${shown} ${here.title}` : 'Windows';
  toggle.title = shown + ' of the panel\'s ' + page.windows.size + ' windows shown here; tap for the list';
  const nav = $('windows');
  nav.replaceChildren();
  for (const w of page.windows.values()) {
    const isShown = page.wanted.includes(w.id);
    const row = document.createElement('div');
    row.className = 'window-row' + (isShown ? ' shown' : '') + (w.open ? '' : ' closed') +
      (page.single && w.id === page.current ? ' current' : '');
    const name = document.createElement('button');
    name.type = 'button';
    name.className = 'window-name';
    name.textContent = w.title;
    const state = document.createElement('span');
    state.className = 'state';
    state.textContent = (isShown ? 'shown here' : 'tap to show it here') + (w.open ? '' : '; closed on the panel (showing opens it)');
    name.appendChild(state);
    name.setAttribute('aria-pressed', String(isShown));
    name.onclick = () => {
      showWindow(w.id);
      page.current = w.id;
      localStorage.setItem('panel-current', String(w.id));
      foldWindowList(true);
      listWindows();
      layout();
    };
    row.appendChild(name);
    if (isShown) {
      const hide = document.createElement('button');
      hide.type = 'button';
      hide.className = 'hide';
      hide.textContent = 'Hide';
      hide.title = 'stop showing ' + w.title + ' here (it stays as it is on the panel)';
      hide.onclick = () => {
        hideWindow(w.id);
        listWindows();
        layout();
      };
      row.appendChild(hide);
    }
    nav.appendChild(row);
  }
}

function addView(id) {
  const w = page.windows.get(id);
  const root = document.createElement('figure');
  root.className = 'view';
  root.dataset.window = String(id);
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
  const view = { id, root, canvas, ctx: canvas.getContext('2d'), note, pictures: 0, zoom: 1, x: 0, y: 0, box: null, saved: null };
  page.views.set(id, view);
  pointerInput(view);
  send('watch ' + id);
}

function dropView(id) {
  const v = page.views.get(id);
  if (v) v.root.remove();
  page.views.delete(id);
}

// ---- Layout and zoom ------------------------------------------------------------------------

// A window's weight in the layout: what it holds (its targets), softened so that a sparse
// window still gets a useful share.
function weightOf(id) {
  const t = page.targets.get(id);
  const n = t ? t.areas.length + t.handles.length : 0;
  return Math.sqrt(Math.max(1, n));
}

function zoomKey(v) {
  return (page.single ? (innerHeight > innerWidth ? 'upright' : 'wide') : 'tiled') + ':' + v.id;
}

// The windows shown fill the screen: laid out by what each holds, or on a phone one at a time
// filling it. A zoom a person set stays, for each window and each way the screen is held.
function layout() {
  const views = $('views');
  const portrait = innerHeight > innerWidth;
  page.single = Math.min(innerWidth, innerHeight) < SINGLE_BELOW_PX;
  document.body.classList.toggle('single', page.single);
  document.body.classList.toggle('portrait', portrait);
  document.body.classList.toggle('narrow', innerWidth < NARROW_BELOW_PX);
  const area = { w: views.clientWidth, h: views.clientHeight };
  let shown = [...page.views.values()];
  if (page.single) shown = shown.filter((v) => v.id === page.current);
  for (const v of page.views.values()) v.root.classList.toggle('current', shown.includes(v));
  const boxes = page.single ? [{ x: 0, y: 0, w: area.w, h: area.h }]
    : PanelLayout.tiles(shown.map((v) => ({ width: v.canvas.width, height: v.canvas.height, weight: weightOf(v.id) })), area);
  const zooms = stored('panel-zoom', {});
  shown.forEach((v, i) => {
    const box = boxes[i];
    v.box = box;
    Object.assign(v.root.style, { left: box.x + 'px', top: box.y + 'px', width: box.w + 'px', height: box.h + 'px' });
    const limits = PanelLayout.zoomLimits(v.canvas, box);
    const fill = page.single ? limits.cover : limits.contain;
    const kept = zooms[zoomKey(v)];
    const factor = kept ? kept.factor : 1;
    const cx = kept ? kept.cx : v.canvas.width / 2, cy = kept ? kept.cy : v.canvas.height / 2;
    setZoom(v, Math.min(limits.most, Math.max(limits.contain, fill * factor)), cx, cy);
  });
  let empty = views.querySelector('.empty-note');
  if (!page.views.size && page.windows.size) {
    if (!empty) {
      empty = document.createElement('p');
      empty.className = 'empty-note';
      empty.textContent = 'No window is shown here: pick one in the Windows list.';
      views.appendChild(empty);
    }
  } else if (empty) empty.remove();
}
addEventListener('resize', () => {
  layout();
  if (!$('windows').hidden) foldWindowList(false);
});

// Window point (cx, cy) at the middle of the view, `zoom` css pixels a window pixel.
function setZoom(v, zoom, cx, cy) {
  const at = PanelLayout.pan(v.canvas, v.box, zoom, cx, cy);
  v.zoom = zoom;
  v.x = at.x;
  v.y = at.y;
  Object.assign(v.canvas.style, { left: at.x + 'px', top: at.y + 'px', width: v.canvas.width * zoom + 'px', height: v.canvas.height * zoom + 'px' });
  placeMarks(v);
}

// The window point at the middle of the view.
function middleOf(v) {
  return [(v.box.w / 2 - v.x) / v.zoom, (v.box.h / 2 - v.y) / v.zoom];
}

function keepZoom(v) {
  const limits = PanelLayout.zoomLimits(v.canvas, v.box);
  const fill = page.single ? limits.cover : limits.contain;
  const zooms = stored('panel-zoom', {});
  const [cx, cy] = middleOf(v);
  zooms[zoomKey(v)] = { factor: v.zoom / fill, cx, cy };
  localStorage.setItem('panel-zoom', JSON.stringify(zooms));
}

// Moves the window by (dx, dy) css pixels and zooms it by `by` about view point (px, py).
function moveView(v, dx, dy, by = 1, px = 0, py = 0) {
  const limits = PanelLayout.zoomLimits(v.canvas, v.box);
  const zoom = Math.min(limits.most, Math.max(limits.contain, v.zoom * by));
  // The window point under (px, py) stays under it, then everything moves by (dx, dy).
  const wx = (px - v.x) / v.zoom, wy = (py - v.y) / v.zoom;
  const x = px + dx - wx * zoom, y = py + dy - wy * zoom;
  setZoom(v, zoom, (v.box.w / 2 - x) / zoom, (v.box.h / 2 - y) / zoom);
}

// Outlines of window boxes over a view (what help mode names, what a zoom hint means).
function mark(v, boxes, crowded) {
  clearMarks();
  v.marks = boxes.map((b) => {
    const m = document.createElement('div');
    m.className = 'mark' + (crowded ? ' crowded' : '');
    m.dataset.box = b.join(',');
    v.root.appendChild(m);
    return m;
  });
  placeMarks(v);
}

function placeMarks(v) {
  for (const m of v.marks || []) {
    const [x, y, w, h] = m.dataset.box.split(',').map(Number);
    Object.assign(m.style, { left: v.x + x * v.zoom - 2 + 'px', top: v.y + y * v.zoom - 2 + 'px', width: w * v.zoom + 'px', height: h * v.zoom + 'px' });
  }
}

function clearMarks() {
  for (const v of page.views.values()) {
    for (const m of v.marks || []) m.remove();
    v.marks = [];
  }
}

function targetsChanged(m) {
  const before = page.targets.get(m.window);
  page.targets.set(m.window, { areas: m.areas, handles: m.handles });
  // Only what a window holds moves the layout, not a handle travelling with its lever.
  if (!before || before.areas.length !== m.areas.length || before.handles.length !== m.handles.length) layout();
}

