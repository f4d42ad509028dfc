/*
 * Turns one found page into the record that the index writer stores. PreparePage reads the page's
 * text, then folds both captions, the title and the body into separate strings of distinct words.
 * addForms gathers the stems of all four in one list, whose entries point back into those strings.
 * A page that could not be read or parsed returns early, with its file data, captions and flags
 * but no words.
 */
#include "search/page_prepare.h"

#include "search/index_schema.h"
#include "search/page_text.h"
#include "search/search_words.h"
#include "search/snippet_text.h"
#include "search/word_stems.h"

namespace {

// Bytes of text in UTF-8, counted without making it.
qint64 utf8Bytes(QStringView text)
{
    qint64 bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   text[i + 1].isLowSurrogate()) {
            // A surrogate pair is two units but one character of four bytes, so the low half is
            // skipped. A lone surrogate falls through to three.
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

// The other forms of each distinct word of source (folded: its words as DistinctFoldedWords gave
// them, originals where each first stands).
void addForms(std::vector<WordForm> &forms, const QString &source, const QString &folded,
              const std::vector<TextRange> &originals, bool czech, bool english)
{
    // Walks folded in step with originals, so both must have the same count and order. With "abc
    // de", the first word is 0 to 3; the second starts at 4 and, with no space left, ends at 6.
    qsizetype at = 0;
    for (const TextRange &range : originals) {
        qsizetype end = folded.indexOf(QLatin1Char(' '), at);
        if (end < 0)
            end = folded.size();
        const QStringView original = QStringView(source).sliced(range.start, range.length);
        for (const auto &[language, on] :
             {std::pair{StemLanguage::Czech, czech}, std::pair{StemLanguage::English, english}}) {
            if (!on)
                continue;
            // The form keeps a view, not a copy: folded must stay alive and unchanged as long as
            // forms is used.
            for (const QString &stem : WordStems(original, language))
                forms.push_back({int(language), stem, QStringView(folded).sliced(at, end - at)});
        }
        at = end + 1;
    }
}

} // namespace

PreparedPage PreparePage(const FoundPage &found, const SearchTopics &topics,
                         const CollectionFolder &collection)
{
    const SearchTopicView topic = topics[std::size_t(found.topic)];
    PreparedPage page;
    page.file = PageFileOf(found, topics);
    const PageFile &file = page.file;
    page.indexName = topic.indexName;
    page.captionCZ = topic.captionCZ;
    page.captionEN = topic.captionEN;
    // Size and times are overwritten only once the file has opened; otherwise those from
    // PageFileOf stay.
    PageText text = ReadPageText(collection, file.name, &page.file.size, &page.file.mtimeNs,
                                 &page.file.ctimeNs);
    page.skipped = text.skipped;
    page.cut = text.cut;
    page.unknownCharset = text.unknownCharset;
    if (page.skipped != PageSkip::None)
        return page;
    page.textBytes = utf8Bytes(text.title) + utf8Bytes(text.body);
    // A description page's words have the forms of its language; an image page's of both.
    const bool czech = file.kind != PageKind::DescriptionEN;
    const bool english = file.kind != PageKind::DescriptionCZ;
    // The forms look into the page's own words: each is made in its place first.
    const auto words = [&](QString &folded, const QString &source, bool inCzech, bool inEnglish) {
        std::vector<TextRange> originals;
        originals.reserve(256);
        folded = DistinctFoldedWords(source, &originals);
        addForms(page.forms, source, folded, originals, inCzech, inEnglish);
    };
    // Growing past this moves the entries, not the strings they view.
    page.forms.reserve(512);
    words(page.wordsCZ, page.captionCZ, true, false);
    words(page.wordsEN, page.captionEN, false, true);
    words(page.wordsTitle, text.title, czech, english);
    words(page.wordsBody, text.body, czech, english);
    page.snippetText =
        PackSnippetText(QStringView(text.body).first(std::min(text.body.size(), SnippetTextChars)));
    return page;
}
