#include "windows/main_unit.h"

#include "catalogue/doc_paths.h"
#include "catalogue/toc_loader.h"
#include "core/app_messages.h"
#include "core/command_line.h"
#include "core/settings.h"
#include "core/shown_text.h"
#include "core/support_unit.h"
#include "language/help_command.h"
#include "pane/document_pane.h"
#include "platform/desktop_opener.h"
#include "platform/ini_file.h"
#include "viewer/navigation.h"
#include "windows/about_unit.h"
#include "windows/accessibility.h"
#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"
#include "windows/master_unit.h"
#include "windows/options_unit.h"
#include "windows/pictures.h"
#include "windows/reading/accessible_texts.h"
#include "windows/reading/bookmarks_menu.h"
#include "windows/reading/history_links.h"
#include "windows/reading/keyboard_round.h"
#include "windows/reading/page_find_keys.h"
#include "windows/reading/page_printing.h"
#include "windows/reading/page_zoom.h"
#include "windows/reading/screen_fit.h"
#include "windows/reading/search_hookup.h"
#include "windows/reading/window_geometry.h"
#include "windows/tree_loading.h"
#include "windows/window_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>

TMain_Form *Main_Form = nullptr;

namespace {
// Joined as it stands: unlike document paths, no separator of AppPath is converted.
std::string titlePagePath()
{
    return ContentFolder() + "title.html";
}
} // namespace

TMain_Form::TMain_Form(const std::vector<std::string> &arguments, const QString &programFolder)
{
    Main_Form = this;
    setObjectName("Main_Form");
    InstallAccessibility();
    // Before anything is laid out: the minimum size within the screen comes first.
    m_screenFit = m_reading.add<ScreenFit>(this);
    setFont(WindowFont());
    setWindowIcon(ProgramIcon());
    buildMenu();
    buildLayout();
    connect(this, &TMain_Form::languageApplied, WebBrowser, &DocumentPane::applyLanguage);
    // A page that is no topic's document is named in the status bar by its title.
    connect(WebBrowser, &DocumentPane::pageTitled, this, [this](const QString &title) {
        if (!State.Node && State.Mode == mode_none && !title.isEmpty() &&
            WebBrowser->lastPath() == State.Url)
            StatusPanel1->setText(ShownText(title));
    });
    addReadingFeatures();
    FormCreate(arguments, programFolder);
    m_reading.started();
}

void TMain_Form::addReadingFeatures()
{
    m_reading.add<HistoryLinks>(this, WebBrowser, m_tree);
    m_reading.add<PageZoom>(this, WebBrowser);
    m_reading.add<PageFindKeys>(this, WebBrowser);
    m_reading.add<PagePrinting>(this, WebBrowser);
    m_searchHookup =
        m_reading.add<SearchHookup>(this, MI_View, MI_View_Options, WebBrowser, m_tree, *this);
    MI_View_Search = m_searchHookup->menuItem();
    m_keyboardRound = m_reading.add<KeyboardRound>(
        this, treeView, WebBrowser,
        QList<QWidget *>{BB_ILeft, BB_IRight, BB_docsD, BB_docsI, BB_Video1, BB_Video2});
    m_reading.add<AccessibleTexts>(AccessibleTexts::Controls{treeView, m_model, BB_ILeft, BB_IRight,
                                                             panel_bLeft, statusBar(), StatusPanel0,
                                                             StatusPanel1});
    m_reading.add<BookmarksMenu>(this, MI_Help->menuAction(), m_tree, [this](const QString &hint) {
        if (hint.isEmpty()) // the menu is gone: the hint of the control under the pointer again
            QTimer::singleShot(0, this, &TMain_Form::updateHintFromPointer);
        else
            setApplicationHint(hint);
    });
    m_geometry = m_reading.add<WindowGeometry>(this);
}

void TMain_Form::showAtStart()
{
    m_geometry->showAtStart(SettingsFilePath());
}

TMain_Form::~TMain_Form()
{
    m_treeLoading.reset(); // its threads stop before anything they would tell goes
    m_reading.clear(); // the search index's threads too, before the tree they were given topics of
    SetViewerForms(nullptr);
    if (Main_Form == this)
        Main_Form = nullptr;
}

void TMain_Form::FormCreate(const std::vector<std::string> &arguments, const QString &programFolder)
{
    MasterMode = IsMasterAccess(arguments) ? 1 : 0;
    const QString folder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    AppPath = QFile::encodeName(folder).toStdString();
    if (AppPath.empty() || AppPath.back() != '/')
        AppPath += '/';
    QPalette hintColour = QToolTip::palette();
    hintColour.setColor(QPalette::ToolTipBase, HintBlue());
    hintColour.setColor(QPalette::ToolTipText, BlackColour());
    QToolTip::setPalette(hintColour);
    m_helpFile = QString::fromStdString(AppPath) + QStringLiteral("orvik_cz.pdf");
    resize(900, 600);

    const ViewerSettings settings = ReadSettings(SettingsFilePath());
    setTocWidth(settings.tocWidth);
    Language = static_cast<std::uint8_t>(settings.language);
    m_reading.settingsRead(settings);

    SetViewerForms(this);
    WebBrowser->StartEngine(titlePagePath()); // while the contents load
    // The table of contents loads on every processor while the windows come up. A file that is
    // not there or cannot be read at all is known at once, and reported before the window shows.
    // The tree shows as soon as every topic is in its place, while the documents are counted.
    m_treeLoading =
        std::make_unique<TreeLoading>(*m_model, *treeView, [this] { NodeTextsChanged(); });
    const bool going = m_treeLoading->start(
        ContentFolder() + TocFile,
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { m_treeLoading->showPlaced(FormsReady, Language); },
                Qt::QueuedConnection);
        },
        [this] {
            QMetaObject::invokeMethod(this, &TMain_Form::finishTocLoad, Qt::QueuedConnection);
        });
    if (!going)
        finishTocLoad();
    RefreshForms();
}

