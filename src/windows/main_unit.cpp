#include "windows/main_unit.h"

#include "catalogue/doc_paths.h"
#include "catalogue/toc_load.h"
#include "catalogue/toc_loader.h"
#include "core/app_messages.h"
#include "core/command_line.h"
#include "core/settings.h"
#include "core/shown_text.h"
#include "core/support_unit.h"
#include "pane/document_pane.h"
#include "platform/ini_file.h"
#include "platform/window_frame.h"
#include "search/search_service.h"
#include "viewer/navigation.h"
#include "windows/accessibility.h"
#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"
#include "windows/master_unit.h"
#include "windows/options_unit.h"
#include "windows/pictures.h"
#include "windows/reading/bookmarks_menu.h"
#include "windows/reading/window_geometry.h"
#include "windows/window_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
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
    m_frame = new WindowFrame(this);
    connect(m_frame, &WindowFrame::changed, this, &TMain_Form::fitToScreen);
    fitToScreen();
    setFont(WindowFont());
    setWindowIcon(ProgramIcon());
    buildMenu();
    buildLayout();
    buildHistoryActions();
    buildReadingActions();
    buildSearch();
    auto *bookmarks =
        new BookmarksMenu(this, MI_Help->menuAction(), m_tree, [this](const QString &hint) {
            if (hint.isEmpty()) // the menu is gone: the hint of the control under the pointer again
                QTimer::singleShot(0, this, &TMain_Form::updateHintFromPointer);
            else
                setApplicationHint(hint);
        });
    connect(this, &TMain_Form::languageApplied, bookmarks, &BookmarksMenu::applyLanguage);
    m_geometry = new WindowGeometry(this);
    // Czech, as the captions stand until a language is applied.
    applyAccessibleTexts(lang_CZ);
    connect(this, &TMain_Form::languageApplied, this, &TMain_Form::applyAccessibleTexts);
    FormCreate(arguments, programFolder);
    keepOnScreen(); // also once restored from the maximized state it starts in
}

TMain_Form::~TMain_Form()
{
    m_tocLoad.reset(); // its threads stop before anything they would tell goes
    delete m_search;   // its threads too, before the tree they were given topics of
    m_search = nullptr;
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
    hintColour.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hintColour);
    m_helpFile = QString::fromStdString(AppPath) + QStringLiteral("orvik_cz.pdf");
    resize(900, 600);

    const ViewerSettings settings = ReadSettings(SettingsFilePath());
    setTocWidth(settings.tocWidth);
    Language = static_cast<std::uint8_t>(settings.language);
    WebBrowser->setZoomPercent(settings.zoomPercent);

    SetViewerForms(this);
    WebBrowser->StartEngine(titlePagePath()); // while the contents load
    // The table of contents loads on every processor while the windows come up, in the
    // background: the browser engine starting on the title page goes first. A file that is not
    // there or cannot be read at all is known at once, and reported before the window shows.
    m_tocLoad = std::make_unique<TocLoad>(
        ContentFolder() + TocFile,
        [this] {
            QMetaObject::invokeMethod(this, &TMain_Form::finishTocLoad, Qt::QueuedConnection);
        },
        TocLoad::Priority::Background);
    if (!m_tocLoad->going())
        finishTocLoad();
    RefreshForms();
}

void TMain_Form::finishTocLoad()
{
    if (!m_tocLoad)
        return;
    // Until now the tree was empty: nothing could be clicked, nor a node be seen without its
    // counts. It takes the whole tree at once.
    const bool loaded = m_tocLoad->Finish(m_tree);
    m_tocLoad.reset();
    m_model->reload();
    if (loaded)
        TocNotLoaded = 0;
    // The texts the first refresh gives the nodes; before that refresh, it gives them itself.
    if (loaded && FormsReady)
        SetLanguage(Language);
    if (!loaded)
        ShowAppMessage(AppMessage::TocNotFound);
    emit tocShown();
}

void TMain_Form::FormDestroy()
{
    m_tocLoad.reset(); // a load still going stops: the tree never came to be shown
    FreeNodeData(m_tree);
    try {
        MakeSettingsFolder();
        WriteSettings(SettingsFilePath(), Language, tocWidth());
        if (m_zoomChanged)
            WriteZoomSetting(SettingsFilePath(), WebBrowser->zoomPercent());
        m_geometry->store(SettingsFilePath());
    } catch (const EIniFileException &error) {
        ShowApplicationError(QString::fromLocal8Bit(error.what()));
    }
}

void TMain_Form::showAtStart()
{
    m_geometry->showAtStart(SettingsFilePath());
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
        pal.setColor(group, QPalette::ButtonText, emphasised ? NavyColour() : QColor(Qt::black));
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
    if (lang == lang_CZ || lang == lang_EN)
        emit languageApplied(lang);
}

void TMain_Form::NavigateTo(const std::string &path)
{
    // The pane itself keeps to the collection: index names come from an outside file.
    WebBrowser->Navigate(path);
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
