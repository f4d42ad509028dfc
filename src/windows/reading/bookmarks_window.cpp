/*
 * Shows the bookmark list in a tool window and turns buttons, keys and in-place edits into calls
 * on BookmarksMenu, which owns the list. The window changes no bookmark itself: BookmarksMenu
 * raises changed(), and fill() then builds the rows again from its list. Row numbers here are
 * therefore the list's own indexes. While fill() runs, m_filling keeps the rows it makes from
 * being taken for edits by the user.
 */
#include "windows/reading/bookmarks_window.h"

#include "core/support_unit.h"
#include "language/added_texts.h"
#include "windows/on_screen.h"
#include "windows/reading/bookmarks_menu.h"
#include "windows/window_style.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

BookmarksWindow::BookmarksWindow(QWidget *mainWindow, BookmarksMenu *bookmarks)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                              Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_bookmarks(bookmarks)
{
    setObjectName("Bookmarks_Form");
    setFont(WindowFont());
    resize(420, 360);
    if (mainWindow)
        move(mainWindow->geometry().topLeft() + QPoint(380, 90));

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(8, 8, 8, 8);
    LB_Bookmarks = new QListWidget(this);
    LB_Bookmarks->setObjectName("LB_Bookmarks");
    // Editing starts by key or by the rename button only, which leaves a double click free to open
    // the bookmark.
    LB_Bookmarks->setEditTriggers(QAbstractItemView::EditKeyPressed);
    LB_Bookmarks->installEventFilter(this);
    columns->addWidget(LB_Bookmarks, 1);
    auto *buttons = new QVBoxLayout;
    columns->addLayout(buttons);
    // Buttons stand in the column in the order of these calls; the stretch before the last one
    // pushes it to the bottom.
    const auto button = [&](QPushButton *&field, const char *name) {
        field = new QPushButton(this);
        field->setObjectName(name);
        buttons->addWidget(field);
    };
    button(BB_Open, "BB_Open");
    button(BB_Rename, "BB_Rename");
    button(BB_Remove, "BB_Remove");
    button(BB_Up, "BB_Up");
    button(BB_Down, "BB_Down");
    buttons->addStretch(1);
    button(BB_Close, "BB_Close");

    connect(BB_Open, &QPushButton::clicked, this, [this] { m_bookmarks->open(row()); });
    connect(LB_Bookmarks, &QListWidget::itemActivated, this, [this] { m_bookmarks->open(row()); });
    connect(BB_Rename, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem *item = LB_Bookmarks->currentItem())
            LB_Bookmarks->editItem(item);
    });
    connect(LB_Bookmarks, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // itemChanged also comes when fill() sets an item's flags; without this test each filling
        // would rename the bookmarks to their shown names, "gone" marks included.
        if (!m_filling)
            m_bookmarks->rename(LB_Bookmarks->row(item), item->text());
    });
    connect(BB_Remove, &QPushButton::clicked, this, [this] { m_bookmarks->remove(row()); });
    connect(BB_Up, &QPushButton::clicked, this, [this] { moveBy(-1); });
    connect(BB_Down, &QPushButton::clicked, this, [this] { moveBy(1); });
    connect(BB_Close, &QPushButton::clicked, this, &QWidget::close);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(LB_Bookmarks, &QListWidget::currentRowChanged, this, &BookmarksWindow::updateButtons);
    // The signal does not tell a language switch from a change to the list, so both the captions
    // and the rows are renewed.
    connect(m_bookmarks, &BookmarksMenu::changed, this, [this] {
        applyLanguage();
        fill();
    });
    applyLanguage();
    fill();
}

void BookmarksWindow::showAndRaise()
{
    // Filled even if the list is the same, because a topic or file behind a bookmark may have gone
    // or come back since.
    fill();
    ShowWhollyOnScreen(this);
    LB_Bookmarks->setFocus(Qt::ActiveWindowFocusReason);
}

void BookmarksWindow::applyLanguage()
{
    setWindowTitle(AddedTextNow(AddedText::BookmarksCaption));
    LB_Bookmarks->setAccessibleName(AddedTextNow(AddedText::BookmarksListName));
    BB_Open->setText(AddedTextNow(AddedText::BookmarkOpen));
    BB_Rename->setText(AddedTextNow(AddedText::BookmarkRename));
    BB_Remove->setText(AddedTextNow(AddedText::BookmarkRemove));
    BB_Up->setText(AddedTextNow(AddedText::BookmarkUp));
    BB_Down->setText(AddedTextNow(AddedText::BookmarkDown));
    BB_Close->setText(AddedTextNow(AddedText::BookmarkClose));
}

void BookmarksWindow::fill()
{
    m_filling = true;
    // Read before clear(), which resets the current row. With row 2 of 3 removed, 2 rows are left
    // and min(2, 1) selects row 1, the new last one.
    const int current = std::max(row(), 0);
    LB_Bookmarks->clear();
    const int count = m_bookmarks->list().Count();
    for (int i = 0; i < count; ++i) {
        auto *item = new QListWidgetItem(m_bookmarks->shownName(i), LB_Bookmarks);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    if (count > 0)
        LB_Bookmarks->setCurrentRow(std::min(current, count - 1));
    m_filling = false;
    // A list that was empty and stays empty sends no row change, so the buttons would otherwise
    // stay enabled.
    updateButtons();
}

void BookmarksWindow::updateButtons()
{
    const int at = row();
    const int count = LB_Bookmarks->count();
    for (QPushButton *b : {BB_Open, BB_Rename, BB_Remove})
        b->setEnabled(at >= 0);
    // Of 3 rows, row 0 can only go down and row 2 only up, as 2 + 1 is not below 3. With no row,
    // at is -1 and both are off.
    BB_Up->setEnabled(at > 0);
    BB_Down->setEnabled(at >= 0 && at + 1 < count);
}

int BookmarksWindow::row() const
{
    return LB_Bookmarks ? LB_Bookmarks->currentRow() : -1;
}

void BookmarksWindow::moveBy(int step)
{
    const int from = row();
    const int to = from + step;
    // The keys come here even when the buttons are disabled, so the ends are checked again: row 0
    // with step -1 gives -1 and nothing moves.
    if (from < 0 || to < 0 || to >= LB_Bookmarks->count())
        return;
    m_bookmarks->move(from, to);
    // The move has already refilled the list through changed(), which selects the old row number
    // again; this makes the selection follow the moved bookmark, so repeated presses carry it
    // further.
    LB_Bookmarks->setCurrentRow(to);
}

bool BookmarksWindow::eventFilter(QObject *watched, QEvent *event)
{
    // While a name is edited the keys go to the editor, not to the list.
    if (watched == LB_Bookmarks && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            m_bookmarks->remove(row());
            return true;
        }
        // Only Ctrl alone counts; plain arrows go on to the list and change the selection. A
        // handled key is kept from the list, which has its own use for Ctrl with an arrow.
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            key->modifiers() == Qt::ControlModifier) {
            moveBy(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
