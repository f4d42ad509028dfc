#pragma once
// A thin hold on SQLite: connections and prepared statements that finalise themselves, and
// failures as exceptions carrying SQLite's code, so that the index code reads as its steps.

#include <QByteArray>
#include <QString>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

class SqliteError : public std::runtime_error {
  public:
    SqliteError(int code, const std::string &what) : std::runtime_error(what), m_code(code) {}
    int code() const { return m_code; }
    // The file is damaged or no database: worth replacing by a fresh one.
    bool damaged() const
    {
        const int primary = m_code & 0xFF;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
    }

  private:
    int m_code;
};

class Connection {
  public:
    // Opens path (a file name, never through a symbolic link, or a URI) with flags; throws on
    // failure.
    Connection(const QString &path, int flags);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *get() const { return m_db; }
    void exec(const char *sql);
    [[noreturn]] void fail(int code) const;

  private:
    sqlite3 *m_db = nullptr;
};

class Statement {
  public:
    Statement(const Connection &db, const char *sql);
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int i, qint64 value);
    Statement &bind(int i, const QString &text);
    Statement &bind(int i, const QByteArray &text); // UTF-8 text
    Statement &bindBlob(int i, const QByteArray &bytes);
    // A pointer that only a function knowing type can read (sqlite3_bind_pointer); it must
    // outlive the statement's next reset.
    Statement &bindPointer(int i, const void *pointer, const char *type);
    // True while a row is there; done() after the last.
    bool step();
    void run()
    {
        step();
        reset();
    }
    void reset();

    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }
    double real(int column) const { return sqlite3_column_double(m_stmt, column); }
    QString text(int column) const;
    QByteArray blob(int column) const;
    int bytes(int column) const { return sqlite3_column_bytes(m_stmt, column); }
    sqlite3_stmt *get() const { return m_stmt; }

  private:
    const Connection &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};
