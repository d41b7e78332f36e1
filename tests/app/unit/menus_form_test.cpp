// The main window's form: the menu tree, the toolbar, the texts and the shortcuts as the
// user meets them, the exclusive groups, and a picture of the menu bar with a menu open.

#include "app/main_window_form.h"

#include "app/action_states.h"
#include "app/action_states_apply.h"

#include "support/golden.h"
#include "support/test_env.h"
#include "ui/toolkit/menus.h"
#include "support/screenshot_checks.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>

namespace kelvora {
namespace {

// The text is taken by value, so replace() changes only this copy. A line break becomes a
// backslash and an n, which keeps a multi-line tooltip such as that of actionView_Measuring on the
// single dump line of its action.
QString shown(QString text)
{
    return text.replace('\n', "\\n");
}

// PortableText spells the keys the same on every platform and in every language, so the dump can
// be compared with a stored text. An action without shortcuts gives an empty string, which
// dumpMenu takes as the sign to leave out the keys part.
QString shortcutsOf(const QAction* action)
{
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
        keys << key.toString(QKeySequence::PortableText);
    return keys.join("; ");
}

// One line per entry, indented by depth: what a user sees in the menus, and the names code
// finds the entries by.
void dumpMenu(const QMenu* menu, int depth, QString& out)
{
    // Two spaces per level: an entry at depth 2 is indented by four.
    const QString indent(depth * 2, ' ');
    for (const QAction* action : menu->actions()) {
        // The order of the tests matters: separators and submenu entries are QActions too, and
        // only what is left is written as a command with its keys, state and tips.
        if (action->isSeparator()) {
            out += indent + "----\n";
        } else if (const QMenu* sub = action->menu()) {
            out += indent + "menu " + sub->objectName() + " \"" + sub->title() + "\"\n";
            dumpMenu(sub, depth + 1, out);
        } else {
            out += indent + action->objectName() + " \"" + action->text() + "\"";
            if (const QString keys = shortcutsOf(action); !keys.isEmpty())
                out += " keys[" + keys + "]";
            if (action->isCheckable())
                out += action->isChecked() ? " checkable(on)" : " checkable(off)";
            // Unlike the status tip, the tooltip is written for every command. Where none was set,
            // Qt derives it from the action's text.
            out += " tip \"" + shown(action->toolTip()) + "\"";
            if (!action->statusTip().isEmpty())
                out += " status \"" + action->statusTip() + "\"";
            out += "\n";
        }
    }
}

QString dumpMenuBar(const MainWindowForm& form)
{
    QString out;
    // The menu of each top entry is used without a check, so a plain action placed directly on the
    // menu bar would break this loop. Entries start at depth 1, below the line of their menu.
    for (const QAction* top : form.menuBar->actions()) {
        out += "menu " + top->menu()->objectName() + " \"" + top->menu()->title() + "\"\n";
        dumpMenu(top->menu(), 1, out);
    }
    out += "toolbar " + form.mainToolBar->objectName() + "\n";
    for (const QAction* action : form.mainToolBar->actions())
        out += "  " + (action->isSeparator() ? QString("----") : action->objectName()) + "\n";
    return out;
}

// A bare main window with the form built on it. The constructor body runs once both members exist,
// and the form is destroyed before the window. Each test builds its own, so checked states and
// changed texts do not carry over from one test to the next.
struct Window {
    Window() { form.setupUi(&window); }
    QMainWindow window;
    MainWindowForm form;
};

TEST(MainWindowForm, MenuTreeToolbarTextsAndShortcutsMatchTheGolden)
{
    Window w;
    // Order, names, texts, shortcuts, initial check states and tips all go into the dump, so a
    // wanted change to any of them needs the golden file updated as well.
    test::expectMatchesGolden(dumpMenuBar(w.form).toStdString(), "app/unit/golden/menu_bar.txt");
}

TEST(MainWindowForm, EveryActionIsReachableOnceAndNamedByItsMember)
{
    Window w;
    const QList<QAction*> actions = w.form.actions();
    EXPECT_EQ(actions.size(), 90);
    QSet<QString> names;
    for (const QAction* action : actions) {
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->objectName().startsWith("action")) << action->objectName().toStdString();
        names.insert(action->objectName());
        // findChild searches the whole tree below the window, so this proves both that the action
        // belongs to the window and that its name leads back to it and not to another action.
        EXPECT_EQ(w.window.findChild<QAction*>(action->objectName()), action) << action->objectName().toStdString();
    }
    // A set drops duplicates: two actions sharing a name would leave 89 names for 90 actions.
    EXPECT_EQ(names.size(), actions.size());

