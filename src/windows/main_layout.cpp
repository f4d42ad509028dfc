// The main window's controls: menu, tree panel, divider, document pane, buttons, status bar.
#include "windows/main_unit.h"

#include "core/settings.h"
#include "pane/document_pane.h"
#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"
#include "windows/panel_splitter.h"
#include "windows/pictures.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QVBoxLayout>

// Builds the main window's fixed controls: buildMenu fills the menu bar, while buildLayout creates
// the tree panel, divider, document pane, button strip and status bar. Both store the controls in
// members, so applyAccessibleTexts and ShowAppHint need buildLayout to have run. Menu items and
// buttons lead straight to TMain_Form slots. The tree reports clicks and selection changes
// separately, and hints end up in StatusPanel0.
void TMain_Form::buildMenu()
{
    MI_File = menuBar()->addMenu(QStringLiteral("Soubor"));
    MI_File->setObjectName("MI_File");
    MI_File_Exit = MI_File->addAction(QStringLiteral("Konec"));
    MI_File_Exit->setObjectName("MI_File_Exit");
    MI_File_Exit->setShortcut(Qt::Key_F10);
    connect(MI_File_Exit, &QAction::triggered, this, &TMain_Form::MI_File_ExitClick);

    MI_View = menuBar()->addMenu(QStringLiteral("Zobrazit"));
    MI_View->setObjectName("MI_View");
    MI_View_Options = MI_View->addAction(QStringLiteral("Nastavení"));
    MI_View_Options->setObjectName("MI_View_Options");
    MI_View_Options->setShortcut(Qt::Key_F6);
    connect(MI_View_Options, &QAction::triggered, this, &TMain_Form::MI_View_OptionsClick);
    N1 = MI_View->addSeparator();
    N1->setObjectName("N1");
    MI_View_Master = MI_View->addAction(QStringLiteral(":: master form ::"));
    MI_View_Master->setObjectName("MI_View_Master");
    MI_View_Master->setShortcut(Qt::Key_F7);
    MI_View_Master->setIcon(MasterItemPicture());
    MI_View_Master->setVisible(false);
    connect(MI_View_Master, &QAction::triggered, this, &TMain_Form::MI_View_MasterClick);
    // Qt ignores the shortcut of a hidden action; the master command answers F7 all the same.
    m_hiddenMasterShortcut = new QShortcut(QKeySequence(Qt::Key_F7), this);
    // While the menu item is visible and enabled, its action claims F7 too. Qt treats a key
    // claimed twice in one window as ambiguous and triggers neither, so only one of the two may be
    // active at a time.
    connect(m_hiddenMasterShortcut, &QShortcut::activated, this, &TMain_Form::MI_View_MasterClick);

    MI_Help = menuBar()->addMenu(QStringLiteral("Nápověda"));
    MI_Help->setObjectName("MI_Help");
    MI_Help_Show = MI_Help->addAction(QStringLiteral("Zobrazit nápovědu"));
    MI_Help_Show->setObjectName("MI_Help_Show");
    MI_Help_About = MI_Help->addAction(QStringLiteral("O aplikaci"));
    MI_Help_About->setObjectName("MI_Help_About");
    // The hint property is read at each highlight, so a text set later needs no new connection; an
    // item without one gives an empty string, which clears the hint. The zero timer is needed
    // because aboutToHide comes while the menu is still on screen, where widgetAt could still find
    // it.
    for (QMenu *menu : {MI_File, MI_View, MI_Help}) {
        connect(menu, &QMenu::hovered, this,
                [this](QAction *item) { setApplicationHint(item->property("hint").toString()); });
        // Once the menu is gone the hint is again that of the control under the pointer.
        connect(menu, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, &TMain_Form::updateHintFromPointer); });
    }
    connect(MI_Help_Show, &QAction::triggered, this, &TMain_Form::MI_Help_ShowClick);
    connect(MI_Help_About, &QAction::triggered, this, &TMain_Form::MI_Help_AboutClick);
}

