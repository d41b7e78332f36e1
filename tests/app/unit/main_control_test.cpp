// The command controller inside a main window on the offscreen platform: the untitled project
// made from the default project, installing projects, the title's unsaved mark through the
// refresh family, the close question and the warning about items the views could not show.

#include "app/commands/calculation_commands.h"
#include "app/commands/pane_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "dialogs/project/dlg_project_notes.h"
#include "drawing/installed_drawing.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/core/product_version.h"
#include "geometry/geometry.h"
#include "main_window_fixture.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/file_dialog_driver.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "ui/toolkit/text_edit.h"
#include "views/space_mouse/fake_hid_backend.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QAction>

#include <QSignalSpy>

#include <functional>
#include <memory>

namespace kelvora {
namespace {

const QString kProductSuffix = QStringLiteral(" - ") + QString::fromStdString(productNameWithVersion());

class MainControlTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
    }
    void TearDown() override
    {
        window.reset();
        AppContextFixture::TearDown();
    }
    MainControl& control() { return window->mainControl(); }
    KvProject& project() { return *control().project(); }

    test::ScriptedMessageRunner messages;
    std::unique_ptr<KvMainWindow> window;
};

TEST_F(MainControlTest, StartsWithAnUntitledProjectMadeFromTheDefaultProject)
{
    ASSERT_NE(control().project(), nullptr);
    EXPECT_EQ(project().numberOfParts(), 1);
    EXPECT_EQ(project().activePartIndex(), 0);
    EXPECT_EQ(project().notes(), test::kDefaultNotes);
    EXPECT_EQ(project().millingMachine(), context->defaultProject()->project()->millingMachine());
    ASSERT_NE(project().part(0)->firstOperation(), nullptr);
    EXPECT_FALSE(project().isModified());
    EXPECT_TRUE(project().hasNoFilePath());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled") + kProductSuffix);
    EXPECT_FALSE(control().isTitleMarkedUnsaved());
    EXPECT_TRUE(messages.requests.empty()) << "the first project asks nothing";
}

TEST_F(MainControlTest, InstallingReplacesTheProjectAndInstallingItAgainChangesNothing)
{
    QSignalSpy changed(&control(), &MainControl::currentProjectChanged);
    KvProject* same = control().project();
    control().installProject(same);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(control().project(), same);

    auto next = KvProject::createNewProject();
    next->setFilePath("/projects/part1.kvj");
    KvProject* installed = next.release();
    control().installProject(installed);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<KvProject*>(), installed);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("part1.kvj") + kProductSuffix);

    control().installProject(nullptr);
    EXPECT_EQ(control().project(), nullptr);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled") + kProductSuffix);
    control().checkMarkTitleBarProjectUnsaved(); // without a project: nothing
    EXPECT_FALSE(control().isTitleMarkedUnsaved());
}

// Every refresh that ends a command brings the unsaved mark into the title, once; installing
// a project takes it away again.
TEST_F(MainControlTest, RefreshesMarkTheTitleUnsavedAndInstallingResetsIt)
{
    const std::vector<std::pair<const char*, std::function<void(MainControl&)>>> refreshes = {
        {"refreshAll", [](MainControl& c) { c.refreshAll(); }},
        {"refreshAfterCalculation", [](MainControl& c) { c.refreshAfterCalculation(); }},
        {"refreshAfterDataChange", [](MainControl& c) { c.refreshAfterDataChange(); }},
        {"refreshAfterEdit", [](MainControl& c) { c.refreshAfterEdit(); }},
        {"refreshAfterTreeEdit", [](MainControl& c) { c.refreshAfterTreeEdit(); }},
        {"updateOnTempDrawFinished", [](MainControl& c) { c.updateOnTempDrawFinished(); }},
        {"onProjectNotesChanged", [](MainControl& c) { c.onProjectNotesChanged(); }},
    };
    for (const auto& [name, refresh] : refreshes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(control().projectFiles().newProject(false));
        refresh(control());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled") + kProductSuffix) << "unchanged: not marked";

        project().setNotes({"edited"});
        ASSERT_TRUE(project().isModified());
        refresh(control());
        EXPECT_TRUE(control().isTitleMarkedUnsaved());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("*Untitled") + kProductSuffix);
    }

    ASSERT_TRUE(control().projectFiles().newProject(false));
    EXPECT_FALSE(control().isTitleMarkedUnsaved());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled") + kProductSuffix);
}

