// A project in which every key the writer puts into a project file holds a value other than
// what the reader takes for a missing key: written against a golden file, read back to the
// same bytes, and read once without each key, which must show in what is written back. A
// key the writer or the reader dropped (or one whose value equals the default) shows there.

#include "project_file_fixture.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/math/box3d.h"
#include "foundation/settings/ini_settings.h"
#include "geometry/geometry.h"
#include "geometry/io/geometry_load.h"
#include "geometry/transform_set.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/project/cnc_program_list.h"
#include "model/part/drawing_scene.h"
#include "model/vector/dogbones.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/nc_command_set.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/vector/profiling_tabs.h"
#include "model/vector/vector_operation.h"
#include "support/golden.h"

#include "../model/recording_scene.h"
#include "vector/extra_curves.h"
#include "vector/polyline.h"
#include "vector/vector_settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// A key line of a project file with its section.
struct KeyLine {
    // The name between the brackets, numbers included, such as "Part0 Operation1".
    std::string section;
    std::string key;
    std::size_t begin = 0; // of the line
    std::size_t end = 0;   // after its line end
};

// Gives each key line with its byte range, so that a caller can cut exactly that line out of the
// same text. In "[Part0]\r\nName = x\r\n" the header takes bytes 0 to 8, and the key line gets
// section "Part0", key "Name", begin 9 and end 19.
std::vector<KeyLine> keyLines(const std::string& text)
{
    std::vector<KeyLine> lines;
    std::string section;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t next = text.find("\r\n", at);
        // A last line without a line end runs to the end of the text, which also ends the loop.
        // Otherwise next skips the two bytes of the line end, so at moves forward on each pass.
        next = next == std::string::npos ? text.size() : next + 2;
        const std::string line = text.substr(at, next - at);
        if (!line.empty() && line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
        } else if (const std::size_t equals = line.find(" = "); equals != std::string::npos) {
            // The split is at the first " = ", so a value that contains the same characters does
            // not disturb the key. Lines without it are passed over.
            lines.push_back({section, line.substr(0, equals), at, next});
        }
        at = next;
    }
    return lines;
}

// Sections of one kind differ in their numbers only ("Part0 Operation1" and "Part1 Operation0").
std::string sectionKind(const std::string& section)
{
    // A run of digits becomes a single '#': "Part0 Operation12" gives "Part# Operation#", since
    // the 2 finds the '#' left by the 1. The test for an empty kind keeps back() from being called
    // on an empty string when a name starts with a digit.
    std::string kind;
    for (char c : section)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            kind += c;
        else if (kind.empty() || kind.back() != '#')
            kind += '#';
    return kind;
}

