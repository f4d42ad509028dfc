/*
 * Builds a self-contained HTML page telling the reader why a document is not shown. The kind picks
 * a heading and a sentence, and the name goes beneath them; the styles are inline, so the page
 * asks for no other file.
 */
#include "pane/notice_html.h"

#include "core/shown_text.h"
#include "core/support_unit.h"
#include "language/added_texts.h"

namespace {

struct NoticeTexts {
    AddedText heading;
    AddedText sentence; // followed by the file name on a line of its own
};

// Missing and Refused share a heading and differ in the sentence. Failed leaves the switch for the
// last return, which also serves a value outside the enum.
NoticeTexts textsOf(NoticeKind kind)
{
    switch (kind) {
    case NoticeKind::Missing:
        return {AddedText::NoticeMissingHeading, AddedText::NoticeMissingSentence};
    case NoticeKind::Refused:
        return {AddedText::NoticeMissingHeading, AddedText::NoticeRefusedSentence};
    case NoticeKind::CannotPlay:
        return {AddedText::NoticeVideoHeading, AddedText::NoticeVideoSentence};
    case NoticeKind::TooLarge:
        return {AddedText::NoticeFailedHeading, AddedText::NoticeTooLargeSentence};
    case NoticeKind::Failed:
        break;
    }
    return {AddedText::NoticeFailedHeading, AddedText::NoticeFailedSentence};
}

} // namespace

QString NoticeHtml(NoticeKind kind, const QString &what)
{
    const NoticeTexts texts = textsOf(kind);
    // The four texts go in with one arg() call, so a "%1" inside a file name is not taken for a
    // placeholder. The name is escaped, "a<b" becoming "a&lt;b"; heading and sentence are inserted
    // as they are and must be valid HTML.
    return QStringLiteral(
               "<!doctype html><html lang=\"%1\"><head><meta charset=\"utf-8\"><title>%2</title>"
               "<style>"
               "body{margin:0;padding:16vh 2em 2em;background:#f3f5f8;"
               "font:15px/1.5 'DejaVu Sans',Tahoma,sans-serif;color:#333}"
               "main{max-width:34em;margin:0 auto;padding:1.4em 1.8em;background:#fff;"
               "border:1px solid #d5dae3;border-left:5px solid #000080;border-radius:4px;"
               "box-shadow:0 1px 3px rgba(0,0,40,.08)}"
               "h1{margin:0 0 .6em;font-size:1.3em;color:#000080}"
               "p{margin:0 0 .4em}"
               "code{display:block;font:.9em/1.4 'DejaVu Sans Mono',monospace;background:#eef1f6;"
               "padding:.5em .7em;border-radius:3px;word-break:break-all}"
               "</style></head>"
               "<body><main><h1>%2</h1><p>%3</p><code>%4</code></main></body></html>")
        .arg(Language == lang_CZ ? QStringLiteral("cs") : QStringLiteral("en"),
             AddedTextNow(texts.heading), AddedTextNow(texts.sentence),
             ShownText(what).toHtmlEscaped());
}
