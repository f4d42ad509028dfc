#pragma once
// Word forms: the stems a word has in Czech (Hunspell with the Czech dictionary, which knows
// "vrstvách" is a form of "vrstva") or in English (Snowball's English stemmer: "added", "adding"
// → "ad"). The stems come folded as search folds words, so they compare with the index's words.
// The index keeps, per language, which of its words have which stems (the "forms" table): a query
// word is then also matched by every form of the collection that shares one of its stems.

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

enum class StemLanguage { Czech = 0, English = 1 };

// Where Hunspell's Czech dictionary is looked for (cs_CZ.aff and cs_CZ.dic); the folder of
// ORVIK_HUNSPELL_DIR when set, for tests of a missing dictionary.
QString HunspellFolder();

// The folded stems of word (as written: letter case, diacritics and compatibility forms such as
// ligatures may be there), those that differ from the word's own fold; none when the language
// knows no other form or its dictionary is missing. Thread-safe; every distinct word is stemmed
// once per thread, the answer kept (the reference holds until the thread's next call).
const QStringList &WordStems(QStringView word, StemLanguage language);

// True when the Czech dictionary could be loaded (words then have Czech stems).
bool CzechStemsAvailable();
// What the stems come from, for a cache of folded words to tell when they would come out
// otherwise: the dictionary files' sizes and times, or that there is none.
QString StemSourceStamp();

struct QueryWord;
// The words of query as QueryWords gives them, each with its stems in language (0 Czech, else
// English) and whether it is a stop word.
std::vector<QueryWord> AskedWords(QStringView query, int language);

// What to mark in a text for the query's words: the words themselves and the start that the
// forms of each word and stem share (one of five letters or more without its last one: "vrstv"
// for "vrstva", which marks "vrstvách" too).
QStringList MarkedWordsOf(const std::vector<QueryWord> &words);
