/*
 * Searches a page in three asynchronous steps: a script reads the page's text, the answer is
 * matched here, and a second script marks the ranges found. The script object lives in the page's
 * application world and keeps the text nodes between calls, so reading and marking must use that
 * same world. A generation number ties each answer to the search that asked for it. Stepping only
 * changes the current index, has the page highlight that match and reports the result.
 */
#include "pane/page_find.h"

#include "viewer/text_find.h"

#include <QPointer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

// Kept in the page's own world for our scripts: the text nodes read last and the marks put in.
// Text nodes of one block are joined as they stand, blocks by a line end, so a word split by
// markup ("ob<b>la</b>ku") is found and two paragraphs do not run into one word.
constexpr char Script[] = R"js(
(function () {
  if (window.__orvikFind) return;
  const skip = 'script,style,template,textarea,select,head,title';
  const f = window.__orvikFind = { nodes: [], starts: [] };
  f.clear = function () {
    const marks = document.querySelectorAll('mark[data-orvik-find]');
    const parents = new Set();
    for (const mark of marks) {
      parents.add(mark.parentNode);
      mark.replaceWith(...Array.from(mark.childNodes));
    }
    for (const parent of parents) if (parent) parent.normalize();
  };
  f.read = function (limit) {
    f.clear();
    f.nodes = []; f.starts = [];
    const root = document.body || document.documentElement;
    if (!root) return '';
    const blocks = new Map();
    const blockOf = function (element) {
      let e = element;
      while (e && e !== root && getComputedStyle(e).display.startsWith('inline')) e = e.parentElement;
      return e;
    };
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    let text = '', lastBlock = null;
    for (let n = walker.nextNode(); n && text.length < limit; n = walker.nextNode()) {
      const p = n.parentElement;
      if (!p || p.closest(skip) || p.getClientRects().length === 0) continue;
      let block = blocks.get(p);
      if (block === undefined) { block = blockOf(p); blocks.set(p, block); }
      if (lastBlock !== null && block !== lastBlock) text += '\n';
      lastBlock = block;
      f.nodes.push(n); f.starts.push(text.length);
      text += n.data;
    }
    return text;
  };
  // ranges: [start, length] pairs in the text read last.
  f.mark = function (ranges) {
    for (let r = ranges.length - 1; r >= 0; --r) {
      const start = ranges[r][0], end = start + ranges[r][1];
      for (let i = f.nodes.length - 1; i >= 0; --i) {
        const node = f.nodes[i], from = f.starts[i], to = from + node.data.length;
        if (to <= start || from >= end) continue;
        const range = document.createRange();
        range.setStart(node, Math.max(start, from) - from);
        range.setEnd(node, Math.min(end, to) - from);
        const mark = document.createElement('mark');
        mark.setAttribute('data-orvik-find', r);
        mark.style.cssText = 'background-color:#ffe46b !important;color:#000 !important;' +
                             'border-radius:2px;';
        range.surroundContents(mark);
      }
    }
  };
  f.current = function (index) {
    for (const mark of document.querySelectorAll('mark[data-orvik-find]')) {
      const here = mark.getAttribute('data-orvik-find') == index;
      mark.style.setProperty('background-color', here ? '#ff9632' : '#ffe46b', 'important');
      mark.style.setProperty('outline', here ? '1px solid #c05000' : 'none');
    }
    const first = document.querySelector('mark[data-orvik-find="' + index + '"]');
    if (first) first.scrollIntoView({ block: 'center', inline: 'nearest' });
  };
})();
)js";

// Enough for any page a collection holds; an enormous one is searched in its first part.
constexpr int TextLimit = 4 * 1024 * 1024;

} // namespace

// The page is not owned and is held by a plain pointer, so it must outlive the use of this object.
PageFind::PageFind(QWebEnginePage *page, QObject *parent) : QObject(parent), m_page(page) {}

void PageFind::find(const QStringList &terms, FindAt at)
{
    m_terms = terms;
    m_at = at;
    // If a second find raises the number from 1 to 2 before the first answer arrives, that answer
    // still carries 1 and is dropped.
    const unsigned generation = ++m_generation;
    // The script is sent with each search because a newly loaded page does not have it; where it
    // already exists it returns early. The value of the last expression, read(), is what the
    // callback receives. read() first removes old marks, so the text nodes are whole again.
    m_page->runJavaScript(
        QString::fromLatin1(Script) + QStringLiteral("window.__orvikFind.read(%1)").arg(TextLimit),
        QWebEngineScript::ApplicationWorld,
        [this, generation, self = QPointer<PageFind>(this)](const QVariant &v) {
            // self is tested first, as m_generation may not be read once this object is gone. An
            // equal generation also means that m_terms and m_at are still those of this search.
            if (!self || generation != m_generation)
                return;
            const QString text = v.toString();
            const std::vector<TextRange> found = FindInText(text, m_terms, 10000, m_at);
            QStringList pairs;
            // Script strings and QString both count in UTF-16 units, so positions need no
            // conversion: start 4 with length 5 becomes "[4,5]". A pair's place in the list
            // becomes the match number that goTo() later looks up.
            for (const TextRange &range : found)
                pairs << QStringLiteral("[%1,%2]").arg(range.start).arg(range.length);
            // Sent before marked(), whose goTo(0) looks for the marks this script puts in.
            m_page->runJavaScript(
                QStringLiteral("window.__orvikFind.mark([%1])").arg(pairs.join(',')),
                QWebEngineScript::ApplicationWorld);
            marked(static_cast<int>(found.size()));
        });
}

// Sets the state for a new set of matches. The signal goes out either way: from goTo() when there
// are matches, from here when there are none.
void PageFind::marked(int total)
{
    m_total = total;
    m_current = -1;
    if (total > 0)
        goTo(0);
    else
        emit resultChanged(m_current, m_total);
}

void PageFind::goTo(int index)
{
    m_current = index;
    // The check on __orvikFind makes this do nothing in a page loaded since, which has no such
    // object yet.
    m_page->runJavaScript(
        QStringLiteral("window.__orvikFind && window.__orvikFind.current(%1)").arg(index),
        QWebEngineScript::ApplicationWorld);
    emit resultChanged(m_current, m_total);
}

void PageFind::next()
{
    // Wraps from the last match to the first: with 12 matches, (11 + 1) % 12 is 0. The test also
    // keeps a total of 0 out of the modulo.
    if (m_total > 0)
        goTo((m_current + 1) % m_total);
}

void PageFind::previous()
{
    // Adding the total first keeps the value from going negative: from match 0 of 12, (0 + 12 - 1)
    // % 12 is 11.
    if (m_total > 0)
        goTo((m_current + m_total - 1) % m_total);
}

void PageFind::clear()
{
    // Makes an answer still on its way stale, or it would put marks back after the clearing.
    ++m_generation;
    m_terms.clear();
    m_total = 0;
    m_current = -1;
    m_page->runJavaScript(QStringLiteral("window.__orvikFind && window.__orvikFind.clear()"),
                          QWebEngineScript::ApplicationWorld);
    emit resultChanged(m_current, m_total);
}
