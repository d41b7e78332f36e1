// The wizard dialogs of the 3D and bitmap types on the openscad box of 80 x 40 x 25 (X 0..80,
// Y 0..40, Z 0..25), walked page by page with the real pages and engine: their pages in order,
// the two-sided block with its frame and its second side, the multi-sided block and depths, and
// each type's NC program read back through rs274. Each page is saved as a picture.

#include "wizard_fixture.h"

#include "wizard/dlg_basic3d_wizard.h"
#include "wizard/dlg_nsided_wizard.h"
#include "wizard/dlg_twosided_wizard.h"
#include "wizard/geo_material_page_controllers.h"
#include "wizard/send_to_machine_page_controller.h"
#include "wizard/wizard.h"
#include "wizard/wizard_3d_machining_page.h"
#include "wizard/wizard_3d_multi_sided_material_page.h"
#include "wizard/wizard_3d_single_sided_material_page.h"
#include "wizard/wizard_3d_two_sided_material_page.h"
#include "wizard/wizard_send_to_machine_page.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/math/box3d.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/path_utils.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/project/kv_project_signals.h"
#include "model/operation/operation_area.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "support/fake_progress.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kelvora::test {
namespace {

constexpr double kTypesTol = 1e-6;

class WizardTypes : public WizardSuite {
protected:
    std::string lastMessage() const
    {
        return messages->requests.empty() ? std::string("no message") : messages->requests.back().text.toStdString();
    }
    static void next(DlgWizardBase& dialog)
    {
        dialog.button(QWizard::NextButton)->click();
        QCoreApplication::processEvents();
    }
    static void back(DlgWizardBase& dialog)
    {
        dialog.button(QWizard::BackButton)->click();
        QCoreApplication::processEvents();
    }
    static void type(LineEditDouble* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Walks to the page with the id, saving each page passed as a picture and checking that it
    // shows its controls whole.
    void walkTo(DlgWizardBase& dialog, int id, const std::string& prefix)
    {
        while (dialog.currentId() < id) {
            const int before = dialog.currentId();
            saveScreenshot(dialog, prefix + "_page" + std::to_string(before));
            expectPageShownWhole(dialog, prefix + "_page" + std::to_string(before));
            next(dialog);
            ASSERT_GT(dialog.currentId(), before) << "stopped on page " << before << ": " << lastMessage();
        }
        saveScreenshot(dialog, prefix + "_page" + std::to_string(id));
        expectPageShownWhole(dialog, prefix + "_page" + std::to_string(id));
    }
    // Every part's program, read back by rs274 without an error.
    void expectProgramsRs274Reads(WizardSendToMachinePage* page, const std::string& name)
    {
        SendToMachinePageController* send = page->controller();
        const std::string folder = makeTempDir("wizard_types_" + name);
        for (int i = 0; i < shell->currentProject()->numberOfParts(); ++i) {
            shell->ncPath = folder + "/" + name + std::to_string(i) + ".nc";
            send->saveNcProgram(i, -1);
            const std::string program = readFileBytes(shell->ncPath);
            ASSERT_FALSE(program.empty()) << "part " << i;
            if (!rs274Available())
                continue;
            const Rs274Program read = readWithRs274(shell->ncPath);
            EXPECT_TRUE(read.errors.empty()) << "part " << i << ": " << joinedErrors(read);
            EXPECT_TRUE(read.programEnd) << "part " << i;
            EXPECT_FALSE(read.moves.empty()) << "part " << i;
        }
    }
    static Preferences& preferences() { return ApplicationContext::instance()->preferences(); }
};

TEST_F(WizardTypes, Basic3DOpensOnItsGeometryStepAndCustomSizesReachTheProgram)
{
    beginRun(WizardBasic3D);
    KvProject* project = shell->currentProject();
    DlgBasic3DWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.currentId(), 1);
    EXPECT_EQ(dialog.flowWidget().currentStep(), 2);
    EXPECT_EQ(dialog.pageIds().size(), 7u);

