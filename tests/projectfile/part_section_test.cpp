// The part section with its placement, segment and support tab keys: written and read back
// against a golden text, the forms of older program versions from hand-written sections,
// and damaged sections that must fail cleanly or read with defaults.

#include "projectfile/part_section.h"

#include "foundation/core/file.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/settings/ini_settings.h"
#include "geometry/geometry.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "projectfile/placement_section.h"
#include "projectfile/section_read_state.h"
#include "projectfile/tab_section.h"
#include "projectfile/view_section.h"
#include "vector/vector_settings.h"
#include "support/golden.h"

#include "../foundation/hostile_mutations.h"
#include "../model/placement_fixture.h"
#include "../model/recording_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace kelvora {
namespace {

// Builds tabs of the shape "Block" (a unit cube) only, the way the program's tab maker does.
TabMaker cubeTabMaker()
{
    // An unknown shape is answered with false, not an exception, and the part is left unchanged.
    // OlderTabFormsReadTheirMatrices depends on this: its Pyramid tab turns into
    // report::TabsNotLoaded in the result while the Block tab next to it is still loaded.
    return [](Part& part, const std::string& shape, const Matrix4x4& matrix, const std::string& name) {
        if (shape != "Block")
            return false;
        std::unique_ptr<Geometry> tab =
            test::loadStlGeometry(test::boxFacets(Box3D::fromValues(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5)), "tab");
        if (!tab)
            return false;
        tab->setMatrix(matrix);
        tab->setTabShape(shape);
        tab->setName(name);
        // release() empties the smart pointer, so the part must own the tab from here on. Matrix,
        // shape and name are set earlier because tab is null after this line.
        part.addGeometryTab(tab.release());
        return true;
    };
}

std::string textOf(IniSettings& store)
{
    return store.toText();
}

// Gives every part its four scenes; a base so that it exists before the fixture's project.
struct WithScenes {
    test::RecordingSceneFactory scenes{[](const std::string&, const void*) {}};
};

// Base classes are constructed in the order listed and destroyed in reverse, so WithScenes has to
// stay first: the scene factory is then there before PlacementTest sets up its project and
// outlives it.
class PartSectionTest : public WithScenes, public test::PlacementTest {
protected:
    PartReadHooks hooks()
    {
        PartReadHooks h;
        h.makeTab = cubeTabMaker();
        // The hook receives just the part and the view number, so it fetches the store and the
        // state through the fixture. Both pointers are followed when the hook runs, not when it is
        // made, which ties these hooks to a read started by readInto. The 0 is the part index,
        // matching the [Part0 ...] sections of the texts.
        h.readView = [this](Part& p, int view) { return readView(*m_reading, *m_state, p, 0, view, false); };
        return h;
    }

    // A fresh project with the same geometry, to read into.
    std::unique_ptr<KvProject> freshProject()
    {
        auto fresh = std::make_unique<KvProject>(false, drivers.machine);
        fresh->addGeometry(test::loadStlGeometry(test::boxFacets(kBox), "box"));
        return fresh;
    }

    // Reads section index 0 of the text into the target and returns the target's last part, which
    // is the one just read. The fixed index means every text handed in must name its sections
    // Part0. The report bits of readPart go to result when the caller wants them; otherwise they
    // are dropped.
    Part* readInto(KvProject& target, const std::string& text, const ProductVersion& version, int* result = nullptr)
    {
        IniSettings store{File()};
        store.parseText(text);
        SectionReadState state(version);
        // Must be set before readPart, which gets the hooks that follow these pointers. Store and
        // state are locals of this call, hence the reset to null afterwards.
        m_reading = &store;
        m_state = &state;
        const int r = readPart(store, state, target, 0, drivers.ball, hooks());
        m_reading = nullptr;
        m_state = nullptr;
        if (result)
            *result = r;
        return target.part(target.numberOfParts() - 1);
    }

