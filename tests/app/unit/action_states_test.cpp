// The action state rules over GUI modes, project situations and output preferences, and
// what applying them does to the form's toolbar, texts and icons.

#include "app/action_states.h"

#include "app/action_states_apply.h"
#include "app/action_states_input.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "app/main_window_form.h"
#include "ui/toolkit/menus.h"

#include <QAction>
#include <QActionGroup>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvora {
namespace {

using F = MainWindowForm;

// Compares pointers to members, so the answer is about the form's field and needs no form object.
bool notYetAvailable(FormAction action)
{
    // Held in one local so that begin() and end() belong to the same list, even if each call
    // returned a new one.
    const auto list = commandsNotYetAvailable();
    return std::find(list.begin(), list.end(), action) != list.end();
}

// An action without an entry counts as enabled. Expecting true therefore also passes when no rule
// mentions the action, while expecting false needs an entry that disables it.
bool enabledIn(const ActionStates& states, FormAction action)
{
    const ActionState* state = states.find(action);
    return state ? state->enabled : true;
}

// A failure is reported at the line in this helper, so the text in what and the caller's trace are
// what identify the command and the case.
void expectEnabled(const ActionStates& states, FormAction action, bool byRule, const char* what)
{
    EXPECT_EQ(enabledIn(states, action), byRule) << what;
}

// The rules alone, as they will be once every command is built.
ActionStates ruleStates(const ActionStateInput& in)
{
    // Without this argument the commands still on the unavailable list come out disabled whatever
    // their rule says, which would hide the rule under test.
    return actionStates(in, UnbuiltCommands::ByTheirRules);
}

// Gives no value both for an action without an entry and for an entry without a check state. An
// empty optional equals neither true nor false, so a test expecting false demands an explicit
// unchecked state.
std::optional<bool> checkedIn(const ActionStates& states, FormAction action)
{
    const ActionState* state = states.find(action);
    return state ? state->checked : std::nullopt;
}

// A project with geometry on an untilted part with grid operations, a serial port as output.
ActionStateInput busyProject(GUIMode mode = GUIModeNormal)
{
    // Fields not set here keep their defaults, so a test changes only the facts it is about.
    ActionStateInput in;
    in.mode = mode;
    in.hasProject = true;
    in.projectHasGeometry = true;
    in.hasActivePart = true;
    // Any count above zero should do for the Z-grid commands; the vector-only case below sets it
    // to 0 to turn them off.
    in.activePartGridOperations = 2;
    // A device path stands for a configured output; the text "None" is what switches sending off.
    in.ncOutputDevice = "/dev/ttyUSB0";
    return in;
}

// The project facts stay the same in every row, so a command that goes from enabled to disabled
// does so because of the mode alone.
TEST(ActionStates, GuiModesLockTheWindowStepByStep)
{
    // With the busy project these are enabled in the normal mode and disabled in the other three.
    const FormAction normalOnly[] = {
        &F::actionProject_New,
        &F::actionProject_Open,
        &F::actionProject_Save,
        &F::actionProject_LoadGeometryFile,
        &F::actionProject_LoadVectorFile,
        &F::actionProject_LoadBitmapFile,
        &F::actionCalculateToolpaths,
        &F::actionWriteNcFile,
        &F::actionSendToolpaths,
        &F::actionPrintImage,
        &F::actionPrintImagePreview,
        &F::actionView_Layout,
    };
    // The bool columns follow the order of the initializers. GUIModeAnimationShown locks the panes
    // but leaves the toolbar and the animation command enabled; GUIModeAnimationPlays turns all
    // seven columns off.
    struct Case {
        GUIMode mode;
        bool menuBar, toolbar, panes, wheels, normalOnly, simulation, animation;
    } cases[] = {
        {GUIModeNormal, true, true, true, true, true, true, true},
        {GUIModeWizard, false, true, true, true, false, false, false},
        {GUIModeAnimationShown, false, true, false, true, false, false, true},
        {GUIModeAnimationPlays, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        const ActionStates states = ruleStates(busyProject(c.mode));
        EXPECT_EQ(states.menuBarEnabled, c.menuBar);
        EXPECT_EQ(states.toolbarEnabled, c.toolbar);
        EXPECT_EQ(states.navigationPaneEnabled, c.panes);
        EXPECT_EQ(states.thumbWheelsEnabled, c.wheels);
        for (FormAction action : normalOnly)
            expectEnabled(states, action, c.normalOnly, "normal-mode command");
        // Kept out of the list above because the two commands part ways: with the animation shown,
        // simulation is disabled and animation is not.
        expectEnabled(states, &F::actionShowSimulation, c.simulation, "show simulation");
        expectEnabled(states, &F::actionShowAnimation, c.animation, "show animation");
        // Commands outside the mode rules keep their project-derived state; the menu bar
        // keeps the user from them.
        expectEnabled(states, &F::actionProject_SaveGeometryDataAs, true, "save geometry data");
        // Expected true in all four modes, even while the animation plays and the menu bar is
        // disabled.
        expectEnabled(states, &F::actionCalculateZGrids, true, "calculate Z-grids");
        expectEnabled(states, &F::actionCalculateAllToolpaths, true, "calculate all toolpaths");
    }
}

TEST(ActionStates, ProjectAndActivePartDecideTheDataCommands)
{
    // Filled by position in the cases below, so a new field has to go into each row at the same
    // place. The last two are not enabled states: they tell whether loading adds to data the
    // project already has.
    struct Expect {
        bool saveGeometry, saveVector, saveBitmap, loadBitmap, zGrids, exportSimulation, simulation, animation;
        bool addsGeometry, addsVector;
    };
    struct Case {
        const char* name;
        ActionStateInput in;
        Expect out;
    };
    // Builds each case from a fresh busy project with one change applied, so no case inherits the
    // change of another.
    const auto with = [](auto change) {
        ActionStateInput in = busyProject();
        change(in);
        return in;
    };
    // In the second row the project has geometry, no bitmap and two grid operations: saving
    // geometry, loading a bitmap and the Z-grid commands are on, saving vector or bitmap data is
    // off, and loading geometry adds.
    const Case cases[] = {
        {"no project", ActionStateInput{}, {false, false, false, false, false, false, false, false, false, false}},
        {"geometry on a grid part", busyProject(), {true, false, false, true, true, true, true, true, true, false}},
        {"vector and bitmap, vector operations only",
         with([](ActionStateInput& in) {
             in.projectHasGeometry = false;
             // The bitmap already present is what disables loading one, while the vector data
             // makes a further vector load an addition.
             in.projectHasVectorData = in.projectHasBitmap = true;
             // With no grid operation left the Z-grid commands go off, yet simulation and
             // animation stay on.
             in.activePartGridOperations = 0;
         }),
         {false, true, true, false, false, true, true, true, false, true}},
        {"tilted part allows no simulation",
         with([](ActionStateInput& in) { in.activePartUsesTilt = true; }),
         {true, false, false, true, true, false, false, true, true, false}},
        {"no active part",
         with([](ActionStateInput& in) { in.hasActivePart = false; }),
         {true, false, false, true, false, false, false, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ActionStates s = ruleStates(c.in);
        expectEnabled(s, &F::actionProject_SaveGeometryDataAs, c.out.saveGeometry, "save geometry");
        expectEnabled(s, &F::actionProject_SaveVectorDataAs, c.out.saveVector, "save vector");
        expectEnabled(s, &F::actionProject_SaveBitmapDataAs, c.out.saveBitmap, "save bitmap");
        expectEnabled(s, &F::actionProject_LoadBitmapFile, c.out.loadBitmap, "load bitmap");
        // All three share one expectation. In the case without an active part the count is still
        // 2, so the commands must also depend on the part being there.
        for (FormAction action : {&F::actionCalculateZGrids, &F::actionCalculateAllZGrids, &F::actionExportZGrid})
            expectEnabled(s, action, c.out.zGrids, "z-grid command");
        expectEnabled(s, &F::actionExportSimulation, c.out.exportSimulation, "export simulation");
        expectEnabled(s, &F::actionShowSimulation, c.out.simulation, "show simulation");
        expectEnabled(s, &F::actionShowAnimation, c.out.animation, "show animation");
        EXPECT_EQ(s.loadGeometryAdds, c.out.addsGeometry);
        EXPECT_EQ(s.loadVectorAdds, c.out.addsVector);
    }
}

// Where a mode rule and a project or preference rule meet, both must hold.
TEST(ActionStates, ModeAndProjectAndDeviceRulesCombine)
{
    // Four modes times two values for each of project, bitmap, tilt and device give 64
    // combinations.
    const GUIMode modes[] = {GUIModeNormal, GUIModeWizard, GUIModeAnimationShown, GUIModeAnimationPlays};
    for (GUIMode mode : modes)
        for (bool project : {false, true})
            for (bool bitmap : {false, true})
                for (bool tilt : {false, true})
                    for (const char* device : {"None", "/dev/ttyS0"}) {
                        // Spells out the whole combination, since the expectations inside the
                        // loops are the same lines for all 64.
                        SCOPED_TRACE(testing::Message() << "mode " << mode << " project " << project << " bitmap "
                                                        << bitmap << " tilt " << tilt << " device " << device);
                        ActionStateInput in;
                        in.mode = mode;
                        // Project and active part move together here; a project without an active
                        // part has its own case in the test above.
                        in.hasProject = in.hasActivePart = project;
                        // A bitmap needs a project to hold it, so the combination without a
                        // project falls back to false.
                        in.projectHasBitmap = project && bitmap;
                        // Set even without a project, where it must make no difference because
                        // simulation is already disabled.
                        in.activePartUsesTilt = tilt;
                        in.ncOutputDevice = device;
                        const ActionStates s = ruleStates(in);
                        const bool normal = mode == GUIModeNormal;
                        // Converted to a string so that the texts are compared and not the
                        // addresses of two literals.
                        const bool deviceSet = std::string(device) != "None";
                        expectEnabled(s, &F::actionProject_LoadBitmapFile, normal && project && !bitmap, "load bitmap");
                        expectEnabled(s, &F::actionSendToolpaths, normal && deviceSet, "send toolpaths");
                        // Depends on the device alone. In the wizard mode with /dev/ttyS0 this
                        // command is enabled while sending toolpaths is not.
                        expectEnabled(s, &F::actionSendNcProgram, deviceSet, "send NC program");
                        expectEnabled(s, &F::actionShowSimulation, normal && project && !tilt, "show simulation");
                        // While the animation is shown the command stays enabled even without a
                        // project; in the normal mode it needs one, and tilt plays no part.
                        expectEnabled(s, &F::actionShowAnimation, mode == GUIModeAnimationShown || (normal && project),
                                      "show animation");
                        // Unlike showing the simulation, exporting it is not tied to the normal
                        // mode.
                        expectEnabled(s, &F::actionExportSimulation, project && !tilt, "export simulation");
                    }
}

TEST(ActionStates, CheckMarksFollowTheSceneAndThePanes)
{
    // Several flags are set against the expected default on purpose, so a check mark that ignored
    // its input would be noticed.
    ActionStateInput in = busyProject();
    in.sceneShowsSimulation = in.sceneShowsAnimation = true;
    in.toolbarVisible = false;
    in.partInformationWanted = true;
    in.ncFileListVisible = false;
    in.toolbarButtonSizePx = 48;
    ActionStates s = ruleStates(in);
    EXPECT_EQ(checkedIn(s, &F::actionShowSimulation), true);
    EXPECT_EQ(checkedIn(s, &F::actionShowAnimation), true);
    EXPECT_EQ(checkedIn(s, &F::actionView_Toolbar), false);
    // The input leaves the status bar alone, so this checks that its default counts as shown.
    EXPECT_EQ(checkedIn(s, &F::actionView_StatusBar), true);
    EXPECT_EQ(checkedIn(s, &F::actionView_GeoInfo), true);
    EXPECT_EQ(checkedIn(s, &F::actionView_NCFileList), false);
    EXPECT_EQ(checkedIn(s, &F::actionView_ToolbarBtnSize_48), true);
    EXPECT_EQ(checkedIn(s, &F::actionView_ToolbarBtnSize_32), false);

    // A scene left over without a project or active part never shows as checked.
    in.hasActivePart = false;
    // Check mark and enabled state differ here: without an active part the animation command
    // remains enabled, as tested above, but loses its mark.
    s = ruleStates(in);
    EXPECT_EQ(checkedIn(s, &F::actionShowSimulation), false);
    EXPECT_EQ(checkedIn(s, &F::actionShowAnimation), false);

    // A stored size that is none of the five checks none.
    in.toolbarButtonSizePx = 40;
    // 40 lies between 32 and 48; the size has to match exactly and is not rounded to a neighbour.
    s = ruleStates(in);
    for (FormAction size :
         {&F::actionView_ToolbarBtnSize_16, &F::actionView_ToolbarBtnSize_24, &F::actionView_ToolbarBtnSize_32,
          &F::actionView_ToolbarBtnSize_48, &F::actionView_ToolbarBtnSize_64})
        EXPECT_EQ(checkedIn(s, size), false);
}

TEST(ActionStates, OutputDeviceDecidesTheSendCommandsAndTheirTips)
{
    // The device decides where the name in the tip comes from: "Printer driver" takes the printer,
    // "External program" the last part of the program's path, so /opt/cnc/bin/dnc-sender gives
    // "dnc-sender", and a port names itself. With an empty printer name the command stays enabled
    // and the tip ends after "to ".
    struct Case {
        const char* device;
        const char* printer;
        const char* program;
        bool sends;
        const char* toolpathsTip;
        const char* ncProgramTip;
    } cases[] = {
        {"None", "", "", false, "Send Toolpaths to Machine (needs to be enabled in the Preferences)",
         "Send NC-program File to Machine (needs to be enabled in the Preferences)"},
        {"Printer driver", "Shop floor printer", "", true, "Send Toolpaths to Shop floor printer",
         "Send NC-program File to Shop floor printer"},
        {"Printer driver", "", "", true, "Send Toolpaths to ", "Send NC-program File to "},
        {"External program", "", "/opt/cnc/bin/dnc-sender", true, "Send Toolpaths to dnc-sender",
         "Send NC-program File to dnc-sender"},
        {"/dev/ttyUSB0", "", "", true, "Send Toolpaths to /dev/ttyUSB0", "Send NC-program File to /dev/ttyUSB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ActionStateInput in = busyProject();
        in.ncOutputDevice = c.device;
        in.ncOutputMachineName = c.printer;
        in.ncExternalProgramLocation = c.program;
        const ActionStates s = ruleStates(in);
        expectEnabled(s, &F::actionSendToolpaths, c.sends, "send toolpaths");
        expectEnabled(s, &F::actionSendNcProgram, c.sends, "send NC program");
        // The toolbar button follows the same condition as the command, so an unset device removes
        // it instead of showing it disabled.
        EXPECT_EQ(s.sendToolpathsOnToolbar, c.sends);
        EXPECT_EQ(s.sendToolpathsTip.toStdString(), c.toolpathsTip);
        EXPECT_EQ(s.sendNcProgramTip.toStdString(), c.ncProgramTip);
    }
}

TEST(ActionStates, CommandsNotYetAvailableStayDisabledEverywhere)
{
    QMainWindow window;
    MainWindowForm form;
    form.setupUi(&window);
    // The members on the list are looked up in the form's own actions, so an entry that points to
    // some other or unset action is caught.
    const QList<QAction*> all = form.actions();
    for (FormAction action : commandsNotYetAvailable())
        EXPECT_TRUE(all.contains(form.*action)) << "not a form action";

    for (GUIMode mode : {GUIModeNormal, GUIModeWizard, GUIModeAnimationShown, GUIModeAnimationPlays}) {
        for (bool project : {false, true}) {
            ActionStateInput in = project ? busyProject(mode) : ActionStateInput{};
            // Needed for the input without a project, which was built without the mode of this
            // round.
            in.mode = mode;
            // The same form takes all eight states in turn, so an action left enabled by an
            // earlier round would show in the check below.
            applyActionStates(form, actionStates(in));
            for (FormAction action : commandsNotYetAvailable())
                EXPECT_FALSE((form.*action)->isEnabled()) << (form.*action)->objectName().toStdString();
        }
    }

    // Every other command keeps the state its rules give.
    for (bool project : {false, true}) {
        const ActionStateInput in = project ? busyProject() : ActionStateInput{};
        const ActionStates shown = actionStates(in);
        const ActionStates rules = ruleStates(in);
        // Walks the entries of the plain rules and looks each up in the filtered states. A
        // disabled command whose entry got lost on the way would read as enabled and fail.
        for (const ActionState& state : rules.actions)
            if (!notYetAvailable(state.action)) {
                EXPECT_EQ(enabledIn(shown, state.action), state.enabled)
                    << (form.*state.action)->objectName().toStdString();
            }
    }

    // Every New Project entry is available whatever the default project's kind: the others
    // convert the new project.
    const FormAction byKind[] = {&F::actionVector_Project_New, &F::actionGeometry_Project_New,
                                 &F::actionBitmap_Project_New};
    // The kinds 0, 1 and 2 stand for vector, geometry and bitmap, in the order of byKind.
    for (int kind = 0; kind < 3; ++kind) {
        ActionStateInput in = busyProject();
        in.defaultProjectKind = kind;
        const ActionStates states = actionStates(in);
        for (int other = 0; other < 3; ++other)
            EXPECT_TRUE(enabledIn(states, byKind[other])) << "default kind " << kind << ", entry " << other;
        EXPECT_TRUE(enabledIn(states, &F::actionProject_New));
    }
}

// The help and program commands have their windows: enabled with or without a project, while
// the window is in its normal mode (the menu bar is refused as a whole otherwise).
TEST(ActionStates, HelpAndProgramCommandsAreAvailable)
{
    const FormAction help[] = {&F::actionHelp, &F::actionQuickStart, &F::actionCreateProblemReport,
                               &F::actionCheckForUpdate, &F::actionAbout};
    for (FormAction action : help)
        EXPECT_FALSE(notYetAvailable(action));
    for (bool project : {false, true}) {
        const ActionStates states = actionStates(project ? busyProject() : ActionStateInput{});
        // Uses the filtered states and not ruleStates, so a help command put on the unavailable
        // list would fail here too.
        for (FormAction action : help)
            EXPECT_TRUE(enabledIn(states, action)) << "project " << project;
    }
}

// The window is declared first and so destroyed last; the form's setup runs in the constructor
// body, once both members exist.
struct Form {
    Form() { form.setupUi(&window); }
    QMainWindow window;
    MainWindowForm form;
};

TEST(ActionStatesApplied, SendButtonJoinsTheToolbarOnceRightAfterWriteNc)
{
    Form f;
    QToolBar* bar = f.form.mainToolBar;
    // Counted before any state is applied, as the baseline to which the toolbar must return when
    // no device is set.
    const qsizetype buttons = bar->actions().size();
    ActionStateInput none = busyProject();
    none.ncOutputDevice = "None";
    const ActionStateInput port = busyProject();
    // The second round starts with the button present, so it checks that the button is taken away
    // again and can come back.
    for (int round = 0; round < 2; ++round) {
        applyActionStates(f.form, actionStates(none));
        EXPECT_FALSE(bar->actions().contains(f.form.actionSendToolpaths));
        EXPECT_EQ(bar->actions().size(), buttons);
        applyActionStates(f.form, actionStates(port));
        // Applying the same state again must not add a second button or move the first.
        applyActionStates(f.form, actionStates(port));
        const QList<QAction*> actions = bar->actions();
        ASSERT_EQ(actions.count(f.form.actionSendToolpaths), 1);
        // The position is relative to the write command, so rearranging the rest of the toolbar
        // does not break the test.
        EXPECT_EQ(actions.indexOf(f.form.actionSendToolpaths), actions.indexOf(f.form.actionWriteNcFile) + 1);
        EXPECT_EQ(actions.size(), buttons + 1);
    }
}

TEST(ActionStatesApplied, WindowShowsTextsLocksAndCheckMarks)
{
    Form f;
    // This mode disables both the menu bar and the toolbar, and the second half has to bring them
    // back on the same form.
    ActionStateInput in = busyProject(GUIModeAnimationPlays);
    // The busy project already has geometry; with vector data as well, both load commands should
    // read "Add".
    in.projectHasVectorData = true;
    in.toolbarButtonSizePx = 64;
    applyActionStates(f.form, actionStates(in));
    EXPECT_FALSE(f.form.menuBar->isEnabled());
    EXPECT_FALSE(f.form.mainToolBar->isEnabled());
    EXPECT_EQ(f.form.actionProject_LoadGeometryFile->text(), "Add &Geometry File...");
    EXPECT_EQ(f.form.actionProject_LoadVectorFile->text(), "Add &Vector File...");
    EXPECT_TRUE(f.form.actionView_ToolbarBtnSize_64->isChecked());
    EXPECT_EQ(f.form.actionSendNcProgram->toolTip(), "Send NC-program File to /dev/ttyUSB0");

    in = ActionStateInput{};
    in.toolbarButtonSizePx = 40;
    applyActionStates(f.form, actionStates(in));
    EXPECT_TRUE(f.form.menuBar->isEnabled());
    EXPECT_TRUE(f.form.mainToolBar->isEnabled());
    EXPECT_EQ(f.form.actionProject_LoadGeometryFile->text(), "Load &Geometry File...");
    EXPECT_EQ(f.form.actionProject_LoadVectorFile->text(), "Load &Vector File...");
    // The first half checked 64. No action stands for 40, so that mark has to be cleared without
    // another taking its place.
    EXPECT_EQ(f.form.toolbarButtonSizeGroup->checkedAction(), nullptr);
    EXPECT_FALSE(f.form.actionShowSimulation->isChecked());
}

// Brings icons to one size limit and one pixel format, because images are compared by format as
// well as by pixels.
QImage actionIconImage(const QAction* action)
{
    return action->icon().pixmap(128, 128).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ActionStatesApplied, ZoomIconsFollowTheZoomingDirection)
{
    Form f;
    const QImage zoomIn = QIcon(":/icons/toolbar/view_mouse_zoom_pos.png")
                              .pixmap(128, 128)
                              .toImage()
                              .convertToFormat(QImage::Format_ARGB32);
    const QImage zoomOut = QIcon(":/icons/toolbar/view_mouse_zoom_neg.png")
                               .pixmap(128, 128)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    // Two null images compare equal, so without this check a missing resource could let the
    // comparisons below pass with no picture at all.
    ASSERT_FALSE(zoomIn.isNull());
    // If both pictures were alike, the loop could not tell one direction from the other.
    ASSERT_NE(zoomIn, zoomOut);
    for (bool reversed : {false, true}) {
        ActionStateInput in;
        in.zoomingDirectionReversed = reversed;
        applyActionStates(f.form, actionStates(in));
        // All three actions share one picture, zooming in and out included: the neg file normally,
        // the pos file when reversed.
        for (const QAction* action :
             {f.form.actionView_MouseZooming, f.form.actionView_ZoomIn, f.form.actionView_ZoomOut})
            EXPECT_EQ(actionIconImage(action), reversed ? zoomIn : zoomOut) << action->objectName().toStdString();
    }
}

TEST(ActionStatesApplied, SendIconsTakeTheMachinePictureAndNeverStackArrows)
{
    Form f;
    // Empty pixmaps mean that there is no machine or program picture, which gives the plain icon
    // that later updates are measured against.
    decorateActionIcons(f.form, QPixmap(), QPixmap());
    const QImage plain = actionIconImage(f.form.actionSendToolpaths);
    ASSERT_FALSE(plain.isNull());
    // Updating twice would thicken the half-transparent edges if an arrow were drawn over the
    // previous icon; equality with the first image shows that each update starts afresh.
    updateSendActionIcons(f.form, QPixmap(), QPixmap());
    updateSendActionIcons(f.form, QPixmap(), QPixmap());
    EXPECT_EQ(actionIconImage(f.form.actionSendToolpaths), plain);
    EXPECT_EQ(actionIconImage(f.form.actionSendNcProgram), plain);

    // A wide red machine picture, scaled to fit and kept in proportion: a red band along the
    // top, transparent below it (away from the arrow's corner).
    QPixmap machine(256, 64);
    // Scaled to a width of 128, the 256 by 64 picture becomes 32 high. The point at y 10 therefore
    // lies inside the red band and the one at y 64 below it.
    machine.fill(Qt::red);
    QPixmap program(32, 32);
    program.fill(Qt::blue);
    updateSendActionIcons(f.form, machine, program);
    const QImage withPicture = actionIconImage(f.form.actionSendToolpaths);
    EXPECT_EQ(withPicture.pixelColor(100, 10), QColor(Qt::red));
    EXPECT_EQ(withPicture.pixelColor(100, 64).alpha(), 0);
    // The machine picture is now empty, so the blue found below can only come from the program
    // picture, enlarged from 32 pixels to reach that point.
    updateSendActionIcons(f.form, QPixmap(), program);
    EXPECT_EQ(actionIconImage(f.form.actionSendNcProgram).pixelColor(100, 64), QColor(Qt::blue));
}

TEST(ActionStateInputs, ReadFromTheProjectAndThePreferences)
{
    ActionStateInput in;
    // Set to true beforehand so that reading a null project has to clear them, not merely leave
    // defaults alone.
    in.hasProject = in.hasActivePart = in.sceneShowsSimulation = true;
    readProjectFacts(in, nullptr, nullptr);
    EXPECT_FALSE(in.hasProject || in.hasActivePart || in.sceneShowsSimulation);
    EXPECT_EQ(in.activePartGridOperations, 0);

    // Declared before the project and so destroyed after it, which keeps the machine and cutter
    // drivers alive for as long as the project exists.
    test::ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    GeometryBuilder builder;
    // A single triangle is enough for the project to count as having geometry.
    builder.addFacet({0, 0, 0}, {5, 0, 0}, {0, 5, 0}, {0, 0, 1});
    project.addGeometry(builder.createGeometry());
    Part* part = project.activePart();
    ASSERT_NE(part, nullptr);
    part->addBitmapOperation(drivers.flat);
    part->addVectorOperation(drivers.flat);
    part->setUseTiltOption(true);
    readProjectFacts(in, &project, nullptr);
    EXPECT_TRUE(in.hasProject);
    EXPECT_TRUE(in.hasActivePart);
    EXPECT_TRUE(in.projectHasGeometry);
    EXPECT_FALSE(in.projectHasVectorData);
    EXPECT_FALSE(in.projectHasBitmap);
    // The part's first operation and the bitmap one; the vector operation needs no grid.
    EXPECT_EQ(in.activePartGridOperations, part->countOperations(OperationBase::kGeometry) + 1);
    EXPECT_GE(in.activePartGridOperations, 1);
    // Compared with what the part reports and not with the true passed in, so the test is about
    // the reading and not about how the part treats the option.
    EXPECT_EQ(in.activePartUsesTilt, part->useTiltOption());
    // No scene was passed, so even with a project and an active part nothing can be shown.
    EXPECT_FALSE(in.sceneShowsSimulation);

    Preferences preferences(false);
    preferences.setNcOutputDevice("External program");
    preferences.setNcOutputMachineName("Shop printer");
    preferences.setNcExternalProgramLocation("/opt/cnc/dnc-sender");
    preferences.setZoomingDirectionReversed(true);
    readPreferenceFacts(in, preferences);
    // The three texts differ from one another, so fields swapped while reading would be noticed.
    EXPECT_EQ(in.ncOutputDevice, "External program");
    EXPECT_EQ(in.ncOutputMachineName, "Shop printer");
    EXPECT_EQ(in.ncExternalProgramLocation, "/opt/cnc/dnc-sender");
    EXPECT_TRUE(in.zoomingDirectionReversed);
}

} // namespace
} // namespace kelvora