    walkTo(dialog, 2, "wizard_basic3d");
    Wizard3DSingleSidedMaterialPage* material = dialog.materialPage();
    material->findChild<QAbstractButton*>(QStringLiteral("radioDimensionsCustom"))->click();
    type(material->editDimX(), QStringLiteral("100"));
    type(material->editDimY(), QStringLiteral("60"));
    type(material->editDimZ(), QStringLiteral("30"));
    const int translationX = project->part(0)->translationMethodX();
    dialog.button(QWizard::CustomButton1)->click();
    const MaterialBlock& block = project->part(0)->materialBlock();
    EXPECT_NEAR(block.minX(), -10.0, kTypesTol);
    EXPECT_NEAR(block.maxX(), 90.0, kTypesTol);
    EXPECT_NEAR(block.minY(), -10.0, kTypesTol);
    EXPECT_NEAR(block.maxY(), 50.0, kTypesTol);
    EXPECT_NEAR(block.minZ(), -5.0, kTypesTol);
    EXPECT_NEAR(block.maxZ(), 25.0, kTypesTol);
    // The XY zero point stays until its button is clicked.
    EXPECT_EQ(project->part(0)->translationMethodX(), translationX);
    material->findChild<QAbstractButton*>(QStringLiteral("radioXMidYMid"))->click();
    EXPECT_EQ(project->part(0)->translationMethodX(), 3);
    EXPECT_EQ(project->part(0)->translationMethodY(), 3);

