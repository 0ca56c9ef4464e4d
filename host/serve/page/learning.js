// Learning the panel: help mode and tooltips, the first-flight checklist (see panel.js for the page's scripts).
'use strict';

// ---- Learning a control -------------------------------------------------------------------

// Help mode: a tap asks the host what is there and shows its tooltip, outlining the control;
// nothing is pressed. The answer comes as a hover answer (the same texts as the mouse's).
function setLearning(on) {
  page.learning = on;
  $('help-mode').setAttribute('aria-pressed', String(on));
  $('learning').hidden = !on;
  if (!on) {
    clearMarks();
    hideTooltip();
  }
}

$('help-mode').onclick = () => setLearning(!page.learning);

function learn(v, target, e) {
  clearMarks();
  hideTooltip();
  if (target.kind === 'crowded') {
    zoomHint(v, target.boxes, e);
    return;
  }
  if (target.kind !== 'press') {
    showTip('Nothing to press here.', e.clientX, e.clientY);
    return;
  }
  if (target.box) mark(v, [target.box], false);
  const h = page.hover;
  h.x = e.clientX;
  h.y = e.clientY;
  // The host answers only when its answer changes: without one soon, the last one stands.
  h.asked = { view: v, timer: setTimeout(() => answerLearning(), 400) };
  send(`hover ${v.id} ${target.x.toFixed(2)} ${target.y.toFixed(2)}`);
}

function answerLearning() {
  const h = page.hover;
  if (!h.asked) return;
  clearTimeout(h.asked.timer);
  h.asked = null;
  showTip(h.tip || 'Nothing to press here.', h.x, h.y);
}

function hoverAnswer(m) {
  const v = page.views.get(m.window);
  if (v) v.canvas.style.cursor = CURSORS[m.cursor] || 'default';
  page.hover.tip = m.tooltip;
  if (page.hover.asked) answerLearning();
}

function showHoverTip() {
  const h = page.hover;
  if (!h.tip || page.pressed !== null) return;
  showTip(h.tip, h.x, h.y);
}

function showTip(text, x, y, hint = false) {
  const t = $('tooltip');
  t.textContent = text;
  t.classList.toggle('hint', hint);
  t.hidden = false;
  t.style.left = Math.max(2, Math.min(x + 14, innerWidth - t.offsetWidth - 2)) + 'px';
  t.style.top = (y + 24 + t.offsetHeight <= innerHeight ? y + 24 : Math.max(2, y - 10 - t.offsetHeight)) + 'px';
}

function hideTooltip() { $('tooltip').hidden = true; }

// ---- The checklist ------------------------------------------------------------------------

// The host's first-flight checklist, each step ticked as the panel shows it done (the viewer's
// F2 window): beside the windows in landscape, under them upright.
function checklistChanged(m) {
  page.checklist = m;
  const list = $('checklist-steps');
  list.replaceChildren();
  m.steps.forEach((s, i) => {
    const li = document.createElement('li');
    li.dataset.number = String(i + 1);
    li.className = s.done ? 'done' : i === m.next ? 'next' : '';
    li.textContent = s.text;
    list.appendChild(li);
  });
  const done = m.steps.filter((s) => s.done).length;
  $('checklist-title').textContent = `First flight: ${done} of ${m.steps.length} done, each ticked when the panel shows it`;
  if (m.next >= m.steps.length) {
    const p = document.createElement('li');
    p.className = 'finished';
    p.textContent = m.finished;
    list.appendChild(p);
  }
  list.querySelector('.next, .finished')?.scrollIntoView({ block: 'nearest' });
}

function showChecklist(on) {
  $('checklist').hidden = !on;
  $('checklist-toggle').setAttribute('aria-pressed', String(on));
  localStorage.setItem('panel-checklist', on ? 'shown' : 'hidden');
  layout();
  if (on) $('checklist-steps').querySelector('.next, .finished')?.scrollIntoView({ block: 'nearest' });
}

$('checklist-toggle').onclick = () => showChecklist($('checklist').hidden);

