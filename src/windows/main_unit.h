#pragma once
// The main window: the content tree on the left, the document pane on the right, the document
// buttons below it, the status bar and the menu.

#include "catalogue/content_tree.h"
#include "language/set_language.h"
#include "viewer/viewer_forms.h"
#include "windows/reading/reading_feature.h"

#include <QMainWindow>
#include <memory>
#include <string>
#include <vector>

class ContentTreeModel;
class DocumentPane;
class PanelSplitter;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QShortcut;
class ContentTreeView;
class KeyboardRound;
class ScreenFit;
class SearchHookup;
class SearchService;
class TreeLoading;
class WindowGeometry;

class TMain_Form : public QMainWindow, public ViewerForms, public LanguageTarget {
    Q_OBJECT
  public:
    // Builds the window and runs its start-up work (FormCreate). The program folder is the
    // executable's own unless one is given (tests give a folder of their own).
    explicit TMain_Form(const std::vector<std::string> &arguments,
                        const QString &programFolder = {});
    ~TMain_Form() override;

    // Shutdown work: frees the topic records and stores the settings.
    void FormDestroy();
    // Shows the window with the size and place it was left at, or maximized.
    void showAtStart();

    // The table of contents loads while the windows come up. The tree shows every topic as soon
    // as all are in their places, and is complete once their documents are counted; the message
    // loop sees to both by itself. This waits for the end (nothing happens when the tree is
    // complete already); tests use it.
    void finishTocLoad();
    bool tocLoading() const;
    // The search index starts by itself a while after start-up; the benchmarks of the windows
    // turn that off, so that the index's threads do not run beside what they measure.
    void setSearchIndexAutomatic(bool automatic);
    SearchService *searchService() const;

    // ViewerForms
    void UpdateMainForm() override;
    void UpdateMasterInfo() override;
    void SetLanguage(std::uint8_t lang) override;
    void NavigateTo(const std::string &path) override;
    void ShowNodeInTree(ContentNode *node) override;
    void ShowNoTopic(const std::string &shownName) override;
    PagePosition CurrentPosition() const override;
    void PositionNextDocument(const PagePosition &position) override;

    // LanguageTarget
    void SetText(LangElement element, const QString &text) override;
    QString Text(LangElement element) const override;
    bool ImagesButtonEnabled() const override;
    ContentTree *Tree() override { return &m_tree; }
    void NodeTextsChanged() override;

    ContentTree &contentTree() { return m_tree; }
    int tocWidth() const;
    void setTocWidth(int width);
    // The application's help-file setting; nothing opens it.
    const QString &helpFile() const { return m_helpFile; }
    // The tree's selected node, or none.
    ContentNode *selectedNode() const;

    // The application's hint mechanism: the hint of the control under the pointer, or of the
    // highlighted menu item. ShowAppHint runs only when that text changes.
    void setApplicationHint(const QString &hint);
    void ShowAppHint();

    void MI_View_MasterClick();
    void MI_View_OptionsClick();

    // The window's size with the frame the window manager puts around it; setting it bounds it
    // by the minimum size, which counts the frame too.
    QSize outerSize() const;
    void resizeOuter(const QSize &outer);

  signals:
    // The language table was applied for Czech or English: texts of our own that live outside
    // the table (added_texts.h) are set again by whoever shows them.
    void languageApplied(std::uint8_t lang);
    // The load of the table of contents has ended and the tree shows what it read.
    void tocShown();

  protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void FormCreate(const std::vector<std::string> &arguments, const QString &programFolder);
    void buildMenu();
    void buildLayout();
    QPushButton *makeDocButton(const char *name, int tag, int left, int width,
                               const QString &caption);
    void setEmphasis(QPushButton *button, bool emphasised);
    // The reading features, each a class of its own (reading/), given what it works on.
    void addReadingFeatures();

    // True while the tree shows a load whose documents are still being counted.
    bool treeBeforeCounts() const;
    ContentNode *selectedRow() const; // the node of the selected row, counted or not
    void treeViewClick();
    void treeViewChange();
    void updateHintFromPointer();
    void BB_docsClick();
    void BB_IRightClick();
    void MI_File_ExitClick();
    void MI_Help_ShowClick();
    void MI_Help_AboutClick();

    ContentTree m_tree;
    std::unique_ptr<TreeLoading> m_treeLoading; // the tree while the table of contents loads
    ContentTreeModel *m_model = nullptr;
    QString m_helpFile;
    QString m_appHint;
    QShortcut *m_hiddenMasterShortcut = nullptr;
    ReadingFeatures m_reading;
    // The features the window itself asks something of.
    ScreenFit *m_screenFit = nullptr;
    KeyboardRound *m_keyboardRound = nullptr;
    SearchHookup *m_searchHookup = nullptr;
    WindowGeometry *m_geometry = nullptr; // shows the window at start, stores where it was left

  public:
    // Controls, named as everywhere else in the program.
    QFrame *TOC_Panel = nullptr;
    ContentTreeView *treeView = nullptr;
    PanelSplitter *Splitter1 = nullptr;
    QFrame *main_panel = nullptr;
    DocumentPane *WebBrowser = nullptr;
    QWidget *panel_bLeft = nullptr;
    QPushButton *BB_docsD = nullptr;
    QPushButton *BB_ILeft = nullptr;
    QPushButton *BB_docsI = nullptr;
    QPushButton *BB_IRight = nullptr;
    QPushButton *BB_Video1 = nullptr;
    QPushButton *BB_Video2 = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QLabel *StatusPanel1 = nullptr;
    QMenu *MI_File = nullptr;
    QAction *MI_File_Exit = nullptr;
    QMenu *MI_View = nullptr;
    QAction *MI_View_Search = nullptr;
    QAction *MI_View_Options = nullptr;
    QAction *N1 = nullptr;
    QAction *MI_View_Master = nullptr;
    QMenu *MI_Help = nullptr;
    QAction *MI_Help_Show = nullptr;
    QAction *MI_Help_About = nullptr;
};

extern TMain_Form *Main_Form;
