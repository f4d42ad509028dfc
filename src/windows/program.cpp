#include "windows/program.h"

#include "catalogue/count_memo.h"
#include "catalogue/doc_paths.h"
#include "core/support_unit.h"
#include "language/qt_texts.h"
#include "pane/document_pane.h"
#include "platform/memory_return.h"
#include "platform/shader_cache.h"
#include "viewer/navigation.h"
#include "viewer/open_place.h"
#include "windows/content_tree_view.h"
#include "windows/main_unit.h"
#include "windows/master_unit.h"
#include "windows/options_unit.h"
#include "windows/pictures.h"
#include "windows/search_exit.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWidget>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[0], &byte, 1);
}

// SIGTERM and SIGINT (a session logout, Ctrl-C in a terminal) close the main window as the Exit
// command does, so the settings are still saved. Installed before anything else, a signal that
// comes early waits in the pipe until the message loop runs.
void installTerminationHandler()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

// What the start-up timing waits for besides the title page: nothing, the tree drawn on screen
// (with every topic, its documents perhaps still being counted), or the tree complete.
enum class TreeWait { None, Drawn, Counted };

// Calls a function at every paint event of a widget, before the widget paints.
class PaintWatch : public QObject {
  public:
    PaintWatch(QWidget *widget, std::function<void()> painting)
        : QObject(widget), m_painting(std::move(painting))
    {
        widget->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painting();
        return false;
    }

  private:
    std::function<void()> m_painting;
};

// Start-up timings need the moment the title page is on screen. With ORVIK_EXIT_AFTER_FIRST_PAINT
// set, the program quits once the browser has loaded its first page and drawn a frame after that,
// and shuts down as usual; set to "tree", it waits for the tree to be drawn with its topics as
// well, to "counted" for the tree complete. Two animation frames after the load, a script in a
// world of its own tells so through the page's title; nothing else is shown of it.
void quitAfterFirstPaint(TMain_Form *mainForm, TreeWait treeWait)
{
    static const QString painted = QStringLiteral("orvik: first frame drawn");
    QWebEngineView *view = mainForm->WebBrowser->webView();
    struct Waiting {
        bool asked = false;
        bool page = true;
        bool tree = true;
    };
    auto waiting = std::make_shared<Waiting>();
    waiting->tree = treeWait != TreeWait::None;
    const auto quitWhenDone = [waiting] {
        if (!waiting->page && !waiting->tree)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    // The first document loaded to the end counts: a load that another one cut short reports !ok
    // (the title page the engine starts on, when the first navigation comes before it finished).
    QObject::connect(view, &QWebEngineView::loadFinished, view, [view, waiting](bool ok) {
        if (waiting->asked || !ok || view->url().isEmpty() ||
            view->url().scheme() == QLatin1String("about"))
            return;
        waiting->asked = true;
        view->page()->runJavaScript(
            QStringLiteral("requestAnimationFrame(() => requestAnimationFrame(() => "
                           "{ document.title = '%1'; }))")
                .arg(painted),
            QWebEngineScript::ApplicationWorld);
    });
    QObject::connect(view, &QWebEngineView::titleChanged, view,
                     [waiting, quitWhenDone](const QString &title) {
                         if (title != painted)
                             return;
                         waiting->page = false;
                         quitWhenDone();
                     });
    if (treeWait == TreeWait::Counted)
        QObject::connect(mainForm, &TMain_Form::tocShown, mainForm, [waiting, quitWhenDone] {
            waiting->tree = false;
            quitWhenDone();
        });
    if (treeWait != TreeWait::Drawn)
        return;
    // The first paint of the tree's rows with the topics in them, or of whatever the end of the
    // load left (an empty table of contents has none); the quit waits in the queue behind it.
    QTreeView *tree = mainForm->treeView;
    new PaintWatch(tree->viewport(), [mainForm, tree, waiting, quitWhenDone] {
        if (waiting->tree && (tree->model()->rowCount() > 0 || !mainForm->tocLoading())) {
            waiting->tree = false;
            quitWhenDone();
        }
    });
}

} // namespace

