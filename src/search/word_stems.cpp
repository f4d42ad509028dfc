#include "search/word_stems.h"

#include "search/search_words.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <hunspell/hunspell.hxx>
#include <libstemmer.h>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One dictionary for the process (it takes ~70 ms and ~20 MB to load); Hunspell's object is not
// safe for two threads at once, so calls take turns: each thread's cache keeps them rare.
class CzechDictionary {
  public:
    CzechDictionary()
    {
        const QString folder = HunspellFolder();
        const QByteArray aff = QFile::encodeName(folder + QStringLiteral("/cs_CZ.aff"));
        const QByteArray dic = QFile::encodeName(folder + QStringLiteral("/cs_CZ.dic"));
        if (QFile::exists(QString::fromLocal8Bit(aff)) &&
            QFile::exists(QString::fromLocal8Bit(dic)))
            m_hunspell = std::make_unique<Hunspell>(aff.constData(), dic.constData());
    }
    bool loaded() const { return m_hunspell != nullptr; }
    std::vector<std::string> stems(const std::string &word)
    {
        if (!m_hunspell)
            return {};
        std::lock_guard lock(m_mutex);
        return m_hunspell->stem(word);
    }

  private:
    std::mutex m_mutex;
    std::unique_ptr<Hunspell> m_hunspell;
};

CzechDictionary &czech()
{
    static CzechDictionary dictionary;
    return dictionary;
}

// Snowball's stemmers are cheap to make and not shared between threads.
struct EnglishStemmer {
    sb_stemmer *stemmer = sb_stemmer_new("english", "UTF_8");
    ~EnglishStemmer()
    {
        if (stemmer)
            sb_stemmer_delete(stemmer);
    }
};

// The stems of the words a thread has stemmed: open addressing over one block of the words'
// characters, each slot with its word's hash, so that a look-up touches a slot or two and one
// word (a table of nodes walked a chain of them, each elsewhere in memory, for every word of
// every page).
class StemCache {
  public:
    // Null when word is not in the cache.
    const QStringList *find(std::u16string_view word, std::uint64_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.value == 0)
                return nullptr;
            if (slot.hash == std::uint32_t(hash >> 32) && slot.length == word.size() &&
                std::equal(word.begin(), word.end(), m_chars.begin() + slot.start))
                return &m_values[slot.value - 1];
        }
    }
    const QStringList &add(std::u16string_view word, std::uint64_t hash, QStringList stems)
    {
        if (2 * (m_values.size() + 1) > m_slots.size())
            grow();
        m_values.push_back(std::move(stems));
        const Slot slot{std::uint32_t(hash >> 32), std::uint32_t(m_chars.size()),
                        std::uint32_t(word.size()), std::uint32_t(m_values.size())};
        m_chars.insert(m_chars.end(), word.begin(), word.end());
        place(slot, hash);
        return m_values.back();
    }
    std::size_t size() const { return m_values.size(); }
    static std::uint64_t hashOf(std::u16string_view word)
    {
        std::uint64_t hash = 14695981039346656037ull; // FNV-1a: words are short
        for (const char16_t unit : word)
            hash = (hash ^ unit) * 1099511628211ull;
        return hash;
    }

  private:
    struct Slot {
        std::uint32_t hash = 0; // the high half of the word's hash
        std::uint32_t start = 0, length = 0;
        std::uint32_t value = 0; // one past the stems' place in m_values; 0: empty
    };
    void place(const Slot &slot, std::uint64_t hash)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = hash & mask;
        while (m_slots[i].value != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(1024, m_slots.size() * 2));
        old.swap(m_slots);
        for (const Slot &slot : old)
            if (slot.value != 0)
                place(slot, hashOf(std::u16string_view(m_chars.data() + slot.start, slot.length)));
    }
    std::vector<Slot> m_slots;
    std::vector<char16_t> m_chars;
    std::deque<QStringList> m_values; // a deque: the stems handed out stay where they are
};
// A thread's cache stops growing here: words beyond are stemmed each time.
constexpr std::size_t MaxCachedWords = 300000;

