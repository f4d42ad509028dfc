#pragma once
// One shard of the page index made apart from the index file: a private database in memory that
// one thread fills with the pages of a run of page numbers, and that the index file then takes
// over whole (IndexStore::addShard). A large build makes one on every thread at the same time.

#include "search/index_schema.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <string>
#include <unordered_set>

class Connection;
class Statement;
struct PreparedPage;

class ShardBuilder {
  public:
    // Throws SqliteError.
    ShardBuilder();
    ~ShardBuilder();
    ShardBuilder(const ShardBuilder &) = delete;
    ShardBuilder &operator=(const ShardBuilder &) = delete;

    // Puts page in under the number id; numbers ascend. Throws SqliteError.
    void add(const PreparedPage &page, qint64 id);
    // Writes out what is pending and lists the shard's words; after this it is only read.
    void finish();

    // The name under which another connection of this process attaches it.
    const QString &uri() const { return m_uri; }
    qint64 firstId() const { return m_firstId; }
    qint64 lastId() const { return m_lastId; }
    int pages() const { return m_pages; }

  private:
    QString m_uri;
    std::unique_ptr<Connection> m_db;
    std::unique_ptr<Statement> m_insertPage, m_insertWords, m_insertText, m_insertForm;
    KnownForms m_knownForms;
    qint64 m_firstId = 0, m_lastId = 0;
    int m_pages = 0;
};