int RunProgram(int argc, char **argv, const std::string &collection,
               const std::optional<Place> &open)
{
    installTerminationHandler();
    ReturnFreedMemoryPromptly(); // before the load and search threads take their heaps
    // The platform may take its own options out of argv; master mode looks at the command line
    // as it was given.
    const std::vector<std::string> arguments(argv, argv + argc);

    // The web engine's sandbox cannot run as root; every other user keeps it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Before anything draws: a full or read-only cache folder must not take the program down.
    KeepDriverShaderCacheOffFullDisks();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvik"));
    InstallCzechQtTexts(); // key names in menus, while the viewer speaks Czech
    // The desktop groups the windows by this name; their captions stay exactly their own.
    QGuiApplication::setDesktopFileName(QStringLiteral("orvik"));
    QApplication::setWindowIcon(ProgramIcon()); // every window, message boxes included
    QApplication::setQuitOnLastWindowClosed(false);

    // Made before the windows: the start can already show a box (no table of contents) in a loop
    // of its own, and so can the end (settings not written). There a signal closes the box; while
    // the program runs it closes the main window. A signal at the start ends the program without
    // showing more.
    enum class Phase { Starting, Running, Ending };
    Phase phase = Phase::Starting;
    bool terminating = false;
    TMain_Form *running = nullptr;
    std::unique_ptr<QSocketNotifier> terminate;
    if (g_signalPipe[1] >= 0) {
        terminate = std::make_unique<QSocketNotifier>(g_signalPipe[1], QSocketNotifier::Read);
        QObject::connect(terminate.get(), &QSocketNotifier::activated, qApp, [&] {
            char byte;
            [[maybe_unused]] const auto n = ::read(g_signalPipe[1], &byte, 1);
            terminating = true;
            if (phase == Phase::Running && running)
                running->close();
            else if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
    }

    SetContentFolder(collection);
    // The document counts of a start where nothing changed come from the last run.
    SetCountMemoFolder(DefaultCountMemoFolder());
    auto mainForm = std::make_unique<TMain_Form>(arguments);
    running = mainForm.get();
    if (const QByteArray exit = qgetenv("ORVIK_EXIT_AFTER_FIRST_PAINT"); !exit.isEmpty())
        if (!ExitAfterSearch(mainForm.get(), exit))
            quitAfterFirstPaint(mainForm.get(), !mainForm->tocLoading() ? TreeWait::None
                                                : exit == "tree"        ? TreeWait::Drawn
                                                : exit == "counted"     ? TreeWait::Counted
                                                                        : TreeWait::None);
    auto optionsForm = std::make_unique<TOptions_Form>(mainForm.get());
    auto masterForm = std::make_unique<TMaster_Form>(mainForm.get());
    FormsReady = 1;
    RefreshForms();
    if (open) {
        // The title page comes first, so Back leads there from the place.
        TMain_Form *form = mainForm.get();
        const auto openPlace = [form, place = *open] { OpenPlace(place, form->contentTree()); };
        if (form->tocLoading())
            QObject::connect(form, &TMain_Form::tocShown, form, openPlace,
                             Qt::SingleShotConnection);
        else
            openPlace();
    }

    int result = 0;
    if (!terminating) {
        phase = Phase::Running;
        mainForm->showAtStart();
        result = QApplication::exec();
    }
    phase = Phase::Ending;

    masterForm.reset();
    optionsForm.reset();
    mainForm->FormDestroy();
#if !defined(__SANITIZE_ADDRESS__)
    // The process ends next: the system takes the tree's memory back at once, where freeing a
    // million nodes one by one takes a while. The sanitizer build frees it, so leaks stay visible.
    // Either way the records stay until the main window has ended its search service, which
    // reads them on its own threads.
    mainForm->contentTree().ForgetAtExit();
#endif
    running = nullptr;
    mainForm.reset();
    terminate.reset();
    return result;
}
