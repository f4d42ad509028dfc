#include "search/search_words.h"

#include "search/full_text_terms.h"
#include "search/sqlite_handle.h"

#include <QChar>
#include <algorithm>
#include <array>
#include <cstdint>
#include <sqlite3.h>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The letters and numbers outside ASCII that the full-text tables' tokenizer takes as one term
// each. Its Unicode tables are older than Qt's: a character that has become a letter since (a
// New Tai Lue vowel sign) would cut a word in the index that is one word here, so such a
// character separates words everywhere. Asked of the tokenizer once: each candidate after a
// marker term "q0q", and whatever it makes counted up to the next marker.
class TokenizerLetters {
  public:
    TokenizerLetters() : m_letters(0x110000, false)
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
            sqlite3_close(db);
            return;
        }
        QString text;
        std::vector<char32_t> candidates;
        for (char32_t c = 0x80; c < 0x110000; ++c) {
            if (!QChar::isLetterOrNumber(c))
                continue;
            candidates.push_back(c);
            text += QStringLiteral("q0q ");
            text += QString::fromUcs4(&c, 1);
            text += QLatin1Char(' ');
        }
        try {
            const FullTextTerms terms(db);
            std::vector<int> made(candidates.size(), 0);
            qsizetype slot = -1;
            terms.forEach(text.toUtf8(), [&](std::string_view term) {
                if (term == "q0q")
                    ++slot;
                else if (slot >= 0 && std::size_t(slot) < made.size())
                    ++made[std::size_t(slot)];
            });
            for (std::size_t i = 0; i < candidates.size(); ++i)
                m_letters[candidates[i]] = made[i] == 1;
        } catch (const SqliteError &) {
            // No tokenizer: search has no page index either; captions fold as Qt says.
            for (const char32_t c : candidates)
                m_letters[c] = true;
        }
        sqlite3_close(db);
    }
    bool operator()(char32_t c) const { return c < m_letters.size() && m_letters[c]; }

  private:
    std::vector<bool> m_letters;
};

bool tokenizerLetter(char32_t c)
{
    static const TokenizerLetters letters;
    return letters(c);
}

// A character whose compatibility form is several characters or another letter (a ligature
// "ﬁ", a full-width "Ａ", "²"): folded by foldInto, through Unicode's NFKC.
constexpr char32_t Expands = 0xFFFE;
// A combining mark: dropped, but it does not end the word.
constexpr char32_t CombiningMark = 0xFFFF;
// Characters a compatibility form gives at most (the longest Arabic ligatures give 18).
constexpr int MaxExpansion = 8;

// The base letter of a character, lower case: decompositions are followed to their first
// character, so "Ů" gives "u" and "ǅ" gives "d". Zero for a character that is no part of a word.
char32_t foldCodePoint(char32_t c, bool expand = true)
{
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z')
            return c + ('a' - 'A');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            return c;
        return 0;
    }
    if (QChar::category(c) >= QChar::Mark_NonSpacing && QChar::category(c) <= QChar::Mark_Enclosing)
        return CombiningMark;
    if (!QChar::isLetterOrNumber(c))
        return 0;
    const QChar::Decomposition tag = QChar::decompositionTag(c);
    if (expand && tag != QChar::NoDecomposition && tag != QChar::Canonical)
        return Expands;
    for (int depth = 0; depth < 4; ++depth) {
        if (QChar::decompositionTag(c) != QChar::Canonical)
            break;
        const QString parts = QChar::decomposition(c);
        if (parts.isEmpty())
            break;
        const char32_t first = parts.at(0).isHighSurrogate() && parts.size() > 1
                                   ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
                                   : parts.at(0).unicode();
        if (first == c)
            break;
        c = first;
    }
    // Latin letters are in every Unicode the tokenizer may know: it is asked only beyond them,
    // so that Czech and English text never waits for the question.
    const char32_t folded = QChar::toLower(c);
    return folded < 0x250 || tokenizerLetter(folded) ? folded : 0;
}

