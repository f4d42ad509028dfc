// The floor of the start-up timing: a program that only shows one web view on a page, set up as
// the viewer sets up its own, and quits as the viewer does with ORVIK_EXIT_AFTER_FIRST_PAINT: once
// the page has loaded and the browser has drawn a frame after that.
// orvik-bench-floor-view PAGE

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PAGE\n", argv[0]);
        return 2;
    }
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    const QString painted = QStringLiteral("orvik: first frame drawn");
    QObject::connect(
        &view, &QWebEngineView::loadFinished, &view,
        [&view, painted] {
            view.page()->runJavaScript(
                QStringLiteral("requestAnimationFrame(() => requestAnimationFrame(() => "
                               "{ document.title = '%1'; }))")
                    .arg(painted),
                QWebEngineScript::ApplicationWorld);
        },
        Qt::SingleShotConnection);
    QObject::connect(&view, &QWebEngineView::titleChanged, &view, [painted](const QString &title) {
        if (title == painted)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.showMaximized();
    return QApplication::exec();
}