TEST_F(MainControlTest, DataChangesOfTheProjectMarkTheTitle)
{
    project().addGeometry(test::makeCube(40.0f));
    EXPECT_TRUE(control().isTitleMarkedUnsaved());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("*Untitled") + kProductSuffix);

    // The project's signals reach only the current project's controller: an old project is gone.
    ASSERT_TRUE(control().projectFiles().newProject(false));
    EXPECT_FALSE(control().isTitleMarkedUnsaved());
}

// The floating notes window writes into the current project when it is hidden, marks the title,
// and follows the project that is installed next.
TEST_F(MainControlTest, FloatingNotesFollowTheCurrentProject)
{
    control().onToggleProjectNotes();
    ASSERT_TRUE(control().isProjectNotesVisible());
    auto* notes = window->findChild<DlgProjectNotes*>();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->item(), control().project());
    notes->editor()->setPlainText(QStringLiteral("typed\n\n"));
    control().onToggleProjectNotes();
    EXPECT_FALSE(control().isProjectNotesVisible());
    EXPECT_EQ(project().notes(), (std::vector<std::string>{"typed", ""}));
    EXPECT_TRUE(control().isTitleMarkedUnsaved());

    ASSERT_TRUE(control().projectFiles().newProject(false));
    EXPECT_EQ(notes->item(), control().project());
    EXPECT_EQ(notes->editor()->toPlainText(), QStringLiteral("made from the default project"));
    control().installProject(nullptr);
    control().onToggleProjectNotes();
    EXPECT_FALSE(control().isProjectNotesVisible()) << "nothing to show without a project";
}

// Whether the notes are shown when the project closes is kept with the project (its file's
// ShowNotesOnOpen), and closing hides them.
TEST_F(MainControlTest, ClosingKeepsWhetherTheNotesWereShown)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        ASSERT_TRUE(control().projectFiles().newProject(false));
        control().panes().setProjectNotesVisible(shown);
        EXPECT_EQ(control().panes().saveProjectNotesState(), shown);
        EXPECT_EQ(project().showNotesOnOpen(), shown);
        ASSERT_TRUE(control().projectFiles().newProject(false));
        EXPECT_FALSE(control().isProjectNotesVisible());
    }
}

// Closing an edited project asks; only Cancel, or a Yes whose save did not happen, keeps it.
TEST_F(MainControlTest, CloseProjectAsksAboutUnsavedChanges)
{
    struct Case {
        const char* name;
        QMessageBox::StandardButton answer;
        bool closed;
    };
    const Case cases[] = {
        {"cancel keeps the project", QMessageBox::Cancel, false},
        {"closing the box keeps the project", QMessageBox::NoButton, false},
        {"yes without a save keeps the project", QMessageBox::Yes, false},
        {"no discards the changes", QMessageBox::No, true},
    };
    // Yes saves the untitled project under a name the user is asked for: every file dialog
    // is cancelled here.
    test::FileDialogDriver files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(control().projectFiles().newProject(false));
        project().setName("Bracket");
        project().setNotes({"edited"});
        KvProject* before = control().project();
        messages.requests.clear();
        messages.answer(c.answer);
        const int dialogsBefore = files.dialogsSeen();
        EXPECT_EQ(control().projectFiles().closeProject(true), c.closed);
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text, QStringLiteral("Save changes to 'Bracket'?"));
        EXPECT_EQ(messages.requests[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(control().project(), c.closed ? nullptr : before);
        EXPECT_EQ(files.dialogsSeen() - dialogsBefore, c.answer == QMessageBox::Yes ? 1 : 0);
    }

    // Unchanged, or without asking: closed at once.
    ASSERT_TRUE(control().projectFiles().newProject(false));
    messages.requests.clear();
    EXPECT_TRUE(control().projectFiles().closeProject(true));
    ASSERT_TRUE(control().projectFiles().newProject(false));
    project().setNotes({"edited"});
    EXPECT_TRUE(control().projectFiles().newProject(false));
    EXPECT_TRUE(messages.requests.empty());
}

