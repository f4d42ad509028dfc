#pragma once
// The small window that keeps the bookmarks in order: open, rename (in place, or F2), remove
// (Delete), move up and down (Ctrl+Up, Ctrl+Down). A tool window on top, as the search window.

#include <QWidget>

class BookmarksMenu;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class BookmarksWindow : public QWidget {
    Q_OBJECT
  public:
    BookmarksWindow(QWidget *mainWindow, BookmarksMenu *bookmarks);

    void showAndRaise();

    QListWidget *LB_Bookmarks = nullptr;
    QPushButton *BB_Open = nullptr;
    QPushButton *BB_Rename = nullptr;
    QPushButton *BB_Remove = nullptr;
    QPushButton *BB_Up = nullptr;
    QPushButton *BB_Down = nullptr;
    QPushButton *BB_Close = nullptr;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void applyLanguage();
    void fill();
    void updateButtons();
    int row() const;
    void moveBy(int step);

    BookmarksMenu *m_bookmarks;
    bool m_filling = false;
};
