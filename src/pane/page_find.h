#pragma once
// Finding text in the page shown and marking the matches: the page's text is read by a script of
// our own (in a world of its own, page scripts being off), matched here (FindInText: letter case
// and diacritics do not count) and marked back in the page. Every match is counted, but only a
// window of them around the current one is marked, in small batches nearest first, so that a page
// with a hundred thousand matches keeps the pane responsive; a new find or clear() stops the
// batches still to come.

#include "viewer/text_find.h"
#include <QObject>

#include <QStringList>
#include <vector>

class QWebEnginePage;

class PageFind : public QObject {
    Q_OBJECT
  public:
    // The most matches marked at a time, and how many one step into the page marks.
    static constexpr int MarkedAtOnce = 2000;
    static constexpr int MarksPerBatch = 250;

    explicit PageFind(QWebEnginePage *page, QObject *parent = nullptr);

    // Marks the places where one of terms occurs (a phrase is one term) and goes to the first
    // from the view on.
    void find(const QStringList &terms, FindAt at = FindAt::Anywhere);
    void next();
    void previous();
    // Removes the marks from the page.
    void clear();

    int current() const { return m_current; } // from 0; -1 without matches
    int total() const { return m_total; }

  signals:
    // After every find, step or clear; current is -1 when there is nothing found.
    void resultChanged(int current, int total);

  private:
    void found(const QString &text, qsizetype view);
    void goTo(int index);
    // Marks the window of matches around index, nearest first, batch after batch.
    void markAround(int index);
    void markBatch(unsigned generation, std::size_t from);

    QWebEnginePage *m_page;
    QStringList m_terms;
    FindAt m_at = FindAt::Anywhere;
    std::vector<TextRange> m_matches;
    std::vector<int> m_order; // the window's matches, nearest the current one first
    int m_windowBegin = 0, m_windowEnd = 0;
    int m_current = -1;
    int m_total = 0;
    unsigned m_generation = 0; // answers and batches of an earlier find are dropped
};
