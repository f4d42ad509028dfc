// The folded captions in a file of the cache folder: a header naming what they were folded from,
// then every array of both languages as its length and its bytes. A cache of this machine's own,
// in its own byte order; whatever does not fit the topics in every bound is not taken.
#include "search/caption_index.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Compared byte for byte on reading, so a change of the layout below needs a change here, or files
// in the old layout would be read as the new one.
constexpr char Magic[] = "orvik-captions 1\n";
// A million topics fold into some 60 MB; far more than any collection could give is damage.
constexpr std::uint64_t MaxFileBytes = 4ull << 30;

// A failed write is remembered rather than reported, so the caller writes everything and asks ok()
// once before committing.
class Writer {
  public:
    explicit Writer(QSaveFile &file) : m_file(file) {}
    template <class T> void array(const std::vector<T> &values)
    {
        // The count is in elements, not bytes, as Reader::array expects it.
        number(values.size());
        bytes(values.data(), values.size() * sizeof(T));
    }
    void number(std::uint64_t value) { bytes(&value, sizeof value); }
    void bytes(const void *data, std::size_t size)
    {
        if (size && m_file.write(static_cast<const char *>(data), qint64(size)) != qint64(size))
            m_ok = false;
    }
    bool ok() const { return m_ok; }

  private:
    QSaveFile &m_file;
    bool m_ok = true;
};

// Reads against a budget: m_left starts as the file's size and falls with each read, so a damaged
// count is held against what is left before memory is taken for it.
class Reader {
  public:
    Reader(int handle, std::uint64_t size) : m_handle(handle), m_left(size) {}
    template <class T> bool array(std::vector<T> &values, std::uint64_t most)
    {
        std::uint64_t count = 0;
        // With 10 bytes left, a count of 3 four-byte values needs 12 and is refused before the
        // resize.
        if (!number(count) || count > most || count * sizeof(T) > m_left)
            return false;
        values.resize(std::size_t(count));
        return bytes(values.data(), values.size() * sizeof(T));
    }
    bool number(std::uint64_t &value) { return bytes(&value, sizeof value); }
    bool bytes(void *data, std::size_t size)
    {
        if (size > m_left)
            return false;
        auto *out = static_cast<char *>(data);
        while (size > 0) {
            // One read may give fewer bytes than asked, hence the loop; 0 means the file ended
            // before its stated size, which is a failure.
            const ssize_t got = ::read(m_handle, out, size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            out += got;
            size -= std::size_t(got);
            m_left -= std::uint64_t(got);
        }
        return true;
    }
    bool atEnd() const { return m_left == 0; }

  private:
    int m_handle;
    std::uint64_t m_left;
};

// Equal neighbours pass. A negative value becomes a huge unsigned one and fails the test against
// most.
template <class T> bool ascendingWithin(const std::vector<T> &values, std::uint64_t most)
{
    for (std::size_t i = 0; i < values.size(); ++i)
        if (std::uint64_t(values[i]) > most || (i > 0 && values[i] < values[i - 1]))
            return false;
    return true;
}

} // namespace

// A failure leaves no trace but a missing or older file: QSaveFile writes beside the target and
// replaces it only on commit.
void CaptionIndex::writeFolded(const QString &path, const QByteArray &key) const
{
    if (!folded())
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    Writer out(file);
    // The newline closes the key, so that a key which only begins like another does not match it.
    const QByteArray header = QByteArray(Magic) + key + '\n';
    out.bytes(header.constData(), std::size_t(header.size()));
    out.number(m_topics.size());
    // Nothing in the file names the arrays, so their order here must be the order in which
    // readFolded takes them.
    for (const Words &words : m_words) {
        out.array(words.chars);
        out.array(words.wordStarts);
        out.array(words.postings);
        out.array(words.topicStarts);
        out.array(words.firstWord);
        out.array(words.wordCount);
        out.number(words.stems.size());
        for (std::size_t i = 0; i < words.stems.size(); ++i) {
            const QString &stem = words.stems[i];
            out.number(std::uint64_t(stem.size()));
            out.bytes(stem.constData(), std::size_t(stem.size()) * sizeof(QChar));
            out.array(words.stemTopics[i]);
        }
    }
    if (out.ok())
        file.commit();
}

