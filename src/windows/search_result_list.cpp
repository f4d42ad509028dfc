/*
 * Shows search hits as rows with a caption, the kind of hit and, where there is one, a snippet
 * with its matches in bold. showResults() makes one item for each hit, with plain text from
 * HitText() and the HTML of HitHtml() under HtmlRole, which HitDelegate measures and paints. A
 * hit's row is its index in m_hits, which hitAt() relies on, so the row offering more results
 * comes after the hits. MatchCounts() and ResultsCut() work from the same results, one wording the
 * totals and the other telling whether the hits fall short of them.
 */
#include "windows/search_result_list.h"

#include "core/support_unit.h"
#include "language/added_texts.h"
#include "windows/window_style.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>

namespace {

// Where an item keeps its HTML; a row without it is drawn and measured as plain text.
constexpr int HtmlRole = Qt::UserRole + 1;

// Each piece is escaped by itself, so the text brings in no tags of its own: "abcdef" with a mark
// at 2 of length 3 gives ab<b>cde</b>f.
QString markedHtml(const MarkedText &marked)
{
    QString html;
    qsizetype at = 0;
    for (const auto &[start, length] : marked.marks) {
        if (start < at || start + length > marked.text.size())
            continue; // ranges are ascending and within the text; anything else is skipped
        html += marked.text.mid(at, start - at).toHtmlEscaped();
        html += QStringLiteral("<b>") + marked.text.mid(start, length).toHtmlEscaped() +
                QStringLiteral("</b>");
        at = start + length;
    }
    // What follows the last mark, or the whole text when there are no marks.
    return html + marked.text.mid(at).toHtmlEscaped();
}

QString kindText(const SearchHit &hit)
{
    switch (hit.kind) {
    case HitKind::Topic:
        return AddedTextNow(AddedText::SearchKindTopic);
    case HitKind::Description:
        // rank counts from 0 and the reader from 1, so rank 0 is shown as 1.
        return AddedTextNow(AddedText::SearchKindDescription).arg(hit.rank + 1);
    case HitKind::Image:
        break;
    }
    return AddedTextNow(AddedText::SearchKindImage).arg(hit.rank + 1);
}

// Draws a row's HTML; the list's own text (DisplayRole) is the plain text.
class HitDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString html = index.data(HtmlRole).toString();
        // Emptied so that the style draws only the row's background and state; its plain text
        // would otherwise show beneath the HTML.
        item.text.clear();
        QStyle *style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        // The row for more results and the message row carry no HTML.
        if (html.isEmpty()) {
            painter->drawText(option.rect.adjusted(6, 0, -6, 0), Qt::AlignVCenter,
                              index.data().toString());
            return;
        }
        QTextDocument document;
        document.setDefaultFont(option.font);
        // The caption in navy and the kind in grey, unless the row is selected.
        const bool selected = option.state & QStyle::State_Selected;
        document.setDefaultStyleSheet(selected
                                          ? QString()
                                          : QStringLiteral(".caption{color:%1}.kind{color:#606060}")
                                                .arg(NavyColour().name()));
        // Set after the style sheet, which only touches HTML that is set later.
        document.setHtml(html);
        // The 12 is the 6 pixels left free on either side; sizeHint() takes off the same, so that
        // lines wrap as they were measured.
        document.setTextWidth(option.rect.width() - 12);
        QAbstractTextDocumentLayout::PaintContext context;
        // Colours the text that the style sheet leaves alone, which is the whole row when it is
        // selected.
        context.palette.setColor(QPalette::Text, selected ? option.palette.highlightedText().color()
                                                          : option.palette.text().color());
        painter->save();
        painter->translate(option.rect.topLeft() + QPoint(6, 3));
        document.documentLayout()->draw(painter, context);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString html = index.data(HtmlRole).toString();
        if (html.isEmpty())
            return QStyledItemDelegate::sizeHint(option, index);
        QTextDocument document;
        document.setDefaultFont(option.font);
        document.setHtml(html);
        // The lower bound keeps a list that has little or no width yet from wrapping into very
        // tall rows: a width of 50 would leave 38, so 100 is used.
        document.setTextWidth(std::max(100, option.rect.width() - 12));
        // The 6 added is the 3 pixels above the text, where paint() starts, and as many below.
        return QSize(option.rect.width(), static_cast<int>(document.size().height()) + 6);
    }
};

} // namespace