// The calculation outcome decides the result of updateViews; items that could not be shown
// give one warning however many there are.
TEST_F(MainControlTest, RefreshViewsWarnsOnceAboutItemsThatCouldNotBeShown)
{
    struct Case {
        const char* name;
        ViewCalculation run;
        bool result;
        std::size_t warnings;
    };
    const Case cases[] = {
        {"nothing to calculate", {false, 0, 0}, false, 0},
        {"calculated", {true, 2, 0}, true, 0},
        {"nothing queued, three items in error", {false, 0, 3}, true, 1},
        {"calculated, one item in error", {true, 1, 1}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool simulationOnly = false;
        control().calculation().setViewCalculator([&](KvProject&, bool onlySimulation) {
            simulationOnly = onlySimulation;
            return c.run;
        });
        messages.requests.clear();
        for (std::size_t i = 0; i < c.warnings; ++i)
            messages.answer(QMessageBox::Ok);
        EXPECT_EQ(control().refreshAfterEdit(), c.result);
        EXPECT_TRUE(simulationOnly) << "an edit brings only the simulation up to date";
        ASSERT_EQ(messages.requests.size(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(messages.requests[0].text, MainControl::itemsNotShownWarning());
            EXPECT_EQ(messages.requests[0].icon, QMessageBox::Warning);
        }
        int errors = -1;
        control().updateViews({.offerMachiningTime = false}, &errors);
        EXPECT_EQ(errors, c.run.errors);
    }
    control().calculation().setViewCalculator({});
}

// Only the active part's scene of the active view reaches the controller: its finished
// temporary drawing marks the title, and its viewpoint history would drive Previous and Next,
// which stay disabled while stepping through viewpoints is not available. When another part
// becomes active, or the active one is removed, the connection moves with it.
TEST_F(MainControlTest, SceneSignalsFollowTheActivePart)
{
    test::installViewScenes();
    auto built = KvProject::createNewProject();
    built->addNewPart(nullptr);
    built->setActivePartIndex(0);
    built->setUnmodified();
    KvProject* p = built.release();
    control().installProject(p);
    auto* first = dynamic_cast<Drawing_ViewScene*>(p->part(0)->scene(0));
    auto* second = dynamic_cast<Drawing_ViewScene*>(p->part(1)->scene(0));
    ASSERT_TRUE(first && second);
    ASSERT_EQ(control().activeScene(), first);

    p->setNotes({"edited"});
    emit second->tempDrawFinished();
    EXPECT_FALSE(window->windowTitle().startsWith(QLatin1Char('*'))) << "an inactive part's scene is not heard";
    emit first->tempDrawFinished();
    EXPECT_TRUE(window->windowTitle().startsWith(QLatin1Char('*')));
    // The history steps follow the active scene's history.
    emit first->viewpointHistoryChanged(2, 0);
    EXPECT_TRUE(window->form().actionView_Previous->isEnabled());
    EXPECT_FALSE(window->form().actionView_Next->isEnabled());
    emit first->viewpointHistoryChanged(0, 3);
    EXPECT_FALSE(window->form().actionView_Previous->isEnabled());
    EXPECT_TRUE(window->form().actionView_Next->isEnabled());

    // Whether a scene is connected shows in whether there is a connection to take away.
    const auto connected = [&](Drawing_ViewScene* scene) {
        return QObject::disconnect(scene, SIGNAL(tempDrawFinished()), &control(), SLOT(updateOnTempDrawFinished()));
    };
    p->setActivePartIndex(1);
    ASSERT_EQ(control().activeScene(), second);
    EXPECT_FALSE(connected(first));
    EXPECT_TRUE(connected(second));

    // Removing the active part deletes its scenes; the first part's scene takes over.
    ASSERT_TRUE(p->removePart(1));
    ASSERT_EQ(control().activeScene(), first);
    EXPECT_TRUE(connected(first));
    control().installProject(KvProject::createNewProject().release());
    test::removeViewScenes();
}

// A click on a view makes it the active one; the scene signals go with it. Clicks that
// cannot change the view are refused and change nothing.
TEST_F(MainControlTest, ActivatingAViewMovesTheSceneSignalsToItsScene)
{
    test::installViewScenes();
    control().installProject(KvProject::createNewProject().release());
    Part* part = project().part(0);
    ASSERT_EQ(part->sceneCount(), 4);
    const auto connected = [&](int view) {
        return QObject::disconnect(dynamic_cast<QObject*>(part->scene(view)), SIGNAL(tempDrawFinished()), &control(),
                                   SLOT(updateOnTempDrawFinished()));
    };
    enum class Mode { Normal, AnimationShown, AnimationPlays };
    const struct {
        const char* name;
        int view;
        Mode mode;
        bool changed;
        int active; // afterwards
    } steps[] = {
        {"already active", 0, Mode::Normal, false, 0},
        {"third view", 2, Mode::Normal, true, 2},
        {"while the animation is shown", 1, Mode::AnimationShown, false, 2},
        {"while it plays", 1, Mode::AnimationPlays, false, 2},
        {"no such view", 4, Mode::Normal, false, 2},
        {"negative", -1, Mode::Normal, false, 2},
        {"last view", 3, Mode::Normal, true, 3},
        {"back to the first", 0, Mode::Normal, true, 0},
    };
    int previous = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        window->setAnimationMode(s.mode != Mode::Normal, s.mode == Mode::AnimationPlays);
        EXPECT_EQ(control().setActiveView(s.view), s.changed);
        window->setAnimationMode(false, false);
        EXPECT_EQ(control().activeViewIndex(), s.active);
        EXPECT_EQ(control().activeScene(), part->scene(s.active));
        if (s.changed) {
            EXPECT_TRUE(connected(s.active));
            EXPECT_FALSE(connected(previous)) << "the old view's scene is no longer heard";
        }
        previous = s.active;
    }
    control().installProject(KvProject::createNewProject().release());
    test::removeViewScenes();
}

TEST_F(MainControlTest, WarnsOfA3DMouseThatCannotBeOpened)
{
    const struct {
        const char* name;
        bool openable;
        std::size_t warnings;
    } cases[] = {
        {"NoRights", false, 1},
        {"Opened", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_shared<test::FakeHidState>();
        HidDeviceEntry mouse;
        mouse.path = "/dev/hidraw2";
        mouse.usage = 8;
        mouse.vendorId = 0x256F;
        mouse.productId = 0xC635;
        state->devices = {mouse};
        if (c.openable)
            state->openable = {mouse.path};
        const SpaceMouseDriver driver(std::make_unique<test::FakeHidBackend>(state), nullptr,
                                      {std::chrono::milliseconds(20), std::chrono::milliseconds(20)});
        messages.requests.clear();
        for (std::size_t i = 0; i < c.warnings; ++i)
            messages.answer(QMessageBox::Ok);
        control().warnSpaceMouseNotOpened(&driver);
        ASSERT_EQ(messages.requests.size(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(messages.requests[0].icon, QMessageBox::Warning);
            EXPECT_EQ(messages.requests[0].text,
                      "A Spacemouse has been detected, but it cannot yet be used, probably due to insufficient "
                      "rights.\nCheck the FAQ at our website for possible solutions.");
        }
    }
    control().warnSpaceMouseNotOpened(nullptr);
    EXPECT_EQ(messages.requests.size(), 0u) << "no driver, no warning";
}

} // namespace
} // namespace kelvora