QStringList stemNow(QStringView word, StemLanguage language)
{
    // Dictionaries and stemmers know composed, lower-case letters.
    const QString plain = word.toString().normalized(QString::NormalizationForm_KC).toLower();
    const QString ownFold = FoldForSearch(plain);
    QStringList stems;
    const auto keep = [&](const QString &stem) {
        const QString folded = FoldForSearch(stem);
        // A stem of several words (a dictionary's odd entry) is no form of one word.
        if (!folded.isEmpty() && folded != ownFold && !folded.contains(QLatin1Char(' ')) &&
            !stems.contains(folded))
            stems.append(folded);
    };
    if (language == StemLanguage::Czech) {
        for (const std::string &stem : czech().stems(plain.toStdString()))
            keep(QString::fromStdString(stem));
    } else {
        thread_local EnglishStemmer english;
        if (english.stemmer) {
            const QByteArray utf8 = plain.toUtf8();
            const sb_symbol *made = sb_stemmer_stem(
                english.stemmer, reinterpret_cast<const sb_symbol *>(utf8.constData()),
                int(utf8.size()));
            if (made)
                keep(QString::fromUtf8(reinterpret_cast<const char *>(made),
                                       sb_stemmer_length(english.stemmer)));
        }
    }
    return stems;
}

} // namespace

QString HunspellFolder()
{
    const QByteArray folder = qgetenv("ORVIK_HUNSPELL_DIR");
    return folder.isEmpty() ? QStringLiteral("/usr/share/hunspell")
                            : QString::fromLocal8Bit(folder);
}

bool CzechStemsAvailable()
{
    return czech().loaded();
}

QString StemSourceStamp()
{
    QString stamp = QStringLiteral("cs:");
    for (const char *name : {"/cs_CZ.aff", "/cs_CZ.dic"}) {
        const QFileInfo file(HunspellFolder() + QLatin1String(name));
        stamp += file.exists() ? QStringLiteral(" %1@%2")
                                     .arg(file.size())
                                     .arg(file.lastModified().toMSecsSinceEpoch())
                               : QStringLiteral(" none");
    }
    return stamp;
}

const QStringList &WordStems(QStringView word, StemLanguage language)
{
    thread_local StemCache caches[2];
    thread_local QStringList uncached;
    if (word.isEmpty()) {
        uncached.clear();
        return uncached;
    }
    StemCache &cache = caches[int(language)];
    const std::u16string_view key(reinterpret_cast<const char16_t *>(word.utf16()),
                                  std::size_t(word.size()));
    const std::uint64_t hash = StemCache::hashOf(key);
    if (const QStringList *found = cache.find(key, hash))
        return *found;
    if (cache.size() >= MaxCachedWords) {
        uncached = stemNow(word, language);
        return uncached;
    }
    return cache.add(key, hash, stemNow(word, language));
}

std::vector<QueryWord> AskedWords(QStringView query, int language)
{
    std::vector<QueryWord> words;
    const StemLanguage stems = language == 0 ? StemLanguage::Czech : StemLanguage::English;
    for (const WordSpan &span : WordSpans(query)) {
        if (int(words.size()) == MaxQueryWords)
            break;
        if (std::any_of(words.begin(), words.end(),
                        [&](const QueryWord &w) { return w.word == span.folded; }))
            continue;
        words.push_back({span.folded, WordStems(query.sliced(span.start, span.length), stems),
                         IsStopWord(span.folded)});
    }
    return words;
}

QStringList MarkedWordsOf(const std::vector<QueryWord> &words)
{
    QStringList marked;
    const auto add = [&](const QString &word) {
        if (!word.isEmpty() && !marked.contains(word))
            marked.append(word);
    };
    for (const QueryWord &word : words) {
        add(word.word);
        // The word may be a stem itself, of forms that differ in its last letter.
        if (word.word.size() >= 5)
            add(word.word.first(word.word.size() - 1));
        for (const QString &stem : word.stems)
            add(stem.size() >= 5 ? stem.first(stem.size() - 1) : stem);
    }
    return marked;
}