// makeProject builds the project with the fill functions, and readAndWriteBack sends a text
// through a fresh project and out again. The test then needs nothing but string comparison to tell
// whether a key was written, read and kept.
class EveryKeyTest : public test::ProjectFileFixture {
protected:
    // Gives every part its four scenes, which hold the view settings.
    test::RecordingSceneFactory scenes{[](const std::string&, const void*) {}};

    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        // The axes are set up before makeProject builds on this machine, because fillRotaryPart
        // turns its part about the rotation axis.
        machine->setRotationAxis(true, 0.0);
        machine->set5thAxis(true, false, 0.0);
        machine->setRotationAxisExceeds360(true, false); // for a helix
    }
    void TearDown() override
    {
        // The default tab and dogbone settings are static and outlive this fixture. Putting back
        // default-constructed ones keeps values from this test out of the tests that run after it
        // in the same process.
        ProfilingTabSettings::setDefaultTabSettings(ProfilingTabSettings());
        DogboneSettings::setDefaultDogboneSettings(DogboneSettings());
        ProjectFileFixture::TearDown();
    }

    // Part 0 holds the flat settings: a 3D operation, a vector operation and a laser bitmap
    // operation. Part 1 turns about the rotation axis with the tilt option, for the keys only
    // such parts write.
    std::unique_ptr<KvProject> makeProject()
    {
        auto project = std::make_unique<KvProject>(false, machine);
        // Scale, rotation and translation have a different number for each axis, so an axis mixed
        // up on the way into the file changes the text that is compared with the golden file.
        TransformSet placement;
        placement.scale = {2.0, 1.5, 1.25};
        placement.mirrorX = placement.mirrorY = placement.mirrorZ = true;
        placement.rotation = {5.0, 10.0, 15.0};
        placement.translation = {1.0, 2.0, 3.0};
        GeometryLoad load(dataFolder() + "/box.stl");
        std::unique_ptr<Geometry> box;
        EXPECT_EQ(load.load(progress, &box, &placement), LoadResult::Loaded);
        // The box was loaded by its full path. The bare name keeps the data folder of the machine
        // running the test out of the written text, which has to equal the golden file on any
        // machine.
        box->setFilePath("box.stl");
        project->addGeometry(std::move(box));
        addBitmap(*project);
        // Geometry, bitmap and vector data go in before the parts, because fillVector makes its
        // selections by number and expects them to be accepted.
        project->addVectorData(makeVectorData(), false);
        project->setWizardType(8);
        project->setNotes({"every key"});
        project->setShowNotesOnOpen(true);
        project->setFlipNormals(true);
        project->setSkipBackfaces(false);
        project->setUseVectorDataZValues(true);
        project->setIsUseVectorDataZValuesSet(true);
        project->setUsesPrewrappedVectorDataForRotational(true);
        project->setPreserveCurveDirection(true);
        project->setSavedToolpaths(true);
        // A flag is set to false where a missing key would be read as true. Set to true, it would
        // read back the same without its line, and the loop at the end of the test would report
        // the key.
        project->setUseTranslationForOperationSegment(false);
        project->setUseTranslationForPartSegment(false);
        project->setUseTranslationForGeometrySupports(false);
        project->setUseTranslationForCentre(false);
        project->setUseTranslationForAmbient(false);
        project->setUseTranslationForVectorSelection(false);
        project->setUseTranslationForVectorSupports(false);
        project->setUseDimensionScalingForGeometry(true);
        project->setUseDimensionScalingForVector(true);
        project->setUseDimensionScalingForBitmap(true);
        project->setAlwaysShowFlag("PartImpossibleToRotateWarning", false);

        // addNewPart returns an index and the part comes with a first operation, which the fill
        // functions take over instead of adding one. The flat part has to be added first to become
        // part 0; the rotary one is then part 1, which setActivePartIndex names below.
        Part* flat = project->part(project->addNewPart(ball));
        fillFlatPart(*project, *flat);
        Part* rotary = project->part(project->addNewPart(ball));
        fillRotaryPart(*rotary);
        project->setActivePartIndex(1);
        // The program entry refers to the flat part and its first operation, so it is added once
        // both exist.
        project->addNCProgram("/data/nc/flat.nc", flat, flat->operation(0), 1, 1, false);
        // A fixed number in place of a real file time, so that the text is the same on every run.
        project->ncProgramList().entry(0)->modificationTime = 42;
        return project;
    }

    void fillFlatPart(KvProject& project, Part& part)
    {
        part.setName("Flat side");
        PartGeometrySettings& geometry = part.geometrySettings();
        geometry.setScale(2.0, 2.5, 1.5);
        geometry.setMirror(true, true, true);
        geometry.setRotation(10.0, 20.0, 90.0);
        geometry.setInverseMilling(true);
        geometry.setCenteringGeometry(true);
        VectorSettings& vector = part.vectorSettings();
        vector.setScale(1.5, 0.5, 2.0);
        vector.setMirror(true, true, true);
        vector.setRotationZ(15.0);
        vector.setPan(3.5, -4.5);
        BitmapSettings& bitmap = part.bitmapSettings();
        bitmap.setKeepAspectRatio(false);
        bitmap.setCustomDpi(150, true);
        bitmap.setSizeMethod(BitmapSettings::SizeFromCustomDpi);
        bitmap.setPanning(4.5, -2.25);
        bitmap.setZDepths(-3.0, -0.5);
        bitmap.setProjectOnGeometry(true);
        // Scale, mirror and rotation have just changed the extents of the part, so the boundings
        // are worked out anew before the material block is taken from it.
        part.invalidateBoundings();
        part.updateBoundings(true);
        // This is a copy. The custom box reaches the part through setMaterialBlock below, and
        // without that call the change would be lost.
        MaterialBlock block = part.materialBlock();
        block.setCustom(true, Box3D::fromValues(-5, -6, -20, 150, 160, 8), 0.0, 0.0);
        part.setMaterialBlock(block);
        part.setWizardGeneratedCustomBlock(true);
        part.setAmbientLevel(2, -1.25);
        part.setTranslation(4, 4, 4, 12.5, -3.5, 2.0, 0.0);
        // The resolution is set relative to the default, not as a fixed number, because a fixed
        // one could happen to equal the default and hide the key.
        part.setSimulationResolution(part.defaultSimulationResolution() * 2);
        part.setSimulationCheckForRemoved(true, false, 0.125);
        part.setSimulationCheckForRest(true, false, 0.25);
        part.setWindowLayout(2);
        part.setSyncViews(true, 0);
        part.setGeometryTabMethod(1);

        auto* milling = dynamic_cast<Operation*>(part.firstOperation());
        fill3D(*milling);
        VectorOperation* outline = part.addVectorOperation(flat);
        fillVector(*outline);
        BitmapOperation* burn = part.addBitmapOperation(laser);
        burn->setName("Burn");
        burn->setLaserPowers(15, 85);
        burn->setLaserOverscan(2.5);
        burn->setLaserPassCount(2);
        burn->setLaserMethod(BitmapOperation::DitherLowPower);
        burn->setCheckForColletCollision(true);
        // The link needs both operations in place, so it is made after the outline has been added.
        EXPECT_TRUE(milling->setChainedOperation(outline));
        (void)project;

        for (int view = 0; view < Part::kSceneCount; ++view) {
            if (!part.scene(view))
                continue;
            // Width, X rotation and name depend on the view: view 0 gets 640, -90 and "View 0",
            // view 1 gets 641, -89 and "View 1". Settings stored under the wrong view would
            // therefore show in the text.
            SceneViewSettings v;
            v.width = 640 + view;
            v.height = 480;
            v.rotationX = -90.0 + view;
            v.rotationY = 10.0;
            v.rotationZ = 0.0;
            v.panningX = 5.0;
            v.panningY = -5.0;
            v.zooming = 125.5;
            v.name = "View " + std::to_string(view);
            v.showName = true;
            v.showOrientator = false;
            v.useFog = false;
            v.showWorkingArea = true;
            v.showGeometryWireframe = true;
            v.removeHiddenLines = true;
            v.showGeometryRendered = false;
            v.showDownwardFaces = true;
            v.showGeometryPoints = true;
            v.showVectors = false;
            v.showVectorsPoints = true;
            v.showBitmap = false;
            v.showBitmapTranslucent = false;
            v.showCadZeroPoint = true;
            v.showSegment = false;
            v.showSegmentTranslucent = true;
            v.show3DSupportTabs = false;
            v.show3DSupportTabsAsWireframe = true;
            v.showWorkpieceZeroPoint = false;
            v.showToolpathPoints = true;
            v.showToolpathArrows = true;
            v.showToolpathRapid = false;
            part.scene(view)->setViewSettings(v);
        }
    }

    void fill3D(Operation& operation)
    {
        operation.setName("Milling");
        operation.setSpeeds(22.5, 12000);
        operation.setUseRoughingLayers(true);
        operation.setRoughingLayerMethod(1, 2.5);
        operation.setRoughingRamping(true, 7.5, true);
        operation.setAlwaysStayLow(true);
        operation.setToolpathStepsizeDistance(0.75, 1.25, 2);
        // The area starts from the material block, so fillFlatPart has to set the block before it
        // calls this method. The custom box, 2 to 40 by 3 to 30 by -10 to -1, lies within that
        // block's -5 to 150 by -6 to 160 by -20 to 8.
        OperationArea area(operation.part()->materialBlock());
        area.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(2, 3, -10, 40, 30, -1), 0, 0, 0, 360);
        operation.setArea(area);
        operation.setBorders(3, 1.5, 2.5, 3.5, 4.5);
        operation.setStrategy(CircularOutsideIn);
        // Settings of several strategies are filled in side by side although an operation has one
        // strategy at a time, so that each of their keys has a value of its own to show.
        operation.setSquareStrategyParallelAngle(30.0);
        operation.setCrosswiseFirstXThenY(false);
        operation.setCircularSpiral(true);
        operation.setRoundStrategyMachineCorners(false);
        operation.setRoundStrategyCentre(2, 12.5, 7.25);
        operation.setOffsetSmoothTransitions(true);
        operation.setOperationFillGaps(true);
        operation.setWaterlineDistance(2.0);
        operation.setWaterlineFillHorizontal(true);
        operation.setWaterlineFillHorizontalUseGeometryZ(true);
        operation.setContourOnlyIgnoreEnclosed(true);
        operation.setContourOffset(0.5);
        operation.setCompleteRoughingPerIsland(true);
        operation.setRoughingSkin(0.3);
        operation.setRoughingProtectVerticalSurfaces(true);
        operation.setOperationDirection(CuttingDirection::Climb);
        operation.setPlungeRate(60);
        operation.setHighChipLoadRate(40);
        operation.setUseSort(false);
        operation.setFreeMovementHeight(12.0);
        operation.setSkipAmbientMethod(1);
        operation.setSkipAmbientIgnoreEnclosed(false);
        operation.setCheckVerticalSurfacesRatio(true);
        operation.setVerticalSurfacesRatio(30);
        operation.setCheckForShaftCollision(false);
        operation.setCheckForColletCollision(true);
        operation.setCheckForMotorCollision(true);
        // before() and after() are bound by reference, so these calls change the operation
        // directly. The area above is a local object and needs setArea to take effect.
        NcCommandSet& before = operation.startEndCommands().before();
        before.setA(10.0, true, true);
        before.setB(20.0, true, true);
        before.setX(1.0, true, true);
        before.setY(2.0, true, true);
        before.setZ(3.0, true, true);
        before.setUserDefined("M7", true);
        before.setUserDefined2("M8", true);
        NcCommandSet& after = operation.startEndCommands().after();
        after.setZ(25.0, true, true);
        after.setUserDefined("M9", true);
        after.setUserDefined2("M5", true);
    }

    void fillVector(VectorOperation& vector)
    {
        vector.setName("Outline");
        vector.setFreeMovementHeight(8.0);
        vector.setMachiningDepthZ(-2.5);
        vector.setProjectOnGeometry(true);
        vector.setProjectionPrecision(0.125);
        vector.setStartDepth(true, -0.5);
        EXPECT_EQ(vector.setSelectionFromText(VectorOperation::kProfile, "17|42"), 0);
        vector.setProfilingStrategy(ProfilingSide::OutsideLeft);
        vector.setProfilingDirection(ProfilingDirection::Conventional);
        // Entries are separated by '|' and their fields by ';', and each entry starts with a
        // number from the profile selection above, 17 or 42. A result of 0 means the text was
        // accepted.
        EXPECT_EQ(vector.setCustomTabsFromText("17;1;0.500000|42;3;0.250000"), 0);
        EXPECT_EQ(vector.setCustomDogbonesFromText("42;2;0;1"), 0);
        // Percentage and fixed value are both set for height, length and distance, next to the
        // method number of each, so neither of a pair is left at its default. The minimum count of
        // 2 stays below the maximum of 6.
        ProfilingTabSettings tabs;
        tabs.heightMethod = 1;
        tabs.heightPercent = 40.0;
        tabs.heightFixed = 1.5;
        tabs.lengthMethod = 1;
        tabs.lengthPercent = 150.0;
        tabs.lengthFixed = 4.0;
        tabs.distanceMethod = 1;
        tabs.distancePercent = 1000.0;
        tabs.distanceFixed = 50.0;
        tabs.useMinimumCount = true;
        tabs.useMaximumCount = true;
        tabs.minimumCount = 2;
        tabs.maximumCount = 6;
        tabs.includeXExtremes = true;
        tabs.includeYExtremes = true;
        vector.setTabSettings(tabs, false);
        DogboneSettings dogbones;
        dogbones.setBoneType(2);
        dogbones.setSlotSize(2, 3.0, 10);
        dogbones.setSlotAngles(80.0, 100.0);
        vector.setDogboneSettings(dogbones, false);
        ExtraCurves profileExtra;
        profileExtra.setExtraCurveAtBlockEdge(true);
        profileExtra.setExtraCurveAtBlockEdgeOffset(1.5);
        profileExtra.setExtraCurveAroundSelection(true);
        profileExtra.setExtraCurveAroundSelectionOffset(2.5);
        profileExtra.setSkipEnclosedCurves(true);
        profileExtra.setSkipSelectionForCalculation(true);
        vector.setExtraCurveSettings(VectorOperation::kProfile, profileExtra);
        // One operation carries a selection for each kind of work at once: 17 and 42 for the
        // profile, 42 for the pocket, 17 for the V-carve and a layer for drilling. This way a
        // single section can hold the keys of all four.
        EXPECT_EQ(vector.setSelectionFromText(VectorOperation::kPocket, "42"), 0);
        vector.setPocketingStrategy(PocketingStrategy::Parallel);
        vector.setPocketingDirection(CuttingDirection::Conventional);
        vector.setPocketingOrder(PocketOrder::AlternatingPerLayer);
        vector.setPocketStepoverPercentage(40);
        vector.setParallelPocketAngle(45.0);
        EXPECT_EQ(vector.setSelectionFromText(VectorOperation::kVCarve, "17"), 0);
        vector.setVCarveDirection(CuttingDirection::Climb);
        vector.setVCarveUseMaxDepth(false);
        vector.setVCarveStepoverPercentage(10);
        vector.setVCarveCurveDepth(-1.5);
        // This selection goes by the layer name "Holes" with an empty list of curves, unlike the
        // three above that name curves by number, so the layer form is written and read as well.
        vector.setSelectionOfKind(VectorOperation::kDrill, VectorOperation::kSelectLayer, {}, "Holes");
        vector.setDrillholeDiameterTolerance(0.25);
        vector.setUsePeckDrilling(true);
        vector.setPeckDrillingDepth(1.5);
        vector.setPeckDrillingRetractionLevel(0.5);
        vector.setUseAllowance(true);
        vector.setXYAllowance(0.2);
        vector.setUseFinishingProfile(true);
        vector.setFinishingProfileDirection(ProfilingDirection::Climb);
        vector.setPlungeRate(70);
        vector.setBlockBorderMethod(0);
    }

    void fillRotaryPart(Part& part)
    {
        part.setName("Turned");
        // The part is switched to the rotation axis and given its cylinder kind first, because the
        // boundings, the block and the areas below are all made for a turning part.
        part.setUseRotationAxis(true, false);
        part.setMaterialBlockCylinderKind(1);
        part.invalidateBoundings();
        part.updateBoundings(true);
        MaterialBlock block(true, 1, false);
        block.setCustom(false, Box3D::fromValues(0, -20, -20, 50, 20, 20), 2.0, 20.0);
        part.setMaterialBlock(block);
        part.setTranslation(3, 1, 0, 0.0, 0.0, 0.0, 0.0);
        auto* turning = dynamic_cast<Operation*>(part.operation(0));
        turning->setName("Turning");
        turning->setStrategy(ParallelY);
        turning->setOperationDirection(CuttingDirection::Conventional);
        turning->setUseHelixRotation(true);
        turning->setToolpathStepsizeDistance(0.5, 0.5, 2);
        BitmapOperation* relief = part.addBitmapOperation(ball);
        relief->setName("Relief");
        // Built from the block that was set on the part above. Its 3 to 18 lies within the block's
        // 2 to 20, and 10 to 350 differs from the 0 to 360 that the flat part's area uses.
        OperationArea area(part.materialBlock());
        area.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(5, -20, -20, 45, 20, 20), 3.0, 18.0, 10.0,
                       350.0);
        relief->setArea(area);
        BitmapSettings& bitmap = part.bitmapSettings();
        bitmap.setSizeCustom(32.0, 12.0, true);
        bitmap.setPrecisionFactors(2, 3, nullptr, std::string(), 1.5, true);
        // Set last, so the method ends as SizeCustom whatever the two calls before it left. The
        // flat part uses SizeFromCustomDpi, so the two parts together cover both ways of giving a
        // size.
        bitmap.setSizeMethod(BitmapSettings::SizeCustom);
        Operation* contour = part.addGeometryOperation(ball);
        contour->setName("Contour");
        contour->setStrategy(ContourOnly);
        contour->setContourOffset(0.5);
        // The first operation of each kind always has roughing layers; a later one shows the key.
        contour->setUseRoughingLayers(true);
    }

    std::unique_ptr<KvProject> freshCopy()
    {
        // The copy starts without a machine, unlike the project from makeProject, so nothing of
        // the original's machine is handed over behind the text's back.
        auto copy = std::make_unique<KvProject>(false, nullptr);
        copy->addVectorData(makeVectorData(), false);
        return copy;
    }

    // The text the project reads back to, or empty when the read failed.
    std::string readAndWriteBack(const std::string& text)
    {
        auto copy = freshCopy();
        try {
            // Bits outside kErrorMask are no failure, and the project is still written back. For a
            // failed read the empty string is enough of an answer: it never equals the full text,
            // so a key whose loss makes the read fail counts as noticed.
            if ((read(*copy, text) & ProjectLoadResult::kErrorMask) != 0)
                return std::string();
        } catch (const std::exception&) {
            return std::string();
        }
        // Reading resolves data files to full paths. Without the bare names the written text would
        // differ from the original for that reason alone, whether or not a key mattered.
        bareDataNames(*copy);
        return write(*copy);
    }
};

