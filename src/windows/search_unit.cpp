#include "windows/search_unit.h"

#include "catalogue/content_tree.h"
#include "language/added_texts.h"
#include "pane/clear_button.h"
#include "search/search_service.h"
#include "windows/on_screen.h"
#include "windows/search_result_list.h"
#include "windows/show_and_raise.h"
#include "windows/window_style.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

#include <utility>

TSearch_Form *Search_Form = nullptr;

namespace {

// The language is read on every call, so the next status text follows a switch.
QString count(int n)
{
    // "1 234" in Czech, "1,234" in English.
    return QLocale(Language == lang_CZ ? QLocale::Czech : QLocale::English).toString(n);
}

} // namespace

TSearch_Form::TSearch_Form(QWidget *mainWindow, SearchService *service, const ContentTree &tree)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_service(service), m_tree(tree)
{
    Search_Form = this;
    setObjectName("Search_Form");
    setFont(WindowFont());
    resize(480, 540);
    if (mainWindow)
        move(mainWindow->geometry().topLeft() + QPoint(360, 90));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 6);
    column->setSpacing(6);
    E_Query = new QLineEdit(this);
    E_Query->setObjectName("E_Query");
    E_Query->setClearButtonEnabled(true);
    E_Query->installEventFilter(this);
    column->addWidget(E_Query);
    LB_Results = new SearchResultList(this);
    LB_Results->setObjectName("LB_Results");
    column->addWidget(LB_Results, 1);
    L_Status = new QLabel(this);
    L_Status->setObjectName("L_Status");
    L_Status->setTextFormat(Qt::PlainText);
    // Read by what it shows (accessibility.cpp), which changes as the reader types.
    L_Status->setProperty("statusLine", true);
    column->addWidget(L_Status);
    setTabOrder(E_Query, LB_Results);

    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(120);
    connect(E_Query, &QLineEdit::textEdited, m_typing, qOverload<>(&QTimer::start));
    connect(m_typing, &QTimer::timeout, this, &TSearch_Form::ask);
    m_again = new QTimer(this);
    m_again->setSingleShot(true);
    m_again->setInterval(400);
    connect(m_again, &QTimer::timeout, this, &TSearch_Form::ask);

    connect(m_service, &SearchService::resultsReady, this, &TSearch_Form::answered);
    connect(LB_Results, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { open(LB_Results->row(item)); });
    connect(LB_Results, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { open(LB_Results->row(item)); });
    applyLanguage();
}

TSearch_Form::~TSearch_Form()
{
    // The pointer is cleared only if it still names this window, so a window made later keeps its
    // entry.
    if (Search_Form == this)
        Search_Form = nullptr;
}

void TSearch_Form::showAndRaise()
{
    ShowWhollyOnScreen(this);
    E_Query->setFocus(Qt::ActiveWindowFocusReason);
    E_Query->selectAll();
}

void TSearch_Form::applyLanguage()
{
    // The window's own texts go with the language table; what it finds, with the language.
    const auto text = [](AddedText id) { return AddedTextIn(id, TableColumn(Language)); };
    setWindowTitle(text(AddedText::SearchCaption));
    E_Query->setPlaceholderText(text(AddedText::SearchPlaceholder));
    E_Query->setAccessibleName(text(AddedText::SearchPlaceholder));
    NameClearButton(E_Query, text(AddedText::ClearText));
    LB_Results->setAccessibleName(text(AddedText::SearchResultsName));
    L_Status->setAccessibleDescription(text(AddedText::SearchStatusName));
    if (!E_Query->text().trimmed().isEmpty())
        ask(); // the captions and page kinds of the new language
    updateStatus();
}

void TSearch_Form::showProgress(int done, int total)
{
    m_done = done;
    m_total = total;
    updateStatus();
    // A query shown while the index grows is asked again, so new pages join its results.
    if (!E_Query->text().trimmed().isEmpty() && !m_results.indexReady && !m_again->isActive())
        m_again->start();
}

void TSearch_Form::ask()
{
    const QString query = E_Query->text().trimmed();
    if (query.isEmpty()) {
        ++m_request; // an answer still on its way is not wanted any more
        m_openWhenAnswered = false;
        m_results = SearchResults();
        LB_Results->showResults(m_results, {});
        updateStatus();
        return;
    }
    if (query != m_asked) {
        m_asked = query;
        m_limit = FirstResults;
    }
    m_request = m_service->search(query, Language, m_limit);
}