// Latin letters are most of every text: their folds are looked up, not worked out.
struct FoldTable {
    std::array<char32_t, 0x250> folds{};
    FoldTable()
    {
        for (char32_t c = 0; c < folds.size(); ++c)
            folds[c] = foldCodePoint(c);
    }
};

const FoldTable &foldTable()
{
    static const FoldTable table;
    return table;
}

char32_t fold(char32_t c)
{
    const FoldTable &table = foldTable();
    return c < table.folds.size() ? table.folds[c] : foldCodePoint(c);
}

// The folded characters of c into out: -1 when c is no part of a word, 0 for a combining mark
// (part of a word, nothing kept), else how many. A compatibility form is folded as the
// characters NFKC makes of it, those that are no part of a word dropped ("¼" gives "14").
int foldInto(char32_t c, char32_t *out)
{
    const char32_t f = fold(c);
    if (f == 0)
        return -1;
    if (f == CombiningMark)
        return 0;
    if (f != Expands) {
        out[0] = f;
        return 1;
    }
    const QList<uint> parts =
        QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KC).toUcs4();
    int n = 0;
    for (const uint part : parts) {
        const char32_t p = foldCodePoint(part, false);
        if (p != 0 && p != CombiningMark && n < MaxExpansion)
            out[n++] = p;
    }
    return n > 0 ? n : -1;
}

// Calls word(start, length, folded) for each word of text; a word() that gives a bool stops the
// walk with false. A word whose first folded unit keep() refuses is not folded further: word()
// gets it with an empty folded form (most words of a page start with no letter a query asks for).
template <typename Word, typename Keep> void forEachWord(QStringView text, Word &&word, Keep &&keep)
{
    std::u16string folded;
    folded.reserve(64);
    bool skipping = false; // the word's first unit was refused
    const auto call = [&](qsizetype start, qsizetype length) {
        const QStringView view(folded.data(), qsizetype(folded.size()));
        if constexpr (std::is_same_v<decltype(word(start, length, view)), bool>)
            return word(start, length, view);
        else
            return word(start, length, view), true;
    };
    const auto push = [&](char16_t unit) {
        if (skipping)
            return;
        if (folded.empty() && !keep(unit)) {
            skipping = true;
            return;
        }
        folded.push_back(unit);
    };
    const auto &folds = foldTable().folds;
    qsizetype start = -1;
    qsizetype i = 0;
    const auto end = [&](qsizetype at) {
        const bool any = skipping || !folded.empty();
        const bool go = start < 0 || !any || call(start, at - start);
        start = -1;
        folded.clear();
        skipping = false;
        return go;
    };
    while (i < text.size()) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        // Latin letters and separators, most of every text, straight from the table.
        char32_t f = c < folds.size() ? folds[c] : Expands;
        if (f == 0) {
            if (!end(i))
                return;
            ++i;
            continue;
        }
        if (f != Expands && f != CombiningMark) {
            if (start < 0)
                start = i;
            push(char16_t(f));
            ++i;
            // A refused word's plain letters are passed over without a look at each one's fold.
            while (skipping && i < text.size() && text[i].unicode() < folds.size()) {
                const char32_t next = folds[text[i].unicode()];
                if (next == 0 || next == Expands)
                    break;
                ++i;
            }
            continue;
        }
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        char32_t made[MaxExpansion];
        const int n = foldInto(c, made);
        if (n < 0) {
            if (!end(i))
                return;
        } else {
            if (start < 0)
                start = i;
            for (int k = 0; k < n; ++k) {
                if (QChar::requiresSurrogates(made[k])) {
                    push(QChar::highSurrogate(made[k]));
                    push(QChar::lowSurrogate(made[k]));
                } else {
                    push(char16_t(made[k]));
                }
            }
        }
        i += width;
    }
    end(i);
}

template <typename Word> void forEachWord(QStringView text, Word &&word)
{
    forEachWord(text, std::forward<Word>(word), [](char16_t) { return true; });
}