QString HitHtml(const SearchHit &hit)
{
    // The class names here and below are the ones the style sheet in paint() colours.
    QString html = QStringLiteral("<span class=caption><b>") + hit.caption.text.toHtmlEscaped() +
                   QStringLiteral("</b></span>");
    html += QStringLiteral(" <span class=kind>· ") + kindText(hit).toHtmlEscaped() +
            QStringLiteral("</span>");
    if (!hit.snippet.text.isEmpty())
        html += QStringLiteral("<br>") + markedHtml(hit.snippet);
    return html;
}

QString HitText(const SearchHit &hit)
{
    QString text = hit.caption.text + QStringLiteral(", ") + kindText(hit);
    if (!hit.snippet.text.isEmpty())
        text += QStringLiteral(": ") + hit.snippet.text;
    return text;
}

SearchResultList::SearchResultList(QWidget *parent) : QListWidget(parent)
{
    // The view does not take ownership of a delegate, so the list is made its parent.
    setItemDelegate(new HitDelegate(this));
    setWordWrap(true);
    // Rows differ in height with their snippets, so each has to be measured.
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

namespace {

QString number(int n)
{
    // "1 234" in Czech, "1,234" in English.
    return QLocale(Language == lang_CZ ? QLocale::Czech : QLocale::English).toString(n);
}

// The form Czech asks for after n: 1, 2 to 4, else; English has two.
AddedText counted(int n, AddedText one, AddedText few, AddedText many)
{
    // 1 takes one, 3 takes few, and 0 or 5 takes many.
    return n == 1 ? one : n >= 2 && n <= 4 ? few : many;
}

} // namespace

QString MatchCounts(const SearchResults &results)
{
    const int topics = results.topicsMatched;
    const int pages = results.pagesMatched;
    const QString pagesText =
        results.pagesMoreThan
            ? AddedTextNow(AddedText::SearchPagesMoreThan).arg(number(pages))
            : AddedTextNow(counted(pages, AddedText::SearchPagesOne, AddedText::SearchPagesFew,
                                   AddedText::SearchPagesMany))
                  .arg(number(pages));
    // Each number goes into its own text before the two are joined, so neither can fill the
    // other's placeholder.
    return AddedTextNow(counted(topics, AddedText::SearchTopicsOne, AddedText::SearchTopicsFew,
                                AddedText::SearchTopicsMany))
               .arg(number(topics)) +
           QStringLiteral(", ") + pagesText;
}

bool ResultsCut(const SearchResults &results)
{
    int topics = 0;
    for (const SearchHit &hit : results.hits)
        topics += hit.kind == HitKind::Topic;
    const int pages = int(results.hits.size()) - topics;
    // With 10 hits of which 4 are topics, 6 are pages; a pagesMatched of 9 then means that some
    // are not listed. pagesMoreThan alone is enough too.
    return results.topicsMatched > topics || results.pagesMatched > pages || results.pagesMoreThan;
}

void SearchResultList::showResults(const SearchResults &results, const QString &message, bool more)
{
    m_hits = results.hits;
    // More results are offered only below at least one hit.
    m_more = more && !m_hits.empty();
    clear();
    for (const SearchHit &hit : m_hits) {
        auto *item = new QListWidgetItem(HitText(hit), this);
        item->setData(HtmlRole, HitHtml(hit));
    }
    if (m_more)
        new QListWidgetItem(AddedTextNow(AddedText::SearchMoreResults), this);
    if (m_hits.empty() && !message.isEmpty()) {
        auto *item = new QListWidgetItem(message, this);
        item->setFlags(Qt::NoItemFlags); // a message, not a result
    }
    if (!m_hits.empty())
        setCurrentRow(0);
}

// Gives nullptr for rows that are no hit: below 20 hits, the row for more results is row 20 and
// fails the size test. The pointer leads into m_hits, so it must not be kept past the next
// showResults().
const SearchHit *SearchResultList::hitAt(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < m_hits.size()
               ? &m_hits[static_cast<std::size_t>(row)]
               : nullptr;
}
