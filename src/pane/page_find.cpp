/*
 * Finds terms by having a script read the page's text, matching them here and sending offsets back
 * to be marked. The read is asynchronous: find() starts it, found() takes the answer and picks a
 * match, and goTo() makes it current, calling markAround() when it lies outside the marked window.
 * Callbacks carry the value m_generation had when they were made and do nothing once it has moved
 * on.
 */
#include "pane/page_find.h"

#include "pane/page_find_script.h"
#include "viewer/text_find.h"

#include <QPointer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <algorithm>
#include <limits>

namespace {

// Enough for any page a collection holds; an enormous one is searched in its first part.
constexpr int TextLimit = 4 * 1024 * 1024;

// Our calls reach the script only through its own property, never a name the page defines.
QString call(const QString &what)
{
    // Where the script has not run, as in a newly loaded page, f is undefined and the call does
    // nothing.
    return QStringLiteral("(function(f){ if (f) f.value.%1; })"
                          "(Object.getOwnPropertyDescriptor(window, '__orvikFind'))")
        .arg(what);
}

} // namespace

PageFind::PageFind(QWebEnginePage *page, QObject *parent) : QObject(parent), m_page(page) {}

void PageFind::find(const QStringList &terms, FindAt at)
{
    m_terms = terms;
    m_at = at;
    const unsigned generation = ++m_generation;
    m_page->runJavaScript(
        QString::fromLatin1(PageFindScript) +
            QStringLiteral("Object.getOwnPropertyDescriptor(window, '__orvikFind').value.read(%1)")
                .arg(TextLimit),
        QWebEngineScript::ApplicationWorld,
        [this, generation, self = QPointer<PageFind>(this)](const QVariant &v) {
            // The answer may come after this object is gone, so self is tested before any member
            // is touched.
            if (!self || generation != m_generation)
                return;
            const QVariantMap answer = v.toMap();
            found(answer.value(QStringLiteral("text")).toString(),
                  answer.value(QStringLiteral("view")).toLongLong());
        });
}

void PageFind::found(const QString &text, qsizetype view)
{
    m_matches = FindInText(text, m_terms, std::numeric_limits<std::size_t>::max(), m_at);
    m_total = static_cast<int>(m_matches.size());
    m_current = -1;
    // An empty window makes goTo() mark afresh, even for an index the old window held.
    m_windowBegin = m_windowEnd = 0;
    if (m_total == 0) {
        emit resultChanged(m_current, m_total);
        return;
    }
    // The first match from the view on (at the top of a page, the first of all).
    const auto from =
        std::lower_bound(m_matches.begin(), m_matches.end(), view,
                         [](const TextRange &r, qsizetype at) { return r.start < at; });
    // The search needs the matches sorted by start. With starts 10, 50 and 90, a view at 60 gives
    // index 2; a view at 100 is past them all and wraps to 0.
    goTo(from == m_matches.end() ? 0 : static_cast<int>(from - m_matches.begin()));
}

void PageFind::goTo(int index)
{
    m_current = index;
    if (index < m_windowBegin || index >= m_windowEnd)
        markAround(index);
    m_page->runJavaScript(call(QStringLiteral("current(%1)").arg(index)),
                          QWebEngineScript::ApplicationWorld);
    emit resultChanged(m_current, m_total);
}

void PageFind::markAround(int index)
{
    const unsigned generation = ++m_generation; // the batches of the old window stop
    m_page->runJavaScript(call(QStringLiteral("clearMarks()")), QWebEngineScript::ApplicationWorld);
    m_windowBegin = std::max(0, index - MarkedAtOnce / 2);
    m_windowEnd = std::min(m_total, m_windowBegin + MarkedAtOnce);
    // Near the end the window is moved back to stay full: of 5000 matches, index 4500 gives 3500
    // to 5000, then 3000 to 5000.
    m_windowBegin = std::max(0, m_windowEnd - MarkedAtOnce);
    m_order.clear();
    // Index 1 in a window from 0 up to, not including, 4 gives the order 1, 2, 0, 3. Step 0 adds
    // the index once.
    for (int step = 0; index - step >= m_windowBegin || index + step < m_windowEnd; ++step) {
        if (index + step < m_windowEnd)
            m_order.push_back(index + step);
        if (step > 0 && index - step >= m_windowBegin)
            m_order.push_back(index - step);
    }
    markBatch(generation, 0);
}

void PageFind::markBatch(unsigned generation, std::size_t from)
{
    const std::size_t to = std::min(m_order.size(), from + MarksPerBatch);
    QStringList triples;
    for (std::size_t i = from; i < to; ++i) {
        const TextRange &range = m_matches[std::size_t(m_order[i])];
        triples << QStringLiteral("[%1,%2,%3]").arg(m_order[i]).arg(range.start).arg(range.length);
    }
    // The next batch is sent when the page has answered this one, so a full window takes eight
    // round trips with room for other work between them.
    const auto nextBatch = [this, generation, to,
                            self = QPointer<PageFind>(this)](const QVariant &) {
        if (self && generation == m_generation && to < m_order.size())
            markBatch(generation, to);
    };
    m_page->runJavaScript(call(QStringLiteral("mark([%1])").arg(triples.join(QLatin1Char(',')))),
                          QWebEngineScript::ApplicationWorld, nextBatch);
}

void PageFind::next()
{
    if (m_total > 0)
        goTo((m_current + 1) % m_total);
}

void PageFind::previous()
{
    // Adding the total first keeps the remainder from going negative: from 0 of 12 it goes to 11.
    if (m_total > 0)
        goTo((m_current + m_total - 1) % m_total);
}

void PageFind::clear()
{
    // Raised first, so that a read or batch still under way finds itself outdated and leaves the
    // emptied lists alone.
    ++m_generation;
    m_terms.clear();
    m_matches.clear();
    m_order.clear();
    m_windowBegin = m_windowEnd = 0;
    m_total = 0;
    m_current = -1;
    m_page->runJavaScript(call(QStringLiteral("clearMarks()")), QWebEngineScript::ApplicationWorld);
    emit resultChanged(m_current, m_total);
}
