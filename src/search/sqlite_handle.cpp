#include "search/sqlite_handle.h"

namespace {

// Before SQLite's first use in the process: without the counting of memory, which takes one lock
// for the whole process at every allocation and had the threads that build shards wait on each
// other most of their time. Nothing here asks how much memory SQLite uses.
bool configure()
{
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); // refused, harmlessly, once SQLite is in use
    return sqlite3_initialize() == SQLITE_OK;
}

} // namespace

Connection::Connection(const QString &path, int flags)
{
    static const bool configured = configure();
    Q_UNUSED(configured);
    // A file of the cache is never opened through a symbolic link (nor its journal and log);
    // URIs name databases in memory.
    if (!path.startsWith(QLatin1String("file:")))
        flags |= SQLITE_OPEN_NOFOLLOW;
    const int code = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (code != SQLITE_OK) {
        const std::string what = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
        const int extended = m_db ? sqlite3_extended_errcode(m_db) : code;
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError(extended, what);
    }
    sqlite3_extended_result_codes(m_db, 1);
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

void Connection::exec(const char *sql)
{
    const int code = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        fail(code);
}

void Connection::fail(int code) const
{
    throw SqliteError(sqlite3_extended_errcode(m_db) ? sqlite3_extended_errcode(m_db) : code,
                      sqlite3_errmsg(m_db));
}

Statement::Statement(const Connection &db, const char *sql) : m_db(db)
{
    const int code =
        sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    if (code != SQLITE_OK)
        db.fail(code);
}

Statement &Statement::bind(int i, qint64 value)
{
    if (const int code = sqlite3_bind_int64(m_stmt, i, value); code != SQLITE_OK)
        m_db.fail(code);
    return *this;
}

Statement &Statement::bind(int i, const QString &text)
{
    return bind(i, text.toUtf8());
}

Statement &Statement::bind(int i, const QByteArray &text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; the QString overload passes a
    // temporary that dies right after it.
    if (const int code =
            sqlite3_bind_text(m_stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        code != SQLITE_OK)
        m_db.fail(code);
    return *this;
}

Statement &Statement::bindBlob(int i, const QByteArray &bytes)
{
    if (const int code =
            sqlite3_bind_blob(m_stmt, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        code != SQLITE_OK)
        m_db.fail(code);
    return *this;
}

Statement &Statement::bindPointer(int i, const void *pointer, const char *type)
{
    if (const int code =
            sqlite3_bind_pointer(m_stmt, i, const_cast<void *>(pointer), type, nullptr);
        code != SQLITE_OK)
        m_db.fail(code);
    return *this;
}

bool Statement::step()
{
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The reset makes the statement usable again and leaves the failed step's error on the
    // connection, where fail() reads it.
    sqlite3_reset(m_stmt);
    m_db.fail(code);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    // sqlite3_reset alone keeps bound values; clearing them makes a parameter left unbound NULL on
    // the next run.
    sqlite3_clear_bindings(m_stmt);
}

QString Statement::text(int column) const
{
    // Fetch the text before its length, as fetching may convert the value and change its byte
    // count. SQL NULL gives length 0 and so an empty string.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column));
}

QByteArray Statement::blob(int column) const
{
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    return QByteArray(bytes, sqlite3_column_bytes(m_stmt, column));
}
