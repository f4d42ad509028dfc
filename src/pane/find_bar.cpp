/*
 * Runs the find field but does no searching itself. Typing restarts a timer whose timeout emits
 * textChanged; whoever searches answers through showResult(), which writes the count and switches
 * the step buttons. An event filter on the field turns Enter and Escape into searching, stepping
 * and closing. The last result is kept so that a change of language can word it again.
 */
#include "pane/find_bar.h"

#include "core/support_unit.h"
#include "language/added_texts.h"
#include "pane/clear_button.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

FindBar::FindBar(QWidget *parent) : QWidget(parent)
{
    setObjectName("findBar");
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(4);

    m_field = new QLineEdit(this);
    m_field->setObjectName("findField");
    m_field->setClearButtonEnabled(true);
    m_field->setMaximumWidth(320);
    m_field->installEventFilter(this);
    row->addWidget(m_field, 1);

    m_count = new QLabel(this);
    m_count->setObjectName("findCount");
    // Room for three digits on either side, so the buttons do not shift as the count changes up to
    // 999.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("888 / 888")));
    row->addWidget(m_count);

    auto makeButton = [this, row](const char *name, Qt::ArrowType arrow) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setAutoRaise(true);
        if (arrow != Qt::NoArrow)
            button->setArrowType(arrow);
        row->addWidget(button);
        return button;
    };
    m_previous = makeButton("findPrevious", Qt::UpArrow);
    m_next = makeButton("findNext", Qt::DownArrow);
    row->addStretch(1);
    m_close = makeButton("findClose", Qt::NoArrow);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));

    m_typing = new QTimer(this);
    // Each edit starts the 150 ms over, so a word typed quickly gives one search instead of one
    // for each letter.
    m_typing->setSingleShot(true);
    m_typing->setInterval(150);
    // textEdited, unlike the field's textChanged, is not emitted by QLineEdit::setText(), so a
    // text set through setText() starts no search.
    connect(m_field, &QLineEdit::textEdited, m_typing, qOverload<>(&QTimer::start));
    connect(m_typing, &QTimer::timeout, this, [this] { emit textChanged(m_field->text()); });
    connect(m_previous, &QToolButton::clicked, this, &FindBar::previousRequested);
    connect(m_next, &QToolButton::clicked, this, &FindBar::nextRequested);
    connect(m_close, &QToolButton::clicked, this, &FindBar::closeBar);

    // Must come after the widgets are made: it names the field and the buttons and ends in
    // showResult(), which writes to the label.
    applyLanguage(lang_CZ); // the initial texts, until a language is applied
    hide();                 // takes no room until it is asked for
}

void FindBar::open()
{
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, the first key typed replaces it; this also holds when the bar is
    // already open.
    m_field->selectAll();
}

QString FindBar::text() const
{
    return m_field->text();
}

void FindBar::setText(const QString &text)
{
    m_field->setText(text);
}

void FindBar::showResult(int current, int total)
{
    m_current = current;
    m_total = total;
    // A negative total means nothing was searched, which is not the same as nothing found, so no
    // message appears. Otherwise current 2 of 12 reads "3 / 12".
    if (total < 0 || m_field->text().trimmed().isEmpty())
        m_count->clear();
    else if (total == 0)
        m_count->setText(AddedTextNow(AddedText::FindNoMatches));
    else
        m_count->setText(QStringLiteral("%1 / %2").arg(current + 1).arg(total));
    m_count->setAccessibleName(m_count->text());
    // Screen readers speak a change of the focused field's description: the count, as it comes.
    m_field->setAccessibleDescription(m_count->text());
    // With a single match there is nowhere to step to.
    m_previous->setEnabled(total > 1);
    m_next->setEnabled(total > 1);
}

void FindBar::applyLanguage(std::uint8_t lang)
{
    const auto text = [column = TableColumn(lang)](AddedText id) {
        return AddedTextIn(id, column);
    };
    m_field->setPlaceholderText(text(AddedText::FindPlaceholder));
    m_field->setAccessibleName(text(AddedText::FindPlaceholder));
    NameClearButton(m_field, text(AddedText::ClearText));
    setAccessibleName(text(AddedText::FindBarName));
    const std::pair<QToolButton *, AddedText> buttons[] = {{m_previous, AddedText::FindPrevious},
                                                           {m_next, AddedText::FindNext},
                                                           {m_close, AddedText::FindClose}};
    for (const auto &[button, id] : buttons) {
        button->setToolTip(text(id));
        button->setAccessibleName(text(id));
    }
    // The "no matches" message is words too, so the stored result is written again.
    showResult(m_current, m_total);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the key before the field does; returning true keeps it from going any
    // further.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            closeBar();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // What was typed last is searched first, then stepped through.
            if (m_typing->isActive()) {
                // Stopped first, or the timeout would send the same text a second time. Enter
                // within 150 ms of the last edit therefore searches, and the next Enter steps.
                m_typing->stop();
                emit textChanged(m_field->text());
            } else if (key->modifiers() & Qt::ShiftModifier) {
                emit previousRequested();
            } else {
                emit nextRequested();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::closeBar()
{
    // A timer left running would emit textChanged after closed and start a search for a hidden
    // bar.
    m_typing->stop();
    hide();
    emit closed();
}
