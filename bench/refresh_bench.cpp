// One navigation command with its refresh, on the three windows offscreen over a large collection:
// the image step of a shown topic, which navigates, updates both windows and relabels every node
// of the tree. The events the command leaves for the windows (the tree view's repaint) are
// processed inside the measurement.

#include "bench_collections.h"

#include "catalogue/content_tree.h"
#include "core/support_unit.h"
#include "support/viewer_windows.h"
#include "viewer/navigation.h"
#include "windows/content_tree_view.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

// The windows as the program makes them, showing the image pages of a topic that has several.
class Windows : private ViewerWindows {
public:
    Windows(int topics, bool expanded) : m_topics(topics), m_expanded(expanded)
    {
        ResetGlobals();
        m_ready = openWindows({"orvik"}, BenchProgramFolder(topics));
        if (expanded)
            main->treeView->expandAll();
        const ContentTree &tree = main->contentTree();
        ContentNode *shown = nullptr;
        for (int i = 0; i < tree.Count() && !shown; ++i)
            if (tree.GetNodeFromIndex(i)->Data()->DocsI > 1)
                shown = tree.GetNodeFromIndex(i);
        m_ready = m_ready && shown && tree.Count() == topics;
        SelectTopic(shown);
        ShowDocs(1);
        QApplication::processEvents();
    }
    ~Windows()
    {
        dropWindows();
        ResetGlobals();
    }
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

    bool ready() const { return m_ready; }
    bool matches(int topics, bool expanded) const
    {
        return topics == m_topics && expanded == m_expanded;
    }

private:
    int m_topics;
    bool m_expanded;
    bool m_ready = false;
};

std::unique_ptr<Windows> g_windows;

void refresh(benchmark::State &state, bool expanded)
{
    const int topics = static_cast<int>(state.range(0));
    if (!g_windows || !g_windows->matches(topics, expanded)) {
        g_windows.reset();
        g_windows = std::make_unique<Windows>(topics, expanded);
    }
    if (!g_windows->ready()) {
        state.SkipWithError("the windows did not come up over the collection");
        return;
    }
    for (auto _ : state) {
        StepImage(1);
        QApplication::processEvents();
    }
    state.counters["nodes"] = topics;
}

// The tree as it is at start: only the roots are shown.
void BM_Refresh(benchmark::State &state)
{
    refresh(state, false);
}

// Every node shown.
void BM_RefreshExpanded(benchmark::State &state)
{
    refresh(state, true);
}

} // namespace

BENCHMARK(BM_Refresh)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RefreshExpanded)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvik"));
    benchmark::RunSpecifiedBenchmarks();
    g_windows.reset();
    benchmark::Shutdown();
    return 0;
}
