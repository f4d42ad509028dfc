// Twenty thousand random clicks and keys on the viewer's windows over the sample collection, in
// master mode, with the rules of the viewer's state checked after every one. They come as four runs
// of 5,000, each from a fresh start with a fixed seed of its own, printed at its start: under the
// sanitizers one run takes minutes, and four can go side by side.
// ORVIK_MONKEY_SEED=<n> gives every run that seed instead (run one with --gtest_filter to replay
// it); ORVIK_MONKEY_EVENTS=<n> changes the length of each run. The first run's seed also runs
// again and again in shorter runs: one of its runs once hung in the video player (a seek meeting
// the decoder's thread while it linked its outputs). A run that stops answering ends the program
// at once.

#include "state_rules.h"
#include "viewer_run.h"

#include "core/support_unit.h"
#include "platform/desktop_opener.h"
#include "support/watchdog.h"
#include "windows/content_tree_model.h"
#include "windows/content_tree_view.h"
#include "windows/master_unit.h"
#include "windows/panel_splitter.h"
#include "windows/radio_group.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <random>

namespace {

unsigned environmentNumber(const char *name, unsigned fallback)
{
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

// Nothing is ever handed to the desktop: the manuals and mail links go here, and the answers
// take turns, so that the error boxes of the help command come up too.
class StandInOpener : public DocumentOpener {
  public:
    OpenResult openFile(const std::string &) override { return next(); }
    OpenResult openUri(const std::string &) override { return next(); }
    int calls = 0;

  private:
    OpenResult next()
    {
        static const OpenResult answers[] = {OpenResult::Ok, OpenResult::FileNotFound,
                                             OpenResult::NoApplication, OpenResult::OtherFailure};
        return answers[calls++ % 4];
    }
};

// The offscreen platform says at every raise and keyboard grab that it cannot do them; thousands of
// such lines would bury anything worth reading.
class QuietPlatform {
  public:
    QuietPlatform() { s_previous = qInstallMessageHandler(&filter); }
    ~QuietPlatform() { qInstallMessageHandler(s_previous); }

  private:
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.startsWith(QLatin1String("This plugin does not support")))
            return;
        if (s_previous)
            s_previous(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
    static inline QtMessageHandler s_previous = nullptr;
};

class Monkey : public ViewerRun {
  protected:
    // A box gets a key or a click somewhere in it; one it leaves open the watcher ends.
    Monkey()
        : ViewerRun([this](QWidget *box) {
              if (m_random() % 3 == 0)
                  clickSomewhere(box);
              if (box->isVisible())
                  QTest::keyClick(box->focusWidget() ? box->focusWidget() : box,
                                  m_random() % 2 ? Qt::Key_Escape : Qt::Key_Return);
          })
    {
    }

    void SetUp() override
    {
        ViewerRun::SetUp();
        dir.copyIn(QStringLiteral(ORVIK_SAMPLE_DATA), "data");
        SetDocumentOpener(&m_opener);
    }
    void TearDown() override
    {
        ViewerRun::TearDown();
        SetDocumentOpener(nullptr);
    }

    unsigned pick(unsigned n) { return static_cast<unsigned>(m_random() % n); }

    // A left click, now and then a double click, at a random point of window or of the control
    // there.
    std::string clickSomewhere(QWidget *window)
    {
        const QPoint at(static_cast<int>(pick(std::max(window->width(), 1))),
                        static_cast<int>(pick(std::max(window->height(), 1))));
        QWidget *target = window->childAt(at);
        if (!target)
            target = window;
        const QPoint local = target->mapFrom(window, at);
        const Qt::KeyboardModifiers modifiers = pick(10) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        const bool twice = pick(15) == 0;
        if (twice)
            QTest::mouseDClick(target, Qt::LeftButton, modifiers, local);
        else
            QTest::mouseClick(target, Qt::LeftButton, modifiers, local);
        return std::string(twice ? "double click " : "click ") + describe(target) + " at " +
               std::to_string(local.x()) + "," + std::to_string(local.y());
    }

    static std::string describe(const QWidget *widget)
    {
        const QString name = widget->objectName();
        return std::string(widget->metaObject()->className()) +
               (name.isEmpty() ? "" : " " + name.toStdString());
    }

    std::string pressKey()
    {
        static const Qt::Key keys[] = {
            Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,     Qt::Key_Right,    Qt::Key_Home,
            Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space,    Qt::Key_Return,
            Qt::Key_Enter,  Qt::Key_Tab,    Qt::Key_Backtab,  Qt::Key_Escape,   Qt::Key_Backspace,
            Qt::Key_Delete, Qt::Key_Plus,   Qt::Key_Minus,    Qt::Key_Asterisk, Qt::Key_F1,
            Qt::Key_F2,     Qt::Key_F3,     Qt::Key_F5,       Qt::Key_F6,       Qt::Key_F7,
            Qt::Key_F8,     Qt::Key_F9,     Qt::Key_F11,      Qt::Key_F12,      Qt::Key_A,
            Qt::Key_C,      Qt::Key_K,      Qt::Key_N,        Qt::Key_O,        Qt::Key_S,
            Qt::Key_0,      Qt::Key_5,      Qt::Key_9}; // F10 is Exit, and stays out
        static const Qt::KeyboardModifiers modifiers[] = {
            Qt::NoModifier, Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier,
            Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
        const Qt::Key key = keys[pick(std::size(keys))];
        const Qt::KeyboardModifiers modifier = modifiers[pick(std::size(modifiers))];
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target)
            target = main.get();
        QTest::keyClick(target, key, modifier);
        return "key " + QKeySequence(key | modifier).toString().toStdString() + " to " +
               describe(target);
    }

    std::string clickTreeNode()
    {
        const ContentTree &tree = main->contentTree();
        const ContentNode *node = tree.GetNodeFromIndex(static_cast<int>(pick(tree.Count())));
        const auto *model = static_cast<const ContentTreeModel *>(main->treeView->model());
        const QModelIndex index = model->indexOf(node);
        main->treeView->scrollTo(index); // the user scrolls and opens the branch first
        QRect rect = main->treeView->visualRect(index);
        QPoint at = rect.center();
        std::string what = "click node ";
        if (node->ChildCount() > 0 && pick(5) == 0) {
            at.setX(rect.left() - main->treeView->indentation() / 2); // on the branch's sign
            what = "click the branch of node ";
        }
        QTest::mouseClick(main->treeView->viewport(), Qt::LeftButton, {}, at);
        return what + std::to_string(tree.FlatIndexOf(node)) + " \"" + node->Text().toStdString() +
               "\"";
    }

    std::string pressDocButton()
    {
        // Mostly one that is enabled: those are the buttons a user presses.
        std::vector<QPushButton *> buttons{main->BB_docsD,  main->BB_docsI,  main->BB_ILeft,
                                           main->BB_IRight, main->BB_Video1, main->BB_Video2};
        if (pick(5) != 0) {
            std::vector<QPushButton *> enabled;
            std::copy_if(buttons.begin(), buttons.end(), std::back_inserter(enabled),
                         [](const QPushButton *b) { return b->isEnabled(); });
            if (!enabled.empty())
                buttons = enabled;
        }
        QPushButton *button = buttons[pick(static_cast<unsigned>(buttons.size()))];
        QTest::mouseClick(button, Qt::LeftButton);
        return "press " + describe(button) + (button->isEnabled() ? "" : " (disabled)");
    }

    // A menu command as if chosen from its menu; Exit stays out.
    std::string runCommand()
    {
        QAction *const commands[] = {main->MI_View_Options, main->MI_View_Master,
                                     main->MI_Help_Show, main->MI_Help_About};
        QAction *command = commands[pick(std::size(commands))];
        command->trigger();
        return "command " + command->objectName().toStdString();
    }

    std::string chooseLanguage()
    {
        if (!options->isVisible())
            return pressKey();
        QRadioButton *item = options->RG_Language->itemButton(static_cast<int>(pick(2)));
        QTest::mouseClick(item, Qt::LeftButton);
        return "click " + describe(item) + " \"" + item->text().toStdString() + "\"";
    }

    std::string dragSplitter()
    {
        PanelSplitter *splitter = main->Splitter1;
        const QPoint from(splitter->width() / 2, splitter->height() / 2);
        const QPoint to = from + QPoint(static_cast<int>(pick(801)) - 400, 0);
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, splitter->mapToGlobal(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(splitter, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        return "drag the divider by " + std::to_string(to.x() - from.x());
    }

    std::string clickInAWindow()
    {
        std::vector<QWidget *> windows{main.get()};
        for (QWidget *w :
             {static_cast<QWidget *>(options.get()), static_cast<QWidget *>(master.get())})
            if (w->isVisible())
                windows.push_back(w);
        return clickSomewhere(windows[pick(static_cast<unsigned>(windows.size()))]);
    }

    // One user action, chosen by weight; an open menu gets the next action itself.
    std::string act()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return pick(2) ? pressKey() : clickSomewhere(popup);
        const unsigned roll = pick(100);
        if (roll < 24)
            return clickTreeNode();
        if (roll < 48)
            return pressDocButton();
        if (roll < 68)
            return pressKey();
        if (roll < 84)
            return clickInAWindow();
        if (roll < 89)
            return chooseLanguage();
        if (roll < 94)
            return runCommand();
        if (roll < 97)
            return dragSplitter();
        if (master->isVisible())
            QTest::mouseClick(master->BB_Set_Main_Form_Size, Qt::LeftButton);
        return "press BB_Set_Main_Form_Size";
    }

    std::mt19937 m_random;
    StandInOpener m_opener;
};

class MonkeyRun : public Monkey, public testing::WithParamInterface<unsigned> {
  protected:
    void run(unsigned seed, unsigned events);
};

TEST_P(MonkeyRun, RandomClicksAndKeysKeepTheViewerStateSound)
{
    run(environmentNumber("ORVIK_MONKEY_SEED", 20261221 + GetParam()),
        environmentNumber("ORVIK_MONKEY_EVENTS", 5000));
}

INSTANTIATE_TEST_SUITE_P(FourRuns, MonkeyRun, testing::Range(0u, 4u));

class MonkeySeedAgain : public MonkeyRun {};

TEST_P(MonkeySeedAgain, TheFirstSeedAgainAndAgain)
{
    run(environmentNumber("ORVIK_MONKEY_SEED", 20261221),
        environmentNumber("ORVIK_MONKEY_EVENTS", 1500));
}

INSTANTIATE_TEST_SUITE_P(VideoHang, MonkeySeedAgain, testing::Range(0u, 12u));

void MonkeyRun::run(unsigned seed, unsigned events)
{
    std::printf("monkey: seed %u, %u events (ORVIK_MONKEY_SEED=%u replays this run)\n", seed,
                events, seed);
    std::fflush(stdout);
    RecordProperty("seed", static_cast<int>(seed));
    m_random.seed(seed);

    const QuietPlatform quiet;
    start({"orvik", "quibex"});
    ASSERT_EQ(boxes.count(), 0);
    ASSERT_GT(main->contentTree().Count(), 10);
    main->MI_File_Exit->setEnabled(false); // Exit ends the run; F10 is never pressed either

    Watchdog watchdog("monkey, seed " + std::to_string(seed), std::chrono::seconds(120));
    std::deque<std::string> recent; // the last actions, for the report of a broken rule
    const auto report = [&] {
        std::string text = "seed " + std::to_string(seed) + "; the last actions:";
        for (const std::string &line : recent)
            text += "\n  " + line;
        return text;
    };
    for (unsigned n = 1; n <= events; ++n) {
        watchdog.alive(n);
        const std::string action = act();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recent.push_back(std::to_string(n) + ": " + action);
        if (recent.size() > 25)
            recent.pop_front();
        const std::string broken = BrokenStateRule(main->contentTree());
        ASSERT_EQ(broken, "") << report();
        if (!main->isVisible()) {
            ADD_FAILURE() << "the main window was closed; " << report();
            break;
        }
    }
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    std::printf("monkey: %d boxes, %d openings handed to the stand-in\n", boxes.count(),
                m_opener.calls);

    const int boxesBefore = boxes.count();
    closeWindows();
    EXPECT_EQ(boxes.count(), boxesBefore) << "the exit reported something";
    EXPECT_NE(dir.read("orvik.ini").find("toc_width="), std::string::npos);
}

} // namespace
