#include "windows/main_unit.h"

#include "catalogue/toc_loader.h"
#include "core/app_messages.h"
#include "core/command_line.h"
#include "core/settings.h"
#include "core/support_unit.h"
#include "platform/ini_file.h"
#include "viewer/navigation.h"
#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"
#include "windows/master_unit.h"
#include "windows/pictures.h"
#include "windows/document_pane.h"
#include "windows/options_unit.h"
#include "windows/panel_splitter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

TMain_Form *Main_Form = nullptr;

namespace {
const QColor clNavy(0, 0, 128);
}

TMain_Form::TMain_Form(const std::vector<std::string> &arguments, const QString &programFolder)
{
    Main_Form = this;
    setObjectName("Main_Form");
    setMinimumSize(1000, 600);
    // The window font of the design: Tahoma at 11 pixels, or the nearest sans-serif there is.
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setWindowIcon(ProgramIcon());
    buildMenu();
    buildLayout();
    FormCreate(arguments, programFolder);
}

TMain_Form::~TMain_Form()
{
    SetViewerForms(nullptr);
    if (Main_Form == this)
        Main_Form = nullptr;
}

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
    connect(m_hiddenMasterShortcut, &QShortcut::activated, this, &TMain_Form::MI_View_MasterClick);

    MI_Help = menuBar()->addMenu(QStringLiteral("Nápověda"));
    MI_Help->setObjectName("MI_Help");
    MI_Help_Show = MI_Help->addAction(QStringLiteral("Zobrazit nápovědu"));
    MI_Help_Show->setObjectName("MI_Help_Show");
    MI_Help_About = MI_Help->addAction(QStringLiteral("O aplikaci"));
    MI_Help_About->setObjectName("MI_Help_About");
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
    treeView->setUniformRowHeights(true);
    // The classic style draws the connecting lines between nodes that the tree is meant to show.
    if (QStyle *lines = QStyleFactory::create(QStringLiteral("Windows"))) {
        lines->setParent(treeView);
        treeView->setStyle(lines);
    }
    m_model = new ContentTreeModel(m_tree, this);
    treeView->setModel(m_model);
    connect(treeView, &ContentTreeView::mouseClicked, this, &TMain_Form::treeViewClick);
    connect(treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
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
    panel_bLeft->setFixedHeight(37);
    mainLayout->addWidget(panel_bLeft);
    BB_docsD = makeDocButton("BB_docsD", 0, 5, 75, QStringLiteral("popis"));
    BB_ILeft = makeDocButton("BB_ILeft", 0, 110, 20, QString());
    BB_docsI = makeDocButton("BB_docsI", 1, 130, 101, QStringLiteral("obrázky"));
    BB_IRight = makeDocButton("BB_IRight", 1, 231, 20, QString());
    BB_Video1 = makeDocButton("BB_Video1", 2, 282, 75, QStringLiteral("video 1"));
    BB_Video2 = makeDocButton("BB_Video2", 3, 363, 75, QStringLiteral("video 2"));
    for (QPushButton *arrow : {BB_ILeft, BB_IRight}) {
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
    row->addWidget(main_panel, 1);
    setCentralWidget(client);

    StatusPanel0 = new QLabel(this);
    StatusPanel0->setObjectName("StatusPanel0");
    StatusPanel0->setFixedWidth(300);
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName("StatusPanel1");
    statusBar()->addWidget(StatusPanel0);
    statusBar()->addWidget(StatusPanel1, 1);
    statusBar()->setSizeGripEnabled(true);

    setTabOrder(treeView, WebBrowser);
    QWidget *previous = WebBrowser;
    for (QPushButton *button : {BB_ILeft, BB_IRight, BB_docsD, BB_docsI, BB_Video1, BB_Video2}) {
        setTabOrder(previous, button);
        previous = button;
    }
    qApp->installEventFilter(this);
}

QPushButton *TMain_Form::makeDocButton(const char *name, int tag, int left, int width,
                                       const QString &caption)
{
    auto *button = new QPushButton(caption, panel_bLeft);
    button->setObjectName(name);
    button->setProperty("Tag", tag);
    button->setGeometry(left, 8, width, 25);
    button->setEnabled(false);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, &TMain_Form::BB_docsClick);
    return button;
}

