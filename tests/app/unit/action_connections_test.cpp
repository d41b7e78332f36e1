// The action wiring: every action of the form reaches its command slot by name, the New
// Project submenu follows the default project's kind, and a slot the controller lacks is
// reported rather than dropped.

#include "app/action_connections.h"

#include "action_slot_recorder.h"
#include "app/main_window_form.h"
#include "ui/toolkit/menus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include <gtest/gtest.h>

#include <map>

namespace kelvora {
namespace {

// Every runner's commands reach the one target.
CommandTargets allTo(QObject* target)
{
    CommandTargets targets;
    targets.objects.fill(target);
    return targets;
}

struct Wired {
    explicit Wired(int defaultKind = 0)
    {
        form.setupUi(&window);
        missing = connectActions(form, allTo(&recorder), defaultKind);
    }
    QMainWindow window;
    MainWindowForm form;
    test::ActionSlotRecorder recorder;
    QStringList missing;
};

// Counts the warnings while it lives, keeping them off the test output.
class WarningCounter {
public:
    WarningCounter() { s_count = 0, m_previous = qInstallMessageHandler(&count); }
    ~WarningCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    static void count(QtMsgType type, const QMessageLogContext&, const QString&)
    {
        if (type == QtWarningMsg)
            ++s_count;
    }
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

TEST(ActionConnections, TableNamesEveryActionOfTheFormOnce)
{
    QMainWindow window;
    MainWindowForm form;
    form.setupUi(&window);
    std::map<const QAction*, int> rows;
    for (const ActionSlot& entry : actionSlots()) {
        ASSERT_NE(form.*entry.action, nullptr);
        ++rows[form.*entry.action];
    }
    for (const QAction* action : form.actions())
        EXPECT_EQ(rows[action], 1) << action->objectName().toStdString();
    EXPECT_EQ(rows.size(), static_cast<size_t>(form.actions().size()));
}

TEST(ActionConnections, EveryActionRunsItsSlotOnceWithoutTheCheckedFlagThenItsAfterStep)
{
    Wired w;
    ASSERT_TRUE(w.missing.isEmpty()) << w.missing.join(", ").toStdString();
    // A checkable command must still reach its slot's default arguments.
    w.form.actionCalculateToolpaths->setCheckable(true);
    for (const ActionSlot& entry : actionSlots()) {
        QAction* action = w.form.*entry.action;
        SCOPED_TRACE(action->objectName().toStdString());
        w.recorder.calls.clear();
        action->trigger();
        const bool isDefaultNew = action == w.form.actionVector_Project_New;
        QStringList expected{isDefaultNew ? "newProject" : entry.slot};
        if (entry.after == AfterStep::MarkTitle)
            expected << kMarkTitleSlot;
        ASSERT_EQ(w.recorder.calls, expected);
        EXPECT_EQ(w.recorder.lastSender, action->objectName());
    }
}

TEST(ActionConnections, DefaultProjectKindPicksTheNewProjectDefault)
{
    struct Case {
        const char* name;
        int kind;
        FormAction defaultAction;
    } cases[] = {
        {"vector", 0, &MainWindowForm::actionVector_Project_New},
        {"geometry", 1, &MainWindowForm::actionGeometry_Project_New},
        {"bitmap", 2, &MainWindowForm::actionBitmap_Project_New},
        {"unknown kind counts as vector", 7, &MainWindowForm::actionVector_Project_New},
    };
    const std::pair<FormAction, QString> ownSlot[] = {
        {&MainWindowForm::actionVector_Project_New, "newVectorProject"},
        {&MainWindowForm::actionGeometry_Project_New, "newGeometryProject"},
        {&MainWindowForm::actionBitmap_Project_New, "newBitmapProject"},
    };
    // Rewiring the same window after each kind, as editing the default part does, must move
    // the default without leaving earlier connections behind.
    Wired w(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(wireNewProjectMenu(w.form, &w.recorder, c.kind).isEmpty());
        EXPECT_EQ(w.form.menuProject_New->defaultAction(), w.form.*c.defaultAction);
        for (const auto& [member, slot] : ownSlot) {
            QAction* action = w.form.*member;
            const bool isDefault = member == c.defaultAction;
            w.recorder.calls.clear();
            action->trigger();
            EXPECT_EQ(w.recorder.calls, QStringList{isDefault ? QString("newProject") : slot})
                << action->objectName().toStdString();
            EXPECT_EQ(action->shortcuts(),
                      isDefault ? QKeySequence::keyBindings(QKeySequence::New) : QList<QKeySequence>())
                << action->objectName().toStdString();
        }
        w.recorder.calls.clear();
        w.form.actionProject_New->trigger();
        EXPECT_EQ(w.recorder.calls, QStringList{"newProject"});
    }
}

TEST(ActionConnections, MissingSlotsAreReportedAndWarned)
{
    QMainWindow window;
    MainWindowForm form;
    form.setupUi(&window);
    QObject slotless;
    WarningCounter warnings;
    const QStringList missing = connectActions(form, allTo(&slotless), 0);

    // With a vector default project the vector action runs newProject instead of its own.
    QStringList expected;
    int afterSteps = 0;
    for (const ActionSlot& entry : actionSlots()) {
        if (!expected.contains(entry.slot) && QLatin1String(entry.slot) != "newVectorProject")
            expected << entry.slot;
        if (entry.after == AfterStep::MarkTitle)
            ++afterSteps;
    }
    ASSERT_GT(afterSteps, 0);
    expected << kMarkTitleSlot;
    EXPECT_EQ(missing.size(), expected.size());
    for (const QString& slot : expected)
        EXPECT_TRUE(missing.contains(slot)) << slot.toStdString();
    // One warning per action that stays unconnected, and one per after step.
    EXPECT_EQ(warnings.count(), form.actions().size() + afterSteps);

    QAction action;
    test::ActionSlotRecorder recorder;
    EXPECT_FALSE(connectByName(&action, "hovered(int)", &recorder, "onAbout"));
    EXPECT_FALSE(connectByName(&action, "triggered()", &recorder, "onNoSuchCommand"));
    EXPECT_EQ(warnings.count(), form.actions().size() + afterSteps + 2);
    action.trigger();
    EXPECT_TRUE(recorder.calls.isEmpty());
}

} // namespace
} // namespace kelvora
