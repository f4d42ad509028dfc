// Navigation commands with their refresh, on the three windows offscreen over a large collection:
//  - the image step of a shown topic, which navigates, updates both windows and relabels every
//    node of the tree (to the texts it shows already);
//  - a change of language, which applies the language table twice and refreshes, beside its
//    floor: the same tree as plain arrays in a plain tree view drawn alike, where a switch points
//    every node at its other caption and repaints the rows on screen.
// Each with the tree as at start and with every node expanded. The events a command leaves for
// the windows (the tree view's repaint) are processed inside the measurement.

#include "bench_collections.h"

#include "catalogue/content_tree.h"
#include "core/support_unit.h"
#include "support/viewer_windows.h"
#include "viewer/navigation.h"
#include "windows/content_tree_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The windows as the program makes them, showing the image pages of a topic that has several.
class Windows : private ViewerWindows {
  public:
    explicit Windows(int topics) : m_topics(topics)
    {
        ResetGlobals();
        m_ready = openWindows({"orvik"}, BenchProgramFolder(topics));
        main->setSearchIndexAutomatic(false); // its threads would run beside what is measured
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
    int topics() const { return m_topics; }
    // Every node shown, or only the roots as at start.
    void expand(bool all)
    {
        if (all == m_expanded)
            return;
        m_expanded = all;
        all ? main->treeView->expandAll() : main->treeView->collapseAll();
        QApplication::processEvents();
    }
    TMain_Form &mainForm() { return *main; }

  private:
    int m_topics;
    bool m_expanded = false;
    bool m_ready = false;
};

std::unique_ptr<Windows> g_windows;

Windows *windows(benchmark::State &state, bool expanded)
{
    const int topics = static_cast<int>(state.range(0));
    if (!g_windows || g_windows->topics() != topics) {
        g_windows.reset();
        g_windows = std::make_unique<Windows>(topics);
    }
    if (!g_windows->ready()) {
        state.SkipWithError("the windows did not come up over the collection");
        return nullptr;
    }
    g_windows->expand(expanded);
    state.counters["nodes"] = topics;
    return g_windows.get();
}

void refresh(benchmark::State &state, bool expanded)
{
    if (!windows(state, expanded))
        return;
    for (auto _ : state) {
        StepImage(1);
        QApplication::processEvents();
    }
}

void languageSwitch(benchmark::State &state, bool expanded)
{
    if (!windows(state, expanded))
        return;
    for (auto _ : state) {
        ChangeLanguage(Language == lang_CZ ? lang_EN : lang_CZ);
        QApplication::processEvents();
    }
}

// The floor's tree: every node with its two captions and a pointer to the one it shows.
class FloorModel : public QAbstractItemModel {
  public:
    explicit FloorModel(const ContentTree &tree)
    {
        m_nodes.resize(static_cast<std::size_t>(tree.Count()));
        for (int i = 0; i < tree.Count(); ++i) {
            const ContentNode *node = tree.GetNodeFromIndex(i);
            Node &n = m_nodes[static_cast<std::size_t>(i)];
            n.czech = node->Data()->CaptionCZ;
            n.english = node->Data()->CaptionEN;
            n.shown = &n.czech;
            n.parent = node->Parent() ? tree.FlatIndexOf(node->Parent()) : -1;
            n.row = tree.RowOf(node);
            (n.parent < 0 ? m_roots : m_nodes[static_cast<std::size_t>(n.parent)].children)
                .push_back(i);
        }
    }

    void relabel(bool czech)
    {
        for (Node &n : m_nodes)
            n.shown = czech ? &n.czech : &n.english;
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        const std::vector<int> &rows = childrenOf(parent);
        if (column != 0 || row < 0 || row >= static_cast<int>(rows.size()))
            return {};
        return createIndex(row, 0, static_cast<quintptr>(rows[static_cast<std::size_t>(row)]));
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        const int parent = node(child).parent;
        return parent < 0 ? QModelIndex()
                          : createIndex(m_nodes[static_cast<std::size_t>(parent)].row, 0,
                                        static_cast<quintptr>(parent));
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return static_cast<int>(childrenOf(parent).size());
    }
    int columnCount(const QModelIndex & = {}) const override { return 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(*node(index).shown) : QVariant();
    }

  private:
    struct Node {
        QString czech;
        QString english;
        const QString *shown = nullptr;
        int parent = -1;
        int row = 0;
        std::vector<int> children;
    };
    const Node &node(const QModelIndex &index) const
    {
        return m_nodes[static_cast<std::size_t>(index.internalId())];
    }
    const std::vector<int> &childrenOf(const QModelIndex &parent) const
    {
        return parent.isValid() ? node(parent).children : m_roots;
    }

    std::vector<Node> m_nodes;
    std::vector<int> m_roots;
};

void languageFloor(benchmark::State &state, bool expanded)
{
    Windows *viewer = windows(state, expanded);
    if (!viewer)
        return;
    const QTreeView &shown = *viewer->mainForm().treeView;
    FloorModel model(viewer->mainForm().contentTree());
    // The rows drawn as the viewer draws its own: the same style, indentation and font.
    QTreeView view;
    view.setHeaderHidden(true);
    view.setUniformRowHeights(true);
    view.setIndentation(shown.indentation());
    view.setStyle(shown.style());
    view.setFont(shown.font());
    view.setModel(&model);
    view.resize(shown.size());
    if (expanded)
        view.expandAll();
    view.show();
    QApplication::processEvents();
    bool czech = true;
    for (auto _ : state) {
        czech = !czech;
        model.relabel(czech);
        view.viewport()->update();
        QApplication::processEvents();
    }
}

void BM_Refresh(benchmark::State &state)
{
    refresh(state, false);
}
void BM_RefreshExpanded(benchmark::State &state)
{
    refresh(state, true);
}
void BM_LanguageSwitch(benchmark::State &state)
{
    languageSwitch(state, false);
}
void BM_LanguageSwitchExpanded(benchmark::State &state)
{
    languageSwitch(state, true);
}
void BM_LanguageFloor(benchmark::State &state)
{
    languageFloor(state, false);
}
void BM_LanguageFloorExpanded(benchmark::State &state)
{
    languageFloor(state, true);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // In the order that keeps one set of windows for as many benchmarks as it can.
    const std::vector<std::pair<const char *, void (*)(benchmark::State &)>> benchmarks = {
        {"BM_Refresh", BM_Refresh},
        {"BM_LanguageSwitch", BM_LanguageSwitch},
        {"BM_LanguageFloor", BM_LanguageFloor},
        {"BM_RefreshExpanded", BM_RefreshExpanded},
        {"BM_LanguageSwitchExpanded", BM_LanguageSwitchExpanded},
        {"BM_LanguageFloorExpanded", BM_LanguageFloorExpanded},
    };
    for (const int topics : BenchSizes())
        for (const auto &[name, function] : benchmarks)
            benchmark::RegisterBenchmark(name, function)
                ->Arg(topics)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();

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