void TMain_Form::FormCreate(const std::vector<std::string> &arguments, const QString &programFolder)
{
    MasterMode = IsMasterAccess(arguments) ? 1 : 0;
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    AppPath = QFile::encodeName(folder).toStdString();
    if (AppPath.empty() || AppPath.back() != '/')
        AppPath += '/';
    QPalette hintColour = QToolTip::palette();
    hintColour.setColor(QPalette::ToolTipBase, QColor(187, 221, 255));
    hintColour.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hintColour);
    m_helpFile = QString::fromStdString(AppPath) + QStringLiteral("orvik_cz.pdf");
    resize(900, 600);

    const ViewerSettings settings = ReadSettings(SettingsFilePath());
    setTocWidth(settings.tocWidth);
    Language = static_cast<std::uint8_t>(settings.language);

    SetViewerForms(this);
    const bool loaded = LoadTOC(m_tree, AppPath + "data" + "/" + TocFile);
    m_model->reload();
    if (!loaded)
        ShowAppMessage(AppMessage::TocNotFound);
    RefreshForms();
}

void TMain_Form::FormDestroy()
{
    FreeNodeData(m_tree);
    try {
        WriteSettings(SettingsFilePath(), Language, tocWidth());
    } catch (const EIniFileException &error) {
        ShowApplicationError(QString::fromLocal8Bit(error.what()));
    }
}

int TMain_Form::tocWidth() const
{
    return TOC_Panel->width();
}

void TMain_Form::setTocWidth(int width)
{
    // A stored width is taken as it stands; a widget cannot be narrower than nothing.
    TOC_Panel->setFixedWidth(width < 0 ? 0 : width);
}

void TMain_Form::closeEvent(QCloseEvent *event)
{
    event->accept();
    QApplication::quit();
}

void TMain_Form::setEmphasis(QPushButton *button, bool emphasised)
{
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, emphasised ? clNavy : QColor(Qt::black));
    button->setPalette(pal);
    QFont font = button->font();
    font.setBold(emphasised);
    button->setFont(font);
}

void TMain_Form::UpdateMainForm()
{
    MI_View_Master->setVisible(MasterMode != 0);
    m_hiddenMasterShortcut->setEnabled(!MI_View_Master->isVisible());
    if (!State.Node) {
        if (State.Mode == mode_titlePage) {
            State.Url = AppPath + "data" + "/" + "title.html";
            NavigateTo(State.Url);
        }
        return;
    }
    const TNodeRecord &record = *State.Node->Data();
    BB_docsD->setEnabled(record.DocsD > 0);
    setEmphasis(BB_docsD, State.Mode == mode_description);
    BB_docsI->setEnabled(record.DocsI > 0);
    setEmphasis(BB_docsI, State.Mode == mode_image);
    const bool arrows = State.Mode == mode_image && record.DocsI > 1;
    BB_ILeft->setEnabled(arrows);
    BB_IRight->setEnabled(arrows);
    BB_Video1->setEnabled(record.DocsV > 0);
    BB_Video2->setEnabled(record.DocsV > 1);
    StatusPanel0->setFixedWidth(tocWidth() + 1);
    StatusPanel0->clear();
    StatusPanel1->setText(Language == lang_CZ ? record.CaptionCZ : record.CaptionEN);
    if (State.Mode == mode_none)
        return;
    if (State.Mode == mode_titlePage)
        State.Url = AppPath + "data" + "/" + "title.html";
    NavigateTo(State.Url);
}

void TMain_Form::UpdateMasterInfo()
{
    if (Master_Form)
        Master_Form->UpdateMasterInfo();
}

void TMain_Form::SetLanguage(std::uint8_t lang)
{
    ::SetLanguage(*this, lang);
}

void TMain_Form::NavigateTo(const std::string &path)
{
    WebBrowser->Navigate(path);
}