    walkTo(dialog, 6, "wizard_basic3d");
    expectProgramsRs274Reads(dialog.sendPage(), "basic3d");
}

TEST_F(WizardTypes, TwoSidedBlockGetsTheFrameAndTheSecondSideIsTheFirstTurnedOver)
{
    preferences().setWizardBlockSizeMethod(0);
    preferences().setWizardFloatingSizeX(25.0);
    preferences().setWizardFloatingSizeY(10.0);
    beginRun(WizardTwoSided);
    KvProject* project = shell->currentProject();
    DlgTwosidedWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(project->part(0)->name(), "Side #1");
    walkTo(dialog, 2, "wizard_twosided");

    // Each side gets 1.35 x the widest reach of the part's operations (the cutter's radius and
    // the skin left on the part); the frame adds 25 in X, 10 in Y.
    Part* first = project->part(0);
    double reach = 0.0;
    for (OperationBase* operation : first->allOperations()) {
        const auto* geometry = dynamic_cast<const Operation*>(operation);
        ASSERT_TRUE(geometry && geometry->cutter());
        reach = std::max(reach, geometry->cutter()->getFluteDiameter() / 2.0 + geometry->totalSkin());
    }
    const double space = 1.35 * reach;
    const MaterialBlock& block = first->materialBlock();
    EXPECT_EQ(block.method(), MaterialBlock::CustomBoundaries);
    EXPECT_NEAR(block.sizeX(), 80.0 + 2 * space + 2 * 25.0, kTypesTol);
    EXPECT_NEAR(block.sizeY(), 40.0 + 2 * space + 2 * 10.0, kTypesTol);
    EXPECT_NEAR(block.sizeZ(), 25.0, kTypesTol);
    EXPECT_NEAR(block.centerX(), 40.0, kTypesTol);
    EXPECT_NEAR(block.centerY(), 20.0, kTypesTol);
    EXPECT_NEAR(block.centerZ(), 12.5, kTypesTol);
    Wizard3DTwoSidedMaterialPage* material = dialog.materialPage();
    EXPECT_TRUE(material->showsBlockFormula());
    // Default depth: half the block; the areas reach from the top down to it.
    EXPECT_NEAR(material->depth(), 12.5, 1e-3);
    EXPECT_EQ(material->depthGroup()->checkedId(), 0);
    type(material->editDimZ(), QStringLiteral("40"));
    EXPECT_NEAR(material->depth(), 20.0, 1e-3);
    type(material->editDimZ(), QStringLiteral("25"));
    EXPECT_NEAR(material->depth(), 12.5, 1e-3);

    walkTo(dialog, 6, "wizard_twosided");
    ASSERT_EQ(project->numberOfParts(), 2);
    Part* second = project->part(1);
    EXPECT_EQ(second->name(), "Side #2");
    EXPECT_NEAR(second->geometrySettings().rotationX(), 180.0, 1e-9);
    EXPECT_NEAR(second->geometrySettings().rotationY(), 0.0, 1e-9);
    EXPECT_NEAR(second->geometrySettings().rotationZ(), 0.0, 1e-9);
    const Operation* firstArea = first->firstGeometryOperation();
    ASSERT_NE(firstArea, nullptr);
    for (int i = 0; i < second->numberOfOperations(); ++i) {
        const auto* operation = dynamic_cast<const Operation*>(second->operation(i));
        ASSERT_NE(operation, nullptr);
        EXPECT_NEAR(operation->area().minY(), -firstArea->area().maxY(), kTypesTol) << i;
        EXPECT_NEAR(operation->area().maxY(), -firstArea->area().minY(), kTypesTol) << i;
    }
    expectProgramsRs274Reads(dialog.sendPage(), "twosided");

    // Back from the last page: one part; on again, the second side with its user's name.
    second->setName("Flipped");
    back(dialog);
    EXPECT_EQ(project->numberOfParts(), 1);
    next(dialog);
    ASSERT_EQ(project->numberOfParts(), 2);
    EXPECT_EQ(project->part(1)->name(), "Flipped");
}

// The room round the geometry is 1.35 x the largest cutter-grid margin of the part's operations,
// on each axis on its own: the skin widens it, a hot wire along X needs room across the block.
TEST_F(WizardTypes, TwoSidedGeometryBoxTakesTheLargestGridMarginOfEachAxis)
{
    preferences().setWizardBlockSizeMethod(0);
    preferences().setWizardFloatingSizeX(25.0);
    preferences().setWizardFloatingSizeY(10.0);
    beginRun(WizardTwoSided);
    KvProject* project = shell->currentProject();
    DlgTwosidedWizard dialog(nullptr, runner.get(), project);
    Part* part = project->part(0);
    const Box3D geometry = part->geometrySettings().geometryBox();
    ASSERT_NEAR(geometry.sizeX(), 80.0, kTypesTol);
    ASSERT_NEAR(geometry.sizeY(), 40.0, kTypesTol);

    Cutter ball6(CutterType::BallNose, 6.0);
    Cutter flat10(CutterType::Flat, 10.0);
    Cutter wire(SpecialCutterKind::HotWire);
    struct Use {
        Cutter* cutter;
        double skin;
        StrategyType strategy;
    };
    struct Case {
        const char* name;
        std::vector<Use> operations;
        double marginX; // the largest half clearance width, worked out from the cutters and skins
        double marginY;
    };
    const double blockY = part->materialBlock().sizeY();
    const Case cases[] = {
        {"one 6 mm cutter", {{&ball6, 0.0, ParallelX}}, 3.0, 3.0},
        {"a 10 mm cutter beats a 6 mm one with a skin of 1",
         {{&ball6, 1.0, ParallelX}, {&flat10, 0.0, ParallelX}},
         5.0,
         5.0},
        {"a skin of 2.5 on the 6 mm beats the 10 mm", {{&ball6, 2.5, ParallelX}, {&flat10, 0.0, ParallelX}}, 5.5, 5.5},
        {"a hot wire along X spans the block in Y",
         {{&ball6, 0.0, ParallelX}, {&wire, 0.0, ParallelX}},
         3.0,
         1.01 * blockY / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        part->removeAllOperations();
        for (const Use& use : c.operations) {
            Operation* operation = part->addGeometryOperation(use.cutter);
            operation->setStrategy(use.strategy);
            operation->setRoughingSkin(use.skin);
        }
        const Box3D box = DlgTwosidedWizard::geometryBox(part);
        EXPECT_NEAR(box.minX, geometry.minX - 1.35 * c.marginX, kTypesTol);
        EXPECT_NEAR(box.maxX, geometry.maxX + 1.35 * c.marginX, kTypesTol);
        EXPECT_NEAR(box.minY, geometry.minY - 1.35 * c.marginY, kTypesTol);
        EXPECT_NEAR(box.maxY, geometry.maxY + 1.35 * c.marginY, kTypesTol);
        EXPECT_NEAR(box.minZ, geometry.minZ, kTypesTol);
        EXPECT_NEAR(box.maxZ, geometry.maxZ, kTypesTol);
    }

    // The block grows from that box by the frame: with the 6 mm cutter and a skin of 2.5.
    part->removeAllOperations();
    part->addGeometryOperation(&ball6)->setRoughingSkin(2.5);
    DlgTwosidedWizard::placeBlockAroundGeometry(part, 25.0, 12.5);
    EXPECT_NEAR(part->materialBlock().sizeX(), 80.0 + 2 * 1.35 * 5.5 + 2 * 25.0, kTypesTol);
    EXPECT_NEAR(part->materialBlock().sizeY(), 40.0 + 2 * 1.35 * 5.5 + 2 * 10.0, kTypesTol);
    part->removeAllOperations();
}

TEST_F(WizardTypes, ASavedTwoSidedProjectContinuesWithItsNames)
{
    beginRun(WizardTwoSided);
    const std::string path = makeTempDir("wizard_types_reopen") + "/two.kvj";
    {
        KvProject* project = shell->currentProject();
        DlgTwosidedWizard dialog(nullptr, runner.get(), project);
        dialog.show();
        walkTo(dialog, 6, "wizard_twosided_saved");
        ASSERT_EQ(project->numberOfParts(), 2);
        project->part(0)->setName("Top");
        project->part(1)->setName("Bottom");
        project->setWizardType(WizardTwoSided);
        IniSettings store{File(toPath(path))};
        ASSERT_TRUE(ProjectFileWriter(*project, store).write());
        store.write();
    }
    auto reopened = KvProject::createNewProject();
    {
        reopened->setFilePath(path);
        IniSettings store{File(toPath(path))};
        ASSERT_TRUE(store.read());
        FakeProgress progress;
        ProjectFileReader(*reopened, store, nullptr).read(progress);
    }
    ASSERT_EQ(reopened->wizardType(), WizardTwoSided);
    ASSERT_EQ(reopened->numberOfParts(), 2);
    shell->setProject(std::move(reopened));
    runner = std::make_unique<Wizard>(shell.get());
    runner->beginRun(WizardTwoSided, true);
    KvProject* project = shell->currentProject();
    EXPECT_EQ(project->numberOfParts(), 1);
    DlgTwosidedWizard dialog(nullptr, runner.get(), project);
    dialog.show();
    EXPECT_EQ(project->part(0)->name(), "Top");
    walkTo(dialog, 6, "wizard_twosided_reopened");
    ASSERT_EQ(project->numberOfParts(), 2);
    EXPECT_EQ(project->part(1)->name(), "Bottom");
}

// Each material step shows its pictures: a picture missing from the resources would leave its
// label, and the buttons laid over it, on an empty patch.
TEST_F(WizardTypes, MaterialStepsShowTheirPictures)
{
    struct Case {
        const char* page;
        int type;
        std::vector<const char*> pictures;
    };
    const Case cases[] = {
        {"single-sided", WizardBasic3D, {"label_32", "labelXYImage", "labelZXImage"}},
        {"two-sided", WizardTwoSided, {"label_32", "imageDepth"}},
        {"multi-sided", WizardNSided, {"label_32", "label_44", "label_4", "imageDepth", "imageSideDepth"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        beginRun(c.type);
        KvProject* project = shell->currentProject();
        std::unique_ptr<DlgWizardBase> dialog;
        QWidget* page = nullptr;
        if (c.type == WizardBasic3D) {
            auto* basic = new DlgBasic3DWizard(nullptr, runner.get(), project);
            dialog.reset(basic);
            page = basic->materialPage();
        } else if (c.type == WizardTwoSided) {
            auto* twoSided = new DlgTwosidedWizard(nullptr, runner.get(), project);
            dialog.reset(twoSided);
            page = twoSided->materialPage();
        } else {
            auto* multiSided = new DlgNSidedWizard(nullptr, runner.get(), project);
            dialog.reset(multiSided);
            page = multiSided->materialPage();
        }
        for (const char* name : c.pictures) {
            SCOPED_TRACE(name);
            const auto* label = page->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr);
            EXPECT_FALSE(label->pixmap().isNull());
            EXPECT_GT(label->pixmap().width(), 30);
        }
        if (c.type == WizardBasic3D) {
            // The zero-point buttons lie on the view they name.
            const auto* corner = page->findChild<QAbstractButton*>(QStringLiteral("radioXMinYMin"));
            ASSERT_NE(corner, nullptr);
            EXPECT_EQ(corner->parentWidget(), page->findChild<QLabel*>(QStringLiteral("labelXYImage")));
        }
    }
}

class MultiSided : public WizardTypes {
protected:
    // The dialog on its material step with the number of sides typed on the geometry step.
    void openOnMaterialStep(int sides)
    {
        beginRun(WizardNSided);
        dialog = std::make_unique<DlgNSidedWizard>(nullptr, runner.get(), shell->currentProject());
        dialog->show();
        QCoreApplication::processEvents();
        LineEditInt* numSides = dialog->geometryPage()->numSidesEdit();
        numSides->selectAll();
        QTest::keyClicks(numSides, QString::number(sides));
        walkTo(*dialog, 2, "wizard_nsided_" + std::to_string(sides));
        material = dialog->materialPage();
    }
    void TearDown() override
    {
        dialog.reset();
        WizardTypes::TearDown();
    }
    std::unique_ptr<DlgNSidedWizard> dialog;
    Wizard3DMultiSidedMaterialPage* material = nullptr;
};

TEST_F(MultiSided, ThreeSidesNeedTheCylinderAboutTheGeometry)
{
    openOnMaterialStep(3);
    Part* first = shell->currentProject()->part(0);
    // The geometry is centred on the rotation axis: its radius about X is the half diagonal of
    // its 40 x 25 cross-section.
    const double r = std::hypot(20.0, 12.5);
    EXPECT_NEAR(first->geometrySettings().geometryMaxRadius(), r, 1e-6);
    EXPECT_TRUE(material->showsCylinderLayout());
    const MaterialBlock& block = first->materialBlock();
    EXPECT_EQ(block.method(), MaterialBlock::CustomBoundaries);
    EXPECT_NEAR(block.minY(), -r, kTypesTol);
    EXPECT_NEAR(block.maxY(), r, kTypesTol);
    EXPECT_NEAR(block.minZ(), -r, kTypesTol);
    EXPECT_NEAR(block.maxZ(), r, kTypesTol);
    EXPECT_NEAR(block.sizeX(), 80.0, kTypesTol);
    EXPECT_NEAR(material->editDimRZ()->value(), 2 * r, 1e-3);
    EXPECT_NEAR(material->editDimRX()->value(), 80.0, 1e-3);
    // Default depth: from the top of the cylinder to the axis.
    EXPECT_NEAR(material->depth(), r, 1e-3);
    EXPECT_FALSE(material->editSideDepth()->isVisible());

    walkTo(*dialog, 5, "wizard_nsided_3");
    EXPECT_EQ(shell->currentProject()->numberOfParts(), 3);
    // The first start's machine has no rotation axis to turn the part between the sides: the
    // program is refused with the reason.
    shell->ncPath = makeTempDir("wizard_nsided_refused") + "/nsided.nc";
    messages->expect(QStringLiteral("has no rotation axis, but the multi-sided program turns the part between its "
                                    "sides: every side would be cut into the unturned block. No program is written."),
                     QMessageBox::Ok);
    dialog->sendPage()->controller()->saveNcProgram(0, -1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(shell->ncPath)));
}

// With three sides "Detail settings..." edits the block as a solid cylinder by its radius (the
// minimum radius fixed at 0); an accepted edit comes back as a box from minus to plus the new
// radius in Y and Z, Custom checked; a cancelled one leaves the block alone.
TEST_F(MultiSided, DetailSettingsEditTheSidesCylinderByItsRadius)
{
    openOnMaterialStep(3);
    Part* first = shell->currentProject()->part(0);
    const double r = std::hypot(20.0, 12.5);
    constexpr double kRadius = 30.0;
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        const int choiceBefore = material->dimensionsChoice();
        MaterialBlock given;
        bool minRadiusFixed = false;
        shell->blockEditor = [&](Part&, MaterialBlock& block, bool fixed, bool&) {
            given = block;
            minRadiusFixed = fixed;
            block.setCustom(true, Box3D::fromValues(-45, -kRadius, -kRadius, 45, kRadius, kRadius), 0, kRadius);
            return accept;
        };
        material->findChild<QAbstractButton*>(QStringLiteral("btnDimensions"))->click();
        EXPECT_TRUE(minRadiusFixed);
        EXPECT_TRUE(given.isCylindrical());
        EXPECT_TRUE(given.isRadiusCylinder());
        EXPECT_EQ(given.method(), MaterialBlock::CustomBoundaries);
        EXPECT_DOUBLE_EQ(given.minR(), 0.0);
        EXPECT_NEAR(given.maxR(), r, kTypesTol);
        // The 80 mm long geometry is centred on the rotation axis.
        EXPECT_NEAR(given.minX(), -40.0, kTypesTol);
        EXPECT_NEAR(given.maxX(), 40.0, kTypesTol);

        dialog->button(QWizard::CustomButton1)->click();
        const MaterialBlock& block = first->materialBlock();
        const double radius = accept ? kRadius : r;
        EXPECT_FALSE(block.isCylindrical());
        EXPECT_EQ(block.method(), MaterialBlock::CustomBoundaries);
        EXPECT_NEAR(block.minX(), accept ? -45.0 : -40.0, kTypesTol);
        EXPECT_NEAR(block.maxX(), accept ? 45.0 : 40.0, kTypesTol);
        EXPECT_NEAR(block.minY(), -radius, kTypesTol);
        EXPECT_NEAR(block.maxY(), radius, kTypesTol);
        EXPECT_NEAR(block.minZ(), -radius, kTypesTol);
        EXPECT_NEAR(block.maxZ(), radius, kTypesTol);
        EXPECT_NEAR(material->editDimRZ()->value(), 2 * radius, 1e-3);
        EXPECT_NEAR(material->editDimRX()->value(), accept ? 90.0 : 80.0, 1e-3);
        EXPECT_EQ(material->dimensionsChoice(), accept ? 1 : choiceBefore);
    }
    EXPECT_EQ(shell->currentProject()->numberOfParts(), 1);
}

TEST_F(MultiSided, FourSidesKeepABoxWithADepthForSidesTwoAndFour)
{
    openOnMaterialStep(4);
    EXPECT_FALSE(material->showsCylinderLayout());
    EXPECT_TRUE(material->editSideDepth()->isVisible());
    EXPECT_EQ(material->labelDepth()->text(), QStringLiteral("Depth sides 1 & 3"));
    EXPECT_EQ(material->labelSideDepth()->text(), QStringLiteral("Depth sides 2 & 4"));
    // The centred box: Y 40, Z 25.
    EXPECT_NEAR(material->depth(), 12.5, 1e-3);
    EXPECT_NEAR(material->sideDepth(), 20.0, 1e-3);
    EXPECT_EQ(material->depthGroup()->checkedId(), 0);
    material->findChild<QAbstractButton*>(QStringLiteral("radioDimensionsCustom"))->click();
    type(material->editDimY(), QStringLiteral("60"));
    EXPECT_NEAR(material->sideDepth(), 30.0, 1e-3);
    type(material->editDimZ(), QStringLiteral("50"));
    EXPECT_NEAR(material->depth(), 25.0, 1e-3);
    dialog->button(QWizard::CustomButton1)->click();
    const MaterialBlock& block = shell->currentProject()->part(0)->materialBlock();
    EXPECT_NEAR(block.sizeY(), 60.0, kTypesTol);
    EXPECT_NEAR(block.sizeZ(), 50.0, kTypesTol);
    EXPECT_NEAR(runner->fieldStore().value(wizard_field::millingDepthSide), 30.0, 1e-3);
}

// The supports choice and the sides' areas are worked out on a stand-in part: the project keeps
// its one part and its active part throughout, and the results are those of the part's settings.
TEST_F(MultiSided, SupportsAndDepthsAreWorkedOutWithoutTouchingTheProjectsParts)
{
    openOnMaterialStep(3);
    KvProject* project = shell->currentProject();
    Part* first = project->part(0);
    GeoMultiSidedMaterialPageController* controller = material->controller();
    int switches = 0;
    const boost::signals2::scoped_connection watch =
        project->projectSignals().activePartChanged.connect([&](const Part*, const Part*) { ++switches; });

    // The multi-sided default supports are the cylinder tabs, kept as special tabs.
    ASSERT_EQ(first->geometryTabMethod(), 2);
    EXPECT_EQ(controller->supportsCode(), 1);
    material->setDepth(10.0);
    controller->storeValues();
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(project->numberOfParts(), 1);
    EXPECT_EQ(project->activePart(), first);
    // The regular tabs of the whole-geometry block reach past the block's ends in X, so the
    // areas keep the block's X range and reach 10 down from its top.
    const MaterialBlock& block = first->materialBlock();
    for (OperationBase* operation : first->allOperations()) {
        const auto* geometry = dynamic_cast<const Operation*>(operation);
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(geometry->area().method(), OperationArea::CustomRectangular);
        EXPECT_NEAR(geometry->area().minX(), block.minX(), kTypesTol);
        EXPECT_NEAR(geometry->area().maxX(), block.maxX(), kTypesTol);
        EXPECT_NEAR(geometry->area().maxZ(), block.topZ(), kTypesTol);
        EXPECT_NEAR(geometry->area().minZ(), block.topZ() - 10.0, kTypesTol);
    }

    // Tabs of the user's own are no longer the default.
    first->removeAllGeometryTabs();
    first->invalidateBoundings();
    EXPECT_EQ(controller->supportsCode(), 2);
    EXPECT_EQ(switches, 0);
    EXPECT_EQ(project->numberOfParts(), 1);
}

// On a machine with an A axis each side's program turns A to its side's angle before it cuts:
// with three sides 0, 120 and 240 degrees (the last side turns back to 0 at its end).
TEST_F(MultiSided, OnAMachineWithAnAAxisEachSideCutsAtItsAngle)
{
    ASSERT_TRUE(shell->newProject(false));
    MillingMachine* machine = shell->currentProject()->millingMachine();
    ASSERT_NE(machine, nullptr);
    machine->setRotationAxis(true, 0.0);
    openOnMaterialStep(3);
    KvProject* project = shell->currentProject();
    ASSERT_EQ(project->millingMachine(), machine);
    walkTo(*dialog, 5, "wizard_nsided_a_axis");
    ASSERT_EQ(project->numberOfParts(), 3);
    SendToMachinePageController* send = dialog->sendPage()->controller();
    const std::string folder = makeTempDir("wizard_nsided_a_axis");
    for (int side = 0; side < 3; ++side) {
        SCOPED_TRACE(side);
        shell->ncPath = folder + "/side" + std::to_string(side) + ".nc";
        send->saveNcProgram(side, -1);
        ASSERT_FALSE(readFileBytes(shell->ncPath).empty()) << lastMessage();
        if (!rs274Available())
            continue;
        const Rs274Program read = readWithRs274(shell->ncPath);
        EXPECT_TRUE(read.errors.empty()) << joinedErrors(read);
        // The side's commands move to the turning height above the block, the highest point of
        // the program, before and after it; every cut below that height is at the side's angle.
        double turningZ = -1e9;
        for (const Rs274Move& move : read.moves)
            turningZ = std::max(turningZ, move.z);
        int feeds = 0;
        for (const Rs274Move& move : read.moves) {
            if (!move.feed || move.z > turningZ - 1e-3)
                continue;
            ++feeds;
            if (std::abs(move.a - 120.0 * side) > 1e-3) {
                ADD_FAILURE() << "a cut at A " << move.a;
                break;
            }
        }
        EXPECT_GT(feeds, 0);
    }
    machine->setRotationAxis(false, 0.0);
}

TEST_F(MultiSided, OneHundredSidesAreRefusedOnTheGeometryStep)
{
    beginRun(WizardNSided);
    DlgNSidedWizard dlg(nullptr, runner.get(), shell->currentProject());
    dlg.show();
    LineEditInt* numSides = dlg.geometryPage()->numSidesEdit();
    numSides->selectAll();
    QTest::keyClicks(numSides, QStringLiteral("100"));
    messages->expect(QStringLiteral("Please specify the number of sides the project will use, with a minimum of 2 "
                                    "sides and a maximum of 99."),
                     QMessageBox::Ok);
    next(dlg);
    EXPECT_EQ(dlg.currentId(), 1);
}

} // namespace
} // namespace kelvora::test
