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
    // more adds a last row that asks for more results (MoreResults).
    void showResults(const SearchResults &results, const QString &message, bool more = false);
    const SearchHit *hitAt(int row) const;
    bool isMoreRow(int row) const { return m_more && row == int(m_hits.size()); }

  private:
    std::vector<SearchHit> m_hits;
    bool m_more = false;
};

// How many topics and pages match, in the current language: "12 témat, 180 stránek",
// "12 topics, 180 pages"; "více než 1 000 stránek" when counting stopped at a bound.
QString MatchCounts(const SearchResults &results);
// True when the results hold fewer topics or pages than match: the list is cut.
bool ResultsCut(const SearchResults &results);

// The hit's text as HTML: the caption, for a page its kind and rank, then the snippet; matched
// words in <b>, everything else escaped.
QString HitHtml(const SearchHit &hit);
// The same as plain text, for screen readers.
QString HitText(const SearchHit &hit);