// The first units of starts as bits (by their low six bits): a word whose first unit has no bit
// here starts with none of them. Every bit when a start is empty.
std::uint64_t firstUnits(const QStringList &starts, std::uint64_t bits = 0)
{
    for (const QString &start : starts)
        bits |= start.isEmpty() ? ~std::uint64_t(0)
                                : std::uint64_t(1) << (start.front().unicode() & 63);
    return bits;
}

} // namespace

QString FoldForSearch(QStringView text)
{
    QString out;
    out.reserve(text.size());
    forEachWord(text, [&](qsizetype, qsizetype, QStringView folded) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += folded;
    });
    return out;
}

std::vector<WordSpan> WordSpans(QStringView text)
{
    std::vector<WordSpan> spans;
    forEachWord(text, [&](qsizetype start, qsizetype length, QStringView folded) {
        spans.push_back({start, length, folded.toString()});
    });
    return spans;
}


void ForEachWordStarting(QStringView text, const QStringList &starts,
                         const std::function<bool(qsizetype, qsizetype, QStringView)> &word)
{
    const std::uint64_t firsts = firstUnits(starts);
    forEachWord(text, word, [&](char16_t unit) { return (firsts >> (unit & 63)) & 1; });
}

int SmallestWindow(QStringView text, const std::vector<QStringList> &groups)
{
    return SmallestWindows(text, groups, groups.size()).second;
}

std::pair<int, int> SmallestWindows(QStringView text, const std::vector<QStringList> &groups,
                                    std::size_t first)
{
    first = std::min(first, groups.size());
    if (groups.empty())
        return {0, 0};
    // The first letters of every start: most words of a page begin with none of them, and are
    // only counted.
    std::uint64_t firsts = 0;
    for (const QStringList &group : groups)
        firsts = firstUnits(group, firsts);
    std::vector<long> last(groups.size(), -1);
    long position = 0;
    int best[2] = {0, 0}; // of the first groups, of all
    const auto shorter = [&](int which, long from, long here) {
        if (from >= 0 && (best[which] == 0 || here - from + 1 < best[which]))
            best[which] = int(here - from + 1);
    };
    forEachWord(
        text,
        [&](qsizetype, qsizetype, QStringView folded) {
            const long here = position++;
            if (folded.isEmpty())
                return true;
            bool met = false;
            for (std::size_t g = 0; g < groups.size(); ++g)
                for (const QString &start : groups[g])
                    if (folded.startsWith(start)) {
                        last[g] = here;
                        met = true;
                        break;
                    }
            if (met) {
                if (first > 0)
                    shorter(0,
                            *std::min_element(last.begin(), last.begin() + std::ptrdiff_t(first)),
                            here);
                shorter(1, *std::min_element(last.begin(), last.end()), here);
            }
            // No window is shorter than one word per group.
            return best[0] != int(first) || best[1] != int(groups.size());
        },
        [&](char16_t unit) { return (firsts >> (unit & 63)) & 1; });
    return {best[0], best[1]};
}

bool MatchedWhole(QStringView folded)
{
    if (folded.size() == 1)
        return true;
    return folded.size() == 2 && folded[0].isDigit() && folded[1].isDigit();
}

QStringList QueryWords(QStringView query)
{
    QStringList words;
    forEachWord(query, [&](qsizetype, qsizetype, QStringView folded) {
        if (words.size() < MaxQueryWords && !words.contains(folded))
            words.append(folded.toString());
    });
    return words;
}

