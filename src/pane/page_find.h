#pragma once
// Finding text in the page shown and marking every match: the page's text is read by a script of
// our own (in a world of its own, page scripts being off), matched here (FindInText: letter case
// and diacritics do not count) and marked back in the page.

#include "viewer/text_find.h"
#include <QObject>

#include <QStringList>
#include <vector>

class QWebEnginePage;

class PageFind : public QObject {
    Q_OBJECT
  public:
    explicit PageFind(QWebEnginePage *page, QObject *parent = nullptr);

    // Marks every place where one of terms occurs (a phrase is one term) and goes to the first.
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
    void marked(int total);
    void goTo(int index);

    QWebEnginePage *m_page;
    QStringList m_terms;
    FindAt m_at = FindAt::Anywhere;
    int m_current = -1;
    int m_total = 0;
    unsigned m_generation = 0; // answers of an earlier find that arrive late are dropped
};
