// The 3D wizards' geometry step on the openscad box (80 x 40 x 25, make-fixtures.sh): which
// controls each wizard type shows, what needs a geometry, the number-of-sides check, the
// orientation buttons, and each setting followed into part 0 (rotation, scale, scaling mode,
// centring) with the "reset" it gives the material steps.

#include "data_step_shell.h"

#include "wizard/geo_machining_page_controller.h"
#include "wizard/wizard.h"
#include "wizard/wizard_3d_machining_page.h"
#include "wizard/wizard_operations.h"

#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace kelvora::test {
namespace {

constexpr double kMachiningLengthTol = 1e-6; // mm: sizes computed from exact factors

// Cases compare this text in full, both as the message box to expect and as the last request
// recorded, so a changed word on the page has to be changed here too.
const QString kSidesMessage = QStringLiteral(
    "Please specify the number of sides the project will use, with a minimum of 2 sides and a maximum of 99.");
const QString kNoGeometryMessage = QStringLiteral("The wizard requires that you load a geometry file before proceeding "
                                                  "to the next page. Please click Browse to load a geometry.");

// Runs the geometry page inside a small wizard of its own. open() has to come first, since it sets
// project, dialog and page; page lives as long as dialog, so after dialog.reset() it must not be
// used until the next open(). Controls are found by object name and changed as a user would change
// them, then apply() or dialog->next() carries the edits into part 0, where the checks read them
// back.
class GeometryStep : public WizardSuite {
protected:
    // A run of the type on the box (or on a project without geometry), its dialog shown on the
    // geometry step.
    void open(int type, bool withGeometry = true)
    {
        // The run begins before the project is fetched, so that project points at the one this run
        // works on.
        beginRun(type);
        project = shell->currentProject();
        if (!withGeometry)
            project->removeAllGeometries(false);
        // Comes after the optional removal, so the part's bounds are worked out from the geometry
        // the page will really find: the box, or none.
        project->part(0)->updateBoundings(true);
        dialog = std::make_unique<DataStepWizard>(runner.get(), project,
                                                  [](DlgWizardBase* d) { return new Wizard3DMachiningPage(d); });
        page = static_cast<Wizard3DMachiningPage*>(dialog->dataPage);
        // Showing the dialog and letting Qt handle the pending events gives the controls their
        // real visible state; isVisible() on a button is false while its window is hidden.
        dialog->show();
        QCoreApplication::processEvents();
    }

public:
    // Also for the edits of the cases' tables.
    template <typename T>
    T* child(const char* name) const
    {
        // A missing name is recorded as a failure with that name and comes back as null. ASSERT_NE
        // would not compile here, because gtest's fatal checks need a function that returns void.
        T* found = page->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    LineEditDouble* rotationEdit(char axis) const
    {
        // Builds the object name from the axis letter, so 'X' finds "editRotationX". The temporary
        // string lives until the whole expression ends, which keeps c_str() valid during the
        // lookup.
        return child<LineEditDouble>((std::string("editRotation") + axis).c_str());
    }
    // Changes the edits alone. The part keeps its old rotation until apply() or dialog->next()
    // stores the page.
    void setRotationEdits(double x, double y, double z) const
    {
        rotationEdit('X')->setValue(x);
        rotationEdit('Y')->setValue(y);
        rotationEdit('Z')->setValue(z);
    }

protected:
    // Stores the page's values through the wizard's custom button and stays on the step, unlike
    // dialog->next(), which also runs the checks for leaving it.
    void apply() const { dialog->button(QWizard::CustomButton1)->click(); }
    // Gives an empty string when nothing was asked, which lets accepted cases compare it directly
    // with their empty message.
    QString lastMessage() const { return messages->requests.empty() ? QString() : messages->requests.back().text; }
    // Reads the part and not the edits, so a match shows that the values went all the way through
    // the page.
    std::array<double, 3> partRotation() const
    {
        const PartGeometrySettings& g = project->part(0)->geometrySettings();
        return {g.rotationX(), g.rotationY(), g.rotationZ()};
    }

    // Answers the page's file dialog: a path pushed into browsed is what the next Browse picks, an
    // empty list acts as a cancel, and dialogs counts how often it was asked.
    DataStepShell files;
    KvProject* project = nullptr;
    // Declared after files, so it is destroyed before files when a case ends with the dialog still
    // open.
    std::unique_ptr<DataStepWizard> dialog;
    Wizard3DMachiningPage* page = nullptr;
};

TEST_F(GeometryStep, ShowsTheRotationAxisControlsOnlyInTheWizardsThatTurnThePart)
{
    struct Case {
        const char* name;
        int type;
        bool centring;
        bool sides;
    };
    // Centring and sides are separate columns because the rotary wizard turns the part but has no
    // number of sides, while the multi-sided one shows both groups.
    const Case cases[] = {
        {"basic 3D", WizardBasic3D, false, false},
        {"two-sided", WizardTwoSided, false, false},
        {"multi-sided", WizardNSided, true, true},
        {"rotary", WizardRotary, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.type);
        // isVisibleTo(page) tells whether the control would show with its page, so the answer
        // depends on the page's own hiding and not on the state of the window around it.
        for (const char* name : {"checkCentreGeometry", "label_5", "helpCenter", "imgCentreGeometry"})
            EXPECT_EQ(child<QWidget>(name)->isVisibleTo(page), c.centring) << name;
        for (const char* name : {"editNumSides", "labelNumSides", "helpNumSides"})
            EXPECT_EQ(child<QWidget>(name)->isVisibleTo(page), c.sides) << name;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("What to machine?"));
        EXPECT_EQ(page->helpTopic(), QStringLiteral("hidd_wizard_geometry_what.htm"));
        // The custom button applies the data page.
        EXPECT_FALSE(dialog->isCustomButtonCalculate());
        EXPECT_TRUE(dialog->button(QWizard::CustomButton1)->isVisible());
        // The multi-sided type is the one of the four that shows both optional groups, so its
        // picture covers the most controls.
        if (c.type == WizardNSided)
            saveScreenshot(*dialog, "wizard_3d_machining_page");
        // The dialog was built on the present runner and project, so it goes before the next
        // open() begins another run.
        dialog.reset();
    }
}

TEST_F(GeometryStep, WithoutGeometryTheOrientationWaitsForBrowseAndBrowseResetsItToTop)
{
    open(WizardNSided, false);
    // A sample from each group: orientation buttons, their image, rotation edits and labels,
    // centring and the number of sides. The same list is checked again after Browse, with the
    // opposite result.
    const char* needGeometry[] = {"radioOrientationTop", "radioOrientationBack", "labelOrientationImage",
                                  "editRotationX",       "labelRotationX",       "labelRotationZUnit",
                                  "checkCentreGeometry", "imgCentreGeometry",    "editNumSides"};
    for (const char* name : needGeometry)
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    // With no geometry, Browse and the path edit must stay usable, or the user could not get past
    // this step.
    EXPECT_TRUE(page->browseButton()->isEnabled());
    EXPECT_TRUE(child<QWidget>("editGeometryFilePath")->isEnabled());

    // A cancelled file dialog changes nothing.
    page->browseButton()->click();
    // The dialog was opened once but files.browsed was empty, so no file came back and the
    // controls stay disabled.
    EXPECT_EQ(files.dialogs, 1);
    EXPECT_FALSE(child<QWidget>("radioOrientationTop")->isEnabled());

    // A part turned before the geometry came: the new file starts from the top.
    project->part(0)->geometrySettings().setRotation(90.0, 0.0, 0.0);
    const std::string stl = dataPath("wizard/data/box_80x40x25.stl");
    // Queued before the click, because the page asks for the path while the click is being
    // handled.
    files.browsed.push_back(stl);
    page->browseButton()->click();
    for (const char* name : needGeometry)
        EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(project->geometryCollection().count(), 1);
    EXPECT_EQ(child<LineEditCompactPath>("editGeometryFilePath")->value(), stl);
    EXPECT_TRUE(child<QRadioButton>("radioOrientationTop")->isChecked());
    // X stood at 90 just before Browse, so three zeros here prove a reset and not merely an
    // untouched default.
    EXPECT_EQ(partRotation(), (std::array<double, 3>{0.0, 0.0, 0.0}));
    EXPECT_EQ(rotationEdit('X')->value(), 0.0);
    // Method 0 is the block that wraps the geometry, so the new file gets a block of its own size.
    EXPECT_EQ(project->part(0)->materialBlock().method(), 0);

    // A second file replaces the first.
    files.browsed.push_back(stl);
    page->browseButton()->click();
    // A count of 2 would mean that the second file had been added beside the first.
    EXPECT_EQ(project->geometryCollection().count(), 1);
}

TEST_F(GeometryStep, TheNumberOfSidesMustLieFromTwoTo99AndIsCheckedBeforeTheGeometry)
{
    struct Case {
        const char* name;
        int sides;
        bool geometry;
        QString message; // empty: accepted
    };
    // The table holds both edges of the range and the first value beyond each: 2 and 99 pass, 1
    // and 100 do not. The last two cases fix the order of the checks. With 100 sides and no
    // geometry both are broken and the sides message wins; with 50 sides the number is fine, so
    // the missing geometry is reported.
    const Case cases[] = {
        {"two", 2, true, {}},
        {"ninety-nine", 99, true, {}},
        {"one", 1, true, kSidesMessage},
        {"a hundred", 100, true, kSidesMessage},
        {"a hundred without geometry", 100, false, kSidesMessage},
        {"fifty without geometry", 50, false, kNoGeometryMessage},
    };
    open(WizardNSided);
    EXPECT_EQ(page->numSidesEdit()->value(), 2) << "a new run starts with two sides";
    dialog.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case a run of its own: no number from the case before.
        runner->fieldStore().remove(wizard_field::numSides);
        open(WizardNSided, c.geometry);
        // Drops whatever opening the step may have recorded, so lastMessage() speaks for the
        // next() below.
        messages->requests.clear();
        page->numSidesEdit()->setValue(c.sides);
        // The answer has to be registered before next(), since the page puts up its message box
        // inside that call.
        if (!c.message.isEmpty())
            messages->expect(c.message, QMessageBox::Ok);
        dialog->next();
        // Page 1 is the geometry step and page 2 the one after it, so a refused case stays on 1.
        EXPECT_EQ(dialog->currentId(), c.message.isEmpty() ? 2 : 1);
        EXPECT_EQ(lastMessage(), c.message);
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(messages->requests.empty());
            EXPECT_TRUE(messages->requests.back().caption.endsWith(QStringLiteral("Wizard Error")));
        } else {
            // An accepted number is also left in the run's field store, where the later steps find
            // it.
            EXPECT_EQ(runner->fieldStore().value(wizard_field::numSides), c.sides);
        }
        dialog.reset();
    }
}

