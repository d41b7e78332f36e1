// The text catalogue: the printed catalogue against its golden text, every code the model,
// the engine and the loaders report has a text, and the formatting rules of the getters.

#include "ui/toolkit/txt.h"

#include "artefacts.h"
#include "drivers/cutter.h"
#include "foundation/core/product_version.h"
#include "foundation/math/box3d.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_stl.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/validation_codes.h"
#include "model/vector/vector_operation.h"
#include "model/model_fixture.h"
#include "support/golden.h"
#include "support/test_env.h"
#include "toolpath/core/calc_job.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kelvora {
namespace {

using ::Txt;

// The fixture holds a project with one part, which has its first operation and an added vector
// operation. The raw pointers refer to items of the project and hold only as long as it lives. The
// drivers are declared before the project because it uses them.
class TxtTest : public ::testing::Test {
protected:
    TxtTest()
    {
        // Some of these figures return in the range messages tested below: 1 and 99 as the
        // feedrate limits, 100 as the lowest spindle speed. Changing them means changing those
        // texts.
        drivers.setMachineRanges(1, 10, 99, 100, 1000, 30000);
        drivers.post->setFeedrate(true, false, "F", "", 0, 2, 1.0, 0, 0, 0, 0);
        project = std::make_unique<KvProject>(false, drivers.machine);
        // The project's name appears in the expected error caption.
        project->setName("Test");
        project->addNewPart(drivers.ball);
        part = project->part(0);
        geometryOperation = part->firstOperation();
        vectorOperation = part->addVectorOperation(drivers.flat);
    }

    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    OperationBase* geometryOperation = nullptr;
    OperationBase* vectorOperation = nullptr;
};

// Prints one table: every code from first to last that has a text.
void printTable(QString& out, const char* getter, int first, int last, const std::function<QString(int)>& text)
{
    // Both ends are included, so a range of one code, such as 3002 to 3002, prints that code.
    for (int code = first; code <= last; ++code) {
        const QString t = text(code);
        // A code without a text leaves no entry, so a text that appears or vanishes changes the
        // printed catalogue. The text is filled in last, so a marker like %1 inside it is not
        // taken for one of the format.
        if (!t.isEmpty())
            out += QString("== %1(%2)\n%3\n").arg(getter).arg(code).arg(t);
    }
}

// Some getters return std::string; this lets them share the table printer, which works with
// QString.
QString fromStd(const std::string& s)
{
    return QString::fromStdString(s);
}

TEST_F(TxtTest, CatalogueMatchesGolden)
{
    // The order of these calls is the order of the golden text, so moving a table changes the
    // comparison even if no text has changed.
    QString out = Txt::getCommandLineUsage();
    // The ranges reach past both ends of a table. Shape names, for example, are asked from -1 to 8
    // although -1 and 7 have none, so an entry added at the edge shows up in the output.
    printTable(out, "getCutterShapeName", -1, 8, Txt::getCutterShapeName);
    printTable(out, "getSpecialCutterKindName", -1, 7, Txt::getSpecialCutterKindName);
    printTable(out, "getLaserBitmapModeName", -1, 4, Txt::getLaserBitmapModeName);
    printTable(out, "getDistanceUnitNameByCode", -1, 3, Txt::getDistanceUnitNameByCode);
    printTable(out, "getLengthUnitName", -1, 6, Txt::getLengthUnitName);
    printTable(out, "getTimeUnitName", -1, 5, Txt::getTimeUnitName);
    printTable(out, "getAngleUnitName", -1, 3, Txt::getAngleUnitName);
    printTable(out, "getAngleUnitAbbreviation", -1, 3, Txt::getAngleUnitAbbreviation);
    printTable(out, "getMemoryWarningCaption", 0, 3, Txt::getMemoryWarningCaption);
    printTable(out, "getMemoryWarningQuestion", 0, 3, Txt::getMemoryWarningQuestion);
    // The same getter is printed twice, for an operation and for a part. The label after the slash
    // keeps the two apart in the output.
    printTable(out, "getMemoryWarningDetails/operation", 0, 3,
               [](int kind) { return Txt::getMemoryWarningDetails(kind, true); });
    printTable(out, "getMemoryWarningDetails/part", 0, 3,
               [](int kind) { return Txt::getMemoryWarningDetails(kind, false); });
    printTable(out, "getCalculationErrorText", -1, 6, Txt::getCalculationErrorText);
    printTable(out, "getCalculationWarningText", -1, 7,
               [&](int code) { return Txt::getCalculationWarningText(code, geometryOperation); });
    printTable(out, "getProgressCaption", -1, 27, [](int task) { return fromStd(Txt::getProgressCaption(task)); });
    printTable(out, "getProgressStatusText", -1, 27,
               [](int step) { return fromStd(Txt::getProgressStatusText(step)); });
    printTable(out, "getProjectError", 0, 3, [&](int status) { return Txt::getProjectError(*project, status); });
    printTable(out, "getAreaError", -1, 6, [](int code) { return Txt::getAreaError(code, "area"); });
    printTable(out, "getPartError", -1, 15, Txt::getPartError);
    printTable(out, "getPartWarning", 13, 17, [&](int code) { return Txt::getPartWarning(*part, code, -1); });
    printTable(out, "getOperationError", -1, 17,
               [&](int code) { return Txt::getOperationError(*geometryOperation, code); });
    printTable(out, "getGeometryOperationError", 999, 1022,
               [&](int code) { return Txt::getGeometryOperationError(*geometryOperation, code); });
    // The bitmap texts are asked for with the bitmap flag set, because the fixture's geometry
    // operation is not a bitmap and its own getter gives no text for such codes.
    printTable(out, "geometryOperationErrorText/bitmap", 1999, 2006,
               [](int code) { return Txt::geometryOperationErrorText(code, true, OperationFigures{}); });
    printTable(out, "getVectorOperationError", 2999, 3010,
               [&](int code) { return Txt::getVectorOperationError(*vectorOperation, code); });
    printTable(out, "getGeometryOperationWarning", 15, 17,
               [&](int code) { return Txt::getGeometryOperationWarning(*geometryOperation, code); });
    printTable(out, "getGeometryOperationWarning", 1020, 1024,
               [&](int code) { return Txt::getGeometryOperationWarning(*geometryOperation, code); });
    // The figures are filled in by hand, so no operation has to be brought into a state that
    // causes the warnings. They all differ, so a text that used the wrong figure would show a
    // different number.
    OperationFigures figures;
    figures.depthBelowBlock = 1.5;
    figures.curvesOutsideBlock = 2.25;
    figures.blockTopZ = 10.0;
    figures.selectedCurvesSizeY = 100.0;
    printTable(out, "vectorOperationWarningText", 3008, 3013,
               [&](int code) { return Txt::vectorOperationWarningText(code, figures); });
    printTable(out, "vectorOperationErrorText/3002", 3002, 3002,
               [&](int code) { return Txt::vectorOperationErrorText(code, figures); });
    printTable(out, "getBitmapFileError", -1, 14, Txt::getBitmapFileError);
    printTable(out, "getGeometryFileError", -1, 14, [](int code) { return Txt::getGeometryFileError(code); });
    printTable(out, "getVectorFileError", -1, 14, Txt::getVectorFileError);
    printTable(out, "getFileRenameError", 0, 4, [](int code) { return Txt::getFileRenameError(code, "/tmp/a.kvj"); });
    // All texts are compared in one go, after the last table has been added.
    test::expectMatchesGolden(out.toStdString(), "ui/toolkit/golden/catalogue.txt");
}

TEST_F(TxtTest, EveryReportedCodeHasAText)
{
    // The loops run over the code lists of the model, so a code added to a list is tested without
    // a change here. These general errors need a text for both kinds of operation.
    for (OperationError code : kOperationErrors) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_FALSE(Txt::getOperationErrorText(*geometryOperation, static_cast<int>(code)).isEmpty());
        EXPECT_FALSE(Txt::getOperationErrorText(*vectorOperation, static_cast<int>(code)).isEmpty());
    }
    for (GeometryOperationError code : kGeometryOperationErrors) {
        SCOPED_TRACE(static_cast<int>(code));
        // Codes from 2000 on concern bitmaps. With the bitmap flag they have a text, but the
        // fixture's operation is no bitmap, so its getter must return nothing for them. A code
        // below 2000 must have a text both ways.
        const bool bitmapOnly = static_cast<int>(code) >= 2000;
        EXPECT_FALSE(Txt::geometryOperationErrorText(static_cast<int>(code), true, {}).isEmpty());
        EXPECT_EQ(Txt::getOperationErrorText(*geometryOperation, static_cast<int>(code)).isEmpty(), bitmapOnly);
    }
    for (VectorOperationError code : kVectorOperationErrors) {
        SCOPED_TRACE(static_cast<int>(code));
        EXPECT_FALSE(Txt::getOperationErrorText(*vectorOperation, static_cast<int>(code)).isEmpty());
    }
    OperationFigures figures;
    // The text about the block is put together from the figures, one sentence for a depth below it
    // and one for curves outside it. With one figure above zero it has something to say.
    figures.depthBelowBlock = 1.0;
    for (OperationWarning code : kOperationWarnings) {
        SCOPED_TRACE(static_cast<int>(code));
        const int value = static_cast<int>(code);
        // Code 16 belongs to both kinds of operation; otherwise codes below 3000 are for geometry
        // and those from 3000 on for vectors. For 3009 vector is true and geometry false.
        const bool vector = value == 16 || value >= 3000;
        const bool geometry = value < 3000;
        if (value == 16) {
            EXPECT_FALSE(Txt::getOperationWarningText(*geometryOperation, value).isEmpty());
            EXPECT_FALSE(Txt::getOperationWarningText(*vectorOperation, value).isEmpty());
        } else {
            // Comparing with the negated flag tests both directions: a warning has a text for its
            // own kind and none for the other.
            EXPECT_EQ(Txt::vectorOperationWarningText(value, figures).isEmpty(), !vector);
            EXPECT_EQ(Txt::geometryOperationWarningText(value, figures).isEmpty(), !geometry);
        }
    }
    for (PartError code : kPartErrors)
        EXPECT_FALSE(Txt::getPartError(static_cast<int>(code)).isEmpty()) << static_cast<int>(code);
    for (PartWarning code : kPartWarnings)
        EXPECT_FALSE(Txt::getPartWarning(*part, static_cast<int>(code), -1).isEmpty()) << static_cast<int>(code);
    for (ProjectMachineStatus status : kProjectMachineStatuses)
        EXPECT_FALSE(Txt::getProjectError(*project, static_cast<int>(status)).isEmpty()) << static_cast<int>(status);
    for (CalculationWarning code : kCalculationWarnings)
        EXPECT_FALSE(Txt::getCalculationWarningText(static_cast<int>(code), geometryOperation).isEmpty());
    // Every result of a calculation job but done and cancelled is reported.
    for (int result : {CalcResult::OutOfMemory, CalcResult::NoToolpath, CalcResult::Failed})
        EXPECT_FALSE(Txt::getCalculationErrorText(result).isEmpty()) << result;
    // Load results: the failures of every data kind (exceptions are reported with their code
    // through getLoadFileErrorWithCode).
    for (LoadResult result : {LoadResult::NoFileName, LoadResult::FileMissing, LoadResult::CannotOpen,
                              LoadResult::WrongContent, LoadResult::Unreadable, LoadResult::UnreadablePartialKept,
                              LoadResult::Empty, LoadResult::UnknownExtension, LoadResult::OutOfMemory}) {
        // The three getters take the number and not the enum value. One load result must have a
        // text in each of them, whatever kind of data was being loaded.
        const int code = loadResultCode(result);
        EXPECT_FALSE(Txt::getBitmapFileError(code).isEmpty()) << code;
        EXPECT_FALSE(Txt::getGeometryFileError(code).isEmpty()) << code;
        EXPECT_FALSE(Txt::getVectorFileError(code).isEmpty()) << code;
    }
    // The next two results are tied to one kind of data each, so they are asked of that getter
    // alone.
    EXPECT_FALSE(Txt::getGeometryFileError(loadResultCode(LoadResult::UnsupportedVariant)).isEmpty());
    EXPECT_FALSE(Txt::getBitmapFileError(loadResultCode(LoadResult::TextureUploadFailed)).isEmpty());
    // Every progress id the core passes has a caption or a status.
    for (int id = Txt::CalculatingZGrid; id <= Txt::ExportingSimulation; ++id) {
        if (id == 4)
            continue; // no task and no step has this id
        // An id may be a task with a caption or a step with a status, so it fails only when both
        // texts are empty.
        EXPECT_FALSE(Txt::getProgressCaption(id).empty() && Txt::getProgressStatusText(id).empty()) << id;
    }
}

