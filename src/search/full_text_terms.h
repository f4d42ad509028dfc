#pragma once
// The terms the full-text tables make of a text: FTS5's own tokenizer with the tables' options.
// The words table lists terms as the tables hold them, so a page's words go through this before
// they are listed, and so does a query's start before it is looked up there.

#include <QByteArray>
#include <QString>
#include <functional>
#include <sqlite3.h>
#include <string_view>

// FTS5's interface on db; null when it has none.
fts5_api *Fts5Api(sqlite3 *db);

class FullTextTerms {
  public:
    // Throws SqliteError when db's FTS5 lacks the tokenizer.
    explicit FullTextTerms(sqlite3 *db);
    ~FullTextTerms();
    FullTextTerms(const FullTextTerms &) = delete;
    FullTextTerms &operator=(const FullTextTerms &) = delete;

    // Calls term() for each term of text (UTF-8), in order.
    void forEach(const QByteArray &text, const std::function<void(std::string_view)> &term) const;
    // The term a folded word makes (a word is never split: it is letters and digits only); the
    // word itself when it makes none.
    QString term(const QString &word) const;

  private:
    fts5_tokenizer m_api{};
    Fts5Tokenizer *m_tokenizer = nullptr;
};