void TMain_Form::buildLayout()
{
    auto *client = new QWidget(this);
    auto *row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    TOC_Panel = new QFrame(client);
    TOC_Panel->setObjectName("TOC_Panel");
    TOC_Panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    TOC_Panel->setLineWidth(1);
    TOC_Panel->setFixedWidth(DefaultTocWidth);
    auto *tocLayout = new QVBoxLayout(TOC_Panel);
    tocLayout->setContentsMargins(1, 1, 1, 1);
    treeView = new ContentTreeView(TOC_Panel);
    treeView->setObjectName("treeView");
    treeView->setFrameShape(QFrame::NoFrame);
    treeView->setHeaderHidden(true);
    treeView->setIndentation(19);
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->setRootIsDecorated(true);
    // The view measures one row and uses that height for all. ContentTreeView::dataChanged counts
    // on this when it skips the tree view's own handling of new texts, so rows must not differ in
    // height.
    treeView->setUniformRowHeights(true);
    // The classic style draws the connecting lines between nodes that the tree is meant to show.
    if (QStyle *lines = QStyleFactory::create(QStringLiteral("Windows"))) {
        // setStyle does not take ownership, so the tree is made the parent and the style is
        // deleted with it. If the style cannot be created, the tree keeps the application's.
        lines->setParent(treeView);
        treeView->setStyle(lines);
    }
    m_model = new ContentTreeModel(m_tree, this);
    // Must come before the connection to selectionModel() below, as setModel gives the view a new
    // selection model.
    treeView->setModel(m_model);
    // This also fires for a click below the last node, which leaves the selection as it was, so
    // the slot can run without a new node being chosen.
    connect(treeView, &ContentTreeView::mouseClicked, this, &TMain_Form::treeViewClick);
    connect(treeView, &ContentTreeView::keyClicked, this, &TMain_Form::treeViewClick);
    // The selection, not the current item: Qt moves the current item on a mouse press before
    // it selects, and the master window reads the selected node.
    connect(treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TMain_Form::treeViewChange);
    tocLayout->addWidget(treeView);

    Splitter1 = new PanelSplitter(TOC_Panel, client);
    Splitter1->setObjectName("Splitter1");

    main_panel = new QFrame(client);
    main_panel->setObjectName("main_panel");
    main_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *mainLayout = new QVBoxLayout(main_panel);
    mainLayout->setContentsMargins(1, 1, 1, 1);
    mainLayout->setSpacing(0);
    WebBrowser = new DocumentPane(main_panel);
    WebBrowser->setObjectName("WebBrowser");
    mainLayout->addWidget(WebBrowser, 1);

    panel_bLeft = new QWidget(main_panel);
    panel_bLeft->setObjectName("panel_bLeft");
    // The strip has no layout: makeDocButton places each button by coordinates. At top 8 and
    // height 25 a button ends at 33, inside the 37 pixels.
    panel_bLeft->setFixedHeight(37);
    mainLayout->addWidget(panel_bLeft);
    BB_docsD = makeDocButton("BB_docsD", 0, 5, 75, QStringLiteral("popis"));
    // The arrows adjoin the button between them: 110 + 20 = 130, where BB_docsI starts, and 130 +
    // 101 = 231, where BB_IRight starts. Changing one width means moving its neighbours.
    BB_ILeft = makeDocButton("BB_ILeft", 0, 110, 20, QString());
    BB_docsI = makeDocButton("BB_docsI", 1, 130, 101, QStringLiteral("obrázky"));
    BB_IRight = makeDocButton("BB_IRight", 1, 231, 20, QString());
    BB_Video1 = makeDocButton("BB_Video1", 2, 282, 75, QStringLiteral("video 1"));
    BB_Video2 = makeDocButton("BB_Video2", 3, 363, 75, QStringLiteral("video 2"));
    for (QPushButton *arrow : {BB_ILeft, BB_IRight}) {
        // makeDocButton has already connected the arrow to BB_docsClick; without this a click
        // would run both slots. It cuts every connection from the arrow to this window, so it must
        // precede the new one.
        disconnect(arrow, nullptr, this, nullptr);
        connect(arrow, &QPushButton::clicked, this, &TMain_Form::BB_IRightClick);
        arrow->setText(QString());
        arrow->setIcon(ArrowPicture(arrow == BB_IRight));
        arrow->setIconSize(QSize(17, 17));
        QFont bold = arrow->font();
        bold.setBold(true);
        arrow->setFont(bold);
    }

    row->addWidget(TOC_Panel);
    row->addWidget(Splitter1);
    // Only main_panel has a stretch factor, so it takes the width the window gains while the tree
    // panel keeps its fixed width.
    row->addWidget(main_panel, 1);
    setCentralWidget(client);

    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel0->setFixedWidth(300);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName("StatusPanel1");
    // Captions come from the table of contents and are shown as they are, never as markup.
    for (QLabel *panel : {StatusPanel0, StatusPanel1})
        panel->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1, 1);
    statusBar()->setSizeGripEnabled(true);

    // The application's hint follows the pointer over every control of the window.
    qApp->installEventFilter(this);
}

// Creates a button of the strip, wired to BB_docsClick. panel_bLeft must already exist, since it
// becomes the parent and left counts from its edge.
QPushButton *TMain_Form::makeDocButton(const char *name, int tag, int left, int width,
                                       const QString &caption)
{
    auto *button = new QPushButton(caption, panel_bLeft);
    button->setObjectName(name);
    button->setProperty("Tag", tag);
    button->setGeometry(left, 8, width, 25);
    // Buttons start disabled, so none reacts until other code enables it.
    button->setEnabled(false);
    // Tab can reach the button, but a mouse click does not take the keyboard focus from the
    // control that has it.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, &TMain_Form::BB_docsClick);
    return button;
}
