#pragma once
// What a search gives back, as plain data that a window can show: texts come with the ranges of
// the matched words instead of markup, because captions and page text are outside input and must
// reach the screen as text (escape them when rendering rich text).

#include <QList>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <vector>

struct MarkedText {
    QString text;
    QList<std::pair<qsizetype, qsizetype>> marks; // start and length in text, ascending, disjoint
};

enum class HitKind : std::uint8_t {
    Topic,       // the topic's caption matched
    Description, // a description page of the language asked for
    Image,       // an image page
};

struct SearchHit {
    HitKind kind = HitKind::Topic;
    int topic = 0;      // flat index of the topic's node in the content tree
    int rank = 0;       // of the page; 0 for a topic
    MarkedText caption; // the topic's caption in the language asked for
    MarkedText snippet; // a piece of the page's text around the matches; empty for a topic
};

struct SearchResults {
    QString query;
    std::uint8_t language = 0;
    QStringList words;           // the query's words, folded: what a page highlighter looks for
    std::vector<SearchHit> hits; // topics first, then description pages, then image pages
    int pagesIndexed = 0;        // pages the index holds so far
    int pagesTotal = 0;          // pages of the collection, once they are known; else 0
    bool indexReady = false;     // every page is in: no later answer can add pages
    bool manyPages = false;      // so many pages matched that only the first ones were ranked
    int topicsMatched = 0;       // topics whose caption matches (hits holds at most the limit)
    int pagesMatched = 0;        // pages that match, counted up to a bound
    bool pagesMoreThan = false;  // more pages than pagesMatched match
    QStringList marked;          // what snippets mark: the words and the starts of their forms
};

Q_DECLARE_METATYPE(SearchResults)

// Marks, in text, each word that starts with one of the folded words (the part they cover).
MarkedText MarkWords(const QString &text, const QStringList &words);

// A piece of text of about maxChars around the place where most of the words occur close
// together, with "…" where it was cut, marked; the start of text when none occurs.
MarkedText MakeSnippet(QStringView text, const QStringList &words, int maxChars = 160);
