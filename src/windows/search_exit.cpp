#include "windows/search_exit.h"

#include "search/search_service.h"
#include "windows/main_unit.h"
#include "windows/search_unit.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>
#include <csignal>

namespace {

// Long enough for the indexer's threads to end and the memory it gave back to be gone.
constexpr int SettleMs = 1000;

void stopThenExit(TMain_Form *mainForm)
{
    // Continued by whoever watches (a shell's fg, or the benchmark), the program ends as by F10.
    std::raise(SIGSTOP);
    mainForm->close();
}

} // namespace

bool ExitAfterSearch(TMain_Form *mainForm, const QByteArray &mode)
{
    SearchService *service = mainForm->searchService();
    if (!service)
        return false;
    if (mode == "search") {
        QObject::connect(service, &SearchService::indexFinished, mainForm, [mainForm] {
            QTimer::singleShot(SettleMs, mainForm, [mainForm] { stopThenExit(mainForm); });
        });
        return true;
    }
    if (mode != "result")
        return false;
    const QString query = qEnvironmentVariable("ORVIK_SEARCH_QUERY", QStringLiteral("oblaka"));
    QObject::connect(service, &SearchService::resultsReady, mainForm,
                     [mainForm, done = false](int, const SearchResults &results) mutable {
                         if (done)
                             return;
                         for (const SearchHit &hit : results.hits)
                             if (hit.kind != HitKind::Topic) {
                                 done = true;
                                 // After the list has shown it.
                                 QTimer::singleShot(0, mainForm,
                                                    [mainForm] { stopThenExit(mainForm); });
                                 return;
                             }
                     });
    // As a reader who opens the search window at once and types the word.
    QTimer::singleShot(0, mainForm, [mainForm, query] {
        mainForm->MI_View_Search->trigger();
        if (!Search_Form)
            return;
        Search_Form->E_Query->setText(query);
        emit Search_Form->E_Query->textEdited(query);
    });
    return true;
}