void TMain_Form::FormDestroy()
{
    if (m_treeLoading)
        m_treeLoading->stop(); // a load still going stops: the tree never came to be shown whole
    FreeNodeData(m_tree);
    try {
        MakeSettingsFolder();
        WriteSettings(SettingsFilePath(), Language, tocWidth());
        m_reading.storeSettings(SettingsFilePath());
    } catch (const EIniFileException &error) {
        ShowApplicationError(QString::fromLocal8Bit(error.what()));
    }
}

void TMain_Form::setSearchIndexAutomatic(bool automatic)
{
    m_searchHookup->setAutomatic(automatic);
}

SearchService *TMain_Form::searchService() const
{
    return m_searchHookup->service();
}

QSize TMain_Form::outerSize() const
{
    return m_screenFit->outerSize();
}

void TMain_Form::resizeOuter(const QSize &outer)
{
    m_screenFit->resizeOuter(outer);
}

bool TMain_Form::focusNextPrevChild(bool next)
{
    return m_keyboardRound->step(next) || QMainWindow::focusNextPrevChild(next);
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
    // Only the enabled look changes: a disabled button keeps the style's greyed text.
    QPalette pal = button->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::ButtonText, emphasised ? NavyColour() : BlackColour());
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
            State.Url = titlePagePath();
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
    StatusPanel1->setText(ShownText(Language == lang_CZ ? record.CaptionCZ : record.CaptionEN));
    if (State.Mode == mode_none)
        return;
    if (State.Mode == mode_titlePage)
        State.Url = titlePagePath();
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
    if (m_treeLoading)
        m_treeLoading->showCaptions(lang);
    if (lang == lang_CZ || lang == lang_EN) {
        m_reading.applyLanguage(lang);
        emit languageApplied(lang);
    }
}

void TMain_Form::NavigateTo(const std::string &path)
{
    // The pane itself keeps to the collection: index names come from an outside file.
    WebBrowser->Navigate(path);
}

void TMain_Form::ShowNodeInTree(ContentNode *node)
{
    const QModelIndex index = m_model->indexOf(node);
    if (!index.isValid() || selectedNode() == node)
        return;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        treeView->expand(parent);
    treeView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    treeView->scrollTo(index);
}

void TMain_Form::ShowNoTopic(const std::string &shownName)
{
    treeView->selectionModel()->clear();
    for (QPushButton *button : {BB_docsD, BB_ILeft, BB_docsI, BB_IRight, BB_Video1, BB_Video2})
        button->setEnabled(false);
    setEmphasis(BB_docsD, false);
    setEmphasis(BB_docsI, false);
    StatusPanel0->setFixedWidth(tocWidth() + 1);
    StatusPanel0->clear();
    // A file of the collection by its name until the page tells its title (pageTitled), not by
    // its path in the collection; an address or a file outside as it stands.
    QString shown = QFile::decodeName(QByteArray::fromStdString(shownName));
    if (!shown.startsWith(u'/') && !shown.contains(QLatin1String("://")))
        shown = QFileInfo(shown).fileName();
    StatusPanel1->setText(ShownText(shown));
}

PagePosition TMain_Form::CurrentPosition() const
{
    return WebBrowser->position();
}

void TMain_Form::PositionNextDocument(const PagePosition &position)
{
    WebBrowser->positionNextDocument(position);
}

ContentNode *TMain_Form::selectedNode() const
{
    // Nothing may read a record the load is still counting into.
    return treeBeforeCounts() ? nullptr : selectedRow();
}

ContentNode *TMain_Form::selectedRow() const
{
    const QModelIndexList selected = treeView->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : m_model->nodeAt(selected.first());
}

void TMain_Form::treeViewClick()
{
    if (treeBeforeCounts()) {
        m_treeLoading->clickWaits(selectedRow());
        return;
    }
    SelectTopic(selectedNode());
}

void TMain_Form::treeViewChange()
{
    if (treeBeforeCounts())
        return; // told once the documents are counted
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

void TMain_Form::MI_Help_ShowClick()
{
    if (const std::optional<AppMessage> message = ShowHelp(CurrentDocumentOpener()))
        ShowAppMessage(*message);
}

void TMain_Form::MI_Help_AboutClick()
{
    ShowAboutForm(this);
}