    // Every action but the toolbar-only one sits in exactly one menu.
    std::map<const QAction*, int> seen;
    // The check is made per menu and does not descend, so submenu entries are skipped here and
    // their commands are counted when menus() yields the submenu itself.
    for (const QMenu* menu : w.form.menus())
        for (const QAction* action : menu->actions())
            if (!action->isSeparator() && !action->menu())
                ++seen[action];
    for (const QAction* action : actions) {
        const int expected = action == w.form.actionProject_New ? 0 : 1;
        // For an action found in no menu, operator[] inserts a zero, so a forgotten one fails with
        // 0 against 1 and one listed twice with 2 against 1.
        EXPECT_EQ(seen[action], expected) << action->objectName().toStdString();
    }
    EXPECT_EQ(w.form.menus().size(), 16);
    EXPECT_EQ(w.window.objectName(), "MainWindowClass");
    EXPECT_EQ(w.window.size(), QSize(1080, 760));
    EXPECT_EQ(w.window.toolBarArea(w.form.mainToolBar), Qt::TopToolBarArea);
    EXPECT_EQ(w.window.centralWidget()->objectName(), "centralWidget");
    EXPECT_EQ(w.window.statusBar(), w.form.statusBar);
}

TEST(MainWindowForm, ShortcutsAreUniqueAndLeaveTheWindowKeysFree)
{
    Window w;
    // F1 and Ctrl+Shift+N are the window's own shortcuts.
    std::map<QKeySequence, QString> owner{{QKeySequence("F1"), "window help"},
                                          {QKeySequence("Ctrl+Shift+N"), "window notes"}};
    int keyed = 0;
    for (const QAction* action : w.form.actions()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ++keyed;
            // emplace leaves an existing entry alone, so on a clash the iterator still names the
            // first owner. An action with F1, for example, would be reported as colliding with
            // "window help".
            const auto [it, fresh] = owner.emplace(key, action->objectName());
            EXPECT_TRUE(fresh) << key.toString().toStdString() << " of " << action->objectName().toStdString()
                               << " is taken by " << it->second.toStdString();
        }
    }
    // Guards the loop above, which would also pass if the actions had lost their shortcuts.
    EXPECT_GT(keyed, 12);
    // Qt tells the Enter key of the number pad from the main Return key, so both have to be bound.
    // The comparison also fixes their order, the first being the primary shortcut.
    EXPECT_EQ(w.form.actionEdit_Properties->shortcuts(),
              (QList<QKeySequence>{QKeySequence("Alt+Enter"), QKeySequence("Alt+Return")}));
}

TEST(MainWindowForm, MouseFunctionsAndButtonSizesAreExclusiveGroups)
{
    Window w;
    struct Case {
        QActionGroup* group;
        QList<QAction*> actions;
    } cases[] = {
        {w.form.mouseFunctionGroup,
         {w.form.actionView_MouseRotation, w.form.actionView_MousePanning, w.form.actionView_MouseZooming,
          w.form.actionView_MouseZoomWindow, w.form.actionView_Measuring}},
        {w.form.toolbarButtonSizeGroup,
         {w.form.actionView_ToolbarBtnSize_16, w.form.actionView_ToolbarBtnSize_24, w.form.actionView_ToolbarBtnSize_32,
          w.form.actionView_ToolbarBtnSize_48, w.form.actionView_ToolbarBtnSize_64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group->objectName().toStdString());
        EXPECT_EQ(c.group->actions(), c.actions);
        EXPECT_TRUE(c.group->isExclusive());
        // The first trigger gives the second something to undo: for the button sizes, 24 gets
        // checked and then 48 must uncheck it. Without it, the last expectation could hold for an
        // action that was never checked.
        c.actions[1]->trigger();
        c.actions[3]->trigger();
        EXPECT_EQ(c.group->checkedAction(), c.actions[3]);
        EXPECT_FALSE(c.actions[1]->isChecked());
    }
}

TEST(MainWindowForm, MenuRolesOnlyWhereTheApplicationMenuNeedsThem)
{
    Window w;
    // Qt gives a new action TextHeuristicRole, which on macOS lets it move an entry into the
    // application menu because of its text. Actions outside this map must therefore have NoRole
    // set explicitly.
    const std::map<QAction*, QAction::MenuRole> roles{
        {w.form.actionProgram_Exit, QAction::QuitRole},
        {w.form.actionPreferences, QAction::PreferencesRole},
        {w.form.actionAbout, QAction::AboutRole},
        {w.form.actionCheckForUpdate, QAction::ApplicationSpecificRole},
        {w.form.actionView_StatusBar, QAction::TextHeuristicRole},
    };
    for (QAction* action : w.form.actions()) {
        const auto it = roles.find(action);
        EXPECT_EQ(action->menuRole(), it == roles.end() ? QAction::NoRole : it->second)
            << action->objectName().toStdString();
    }
}

TEST(MainWindowForm, EveryIconResourceLoads)
{
    Window w;
    // The view toggles and the button sizes are the only entries without a picture.
    const QList<QAction*> plain{w.form.actionView_Toolbar,           w.form.actionView_StatusBar,
                                w.form.actionView_ToolbarBtnSize_16, w.form.actionView_ToolbarBtnSize_24,
                                w.form.actionView_ToolbarBtnSize_32, w.form.actionView_ToolbarBtnSize_48,
                                w.form.actionView_ToolbarBtnSize_64};
    // Comparing the two truth values catches both directions: a missing picture, and a plain entry
    // that has gained one. The pixmap is asked for because an icon made from a file name that does
    // not exist is itself not null.
    for (const QAction* action : w.form.actions())
        EXPECT_EQ(action->icon().pixmap(32, 32).isNull(), plain.contains(action)) << action->objectName().toStdString();
    for (const QMenu* menu : w.form.menus()) {
        const bool hasIcon = !menu->icon().isNull();
        if (hasIcon) {
            EXPECT_FALSE(menu->icon().pixmap(32, 32).isNull()) << menu->objectName().toStdString();
        }
    }
    // The loop accepts a menu without an icon, so this one, which must have a picture, is checked
    // by itself.
    EXPECT_FALSE(w.form.menuMouseFunction->icon().pixmap(32, 32).isNull());
}

// A translator that marks every text of the form's context, to see that a language change
// reaches every text, submenu titles included.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // For other contexts the null string tells Qt that there is no translation here, and the
        // source text is used.
        return QByteArray(context) == "MainWindowClass" ? QStringLiteral("[%1]").arg(QString::fromUtf8(source))
                                                        : QString();
    }
    // A QTranslator with no loaded file counts as empty, and installTranslator() does not accept
    // an empty one as installed.
    bool isEmpty() const override { return false; }
};