void TSearch_Form::answered(int request, const SearchResults &results)
{
    if (request != m_request)
        return;
    const QString previous =
        LB_Results->currentItem() ? LB_Results->currentItem()->text() : QString();
    m_results = results;
    LB_Results->showResults(results, AddedTextNow(AddedText::SearchNothingFound),
                            ResultsCut(results) && m_limit < MostResults);
    // The row the reader was on stays chosen when new pages join the results; after "more",
    // the first of the new rows.
    if (m_afterMore >= 0) {
        LB_Results->setCurrentRow(std::min(m_afterMore, LB_Results->count() - 1));
        m_afterMore = -1;
    } else if (!previous.isEmpty()) {
        const QList<QListWidgetItem *> same = LB_Results->findItems(previous, Qt::MatchExactly);
        if (!same.isEmpty())
            LB_Results->setCurrentItem(same.first());
    }
    updateStatus();
    if (std::exchange(m_openWhenAnswered, false))
        open(LB_Results->currentRow());
}

void TSearch_Form::updateStatus()
{
    // What the list holds, then how far the index is.
    QString holds;
    if (!m_results.query.isEmpty() && m_results.hits.empty() && !m_results.manyPages)
        holds = AddedTextNow(AddedText::SearchNothingFound);
    else if (!m_results.hits.empty()) {
        holds = MatchCounts(m_results);
        if (ResultsCut(m_results))
            holds += QStringLiteral(" – ") +
                     AddedTextNow(AddedText::SearchShown).arg(count(int(m_results.hits.size())));
    }
    if (m_results.manyPages)
        holds += (holds.isEmpty() ? QString() : QStringLiteral(" · ")) +
                 AddedTextNow(AddedText::SearchTypeMore);
    const bool indexing = m_total > 0 && m_done < m_total && !m_results.indexReady;
    QStringList parts;
    if (!holds.isEmpty())
        parts << holds;
    if (indexing)
        parts << AddedTextNow(AddedText::SearchIndexing).arg(count(m_done), count(m_total));
    const QString status = parts.join(QStringLiteral(" · "));
    L_Status->setText(status);

    // Screen readers speak a change of the focused control's description, so the field and the
    // list carry the status. Not at every page the index takes in, which would drown the reader
    // in numbers: when the results change, and when indexing starts or ends.
    const QString said =
        m_results.query + QChar(u'\n') + holds + (indexing ? QStringLiteral("\n…") : QString());
    if (said == m_announced)
        return;
    m_announced = said;
    for (QWidget *control : {static_cast<QWidget *>(E_Query), static_cast<QWidget *>(LB_Results)})
        control->setAccessibleDescription(status);
}

void TSearch_Form::open(int row)
{
    if (LB_Results->isMoreRow(row)) {
        m_limit = std::min(m_limit + MoreResults, MostResults);
        m_afterMore = row;
        ask();
        return;
    }
    const SearchHit *hit = LB_Results->hitAt(row);
    if (!hit)
        return;
    ContentNode *node = m_tree.GetNodeFromIndex(hit->topic);
    if (!node || !node->Data())
        return;
    DocKind kind = hit->kind == HitKind::Image ? mode_image : mode_description;
    if (node->Data()->IndexName == "none")
        kind = mode_none;
    emit resultChosen(node, kind, hit->kind == HitKind::Topic ? 0 : hit->rank, m_results.words);
}

// Returning true keeps a handled key from the query field; other keys go on to it, so typing works
// as usual.
bool TSearch_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == E_Query && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int rows = LB_Results->count();
        switch (key->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp: {
            // The list moves while the reader keeps typing.
            const int step = key->key() == Qt::Key_Down       ? 1
                             : key->key() == Qt::Key_Up       ? -1
                             : key->key() == Qt::Key_PageDown ? 10
                                                              : -10;
            // In a list of 12 rows, Page Down from row 5 asks for 15 and gets 11. The check for
            // rows comes first because clamp needs an upper bound that is not below the lower one.
            if (rows > 0)
                LB_Results->setCurrentRow(std::clamp(LB_Results->currentRow() + step, 0, rows - 1));
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A running timer means the list still belongs to an earlier text, so opening its
            // current row now could show the wrong topic.
            if (m_typing->isActive()) {
                // What was typed last counts: its best result opens as soon as it is there.
                m_typing->stop();
                m_openWhenAnswered = true;
                ask();
            } else {
                // No edit is waiting to be sent, so the current row is opened directly.
                open(LB_Results->currentRow());
            }
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSearch_Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Closing only hides the window, as it is not set to be deleted on close; the query and
        // results are still there when it is shown again.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