bool CaptionIndex::readFolded(const QString &path, const QByteArray &key)
{
    const RegularFile file = OpenRegularFile(QFile::encodeName(path).toStdString(), MaxFileBytes);
    if (file.status != RegularFileStatus::Ok)
        return false;
    // Closes the handle on every return below.
    struct Close {
        int handle;
        ~Close() { ::close(handle); }
    } close{file.handle};
    Reader in(file.handle, file.size);
    const QByteArray header = QByteArray(Magic) + key + '\n';
    QByteArray seen(header.size(), '\0');
    std::uint64_t topics = 0;
    if (!in.bytes(seen.data(), std::size_t(seen.size())) || seen != header ||
        !in.number(topics) || topics != m_topics.size())
        return false;
    // Filled apart from m_words, so a file refused halfway leaves the index as it was.
    Words read[2];
    for (Words &words : read) {
        std::uint64_t stems = 0;
        if (!in.array(words.chars, file.size) || !in.array(words.wordStarts, file.size) ||
            !in.array(words.postings, file.size) || !in.array(words.topicStarts, file.size) ||
            !in.array(words.firstWord, topics) || !in.array(words.wordCount, topics) ||
            !in.number(stems) || stems > file.size)
            return false;
        // Every bound a query relies on: the words and their topics within their arrays.
        const std::size_t count = words.wordStarts.empty() ? 0 : words.wordStarts.size() - 1;
        // The starts hold one entry more than there are words: "ab" and "cde" give 0, 2, 5 with 5
        // chars. An index without words has empty starts, as build leaves them.
        if (words.topicStarts.size() != words.wordStarts.size() ||
            (count == 0 && !(words.chars.empty() && words.postings.empty())) ||
            (count > 0 && (words.wordStarts.front() != 0 || words.topicStarts.front() != 0 ||
                           words.wordStarts.back() != words.chars.size() ||
                           words.topicStarts.back() != words.postings.size())) ||
            !ascendingWithin(words.wordStarts, words.chars.size()) ||
            !ascendingWithin(words.topicStarts, words.postings.size()) ||
            words.firstWord.size() != topics || words.wordCount.size() != topics)
            return false;
        // match uses these as positions in its per-topic arrays, so one outside the topics would
        // write past their end.
        for (const std::int32_t topic : words.postings)
            if (topic < 0 || std::uint64_t(topic) >= topics)
                return false;
        // -1 stands for a caption without words.
        for (const int first : words.firstWord)
            if (first < -1 || first >= std::int64_t(count))
                return false;
        words.stems.reserve(std::size_t(stems));
        words.stemTopics.reserve(std::size_t(stems));
        for (std::uint64_t i = 0; i < stems; ++i) {
            std::uint64_t size = 0;
            if (!in.number(size) || size * sizeof(QChar) > file.size)
                return false;
            QString stem(qsizetype(size), Qt::Uninitialized);
            std::vector<int> list;
            // Stems must ascend strictly, without duplicates, because topicsOfStem finds them by
            // binary search.
            if (!in.bytes(stem.data(), std::size_t(size) * sizeof(QChar)) ||
                !in.array(list, topics) || !ascendingWithin(list, topics ? topics - 1 : 0) ||
                (!list.empty() && list.front() < 0) ||
                (!words.stems.empty() && !(words.stems.back() < stem)))
                return false;
            words.stems.push_back(std::move(stem));
            words.stemTopics.push_back(std::move(list));
        }
    }
    // Bytes left after the last stem mean the file is not what writeFolded wrote.
    if (!in.atEnd())
        return false;
    m_words[0] = std::move(read[0]);
    m_words[1] = std::move(read[1]);
    // Set last, with release order, so that a thread which sees the flag through an acquiring load
    // also sees the arrays moved in above.
    m_folded.store(true, std::memory_order_release);
    return true;
}