TEST(MainWindowForm, LanguageChangeResetsEveryFormText)
{
    Window w;
    // Stands for a text changed at run time; retranslateUi() must replace it with the form's own
    // text, as the "[Load &Geometry File...]" check below shows.
    w.form.actionProject_LoadGeometryFile->setText("Add &Geometry File...");
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    w.form.retranslateUi();
    // The marked strings are already stored in the actions and menus, so the checks work without
    // the translator, and a failure cannot leave it installed for later tests.
    QCoreApplication::removeTranslator(&translator);

    for (const QMenu* menu : w.form.menus())
        EXPECT_TRUE(menu->title().startsWith('[')) << menu->objectName().toStdString();
    for (const QAction* action : w.form.actions()) {
        EXPECT_TRUE(action->text().startsWith('[')) << action->objectName().toStdString();
        EXPECT_TRUE(action->statusTip().isEmpty() || action->statusTip().startsWith('['))
            << action->objectName().toStdString();
    }
    EXPECT_EQ(w.form.actionProject_LoadGeometryFile->text(), "[Load &Geometry File...]");
    EXPECT_EQ(w.form.actionView_Measuring->toolTip().left(11), "[Measuring\n");

    // With the translator gone, a second pass must bring back the plain source texts.
    w.form.retranslateUi();
    EXPECT_EQ(w.form.menuViewpoint->title(), "&Viewpoint");
}

// The offscreen platform reports what it cannot do for popups; that is no news here.
class QuietPlatform {
public:
    QuietPlatform()
    {
        // The handler is process-wide and swallows messages of every severity, so the object
        // should live no longer than the test that needs it. The destructor puts the previous
        // handler back, also when an ASSERT leaves the test early.
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
    ~QuietPlatform() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous;
};

// The menu bar with a menu and one of its submenus open, composed from the window and the
// popups, for a look by eye.
TEST(MainWindowForm, ScreenshotsOfTheMenuBarWithAMenuOpen)
{
    // Declared before the window, so it is destroyed after it and messages from closing the window
    // are swallowed too.
    QuietPlatform quiet;
    Window w;
    // As a user meets it: an untitled project with geometry, no output device configured.
    ActionStateInput in;
    in.hasProject = in.hasActivePart = in.projectHasGeometry = true;
    in.activePartGridOperations = 1;
    decorateActionIcons(w.form, QPixmap(), QPixmap());
    applyActionStates(w.form, actionStates(in));
    w.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    const QString folder = QString::fromStdString(kelvora::test::buildPath("app/artefacts"));
    QDir().mkpath(folder);
    struct Case {
        const char* name;
        QMenu* menu;
        QMenu* submenu;
    } cases[] = {
        {"menu_bar_file_menu", w.form.menuFile, w.form.menuPrint_Image},
        {"menu_bar_view_menu", w.form.menuView, w.form.menuViewpoint},
        {"menu_bar_create_menu", w.form.menuCreate, w.form.menuCreateExtra},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.form.menuBar->setActiveAction(c.menu->menuAction());
        QApplication::processEvents();
        ASSERT_TRUE(c.menu->isVisible());
        c.menu->setActiveAction(c.submenu->menuAction());
        QTest::qWait(50);
        QPixmap picture = w.window.grab();
        {
            // Popups are windows of their own and do not appear in the grab of the main window, so
            // they are painted in at their mapped position, the submenu last and thus on top. The
            // inner scope ends the painter before the picture is saved.
            QPainter painter(&picture);
            for (QMenu* open : {c.menu, c.submenu})
                if (open->isVisible())
                    painter.drawPixmap(w.window.mapFromGlobal(open->pos()), open->grab());
        }
        const QString path = folder + "/" + c.name + ".png";
        ASSERT_TRUE(picture.save(path));
        EXPECT_TRUE(test::showsItsContent(w.window, path.toStdString(), {c.menu->title(), c.submenu->title()}));
        // Closed from the inside out, with the events processed, so that the next case starts with
        // no menu open.
        c.submenu->hide();
        c.menu->hide();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace kelvora