TEST_F(EveryKeyTest, EveryKeyHoldsAValueOfItsOwnAndIsReadBack)
{
    auto project = makeProject();
    const std::string text = write(*project);
    test::expectMatchesGolden(text, "projectfile/golden/every_key.kvj");
    // The loop below relies on this being an assertion that stops the test. If the complete text
    // did not read back to itself, each shortened text would differ as well and every key would
    // seem to be noticed.
    ASSERT_EQ(readAndWriteBack(text), text);

    // Keys that are written but not read: the distance unit is the preference's (a differing
    // one is asked about), the bitmap count and the points of a polygon only describe what
    // follows.
    const std::set<std::string> writtenOnly = {"CADFileUnit", "NumberOfBitmapFiles", "SegmentPolygon_1_NumPoints"};
    // What this fixture cannot show: the vector data are added before each read (their file
    // is not on disk); the library's first machine stands in for a missing one; the machine
    // has no motor, so the motor check is written off; sizes computed from a precision
    // operation do not read back to the last digit, and a tilted part's borders do not read
    // back (both the model's, noted for later), so neither is in the project.
    const std::set<std::string> notShown = {
        "Kelvora Project / NumberOfVectorFiles",  "Kelvora Project / Machine",
        "Part# / BitmapPrecisionFactorOperation", "Part# / UseTiltOption",
        "Part# Operation# / TiltAngle",           "Part# Operation# / UseMotorCollisionCheck"};
    // Lines are gathered by kind, so "Part0 Operation0" and "Part1 Operation2" share one entry per
    // key, "Part# Operation# / " and the key. It is enough that one of them shows, so a key may
    // sit at its default in one part if another part gives it a different value.
    std::map<std::string, std::vector<KeyLine>> byKind;
    for (const KeyLine& line : keyLines(text))
        byKind[sectionKind(line.section) + " / " + line.key].push_back(line);
    for (const auto& [name, lines] : byKind) {
        // writtenOnly is matched by the bare key in any section, notShown by kind and key
        // together. rfind with position 0 tests for a prefix, which leaves out each vector file
        // section whatever its number.
        if (writtenOnly.count(lines.front().key) > 0 || notShown.count(name) > 0
            || lines.front().section.rfind("Kelvora Project VectorFile", 0) == 0)
            continue;
        bool seen = false;
        for (const KeyLine& line : lines) {
            // Each round starts from the complete text, so one line is gone at a time and the
            // stored offsets stay valid. The range includes the line end, so no blank line is left
            // behind.
            const std::string without = text.substr(0, line.begin) + text.substr(line.end);
            if (readAndWriteBack(without) != text) {
                seen = true;
                // One line that shows settles the key, and each further one would cost another
                // full read and write.
                break;
            }
        }
        EXPECT_TRUE(seen) << name << " reads back the same without it";
    }
}

} // namespace
} // namespace kelvora