    static void writePartWithViews(IniSettings& out, const Part& p)
    {
        // EXPECT and not ASSERT, so a failed write is recorded and the test goes on to compare the
        // text, which shows how far the writer got.
        EXPECT_TRUE(writePart(out, p, 0, PartWriteHooks()));
    }

    // Carry the store and state of the current read to the readView hook; readInto sets them.
    IniSettings* m_reading = nullptr;
    SectionReadState* m_state = nullptr;
};

// Checks the format in three steps: the written text against the golden file, selected values
// after reading that text back, and a second write of the part that was read. A change to a key or
// to number formatting shows up in the first step, a value lost in reading in the other two.
TEST_F(PartSectionTest, WritesGoldenTextAndReadsBackToTheSameText)
{
    addBoxGeometry();
    part->setName("Left side");
    part->geometrySettings().setRotation(0.0, 0.0, 90.0);
    part->geometrySettings().setScale(2.0, 2.0, 1.5);
    part->setTranslation(4, 3, 1, 12.5, 0.0, 0.0, 0.0);
    part->setAmbientLevel(2, -1.25);
    part->setWindowLayout(2);
    // This is a copy, so the change takes effect only through setMaterialBlock below.
    MaterialBlock block = part->materialBlock();
    block.setCustom(true, Box3D::fromValues(-5, -6, -7, 50, 60, 8), 0.0, 0.0);
    part->setMaterialBlock(block);
    Matrix4x4 first;
    first.scale(2, 3, 4);
    first.translate(10, 20, 8);
    Matrix4x4 second;
    // The angle is in radians: atan(1) is a quarter of pi.
    second.rotateZ(std::atan(1.0)); // 45 degrees
    second.translate(-4.5, 30, 8);
    ASSERT_TRUE(cubeTabMaker()(*part, "Block", first, ""));
    ASSERT_TRUE(cubeTabMaker()(*part, "Block", second, ""));
    part->setGeometryTabMethod(2);
    ASSERT_EQ(part->geometryTabs().count(), 2);
    // Each view gets its own values, so that views swapped in writing or reading are noticed:
    // widths 640 to 643, rotationX -90, -80, -70 and -60, names shown in views 0 and 2, arrows
    // only in view 1, wireframe only in view 3.
    for (int view = 0; view < Part::kSceneCount; ++view) {
        SceneViewSettings settings;
        settings.width = 640 + view;
        settings.height = 480;
        settings.rotationX = -90.0 + 10.0 * view;
        settings.zooming = 125.5;
        settings.name = "View " + std::to_string(view + 1);
        settings.showName = view % 2 == 0;
        settings.showGeometryWireframe = view == 3;
        settings.showToolpathArrows = view == 1;
        part->scene(view)->setViewSettings(settings);
    }

    IniSettings out{File()};
    writePartWithViews(out, *part);
    const std::string text = textOf(out);
    test::expectMatchesGolden(text, "projectfile/golden/part_section.kvj");

    auto fresh = freshProject();
    // Starts at -1 so that the 0 expected below can only come from readPart.
    int result = -1;
    Part* back = readInto(*fresh, text, ProductVersion::current(), &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(back->name(), "Left side");
    EXPECT_DOUBLE_EQ(back->geometrySettings().rotationZ(), 90.0);
    EXPECT_EQ(back->translationMethodX(), 4);
    EXPECT_DOUBLE_EQ(back->translationCustomX(), 12.5);
    ASSERT_EQ(back->geometryTabs().count(), 2);
    // Index 1 is the turned tab. Its sine and cosine entries of about 0.707 are harder to carry
    // through text than the whole numbers of the first tab.
    EXPECT_TRUE(back->geometryTabs().get(1)->getMatrix() == part->geometryTabs().get(1)->getMatrix());
    for (int view = 0; view < Part::kSceneCount; ++view)
        EXPECT_EQ(back->scene(view)->viewSettings(), part->scene(view)->viewSettings()) << view;

    // Covers the written values that have no check of their own above, such as scale, ambient
    // level, window layout and material block: one that is lost or altered in reading changes the
    // second text.
    IniSettings again{File()};
    writePartWithViews(again, *back);
    EXPECT_EQ(textOf(again), text);
}

TEST(MatrixRowTest, ExtraNumbersAreIgnoredAndMissingOnesReadAsZero)
{
    const struct {
        const char* text;
        double expected[4];
    } cases[] = {
        {"1.000000|0.000000|0.000000|0.000000", {1, 0, 0, 0}},
        {"1|2|3|4|5|6", {1, 2, 3, 4}},
        {"7|8", {7, 8, 0, 0}},
        {"2.5", {2.5, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Matrix4x4 m;
        // Row 1 starts with a stray 99 in column 2, so the 0 expected there for "7|8" and "2.5"
        // proves that missing columns are overwritten and not just left as they were.
        m.m[1][2] = 99.0;
        parseMatrixRow(c.text, m, 1);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(m.get(1, col), c.expected[col]);
        EXPECT_EQ(m.get(0, 0), 1.0); // other rows untouched
    }
    Matrix4x4 m;
    // Missing numbers at the end are accepted, but a row without any number is an error, as is a
    // field that is not a number. 1e999 is a well-formed number beyond the range of double, hence
    // the different exception type. Both types derive from std::exception, which is what
    // HostileSectionsNeverCrash catches.
    EXPECT_THROW(parseMatrixRow("", m, 0), std::invalid_argument);
    EXPECT_THROW(parseMatrixRow("1|x|3|4", m, 0), std::invalid_argument);
    EXPECT_THROW(parseMatrixRow("1|1e999|3|4", m, 0), std::out_of_range);
    EXPECT_EQ(matrixRowText(Matrix4x4(), 0), "1.000000|0.000000|0.000000|0.000000");
}

TEST_F(PartSectionTest, TranslationMethodsOutOfRangeAreClamped)
{
    // Methods are expected to land in 0 to 4: -3 becomes 0, and 17, 99, 8, 6 and 5 become 4. The
    // older TranslationMethodXY key behaves differently: 3 is taken for both X and Y, but 9 falls
    // back to 1 instead of 4, while the Z key beside it is still clamped from 12 to 4. A missing Z
    // reads as 1.
    const struct {
        const char* name;
        std::string keys;
        ProductVersion version;
        int x, y, z;
    } cases[] = {
        {"negative and huge, no custom",
         "TranslationMethodX = -3\r\nTranslationMethodY = 17\r\nTranslationMethodZ = 99\r\n", ProductVersion(8, 1), 0,
         4, 4},
        {"custom value present",
         "TranslationMethodX = 8\r\nTranslationMethodY = 6\r\nTranslationMethodZ = 5\r\n"
         "TranslationCustomX = 1.0\r\n",
         ProductVersion(8, 1), 4, 4, 4},
        {"middle older form without Z", "TranslationMethodXY = 3\r\n", ProductVersion(3, 1), 3, 3, 1},
        {"middle older form Z out of range", "TranslationMethodXY = 9\r\nTranslationMethodZ = 12\r\n",
         ProductVersion(3, 1), 1, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniSettings store{File()};
        store.parseText("[Part0]\r\n" + c.keys);
        // readTranslation looks up its keys in the group that is open, so the caller has to open
        // Part0 first.
        store.beginGroup("Part0");
        SectionReadState state(c.version);
        // The result stays 0 in every case: clamping a method is not reported to the caller.
        EXPECT_EQ(readTranslation(store, state, *part, 0.0, 0.0), 0);
        EXPECT_EQ(part->translationMethodX(), c.x);
        EXPECT_EQ(part->translationMethodY(), c.y);
        EXPECT_EQ(part->translationMethodZ(), c.z);
    }
}

// In the 3.0 form a single TranslationMethod key sets X and Y together, here both to 2, and Z gets
// 1. The extra Y of 5 cannot be kept with this method, and unlike a clamped method its loss is
// reported.
TEST_F(PartSectionTest, OldestTranslationFormDropsExtraXYOfMethod2)
{
    IniSettings store{File()};
    store.parseText("[Part0]\r\nTranslationMethod = 2\r\nExtraTranslationY = 5\r\n");
    store.beginGroup("Part0");
    SectionReadState state(ProductVersion(3, 0));
    EXPECT_EQ(readTranslation(store, state, *part, 0.0, 0.0), report::ExtraTranslationDropped);
    EXPECT_EQ(part->translationMethodX(), 2);
    EXPECT_EQ(part->translationMethodY(), 2);
    EXPECT_EQ(part->translationMethodZ(), 1);
}

// Levels run from 0 to 4, with 2 giving the part's default resolution. Below the range counts as 0
// and above it as 4, so 77 in a file reads like 4.
TEST_F(PartSectionTest, SimulationDetailLevelOutsideTheLadderTakesItsNearestEnd)
{
    EXPECT_EQ(simulationResolutionOfLevel(*part, -4), simulationResolutionOfLevel(*part, 0));
    EXPECT_EQ(simulationResolutionOfLevel(*part, 12), simulationResolutionOfLevel(*part, 4));
    EXPECT_EQ(simulationResolutionOfLevel(*part, 2), part->defaultSimulationResolution());

    auto fresh = freshProject();
    Part* back = readInto(*fresh, "[Part0]\r\nSimulationDetailLevel = 77\r\n", ProductVersion(7, 0));
    // The resolution is worked out from the part itself, so the expected value is taken from the
    // part that was read and not from the fixture's part.
    EXPECT_EQ(back->simulationResolution(), simulationResolutionOfLevel(*back, 4));
}

TEST_F(PartSectionTest, OlderTabFormsReadTheirMatrices)
{
    std::string seven =
        "[Part0]\r\nSupportBlockType = 2\r\nNumberOfSupports = 2\r\n\r\n[Part0 Support0]\r\nShape = Block\r\n";
    // Fills the matrix with 1 to 16 row by row, so each entry has a value of its own and swapped
    // rows and columns would show. Entry [2][3] is 2 * 4 + 3 + 1 = 12, the value checked below.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            seven += "Matrix[" + std::to_string(r) + "][" + std::to_string(c) + "] = " + std::to_string(r * 4 + c + 1)
                     + "\r\n";
    seven += "\r\n[Part0 Support1]\r\nShape = Pyramid\r\n";
    // This form numbers the entries in one run, row * 4 + column: 5 is (1, 1), 10 is (2, 2) and 12
    // is (3, 0). Its tabs also sit in Geometry sections, not in Support sections.
    std::string six =
        "[Part0]\r\nSupportBlockType = 2\r\nNumberOfSupports = 1\r\n\r\n[Part0 Geometry0]\r\nShape = Block\r\n"
        "matrix[0] = 2\r\nmatrix[5] = 3\r\nmatrix[10] = 4\r\nmatrix[12] = 6\r\n";
    {
        auto fresh = freshProject();
        int result = 0;
        Part* back = readInto(*fresh, seven, ProductVersion(7, 2), &result);
        // The result is a set of bits, so only the bit of interest is masked out and compared.
        EXPECT_EQ(result & report::TabsNotLoaded, report::TabsNotLoaded); // the unknown shape
        EXPECT_EQ(back->geometryTabMethod(), 2);
        // Two supports were announced and one is loaded: a tab that cannot be made does not take
        // the others with it.
        ASSERT_EQ(back->geometryTabs().count(), 1);
        EXPECT_EQ(back->geometryTabs().get(0)->getMatrix().get(2, 3), 12.0);
    }
    {
        auto fresh = freshProject();
        Part* back = readInto(*fresh, six, ProductVersion(6, 1));
        ASSERT_EQ(back->geometryTabs().count(), 1);
        const Matrix4x4& m = back->geometryTabs().get(0)->getMatrix();
        EXPECT_EQ(m.get(0, 0), 2.0);
        EXPECT_EQ(m.get(1, 1), 3.0);
        EXPECT_EQ(m.get(3, 0), 6.0);
        // Index 15 is not in the text. The 0 shows that the matrix is not filled up from the
        // identity, which would have 1 here.
        EXPECT_EQ(m.get(3, 3), 0.0); // absent entries read as 0
    }
    {
        // Before 6.0: only the left bridge is enabled; the others add nothing.
        auto fresh = freshProject();
        std::string five = "[Part0]\r\nSupportBlockType = 2\r\nLeftBridge enabled = 1\r\n";
        // Eight corners of a box measuring 4 by 2 by 1: x is 0 for odd points and 4 for even ones,
        // y is 2 for points 2, 3, 6 and 7, and z is 0 for points 1 to 4 and 1 for the rest. Point
        // 2, for example, is (4, 2, 0).
        for (int p = 1; p <= 8; ++p) {
            const std::string pt = "LeftBridge Point" + std::to_string(p);
            five += pt + " x = " + (p % 2 ? "0" : "4") + "\r\n" + pt + " y = " + (p % 4 < 2 ? "0" : "2") + "\r\n" + pt
                    + " z = " + (p <= 4 ? "0" : "1") + "\r\n";
        }
        int result = -1;
        Part* back = readInto(*fresh, five, ProductVersion(5, 0), &result);
        EXPECT_EQ(result, 0);
        ASSERT_EQ(back->geometryTabs().count(), 1);
        EXPECT_EQ(back->geometryTabs().get(0)->getName(), "LeftBridge");
        // The tab is a unit cube, so its scale along X equals the length of the bridge, 4. The
        // scale is computed from the corner points, hence the tolerance.
        EXPECT_NEAR(back->geometryTabs().get(0)->getMatrix().scaleX(), 4.0, 1e-9);
    }
}

TEST_F(PartSectionTest, RotaryOptionsTheMachineLacksAreDroppedAndReported)
{
    // Takes the axis away from the machine before the project that uses it is built and read. The
    // part is still read; it just comes back without the rotary flag and with the matching report
    // bit.
    drivers.machine->setRotationAxis(false, 0.0);
    auto fresh = freshProject();
    int result = 0;
    Part* back = readInto(*fresh, "[Part0]\r\nOperationsType = 2\r\n", ProductVersion(6, 1), &result);
    EXPECT_FALSE(back->useRotationAxisFlag());
    EXPECT_EQ(result & report::NoRotationAxis, report::NoRotationAxis);
}

TEST_F(PartSectionTest, EmptySectionReadsDefaults)
{
    auto fresh = freshProject();
    int result = -1;
    // The text has not even a [Part0] heading. A part is added all the same, and missing keys are
    // no reason for a report.
    Part* back = readInto(*fresh, "", ProductVersion::current(), &result);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(back->useRotationAxisFlag());
    EXPECT_EQ(back->ambientLevelMethod(), 0);
    EXPECT_EQ(back->simulationResolution(), back->defaultSimulationResolution());
    EXPECT_EQ(back->windowLayout(), 0);
    EXPECT_FALSE(back->syncViews());
    EXPECT_EQ(back->translationMethodZ(), 1);
}

// The vector placement keys, in their order, read back through the setters: a turn of -90
// degrees stands as 270, and missing keys read as no placement at all.
TEST_F(PartSectionTest, VectorPlacementKeysRoundTripThroughTheSetters)
{
    VectorSettings& s = part->vectorSettings();
    s.setScale(2, 3, 1);
    s.setMirror(false, true, false);
    s.setRotationZ(45);
    s.setPan(1.5, -2);
    IniSettings out{File()};
    // The vector functions work in whatever group is open, so the name "Part" matters only in that
    // writing and reading must use the same one.
    out.beginGroup("Part");
    writeVectorSettings(out, s);
    out.endGroup();
    const std::string text = out.toText();
    EXPECT_LT(text.find("VectorScaleX"), text.find("VectorRotationZ"));

    auto other = freshProject();
    other->addNewPart(drivers.ball);
    VectorSettings& t = other->part(0)->vectorSettings();
    IniSettings again{File()};
    again.parseText(text);
    again.beginGroup("Part");
    readVectorSettings(again, t);
    EXPECT_TRUE(s == t);

    IniSettings turned{File()};
    turned.parseText("[Part]\r\nVectorRotationZ=-90\r\n");
    turned.beginGroup("Part");
    readVectorSettings(turned, t);
    // Angles are brought into the range of a full turn: -90 + 360 = 270.
    EXPECT_EQ(t.getRotationZ(), 270.0);

    IniSettings empty{File()};
    // t still holds the 270 degrees of the previous read, so this also shows that missing keys
    // reset the settings and do not leave old values standing.
    readVectorSettings(empty, t);
    EXPECT_EQ(t.getScaleX(), 1.0);
    EXPECT_FALSE(t.hasScale() || t.hasMirror() || t.hasRotation() || t.hasPan());
}

// Damaged copies of the golden section either read or fail with a standard exception.
TEST_F(PartSectionTest, HostileSectionsNeverCrash)
{
    const std::string golden = test::readFileBytes(test::dataPath("projectfile/golden/part_section.kvj"));
    // With an empty file the loops below would have nothing real to damage and the test would pass
    // without testing.
    ASSERT_FALSE(golden.empty());
    for (int round = 0; round < test::hostileRounds(); ++round) {
        for (const test::Mutation& m : test::hostileMutations(golden, 24u + round, 12, 200)) {
            SCOPED_TRACE(m.name);
            // A new project for each copy keeps whatever a failed read leaves behind out of the
            // next one.
            auto fresh = freshProject();
            // What was read is not checked. A std::exception is an accepted outcome; a crash or an
            // exception of another type fails the test.
            try {
                readInto(*fresh, m.bytes, ProductVersion::current());
            } catch (const std::exception&) {
            }
        }
    }
    // Whole values replaced by NaN and huge numbers.
    for (const char* value : {"nan", "1e308", "-1e308", "inf", "99999999999"}) {
        SCOPED_TRACE(value);
        std::string text;
        std::size_t start = 0;
        while (start < golden.size()) {
            std::size_t end = golden.find('\n', start);
            // Keeps the line break with its line, and takes the rest of the text when the last
            // line has none.
            end = end == std::string::npos ? golden.size() : end + 1;
            std::string line = golden.substr(start, end - start);
            const std::size_t eq = line.find(" = ");
            // Headings have no " = " and pass unchanged. Shape and Name lines keep their text, so
            // that tabs are still made and the bad numbers reach the code behind the shape check.
            // In other lines the key and the " = " stay, and only the value after them is
            // replaced.
            if (eq != std::string::npos && line.rfind("Shape", 0) != 0 && line.rfind("Name", 0) != 0)
                line = line.substr(0, eq + 3) + value + "\r\n";
            text += line;
            start = end;
        }
        auto fresh = freshProject();
        try {
            readInto(*fresh, text, ProductVersion::current());
        } catch (const std::exception&) {
        }
    }
}

TEST_F(PartSectionTest, OlderViewKeysAndTheirConversions)
{
    // Each row changes one thing against the defaults. A hidden rendered geometry switches the
    // support tabs off in 7.1 but no longer in 7.2, and a downward faces setting of 1 survives
    // only on a part that is not rotary. The points column is true in the rows below 8.0 and false
    // in the 8.1 rows.
    const struct {
        const char* name;
        std::string keys;
        ProductVersion version;
        bool rotary;
        bool supportTabs, workpieceZero, downwardFaces, toolpathPoints;
    } cases[] = {
        {"empty section", "", ProductVersion(8, 1), false, true, true, false, false},
        {"7.1 without tab key follows rendered", "ShowGeometryRendered = 0\r\n", ProductVersion(7, 1), false, false,
         true, false, true},
        {"7.2 keeps the tab default", "ShowGeometryRendered = 0\r\n", ProductVersion(7, 2), false, true, true, false,
         true},
        {"older origin orientator key", "ShowOriginOrientator = 0\r\n", ProductVersion(8, 1), false, true, false, false,
         false},
        {"downward faces off on a rotary part", "ShowDownwardFaces = 1\r\n", ProductVersion(8, 1), true, true, true,
         false, false},
        {"downward faces kept on a flat part", "ShowDownwardFaces = 1\r\n", ProductVersion(8, 1), false, true, true,
         true, false},
        // Before 8.0 points showed per operation; a part without operations counts as all.
        {"7.2 part without operations shows points", "", ProductVersion(7, 2), false, true, true, false, true},
    };
    // The machine has the axis in every case, so that the rotary column alone decides whether the
    // part uses it.
    drivers.machine->setRotationAxis(true, 0.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = freshProject();
        fresh->addNewPart(drivers.ball);
        Part& p = *fresh->part(0);
        // Gives the part no operations, which the points column of the rows before 8.0 depends on.
        p.removeAllOperations();
        p.setUseRotationAxis(c.rotary, true);
        IniSettings store{File()};
        store.parseText("[Part0 View2]\r\n" + c.keys);
        SectionReadState state(c.version);
        EXPECT_EQ(readView(store, state, p, 0, 2, false), 0);
        const SceneViewSettings v = p.scene(2)->viewSettings();
        // No case sets these keys, so the default rotation and zoom must come out the same for
        // every version.
        EXPECT_EQ(v.rotationX, -75.0);
        EXPECT_EQ(v.zooming, 100.0);
        EXPECT_EQ(v.show3DSupportTabs, c.supportTabs);
        EXPECT_EQ(v.showWorkpieceZeroPoint, c.workpieceZero);
        EXPECT_EQ(v.showDownwardFaces, c.downwardFaces);
        EXPECT_EQ(v.showToolpathPoints, c.toolpathPoints);
    }
}

TEST_F(PartSectionTest, OlderOperationShowPointsTurnViewPointsOnOnlyWhenAllHadThem)
{
    // The loop only adds operations. The first text has sections for two, so its expected true
    // depends on the part having no more than that.
    while (part->numberOfOperations() < 2)
        part->addGeometryOperation(drivers.ball);
    const std::string both = "[Part0 View0]\r\n\r\n[Part0 View0 Operation0]\r\nShowPoints = 1\r\n\r\n"
                             "[Part0 View0 Operation1]\r\nShowPoints = 1\r\n";
    // The second operation has no section here. A missing ShowPoints counts as off, and one
    // operation without points is enough to leave the view's points off.
    const std::string one = "[Part0 View0]\r\n\r\n[Part0 View0 Operation0]\r\nShowPoints = 1\r\n";
    for (const auto& [text, expected] : {std::pair{both, true}, std::pair{one, false}}) {
        IniSettings store{File()};
        store.parseText(text);
        SectionReadState state(ProductVersion(7, 2));
        readView(store, state, *part, 0, 0, false);
        EXPECT_EQ(part->scene(0)->viewSettings().showToolpathPoints, expected);
    }
}

TEST_F(PartSectionTest, HugeAndNaNViewSizesReadAsZero)
{
    IniSettings store{File()};
    // Neither value can serve as a window size. Both become 0 and are not cut to some largest
    // size, unlike translation methods, which take the nearest end of their range.
    store.parseText("[Part0 View0]\r\nWidth = nan\r\nHeight = 1e300\r\n");
    readView(store, SectionReadState(), *part, 0, 0, false);
    EXPECT_EQ(part->scene(0)->viewSettings().width, 0);
    EXPECT_EQ(part->scene(0)->viewSettings().height, 0);
}

} // namespace
} // namespace kelvora
