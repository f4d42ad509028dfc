#include "pane/page_find_script.h"

// Text nodes are kept with their text as read; marking splits a node into pieces (the node
// keeps its head, each mark is followed by the rest), so matches can be marked in any order and
// taken out again exactly, without touching nodes that are not ours.
const char PageFindScript[] = R"js(
(function () {
  if (Object.getOwnPropertyDescriptor(window, '__orvikFind')) return;
  const getter = (proto, name) => Object.getOwnPropertyDescriptor(proto, name).get;
  const D = {
    body: getter(Document.prototype, 'body'),
    root: getter(Document.prototype, 'documentElement'),
    walker: Document.prototype.createTreeWalker,
    range: Document.prototype.createRange,
    element: Document.prototype.createElement,
    parent: getter(Node.prototype, 'parentElement'),
    next: getter(Node.prototype, 'nextSibling'),
    closest: Element.prototype.closest,
    rects: Element.prototype.getClientRects,
    setAttribute: Element.prototype.setAttribute,
    remove: Element.prototype.remove,
    removeText: CharacterData.prototype.remove,
    data: Object.getOwnPropertyDescriptor(CharacterData.prototype, 'data'),
  };
  const skip = 'script,style,template,textarea,select,head,title';
  const f = { nodes: [], starts: [], texts: [], pieces: new Map(), marks: new Map(), cur: -1 };
  Object.defineProperty(window, '__orvikFind', { value: f });
  const paint = function (marks, here) {
    for (const mark of marks) {
      mark.style.setProperty('background-color', here ? '#ff9632' : '#ffe46b', 'important');
      mark.style.setProperty('outline', here ? '1px solid #c05000' : 'none');
    }
  };
  f.clearMarks = function () {
    for (const [i, pieces] of f.pieces) {
      for (let p = 1; p < pieces.length; ++p) D.removeText.call(pieces[p].node);
      D.data.set.call(f.nodes[i], f.texts[i]);
    }
    for (const marks of f.marks.values()) for (const mark of marks) D.remove.call(mark);
    f.pieces = new Map(); f.marks = new Map();
  };
  f.read = function (limit) {
    f.clearMarks();
    f.nodes = []; f.starts = []; f.texts = []; f.cur = -1;
    const root = D.body.call(document) || D.root.call(document);
    if (!root) return { text: '', view: 0 };
    const blocks = new Map();
    const blockOf = function (element) {
      let e = element;
      while (e && e !== root && getComputedStyle(e).display.startsWith('inline')) e = D.parent.call(e);
      return e;
    };
    const walker = D.walker.call(document, root, NodeFilter.SHOW_TEXT);
    let text = '', lastBlock = null;
    for (let n = walker.nextNode(); n && text.length < limit; n = walker.nextNode()) {
      const p = D.parent.call(n);
      if (!p || D.closest.call(p, skip) || D.rects.call(p).length === 0) continue;
      let block = blocks.get(p);
      if (block === undefined) { block = blockOf(p); blocks.set(p, block); }
      if (lastBlock !== null && block !== lastBlock) text += '\n';
      lastBlock = block;
      const data = D.data.get.call(n);
      f.nodes.push(n); f.starts.push(text.length); f.texts.push(data);
      text += data;
    }
    // The first node that reaches into the view: nodes come in the order they are drawn, mostly.
    const range = D.range.call(document);
    let lo = 0, hi = f.nodes.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      range.selectNodeContents(f.nodes[mid]);
      if (range.getBoundingClientRect().bottom < 0) lo = mid + 1; else hi = mid;
    }
    return { text: text, view: lo < f.nodes.length ? f.starts[lo] : text.length };
  };
  const nodeAt = function (offset) {
    let lo = 0, hi = f.nodes.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (f.starts[mid] <= offset) lo = mid; else hi = mid - 1;
    }
    return lo;
  };
  const markIn = function (i, a, b, match) {
    let pieces = f.pieces.get(i);
    if (!pieces) { pieces = [{ off: 0, node: f.nodes[i] }]; f.pieces.set(i, pieces); }
    let p = pieces.length - 1;
    while (p > 0 && pieces[p].off > a) --p;
    const piece = pieces[p];
    const range = D.range.call(document);
    range.setStart(piece.node, a - piece.off);
    range.setEnd(piece.node, b - piece.off);
    const mark = D.element.call(document, 'mark');
    D.setAttribute.call(mark, 'data-orvik-find', match);
    mark.style.cssText = 'background-color:#ffe46b !important;color:#000 !important;' +
                         'border-radius:2px;';
    range.surroundContents(mark);
    pieces.splice(p + 1, 0, { off: b, node: D.next.call(mark) });
    return mark;
  };
  f.mark = function (matches) {
    if (f.nodes.length === 0) return;
    for (const [match, start, length] of matches) {
      if (f.marks.has(match)) continue;
      const end = start + length, made = [];
      for (let i = nodeAt(start); i < f.nodes.length && f.starts[i] < end; ++i) {
        const from = f.starts[i], to = from + f.texts[i].length;
        if (to <= start) continue;
        made.push(markIn(i, Math.max(start, from) - from, Math.min(end, to) - from, match));
      }
      f.marks.set(match, made);
      if (match === f.cur) { paint(made, true); if (made.length) made[0].scrollIntoView({ block: 'center', inline: 'nearest' }); }
    }
  };
  f.current = function (match) {
    if (f.marks.has(f.cur)) paint(f.marks.get(f.cur), false);
    f.cur = match;
    const marks = f.marks.get(match);
    if (!marks) return;
    paint(marks, true);
    if (marks.length) marks[0].scrollIntoView({ block: 'center', inline: 'nearest' });
  };
})();
)js";