bool MatchesAllPrefixes(QStringView folded, const QStringList &queryWords)
{
    for (const QString &word : queryWords) {
        bool found = false;
        for (qsizetype at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + 1)) {
            if (at == 0 || folded[at - 1] == QLatin1Char(' ')) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

namespace {

// The words kept so far by DistinctFoldedWords, as places in its output: a repeat is found
// without a copy of any word (open addressing on a hash of the word's UTF-16 units).
class KeptWords {
  public:
    // Room for about words words before the table grows.
    explicit KeptWords(qsizetype words)
    {
        std::size_t size = 16;
        while (size < std::size_t(words) * 2)
            size *= 2;
        m_slots.resize(size);
    }
    // True when out[start, start + length) was kept before; else it is kept from now on.
    bool repeat(const char16_t *out, qsizetype start, qsizetype length, std::size_t hash)
    {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.length == 0) {
                slot = {start, length, hash};
                ++m_count;
                return false;
            }
            if (slot.hash == hash && slot.length == length &&
                std::equal(out + start, out + start + length, out + slot.start))
                return true;
        }
    }

  private:
    struct Slot {
        qsizetype start = 0, length = 0; // length 0: empty
        std::size_t hash = 0;
    };
    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2));
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.length == 0)
                continue;
            std::size_t i = slot.hash & mask;
            while (m_slots[i].length != 0)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace

QString DistinctFoldedWords(QStringView text, std::vector<TextRange> *originals)
{
    // Each word is folded straight into a buffer and cut off again when it is a repeat. A space
    // stands for at least one separator; a compatibility form may give several characters, so
    // the buffer grows when it must.
    std::u16string folded(std::size_t(2 * text.size()) + 2 * MaxExpansion, u' ');
    char16_t *buffer = folded.data();
    qsizetype size = 0;
    qsizetype wordStart = -1; // where the word being folded starts in the output
    qsizetype originalStart = 0;
    std::size_t hash = 0;
    KeptWords kept(text.size() / 8);
    const auto &folds = foldTable().folds;
    const auto endWord = [&](qsizetype originalEnd) {
        if (wordStart < 0)
            return;
        const qsizetype length = size - wordStart;
        if (length == 0 || kept.repeat(buffer, wordStart, length, hash))
            size = wordStart > 0 ? wordStart - 1 : 0; // with the space before it
        else if (originals)
            originals->push_back({originalStart, originalEnd - originalStart});
        wordStart = -1;
    };
    const auto put = [&](char32_t f) {
        if (QChar::requiresSurrogates(f)) {
            buffer[size++] = QChar::highSurrogate(f);
            buffer[size++] = QChar::lowSurrogate(f);
            hash = (hash ^ buffer[size - 2]) * 1099511628211ull;
        } else {
            buffer[size++] = char16_t(f);
        }
        hash = (hash ^ buffer[size - 1]) * 1099511628211ull;
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype at = i;
        char32_t c = text[i++].unicode();
        if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[i++].unicode());
        char32_t made[MaxExpansion];
        int n = 1;
        made[0] = c < folds.size() ? folds[c] : fold(c);
        if (made[0] == Expands)
            n = foldInto(c, made);
        else if (made[0] == 0)
            n = -1;
        else if (made[0] == CombiningMark)
            n = 0;
        if (n < 0) {
            endWord(at);
            continue;
        }
        if (std::size_t(size) + 2 * MaxExpansion + 2 > folded.size()) {
            folded.resize(folded.size() * 2, u' ');
            buffer = folded.data();
        }
        if (wordStart < 0) {
            if (size > 0)
                buffer[size++] = u' ';
            wordStart = size;
            originalStart = at;
            hash = 14695981039346656037ull;
        }
        for (int k = 0; k < n; ++k)
            put(made[k]);
    }
    endWord(text.size());
    return QString(reinterpret_cast<const QChar *>(buffer), size);
}

qsizetype OriginalPrefixLength(QStringView word, qsizetype foldedLength)
{
    qsizetype produced = 0;
    qsizetype i = 0;
    while (i < word.size()) {
        char32_t c = word[i].unicode();
        qsizetype width = 1;
        if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(word[i], word[i + 1]);
            width = 2;
        }
        char32_t made[MaxExpansion];
        const int n = foldInto(c, made);
        if (n != 0) {
            if (produced >= foldedLength)
                break;
            for (int k = 0; k < n; ++k)
                produced += QChar::requiresSurrogates(made[k]) ? 2 : 1;
        }
        i += width;
    }
    return i;
}