TEST_F(TxtTest, CodesOutsideTheTablesGiveNoText)
{
    // An unknown code gives an empty text, which callers and the table printer can test for. Some
    // of the codes here lie outside a table, others are gaps within its range.
    EXPECT_TRUE(Txt::getCutterShapeName(7).isEmpty());
    EXPECT_TRUE(Txt::getCutterShapeName(-1).isEmpty());
    EXPECT_TRUE(Txt::getSpecialCutterKindName(6).isEmpty());
    EXPECT_TRUE(Txt::getLaserBitmapModeName(3).isEmpty());
    EXPECT_TRUE(Txt::getTimeUnitName(4).isEmpty());
    EXPECT_TRUE(Txt::getAngleUnitName(2).isEmpty());
    EXPECT_TRUE(Txt::getProgressCaption(1).empty());
    EXPECT_TRUE(Txt::getProgressStatusText(4).empty());
    EXPECT_TRUE(Txt::getPartError(7).isEmpty());
    EXPECT_TRUE(Txt::getAreaError(5, "area").isEmpty());
    EXPECT_TRUE(Txt::getBitmapFileError(11).isEmpty());
    EXPECT_TRUE(Txt::getGeometryFileError(13).isEmpty());
    EXPECT_TRUE(Txt::getFileRenameError(1, "x").isEmpty());
    // 3009 is a warning that vector operations report, so the getter for errors has no text for
    // it.
    EXPECT_TRUE(Txt::getVectorOperationError(*vectorOperation, 3009).isEmpty());
    EXPECT_TRUE(Txt::getVectorOperationWarning(*vectorOperation, 3000).isEmpty());
    // A bitmap code asked of an operation that is no bitmap.
    EXPECT_TRUE(Txt::getGeometryOperationError(*geometryOperation, 2001).isEmpty());
    EXPECT_TRUE(Txt::getMultipleCadTypesTransformNote(false, false).isEmpty());
}