TEST_F(GeometryStep, ANewNumberOfSidesStartsTheLaterStepsAgainOnce)
{
    open(WizardNSided);
    WizardFieldStore& store = runner->fieldStore();
    // The numbers go 4, 3, 3. The first has no earlier choice to differ from, the change from 4 to
    // 3 sets the reset field, and the repeated 3 leaves it alone.
    page->numSidesEdit()->setValue(4);
    dialog->next();
    ASSERT_EQ(dialog->currentId(), 2);
    EXPECT_FALSE(store.contains(wizard_field::reset)) << "the first choice is no change";

    dialog->goBack();
    EXPECT_EQ(page->numSidesEdit()->value(), 4) << "going back shows the number chosen";
    page->numSidesEdit()->setValue(3);
    dialog->next();
    EXPECT_TRUE(store.value(wizard_field::reset));
    EXPECT_EQ(store.value(wizard_field::numSides), 3);

    // The material step consumes the field; Next again without a change leaves it unset.
    store.remove(wizard_field::reset);
    dialog->goBack();
    dialog->next();
    EXPECT_FALSE(store.contains(wizard_field::reset));
}

TEST_F(GeometryStep, OrientationButtonsSetTheRotationsThatReachThePart)
{
    open(WizardBasic3D);
    struct Case {
        const char* button;
        std::array<double, 3> rotation;
    };
    // The order helps the check. Left follows Bottom, so X has to return from 180 to 0 while Y is
    // set, and Top comes last, so its zeros must undo the 90 that Back left in X.
    const Case cases[] = {
        {"radioOrientationBottom", {180.0, 0.0, 0.0}}, {"radioOrientationLeft", {0.0, 90.0, 0.0}},
        {"radioOrientationRight", {0.0, -90.0, 0.0}},  {"radioOrientationFront", {-90.0, 0.0, 0.0}},
        {"radioOrientationBack", {90.0, 0.0, 0.0}},    {"radioOrientationTop", {0.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        child<QRadioButton>(c.button)->click();
        EXPECT_EQ(rotationEdit('X')->value(), c.rotation[0]);
        EXPECT_EQ(rotationEdit('Y')->value(), c.rotation[1]);
        EXPECT_EQ(rotationEdit('Z')->value(), c.rotation[2]);
        // The edits were checked first; applying then shows that the part receives the same three
        // angles.
        apply();
        EXPECT_EQ(partRotation(), c.rotation);
    }

    // Stored rotations come back as the button they match, any other as the top.
    struct Shown {
        std::array<double, 3> rotation;
        int code;
    };
    // Half a degree about Z is enough to lose the match with Bottom: {180, 0, 0} gives code 1,
    // {180, 0, 0.5} falls back to 0, the top, and {0, -90, 0} gives 3.
    const Shown shown[] = {{{180.0, 0.0, 0.0}, 1}, {{180.0, 0.0, 0.5}, 0}, {{0.0, -90.0, 0.0}, 3}};
    for (const Shown& s : shown) {
        setRotationEdits(s.rotation[0], s.rotation[1], s.rotation[2]);
        apply();
        // Fills the page again from the part, as a later visit to the step does.
        page->initializePage();
        EXPECT_EQ(page->orientationGroup().checkedId(), s.code) << s.rotation[2];
        // The button falls back to the top, but the stored angle must survive: in the second row
        // the Z edit still shows 0.5.
        EXPECT_EQ(rotationEdit('Z')->value(), s.rotation[2]);
    }
}

TEST_F(GeometryStep, APlacementChangeResetsBlockAndAreasAndTellsTheMaterialStep)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(GeometryStep&)> edit; // null: Next without a change
        bool reset;
    };
    // Each edit is made in a wizard type that offers its control; centring, for one, needs the
    // rotary wizard. The first row is the counter-check that Next alone leaves the later choices
    // as they are.
    const Case cases[] = {
        {"unchanged", WizardBasic3D, nullptr, false},
        {"rotation", WizardBasic3D, [](GeometryStep& t) { t.setRotationEdits(0.0, 0.0, 30.0); }, true},
        {"scale", WizardTwoSided,
         [](GeometryStep& t) { t.child<LineEditDouble>("editScaleX")->setValueText(QStringLiteral("0.5"), true); },
         true},
        {"centring", WizardRotary, [](GeometryStep& t) { t.child<CheckBox>("checkCentreGeometry")->click(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.type);
        Part* part = project->part(0);
        Operation* operation = createGeometryStepOperation(part, QStringLiteral("Roughing"));
        // The material step's own choices: a custom block and a custom area.
        MaterialBlock block = part->materialBlock();
        // Works on a copy of the block, which reaches the part through setMaterialBlock(); the
        // ASSERT below confirms that the custom method is really in place before the page is
        // tried.
        block.setMethod(1, part);
        part->setMaterialBlock(block);
        operation->setAreaMethod(OperationArea::CustomRectangular);
        ASSERT_EQ(part->materialBlock().method(), 1);
        // The page is filled again after the set-up, so the edit that follows is measured against
        // the part as it now stands.
        page->initializePage();
        if (c.edit)
            c.edit(*this);
        dialog->next();
        ASSERT_EQ(dialog->currentId(), 2) << lastMessage().toStdString();
        EXPECT_EQ(runner->fieldStore().contains(wizard_field::reset), c.reset);
        // With a placement change the block returns to method 0 and the area to Block; without one
        // both keep the custom choice made above. The two checks together catch a reset that comes
        // too often as well as one that is missed.
        EXPECT_EQ(part->materialBlock().method(), c.reset ? 0 : 1);
        EXPECT_EQ(operation->area().method(), c.reset ? OperationArea::Block : OperationArea::CustomRectangular);
        dialog.reset();
    }
}

TEST_F(GeometryStep, ScaleAndScalingModeReachThePartsGeometryAndBlock)
{
    open(WizardBasic3D);
    Part* part = project->part(0);
    // Uniform factors: X takes Y and Z along.
    ASSERT_TRUE(child<CheckBox>("checkScaleUniform")->isChecked());
    child<LineEditDouble>("editScaleX")->setValueText(QStringLiteral("0.5"), true);
    apply();
    // A reference to the part's settings and not a copy, because the checks after the second
    // apply() read the new values through it.
    const PartGeometrySettings& g = part->geometrySettings();
    EXPECT_EQ(g.scaleX(), 0.5);
    EXPECT_EQ(g.scaleY(), 0.5);
    EXPECT_EQ(g.scaleZ(), 0.5);
    // Half of the 80 x 40 x 25 box: 40, 20 and 12.5 mm.
    EXPECT_NEAR(g.geometryBox().sizeX(), 40.0, kMachiningLengthTol);
    EXPECT_NEAR(g.geometryBox().sizeY(), 20.0, kMachiningLengthTol);
    EXPECT_NEAR(g.geometryBox().sizeZ(), 12.5, kMachiningLengthTol);
    // Block method 0 wraps the scaled geometry.
    EXPECT_NEAR(part->materialBlock().box().sizeX(), 40.0, kMachiningLengthTol);
    EXPECT_NEAR(part->materialBlock().box().sizeZ(), 12.5, kMachiningLengthTol);
    EXPECT_FALSE(project->useDimensionScalingForGeometry());

    // Dimensions: the edits take millimetres of the unscaled file, and the mode is the project's.
    child<QRadioButton>("radioScaleDimensions")->click();
    // Uniform is switched off before Y is typed, otherwise the new Y would take X and Z along and
    // X could not stay at 0.5.
    child<CheckBox>("checkScaleUniform")->click();
    ASSERT_FALSE(child<CheckBox>("checkScaleUniform")->isChecked());
    child<LineEditDouble>("editScaleY")->setValueText(QStringLiteral("60"), true);
    apply();
    EXPECT_TRUE(project->useDimensionScalingForGeometry());
    // The typed 60 mm is divided by the file's own 40 mm, not by the 20 mm it had after the first
    // scaling, which gives 1.5.
    EXPECT_NEAR(g.scaleY(), 1.5, kMachiningLengthTol);
    EXPECT_NEAR(g.geometryBox().sizeY(), 60.0, 1e-3);
    EXPECT_NEAR(g.scaleX(), 0.5, kMachiningLengthTol);

    // The next visit shows the dimensions again.
    page->initializePage();
    EXPECT_TRUE(child<QRadioButton>("radioScaleDimensions")->isChecked());
    // The part stores the factor, so the page has to turn 1.5 back into 1.5 x 40 = 60 mm for
    // display.
    EXPECT_NEAR(child<LineEditDouble>("editScaleY")->value(), 60.0, 1e-3);
}

TEST_F(GeometryStep, CentringReachesThePartInTheRotaryWizard)
{
    open(WizardRotary);
    Part* part = project->part(0);
    // The starting state is read and not assumed; the check after the click asks for its opposite,
    // whichever it was.
    const bool before = part->geometrySettings().centeringGeometry();
    EXPECT_EQ(child<CheckBox>("checkCentreGeometry")->isChecked(), before);
    child<CheckBox>("checkCentreGeometry")->click();
    apply();
    EXPECT_EQ(part->geometrySettings().centeringGeometry(), !before);
    // Centred about the rotation axis: the geometry's middle lies on X's axis (Y = Z = 0).
    part->geometrySettings().setCenteringGeometry(true);
    // The flag was set directly on the settings, past the page, so the bounds must be recomputed
    // before the box is read.
    part->updateBoundings(true);
    page->initializePage();
    EXPECT_TRUE(child<CheckBox>("checkCentreGeometry")->isChecked());
    const Box3D box = part->geometrySettings().geometryBox();
    // Minimum and maximum add up to zero when the middle lies at zero: the box's 40 mm in Y then
    // run from -20 to 20, its 25 mm in Z from -12.5 to 12.5.
    EXPECT_NEAR(box.minY + box.maxY, 0.0, 1e-3);
    EXPECT_NEAR(box.minZ + box.maxZ, 0.0, 1e-3);
}

// What the cutter covers follows the stored scale: the program of a finishing operation on the
// box at half size spans 40 mm less in X and 20 mm less in Y than at full size (the cutter's
// margins are the same in both).
TEST_F(GeometryStep, TheStoredScaleReachesTheNcProgram)
{
    struct Extent {
        double x = 0.0;
        double y = 0.0;
    };
    // Goes from a typed factor to the size of the cut area in the written program. The result
    // comes back through a parameter because the ASSERT and GTEST_SKIP macros need a function
    // returning void; when one of them stops the lambda, extent keeps its zeros.
    const auto programExtent = [this](const char* factor, Extent& extent) {
        open(WizardBasic3D);
        child<LineEditDouble>("editScaleX")->setValueText(QString::fromLatin1(factor), true);
        apply();
        Part* part = project->part(0);
        Operation* operation = createGeometryStepOperation(part, QStringLiteral("Finishing"));
        ASSERT_NE(operation, nullptr);
        runner->removePlaceholderOperation();
        // The operation's area has to follow the part's scaled block before the toolpath is
        // calculated from it.
        part->updateOperationAreas();
        shell->calculateToolpaths(project, {operation});
        ASSERT_TRUE(operation->isToolpathCalculated()) << operation->lastCalculationResult();
        shell->ncPath = makeTempDir("wizard_geometry_step") + "/box.nc";
        ASSERT_EQ(shell->writeNcProgram(project), shell->ncPath);
        // Closed before the skip below, so the dialog is gone whether or not rs274 is there to
        // read the program.
        dialog.reset();
        if (!rs274Available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
        const Rs274Program read = readWithRs274(shell->ncPath);
        ASSERT_TRUE(read.errors.empty()) << joinedErrors(read);
        // Starting bounds turned inside out: the first feed move replaces all four. If the program
        // had no feed move, minX would stay above maxX and the ASSERT_LT after the loop would
        // fail.
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        // Rapid moves are left out, as they may travel outside the area that is cut.
        for (const Rs274Move& move : read.moves)
            if (move.feed) {
                minX = std::min(minX, move.x);
                maxX = std::max(maxX, move.x);
                minY = std::min(minY, move.y);
                maxY = std::max(maxY, move.y);
            }
        ASSERT_LT(minX, maxX);
        extent = {maxX - minX, maxY - minY};
    };
    Extent full, half;
    programExtent("1", full);
    programExtent("0.5", half);
    // A fatal failure or a skip inside the lambda ends the lambda and not the test, so it is
    // caught here before zeros are compared.
    if (HasFatalFailure() || IsSkipped())
        return;
    // One toolpath row's spacing may fall either side of the edge.
    constexpr double kRowTol = 1.0;
    // With the same margin m on both programs it cancels out: (80 + m) - (40 + m) = 40 in X and
    // (40 + m) - (20 + m) = 20 in Y.
    EXPECT_NEAR(full.x - half.x, 40.0, kRowTol);
    EXPECT_NEAR(full.y - half.y, 20.0, kRowTol);
}

} // namespace
} // namespace kelvora::test