void TMain_Form::SetText(LangElement element, const QString &text)
{
    switch (element) {
    case LangElement::MainCaption:
        setWindowTitle(text);
        break;
    case LangElement::MI_File_Caption:
        MI_File->setTitle(text);
        break;
    case LangElement::MI_File_Exit_Caption:
        MI_File_Exit->setText(text);
        break;
    case LangElement::MI_File_Exit_Hint:
        MI_File_Exit->setProperty("hint", text);
        break;
    case LangElement::MI_View_Caption:
        MI_View->setTitle(text);
        break;
    case LangElement::MI_View_Options_Caption:
        MI_View_Options->setText(text);
        break;
    case LangElement::MI_View_Master_Caption:
        MI_View_Master->setText(text);
        break;
    case LangElement::MI_Help_Caption:
        MI_Help->setTitle(text);
        break;
    case LangElement::MI_Help_Show_Caption:
        MI_Help_Show->setText(text);
        break;
    case LangElement::MI_Help_Show_Hint:
        MI_Help_Show->setProperty("hint", text);
        break;
    case LangElement::MI_Help_About_Caption:
        MI_Help_About->setText(text);
        break;
    case LangElement::MI_Help_About_Hint:
        MI_Help_About->setProperty("hint", text);
        break;
    case LangElement::TreeNodes:
        break;
    case LangElement::TreeHint:
        treeView->setToolTip(text);
        treeView->setProperty("hint", text);
        break;
    case LangElement::BB_docsD_Caption:
        BB_docsD->setText(text);
        break;
    case LangElement::BB_docsI_Caption:
        BB_docsI->setText(text);
        break;
    case LangElement::HelpFile:
        m_helpFile = text;
        break;
    case LangElement::Options_Caption:
    case LangElement::RG_Language_Caption:
    case LangElement::RG_Language_Item0:
    case LangElement::RG_Language_Item1:
        if (Options_Form)
            Options_Form->SetText(element, text);
        break;
    }
}

QString TMain_Form::Text(LangElement element) const
{
    switch (element) {
    case LangElement::MainCaption:
        return windowTitle();
    case LangElement::BB_docsD_Caption:
        return BB_docsD->text();
    case LangElement::BB_docsI_Caption:
        return BB_docsI->text();
    default:
        return {};
    }
}

bool TMain_Form::ImagesButtonEnabled() const
{
    return BB_docsI->isEnabled();
}

void TMain_Form::NodeTextsChanged()
{
    m_model->textsChanged();
}

ContentNode *TMain_Form::selectedNode() const
{
    const QModelIndexList selected = treeView->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : m_model->nodeAt(selected.first());
}

void TMain_Form::treeViewClick()
{
    SelectTopic(selectedNode());
}

void TMain_Form::treeViewChange()
{
    if (MasterMode && Master_Form)
        Master_Form->FormActivate(this);
}

void TMain_Form::MI_View_OptionsClick()
{
    if (Options_Form)
        Options_Form->showAndRaise();
}

void TMain_Form::MI_View_MasterClick()
{
    if (MasterMode) {
        if (Master_Form)
            Master_Form->showAndRaise();
        return;
    }
    ShowAppMessage(AppMessage::NotAuthorized);
}

void TMain_Form::setApplicationHint(const QString &hint)
{
    if (hint == m_appHint)
        return;
    m_appHint = hint;
    ShowAppHint();
}

void TMain_Form::ShowAppHint()
{
    StatusPanel0->setText(m_appHint);
}

void TMain_Form::updateHintFromPointer()
{
    QWidget *under = QApplication::widgetAt(QCursor::pos());
    QString hint;
    for (QWidget *w = under; w && w->window() == this; w = w->parentWidget()) {
        hint = w->property("hint").toString();
        if (!hint.isEmpty())
            break;
    }
    setApplicationHint(hint);
}

bool TMain_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter || (event->type() == QEvent::Leave && watched == this)) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this) {
            QString hint;
            if (event->type() == QEvent::Enter) {
                for (QWidget *w = widget; w; w = w->parentWidget()) {
                    hint = w->property("hint").toString();
                    if (!hint.isEmpty() || w == this)
                        break;
                }
            }
            setApplicationHint(hint);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain_Form::BB_docsClick()
{
    ShowDocs(sender()->property("Tag").toInt());
}

void TMain_Form::BB_IRightClick()
{
    StepImage(sender()->property("Tag").toInt());
}

void TMain_Form::MI_File_ExitClick()
{
    close();
}
