/*
 * Builds the bookmarks menu and carries out the changes to the list for both the menu and the
 * bookmarks window. The file is read again when the menu opens, a place is added or the window is
 * asked for; the other calls work on the list in memory once there is one, so a row number keeps
 * its meaning between them. Changes go through store(), which raises changed() and then writes the
 * file. The bookmarks window fills itself again on that signal, which a language switch raises
 * too.
 */
#include "windows/reading/bookmarks_menu.h"

#include "catalogue/content_tree.h"
#include "catalogue/doc_paths.h"
#include "core/app_messages.h"
#include "core/settings.h"
#include "core/shown_text.h"
#include "core/support_unit.h"
#include "language/added_texts.h"
#include "platform/ini_file.h"
#include "viewer/open_place.h"
#include "windows/reading/bookmarks_window.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <sys/stat.h>

namespace {

// A name is shown in a menu; a caption of megabytes is not kept whole.
constexpr qsizetype NameLimit = 200;

// "Kupa · obrázek 3": the topic's caption and the page, counted from 1 as the window counts.
QString nameIn(const Place &place, const TNodeRecord *record, std::uint8_t lang)
{
    switch (place.kind) {
    case Place::Kind::TitlePage:
        return AddedTextIn(AddedText::BookmarkTitlePage, lang);
    case Place::Kind::File:
        return QFile::decodeName(QByteArray::fromStdString(place.file));
    case Place::Kind::Topic:
        break;
    }
    // A topic that was not found has no record; the name stored in the place stands in for its
    // caption.
    const QString caption = !record           ? QString::fromStdString(place.topic)
                            : lang == lang_CZ ? record->CaptionCZ
                                              : record->CaptionEN;
    // A video place is named as a video whatever its mode; isThere() picks the page count in the
    // same order.
    const AddedText page = place.video                ? AddedText::BookmarkKindVideo
                           : place.mode == mode_image ? AddedText::SearchKindImage
                                                      : AddedText::SearchKindDescription;
    // Only the caption is cut, so the kind and page number stay whole. Ranks start at 0: rank 2 is
    // shown as 3.
    return caption.left(NameLimit) + QStringLiteral(" · ") +
           AddedTextIn(page, lang).arg(place.rank + 1);
}

bool isFile(const std::string &path)
{
    // stat follows symbolic links, so a link to a regular file counts; a folder of the same name
    // does not.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

BookmarksMenu::BookmarksMenu(QMainWindow *window, QAction *before, const ContentTree &tree,
                             std::function<void(const QString &)> hint)
    : m_window(window), m_tree(tree), m_hint(std::move(hint))
{
    m_menu = new QMenu(window);
    m_menu->setObjectName("MI_Bookmarks");
    window->menuBar()->insertMenu(before, m_menu);
    m_add = new QAction(window); // not the menu's: filling the menu anew would delete them
    m_add->setObjectName("MI_Bookmarks_Add");
    m_add->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(m_add, &QAction::triggered, this, &BookmarksMenu::addCurrent);
    m_edit = new QAction(window);
    m_edit->setObjectName("MI_Bookmarks_Edit");
    connect(m_edit, &QAction::triggered, this, &BookmarksMenu::editBookmarks);
    // The shortcut works while the menu is closed too.
    window->addAction(m_add);
    // Filling at each opening keeps the row numbers held by the items in step with the list and
    // checks anew which places are gone.
    connect(m_menu, &QMenu::aboutToShow, this, &BookmarksMenu::fillMenu);
    // An item without the property, such as the disabled one of an empty list, gives an empty text
    // and so ends the hint of the item before it.
    connect(m_menu, &QMenu::hovered, this,
            [this](QAction *item) { m_hint(item->property("hint").toString()); });
    connect(m_menu, &QMenu::aboutToHide, this, [this] { m_hint({}); });
    // The list is not read yet, so this sets the texts and raises no changed().
    applyLanguage(Language);
}

BookmarksMenu::~BookmarksMenu()
{
    // Its parent is the main window, so it could outlive this object and be left with a dangling
    // pointer to it. If the main window has deleted it already, the QPointer is null and nothing
    // happens.
    delete m_bookmarksWindow; // it works on this list
}

void BookmarksMenu::applyLanguage(std::uint8_t lang)
{
    m_menu->setTitle(AddedTextIn(AddedText::BookmarksMenu, lang));
    m_add->setText(AddedTextIn(AddedText::BookmarkAdd, lang));
    m_add->setProperty("hint", AddedTextIn(AddedText::BookmarkAddHint, lang));
    m_edit->setText(AddedTextIn(AddedText::BookmarksEdit, lang));
    m_edit->setProperty("hint", AddedTextIn(AddedText::BookmarksEditHint, lang));
    // Before the first load there are no names to renew, and a listener asking for them would read
    // the file too early. shownName() goes by Language, not lang, so Language must already hold
    // the new value.
    if (m_list)
        emit changed(); // the names of the other language
}

void BookmarksMenu::load()
{
    // Asked for only now: the collection is known once the main window has started.
    if (m_path.empty())
        m_path = BookmarksFilePath(ContentFolder());
    std::optional<BookmarkList> read = ReadBookmarks(m_path);
    // Set before the early return below, since a file can become unreadable while the text
    // compared stays empty.
    m_readable = read.has_value();
    const std::string text = read ? read->Text() : std::string();
    // Unchanged text keeps the list and raises nothing, so opening the menu does not make the
    // window fill itself again.
    if (m_list && text == m_lastText)
        return;
    m_list = read ? std::move(*read) : BookmarkList{};
    m_lastText = text;
    emit changed();
}

const BookmarkList &BookmarksMenu::list()
{
    if (!m_list)
        load();
    return *m_list;
}

void BookmarksMenu::store()
{
    // Listeners are told first: the change is in memory already and stays shown even when the
    // write fails.
    emit changed();
    try {
        // Thrown here to reach the message below without touching the file.
        if (!m_readable)
            throw EIniFileException(m_path);
        MakeBookmarksFolder(ContentFolder());
        WriteBookmarks(m_path, *m_list);
        // Set only after a successful write. After a failure it still holds the former text, so if
        // the file is unchanged the next load() keeps the list in memory with the change that was
        // not written.
        m_lastText = m_list->Text();
    } catch (const EIniFileException &error) {
        ShowApplicationError(QString::fromLocal8Bit(error.what()));
    }
}

bool BookmarksMenu::isThere(const Place &place) const
{
    switch (place.kind) {
    case Place::Kind::TitlePage:
        return isFile(ContentFolder() + "title.html");
    case Place::Kind::File:
        return isFile(ContentFolder() + place.file);
    case Place::Kind::Topic:
        break;
    }
    const ContentNode *node = TopicNamed(place.topic, m_tree, State.Node);
    if (!node)
        return false;
    const TNodeRecord &record = *node->Data();
    const std::int32_t count = place.video                ? record.DocsV
                               : place.mode == mode_image ? record.DocsI
                                                          : record.DocsD;
    // With 3 pages the ranks 0 to 2 are there; rank 3 is gone.
    return place.rank < count;
}

QString BookmarksMenu::shownName(int i)
{
    const Bookmark &bookmark = list().At(i);
    const std::string &name = Language == lang_CZ ? bookmark.czech : bookmark.english;
    QString shown = ShownText(QString::fromUtf8(name));
    if (name.empty()) { // a line written by hand: named as a new bookmark would be
        const ContentNode *node = bookmark.place.kind == Place::Kind::Topic
                                      ? TopicNamed(bookmark.place.topic, m_tree, State.Node)
                                      : nullptr;
        shown = nameIn(bookmark.place, node ? node->Data() : nullptr, Language);
    }
    if (!isThere(bookmark.place))
        shown = AddedTextNow(AddedText::BookmarkGone).arg(shown);
    return shown;
}

void BookmarksMenu::fillMenu()
{
    load();
    // Deletes the items made at the last opening; m_add and m_edit belong to the window and are
    // only taken out.
    m_menu->clear();
    m_menu->addAction(m_add);
    m_menu->addAction(m_edit);
    m_menu->addSeparator();
    const int count = list().Count();
    if (count == 0)
        m_menu->addAction(AddedTextNow(AddedText::BookmarksNone))->setEnabled(false);
    for (int i = 0; i < count; ++i) {
        // A menu item's '&' marks its key letter; a name shows its own.
        QString text = shownName(i);
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = m_menu->addAction(text);
        item->setProperty("hint", QString::fromStdString(PlaceText(m_list->At(i).place)));
        connect(item, &QAction::triggered, this, [this, i] { open(i); });
    }
}

void BookmarksMenu::addCurrent()
{
    const std::optional<Place> place = CurrentPlace();
    if (!place)
        return;
    // Reads the file anew before adding, so bookmarks written by another window of the program are
    // not lost when the whole list is stored.
    load();
    const ContentNode *node =
        place->kind == Place::Kind::Topic ? TopicNamed(place->topic, m_tree, State.Node) : nullptr;
    const TNodeRecord *record = node ? node->Data() : nullptr;
    // Both names are made now, so the bookmark has one to show after a language switch.
    Bookmark bookmark{*place, nameIn(*place, record, lang_CZ).toStdString(),
                      nameIn(*place, record, lang_EN).toStdString()};
    m_list->Add(bookmark);
    store();
    m_hint(
        AddedTextNow(AddedText::BookmarkAdded)
            .arg(QString::fromStdString(Language == lang_CZ ? bookmark.czech : bookmark.english)));
}

void BookmarksMenu::open(int i)
{
    if (i >= 0 && i < list().Count())
        OpenPlace(m_list->At(i).place, m_tree);
}

void BookmarksMenu::remove(int i)
{
    // Not load(): a fresh read could put another bookmark at row i than the one the user sees.
    list();
    m_list->Remove(i);
    store();
}

void BookmarksMenu::move(int from, int to)
{
    list();
    m_list->Move(from, to);
    store();
}

void BookmarksMenu::rename(int i, const QString &name)
{
    list();
    // A row outside the list or a name of nothing but spaces leaves the list and the file as they
    // are.
    if (i < 0 || i >= m_list->Count() || name.trimmed().isEmpty())
        return;
    m_list->Rename(i, name.trimmed().left(NameLimit).toStdString());
    store();
}

void BookmarksMenu::editBookmarks()
{
    load();
    // Made on first use and kept for the next; the QPointer turns null by itself when the window
    // is deleted.
    if (!m_bookmarksWindow)
        m_bookmarksWindow = new BookmarksWindow(m_window, this);
    m_bookmarksWindow->showAndRaise();
}
