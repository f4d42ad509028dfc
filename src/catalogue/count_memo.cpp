/*
 * Keeps the document counts of one content folder and language in a checksummed file, so that a
 * later load can take them over without testing for files. A load makes its key before it counts
 * and passes that same key to every later call. Reading gives an empty vector for whatever does
 * not fit the key, and the load then counts for itself. Afterwards it writes fresh counts if the
 * stamps allow, or forgets a memo that did not match the table. The memo folder and the settling
 * time are shared by the whole process, behind a mutex and an atomic.
 */
#include "catalogue/count_memo.h"

#include "platform/regular_file.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

constexpr char Magic[] = "orvik-counts 1\n";
constexpr std::size_t ChecksumBytes = 32; // SHA-256 of all before it
// Three bytes for each topic the largest table of contents could hold, and the header.
constexpr std::uint64_t MaxMemoBytes = MaxTocFileBytes / 2;

std::mutex g_folderMutex;
std::string g_folder;
std::atomic<std::int64_t> g_settledNs{SettledNs};

QString memoPath(const CountMemoKey &key)
{
    const std::string folder = CountMemoFolder();
    // Stamps are left out of the name, so a changed folder or table overwrites its old memo
    // instead of adding a file. The header holds the folder in full, which tells apart two folders
    // whose shortened hashes are equal.
    const QByteArray name = QCryptographicHash::hash(QByteArray::fromStdString(key.contentFolder),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(32);
    return QString::fromStdString(folder) + QStringLiteral("/counts-") + QString::fromLatin1(name) +
           (key.language == lang_CZ ? QStringLiteral("-cz") : QStringLiteral("-en"));
}

QByteArray header(const CountMemoKey &key, std::size_t topics)
{
    QByteArray text(Magic);
    text += QByteArray::fromStdString(key.contentFolder) + '\n';
    // Both stamps, the language and the topic count share the third line; ReadCountMemo finds the
    // body by counting three line ends, so a further line here needs a change there.
    text += QByteArray::fromStdString(key.content.text() + ' ' + key.toc.text() + ' ' +
                                      std::to_string(int(key.language)) + ' ' +
                                      std::to_string(topics)) +
            '\n';
    return text;
}

} // namespace

void SetCountMemoFolder(const std::string &folder)
{
    const std::lock_guard lock(g_folderMutex);
    g_folder = folder;
}

std::string DefaultCountMemoFolder()
{
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                             QStringLiteral("/counts"))
        .toStdString();
}

std::string CountMemoFolder()
{
    // The copy is made under the lock, so a caller's string stays whole if the folder is set
    // meanwhile.
    const std::lock_guard lock(g_folderMutex);
    return g_folder;
}

std::optional<CountMemoKey> CountMemoKeyNow(const DocPathBase &base, int tocHandle)
{
    if (CountMemoFolder().empty())
        return std::nullopt;
    const std::optional<FolderStamp> content = StampOf(base.folder);
    const std::optional<FolderStamp> toc = StampOf(tocHandle);
    if (!content || !toc)
        return std::nullopt;
    return CountMemoKey{base.folder, base.language, *content, *toc};
}

std::vector<std::uint8_t> ReadCountMemo(const CountMemoKey &key)
{
    std::string read;
    if (!ReadRegularFile(QFile::encodeName(memoPath(key)).toStdString(), MaxMemoBytes, read))
        return {};
    const QByteArray bytes = QByteArray::fromStdString(read);
    if (bytes.size() < qsizetype(ChecksumBytes))
        return {};
    const QByteArrayView kept(bytes.constData(), bytes.size() - qsizetype(ChecksumBytes));
    if (QCryptographicHash::hash(kept, QCryptographicHash::Sha256) != bytes.right(ChecksumBytes))
        return {};
    // The header names the topic count; it must match the key and the bytes that follow.
    const qsizetype bodyAt = [&] {
        qsizetype at = 0;
        for (int line = 0; line < 3 && at >= 0; ++line) {
            at = kept.indexOf('\n', at);
            at = at < 0 ? -1 : at + 1;
        }
        return at;
    }();
    if (bodyAt < 0)
        return {};
    // The count is worked out from the body's length and proved by the header: 12 bytes give 4
    // topics, and a header rebuilt with 4 must match byte for byte. 13 bytes leave a remainder and
    // are refused.
    const std::size_t topics = std::size_t(kept.size() - bodyAt) / 3;
    if (std::size_t(kept.size() - bodyAt) % 3 != 0 ||
        kept.first(bodyAt) != QByteArrayView(header(key, topics)))
        return {};
    const auto *body = reinterpret_cast<const std::uint8_t *>(kept.constData() + bodyAt);
    std::vector<std::uint8_t> counts(body, body + topics * 3);
    // Counting stops at MaxDocsPerKind, so a larger byte cannot be a count. A load copies these
    // bytes into its records without another test.
    for (const std::uint8_t count : counts)
        if (count > MaxDocsPerKind)
            return {};
    return counts;
}

void WriteCountMemo(const CountMemoKey &key, const std::vector<std::uint8_t> &counts)
{
    if (counts.size() % 3 != 0 || !QDir().mkpath(QString::fromStdString(CountMemoFolder())))
        return;
    QByteArray bytes = header(key, counts.size() / 3);
    bytes.append(reinterpret_cast<const char *>(counts.data()), qsizetype(counts.size()));
    bytes += QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    // A new file put in place whole: a reader sees the old counts or the new ones, never half.
    QSaveFile file(memoPath(key));
    // Without commit, QSaveFile drops its temporary file and the earlier memo stays.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        file.commit();
}

void ForgetCountMemo(const CountMemoKey &key)
{
    QFile::remove(memoPath(key));
}

bool CountMemoKeepable(const CountMemoKey &key, std::int64_t startedAt, std::int64_t settledNs)
{
    // The folder is stamped again because files may have come or gone during the counting; a stamp
    // that cannot be read now compares unequal, and nothing is kept.
    return SettledAt(key.content, startedAt, settledNs) && SettledAt(key.toc, startedAt, settledNs) &&
           StampOf(key.contentFolder) == key.content;
}

std::int64_t CountMemoSettledNs()
{
    return g_settledNs.load();
}

void SetCountMemoSettledNs(std::int64_t ns)
{
    g_settledNs = ns;
}
