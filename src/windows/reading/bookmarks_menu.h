#pragma once
// Bookmarks in the main window: the menu "Záložky" / "Bookmarks" with Ctrl+D to add the place
// shown, the bookmarks to open, and the window to rename, remove and reorder them. The list is
// read when first needed and written after every change.

#include "viewer/bookmarks.h"
#include "windows/reading/reading_feature.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class BookmarksWindow;
class ContentTree;
class QAction;
class QMainWindow;
class QMenu;

class BookmarksMenu : public ReadingFeature {
    Q_OBJECT
  public:
    // The menu goes into window's menu bar before the menu of before; hint shows a text in the
    // window's hint panel (an empty one: the hint of the control under the pointer again).
    BookmarksMenu(QMainWindow *window, QAction *before, const ContentTree &tree,
                  std::function<void(const QString &)> hint);
    ~BookmarksMenu() override;

    void applyLanguage(std::uint8_t lang) override;

    // The place shown, named by its topic's caption and page in each language.
    void addCurrent();
    // Through the navigation commands; a bookmark whose topic or page is gone shows the notice.
    void open(int i);
    void remove(int i);
    void move(int from, int to);
    void rename(int i, const QString &name);
    void editBookmarks();

    const BookmarkList &list();
    // Its name in the current language, marked when its topic, page or file is gone.
    QString shownName(int i);
    QMenu *menu() const { return m_menu; }
    QAction *addAction() const { return m_add; }

  signals:
    void changed();

  private:
    // Reads the file when it changed since it was read or written last: another window of the
    // program may have added to it.
    void load();
    void store();
    void fillMenu();
    bool isThere(const Place &place) const;

    QMainWindow *m_window;
    const ContentTree &m_tree;
    std::function<void(const QString &)> m_hint;
    QMenu *m_menu;
    QAction *m_add;
    QAction *m_edit;
    std::string m_path; // the file, known once the program's folder is
    std::optional<BookmarkList> m_list;
    std::string m_lastText; // the file as read or written last
    bool m_readable = true; // false: the file is there but cannot be read; never written over
    QPointer<BookmarksWindow> m_bookmarksWindow;
};