TEST_F(TxtTest, CutterTypeNames)
{
    Cutter laser;
    laser.setLaser(0.2, 5.0, 10.0, 3.0, 2.0);
    EXPECT_EQ(Txt::getCutterTypeName(laser), "~ Laser");
    Cutter unknown;
    // The value 9 lies beyond the named special kinds, where 6 already has no name. What remains
    // is the "~ " that marks a special cutter, with nothing after it.
    unknown.setSpecial(static_cast<SpecialCutterKind>(9), 3.0, 1.0, 10.0, false);
    EXPECT_EQ(Txt::getCutterTypeName(unknown), "~ ");
    EXPECT_EQ(Txt::getCutterTypeName(*drivers.ball), "Ball nose");
}

TEST(TxtNumbers, DistancesFollowTheUserUnit)
{
    struct Case {
        bool inch;
        int decimals;
        const char* text;
    };
    // With -1 the unit decides: two decimals for millimetres, four for inches. A given number
    // counts for millimetres and inches get two more, so 0 gives "25" but "1.00". 25.4 mm is
    // exactly one inch.
    const Case cases[] = {{false, -1, "25.40"}, {true, -1, "1.0000"}, {false, 0, "25"}, {true, 0, "1.00"}};
    for (const Case& c : cases) {
        Preferences preferences(c.inch);
        setActivePreferences(&preferences);
        EXPECT_EQ(Txt::formatDistance(25.4, c.decimals), c.text) << c.inch << " " << c.decimals;
        // The active preferences are set by pointer, so they are cleared before the local object
        // ends; otherwise later formatting would read a dead one.
        setActivePreferences(nullptr);
    }
    Preferences inch(true);
    setActivePreferences(&inch);
    EXPECT_EQ(Txt::formatDistanceWithUnit(12.5), "0.4921 inch");
    setActivePreferences(nullptr);
    // With no active preferences the distance is written in millimetres. Under the inch setting
    // above, 12.5 / 25.4 = 0.49213 was rounded to "0.4921".
    EXPECT_EQ(Txt::formatDistanceWithUnit(12.5), "12.50 mm");
}

