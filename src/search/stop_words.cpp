// The stop words of both languages: words so common that a result is not kept out for lacking
// one. Folded, as search compares words.
#include "search/search_words.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Sorted, for a binary search.
constexpr std::array<std::u16string_view, 113> StopWords = {
    u"a",      u"aby",   u"ale",  u"an",    u"and",   u"ani",    u"are",   u"as",    u"asi",
    u"at",     u"az",    u"be",   u"bez",   u"but",   u"by",     u"byl",   u"byla",  u"byli",
    u"bylo",   u"byt",   u"can",  u"co",    u"do",    u"for",    u"from",  u"has",   u"have",
    u"how",    u"i",     u"if",   u"in",    u"into",  u"is",     u"it",    u"its",   u"jak",
    u"jako",   u"je",    u"jeho", u"jej",   u"jeji",  u"jejich", u"jen",   u"jsem",  u"jsme",
    u"jsou",   u"k",     u"kde",  u"kdo",   u"kdyz",  u"ke",     u"ktera", u"ktere", u"kteri",
    u"kterou", u"ktery", u"ma",   u"mezi",  u"mu",    u"na",     u"nad",   u"ne",    u"nebo",
    u"neni",   u"no",    u"not",  u"o",     u"od",    u"of",     u"on",    u"or",    u"po",
    u"pod",    u"pri",   u"pro",  u"proto", u"s",     u"se",     u"si",    u"so",    u"ta",
    u"tak",    u"take",  u"tam",  u"that",  u"the",   u"their",  u"then",  u"there", u"these",
    u"this",   u"tim",   u"to",   u"tu",    u"u",     u"uz",     u"v",     u"vsak",  u"was",
    u"we",     u"were",  u"what", u"when",  u"which", u"will",   u"with",  u"you",   u"your",
    u"z",      u"za",    u"ze",   u"ve",    u"tedy",
};

// A copy put in order at run time, since the table ends out of order ("ze", "ve", "tedy") and a
// binary search would miss words there. Only views are copied; the characters stay in the
// literals.
struct Sorted {
    std::array<std::u16string_view, StopWords.size()> words = StopWords;
    Sorted() { std::sort(words.begin(), words.end()); }
};

} // namespace

// Compares whole words by UTF-16 code unit, so the caller must fold first: "the" is found, "The"
// is not. An empty word gives false, as the table has no empty entry.
bool IsStopWord(QStringView folded)
{
    // Sorted on the first call, which C++ guards between threads; later calls only read it, so
    // they need no lock.
    static const Sorted sorted;
    const std::u16string_view word(reinterpret_cast<const char16_t *>(folded.utf16()),
                                   std::size_t(folded.size()));
    // About seven comparisons for 113 words.
    return std::binary_search(sorted.words.begin(), sorted.words.end(), word);
}
