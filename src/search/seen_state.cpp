/*
 * Reduces the topics to one 64-bit number, writes it with the folder stamp and page count into a
 * single line of text, and later reads the count back only if everything before it still matches.
 */
#include "search/seen_state.h"

#include <QStringList>
#include <cstring>

namespace {

// Eight bytes a step, each step a bijection of the state: one changed byte anywhere gives another
// fingerprint. Not cryptographic; the topics are the reader's own.
class Fingerprint {
  public:
    void add(const void *data, std::size_t size)
    {
        // The length goes in first so that neighbouring fields cannot run together: "ab", "c"
        // differs from "a", "bc".
        word(size);
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (; size >= 8; bytes += 8, size -= 8) {
            std::uint64_t w;
            std::memcpy(&w, bytes, 8);
            word(w);
        }
        std::uint64_t last = 0;
        std::memcpy(&last, bytes, size);
        word(last);
    }
    void word(std::uint64_t w)
    {
        m_state = (m_state ^ w) * 0x9E3779B97F4A7C15ull;
        // Multiplying carries changes only towards higher bits; the rotation brings the top 29
        // back down for the next step.
        m_state = (m_state << 29) | (m_state >> 35);
    }
    std::uint64_t value() const { return m_state; }

  private:
    std::uint64_t m_state = 0x6F72766B00000001ull;
};

// Leads every state, so changing it makes PagesSeen give -1 for those stored before.
constexpr const char *Layout = "seen1";

} // namespace

std::uint64_t TopicsFingerprint(const SearchTopics &topics, bool withCounts)
{
    Fingerprint print;
    print.word(topics.size());
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const SearchTopicView topic = topics[i];
        print.add(topic.indexName.data(), topic.indexName.size());
        print.add(topic.captionCZ.constData(), std::size_t(topic.captionCZ.size()) * 2);
        print.add(topic.captionEN.constData(), std::size_t(topic.captionEN.size()) * 2);
        if (withCounts)
            print.word(std::uint64_t(std::int64_t(topic.images)));
    }
    return print.value();
}

QString SeenState(const FolderStamp &folder, std::uint64_t topics, int pages)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QLatin1String(Layout), QString::fromStdString(folder.text()))
        .arg(topics)
        .arg(pages);
}

int PagesSeen(const QString &state, const FolderStamp &folder, std::uint64_t topics)
{
    // Zero pages print as one digit; cutting it keeps the space before it, so topics 12 does not
    // match 123.
    const QString prefix = SeenState(folder, topics, 0).chopped(1);
    if (!state.startsWith(prefix))
        return -1;
    bool ok = false;
    const int pages = QStringView(state).mid(prefix.size()).toInt(&ok);
    return ok && pages >= 0 ? pages : -1;
}