TEST(TxtNumbers, Formats)
{
    // The two largest units are shown and the rest is dropped: 3725 s is 1 hour, 2 minutes and 5
    // seconds, and the 5 seconds are left out.
    EXPECT_EQ(Txt::formatDuration(3725), "1 hours and 2 minutes");
    EXPECT_EQ(Txt::formatDuration(125), "2 minutes and 5 seconds");
    EXPECT_EQ(Txt::formatDuration(59), "59 seconds");
    EXPECT_EQ(Txt::formatDuration(0), "0 seconds");
    // This duration exceeds 32 bits, so it would be cut if seconds were held in an int. 4620000000
    // / 3600 gives 1283333 hours and a remainder of 1200 s, which is 20 minutes.
    EXPECT_EQ(Txt::formatDuration(4'620'000'000LL), "1283333 hours and 20 minutes");
    EXPECT_EQ(Txt::formatDate(2024, 3, 7), "2024-03-07");
    // The year is padded to four digits, so dates keep their width.
    EXPECT_EQ(Txt::formatDateOf({987, 12, 31}), "0987-12-31");
    EXPECT_EQ(Txt::getFeedrateUnitName(3, 0), "inch/sec");
    EXPECT_EQ(Txt::getFeedrateUnitName(0, 1), "mm/min");
    // An unknown length unit leaves its place empty and keeps the time unit.
    EXPECT_EQ(Txt::getFeedrateUnitName(9, 1), "/min");
    EXPECT_EQ(Txt::formatAngle(12.345), "12.35\u00b0");
    EXPECT_EQ(Txt::formatSpindleSpeed(12000), "12000 rpm");

    struct Trim {
        const char* in;
        const char* out;
        bool changed;
    };
    // Zeros are cut behind a decimal point, but one digit stays there: "1.000" becomes "1.0", and
    // "5." even gains a zero. A comma does not count as a decimal point, and "150" keeps its zero
    // because it has no point at all.
    const Trim trims[] = {{"1.2500", "1.25", true}, {"1.000", "1.0", true}, {"5.", "5.0", true},
                          {"1,50", "1,50", false},  {"150", "150", false},  {"1.25", "1.25", false}};
    for (const Trim& t : trims) {
        // The function changes its argument in place, so it gets a copy; the return value tells
        // whether anything was changed.
        QString text = t.in;
        EXPECT_EQ(Txt::trimTrailingZeros(text), t.changed) << t.in;
        EXPECT_EQ(text, t.out);
    }
}

TEST_F(TxtTest, FeedratesRoundTowardTheirDirection)
{
    struct Case {
        double value;
        signed char direction;
        const char* text;
    };
    // Direction 1 rounds up, -1 rounds down and 0 rounds to the nearest: 1234.561 gives 1234.57,
    // 1234.56 and 1234.56. An excess as small as 0.0000000001 is taken as calculation noise, so
    // rounding up then still gives 1234.56 and not 1234.57.
    const Case cases[] = {{1234.561, 1, "1234.57"},
                          {1234.561, -1, "1234.56"},
                          {1234.561, 0, "1234.56"},
                          {1234.5600000001, 1, "1234.56"},
                          {1234.5600000001, -1, "1234.56"}};
    for (const Case& c : cases)
        EXPECT_EQ(Txt::formatFeedrate(*drivers.machine, c.value, c.direction), c.text) << c.value;
    EXPECT_EQ(Txt::formatFeedrateWithUnit(*drivers.machine, 2.5), "2.50 mm/sec");
}

// A binary STL whose header counts fewer facets than it holds: the warning names both counts.
TEST_F(TxtTest, GeometryFileErrorNamesTheCountsOfAnStlHeader)
{
    File_STL file(test::dataPath("geometry/data/stl/cube-count-low.stl"));
    GeometryBuilder builder;
    // The file has to be read first, since the two counts in the message come from that reading.
    ASSERT_EQ(file.read(nullptr, &builder, false), LoadResult::Unreadable);
    // The code alone gives the general text. Handing over the file as well lets the getter add the
    // counts of this file.
    EXPECT_EQ(Txt::getGeometryFileError(loadResultCode(LoadResult::UnreadablePartialKept), &file),
              "File formatting error.\nThe file's header counts 5 facets, but the file holds 12.");
}

TEST_F(TxtTest, ComposedMessages)
{
    EXPECT_EQ(Txt::getProjectErrorCaption(false, *project), "Error in Project 'Test'");
    // The part error is the area error with the name of the area put in, so the two must stay word
    // for word the same.
    EXPECT_EQ(Txt::getPartError(2), Txt::getAreaError(0, "material block"));
    EXPECT_TRUE(Txt::getPartError(2).startsWith("The material block values are invalid."));
    EXPECT_EQ(Txt::getRoughingCutterNotSuitableError(true),
              "The currently selected cutter is not suitable for roughing layers (except for V-Carving).\n\n"
                  + Txt::getCuttingLengthNoseWarning());
    // Code 0 adds no error text, so the message begins with the line feed and holds the position
    // alone. With no line text the byte offset is named; the next case has a line text and names
    // that instead.
    EXPECT_EQ(Txt::getGeometryFileErrorAt(0, 1024, ""), "\nReading stopped near byte 1024.");
    EXPECT_EQ(Txt::getGeometryFileErrorAt(7, 0, "facet x"),
              "File formatting error.\nReading stopped near line 'facet x'.");
    // The text is escaped before it goes into the markup, so a "<" in a name is shown and does not
    // open a tag.
    EXPECT_EQ(Txt::getHtmlColoredText("a<b", "#0066cc"), "<span style=\"color: #0066cc;\">a&lt;b</span>");
    EXPECT_EQ(Txt::getHtmlLink("Help", "help:x", "#0066cc"),
              "<a href=\"help:x\"><span style=\"color: #0066cc;\">Help</span></a>");
    // The letter is put directly before the number; an empty one leaves the number alone.
    EXPECT_EQ(Txt::getLoadFileErrorWithCode("", 1001), "Unable to load file.\n(code 1001)");
    EXPECT_EQ(Txt::getLoadFileErrorWithCode("D", 1002), "Unable to load file.\n(code D1002)");
    EXPECT_EQ(Txt::getRemoveOperationQuestion("P1", "Op 2"),
              "Do you really want to remove this operation \n'Op 2' of part 'P1' ?");
    // A name holding markers is shown as it is.
    EXPECT_EQ(Txt::getRemovePartQuestion("50%s %d"), "Do you really want to remove this part\n'50%s %d' ?");

    // With the second argument empty, no entry beginning with " - " may appear, and the sentences
    // around the list must be joined by a single line feed.
    const QString update = Txt::getDriverUpdateQuestion(ProductVersion(7, 5), {});
    EXPECT_FALSE(update.contains(" - "));
    EXPECT_TRUE(update.contains("postprocessor.\nIn case you prefer"));
    EXPECT_TRUE(update.endsWith("Do you want to copy the old V7.5 driver files to V8.1?"));

    // The getter returns a reference, so this writes the warnings straight into the operation.
    geometryOperation->calculationWarnings() = {1, 5};
    const QString warnings = Txt::getCalculationWarningsText(geometryOperation);
    // The warnings are joined with an empty line between them. None follows the last one, which
    // would leave a gap at the end of a message.
    EXPECT_EQ(warnings, Txt::getCalculationWarningText(1, geometryOperation) + "\n\n"
                            + Txt::getCalculationWarningText(5, geometryOperation));
    EXPECT_FALSE(warnings.endsWith("\n"));
    EXPECT_TRUE(Txt::getCalculationWarningText(0, geometryOperation).contains("Take care"));
    EXPECT_TRUE(Txt::getCalculationWarningsText(nullptr).isEmpty());
}

TEST_F(TxtTest, MemoryDetailsLines)
{
    const QStringList soft = Txt::getMemoryWarningDetails(1, true).split('\n');
    ASSERT_EQ(soft.size(), 5);
    EXPECT_TRUE(soft[2].startsWith("Total physical memory available"));
    // Kind 2 has one line more than kind 1: the virtual memory, placed before the physical memory.
    const QStringList hard = Txt::getMemoryWarningDetails(2, false).split('\n');
    ASSERT_EQ(hard.size(), 6);
    EXPECT_TRUE(hard[2].startsWith("Total virtual memory available"));
    EXPECT_TRUE(hard[3].startsWith("Total physical memory available"));
    // The markers %s and %u are still in the text: the getter returns a format whose values have
    // yet to be filled in.
    EXPECT_EQ(Txt::getMemoryWarningDetails(0, true),
              "Operation: %s\nMemory needed for this operation: %u MB (estimate)\n");
}

TEST_F(TxtTest, ToolpathsThatFitExactlyAreMarkedOk)
{
    Box3D box;
    // The box starts at zero and ends at the sizes of the working area, so its extent equals the
    // limit on all three axes. Equality must count as fitting, and the text shows it with a
    // less-or-equal sign.
    box.minX = box.minY = box.minZ = 0.0;
    box.maxX = drivers.machine->getWorkingAreaXSize();
    box.maxY = drivers.machine->getWorkingAreaYSize();
    box.maxZ = drivers.machine->getWorkingAreaZSize();
    const QString text = Txt::getToolpathsDontFitText(*drivers.machine, box);
    EXPECT_EQ(text.count(QString::fromUtf8("\u2264")), 3);
    EXPECT_EQ(text.count("  OK"), 3);
    EXPECT_FALSE(text.contains("ERROR"));
    // One millimetre more on Z makes that axis fail while X and Y still fit, so exactly one error
    // is expected.
    box.maxZ += 1.0;
    EXPECT_EQ(Txt::getToolpathsDontFitText(*drivers.machine, box).count("  ERROR"), 1);
}

TEST_F(TxtTest, CutterSpindleRangeUsesTheSmallerMaximum)
{
    // The lower limit comes from the machine and the upper one from the cutter, whose 20000 is
    // below what the machine is set to in the fixture.
    drivers.ball->setMaximumSpindlespeed(20000);
    EXPECT_TRUE(Txt::getCutterSpindleSpeedRangeError(*drivers.machine, *drivers.ball)
                    .endsWith("Should be between 100 and 20000."));
    EXPECT_TRUE(Txt::getMachineFeedrateRangeError(*drivers.machine).endsWith("Should be between 1.00 and 99.00."));
}

// A language that translates one word only.
class OneWordTranslator : public QTranslator {
public:
    // A null string tells Qt that this translator has no entry, and Qt then falls back to the
    // source text. An entry is found by its context as well as by its word, so both are compared.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return QLatin1String(context) == "Txt" && QLatin1String(source) == "INPUT_FILE" ? "EINGABEDATEI" : QString();
    }
    // A translator without a loaded file counts as empty, and installTranslator returns false for
    // an empty one. This keeps the ASSERT in the test below from failing.
    bool isEmpty() const override { return false; }
};

TEST(TxtTranslation, TranslatedWordsShowAndMissingOnesKeepTheSource)
{
    OneWordTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString usage = Txt::getCommandLineUsage();
    // The usage text is already complete, so the translator can go before the checks, and tests
    // that run later see the source texts again.
    QCoreApplication::removeTranslator(&translator);
    // The word occurs in both call lines and again as a heading of its own, and must be translated
    // in all three places. OUTPUT_FILE has no translation and stays as it is.
    EXPECT_TRUE(usage.contains("Kelvora  [EINGABEDATEI]  [/nocalculationwarnings]  [/userinteractionsuppressed]\n"));
    EXPECT_TRUE(usage.contains("Kelvora  [EINGABEDATEI]  [OUTPUT_FILE]  [/nocalculationwarnings]"));
    EXPECT_TRUE(usage.contains("\n[EINGABEDATEI]\n"));
    EXPECT_TRUE(usage.contains("\n/nocalculationwarnings\n"));
    EXPECT_TRUE(usage.startsWith("Kelvora, version 8.1 - build "));
    EXPECT_TRUE(usage.endsWith("via the command line.\n"));
}

TEST(TxtUnits, ChoiceTablesAreBuiltInTheirOrder)
{
    // The choice tables are filled by this call, so it has to come before they are read.
    Txt::initUnitChoices();
    ASSERT_EQ(Txt::timeUnitChoices().size(), 4u);
    // An entry pairs the unit's code with its name. The order is that of the choices and not of
    // the codes: "ms" comes first although its code is 3.
    EXPECT_EQ(Txt::timeUnitChoices().front(), std::make_pair(3, std::string("ms")));
    EXPECT_EQ(Txt::lengthUnitChoices().back(), std::make_pair(4, std::string("feet")));
    EXPECT_EQ(Txt::angleUnitChoices().size(), 2u);
}

} // namespace
} // namespace kelvora
