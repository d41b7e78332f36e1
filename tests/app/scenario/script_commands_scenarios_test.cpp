// Scripts and custom wizards have no language or file format in this program: their File menu
// commands and shortcuts stay out of reach in every state of the window, so that nobody picks
// a command that would silently do nothing.

#include "program_scenario.h"

#include "app/kv_main_window.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace kelvora::test {
namespace {

class ScriptCommandsScenarios : public ProgramScenario {};

TEST_F(ScriptCommandsScenarios, RunScriptAndCustomWizardStayDisabledWithAndWithoutData)
{
    const auto expectUnreachable = [&](const char* state) {
        SCOPED_TRACE(state);
        for (const char* name : {"actionRunScript", "actionStartCustomWizard"}) {
            QAction* action = findAction(QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            EXPECT_FALSE(action->isEnabled()) << name;
        }
        const QWidgetList before = QApplication::topLevelWidgets();
        window().activateWindow();
        QTest::keyClick(&window(), Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(&window(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        settleFor(50);
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->isVisible() && !before.contains(widget))
                << "a window opened: " << widget->metaObject()->className();
    };
    expectUnreachable("an empty project");
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    expectUnreachable("a loaded geometry");
}

} // namespace
} // namespace kelvora::test
