#pragma once
// The list of search results: each row the topic's caption, the kind and rank of the page and a
// snippet, with the matched words in bold. Captions and page text are outside input: they are
// escaped before they are drawn as rich text, and screen readers get them as plain text.

#include "search/search_results.h"

#include <QListWidget>

class SearchResultList : public QListWidget {
    Q_OBJECT
  public:
    explicit SearchResultList(QWidget *parent = nullptr);

    // Replaces the rows; an empty list shows message instead (nothing found, still indexing).
    void showResults(const SearchResults &results, const QString &message);
    const SearchHit *hitAt(int row) const;

  private:
    std::vector<SearchHit> m_hits;
};

// The hit's text as HTML: the caption, for a page its kind and rank, then the snippet; matched
// words in <b>, everything else escaped.
QString HitHtml(const SearchHit &hit);
// The same as plain text, for screen readers.
QString HitText(const SearchHit &hit);
