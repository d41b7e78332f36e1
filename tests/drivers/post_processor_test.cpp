/*
 * Checks the post-processor settings object from the outside: defaults, setters, line numbering,
 * command texts, placeholder usage, copying and feed units. A typical test builds a fresh object,
 * calls setters with positional arguments and reads the result back through getters, whole-record
 * comparison or the modified flag. Because a new object already counts as modified, tests that
 * watch the flag clear it just before the call under test. Change notifications are observed
 * through a small recording observer, which can also alter the observer list while it is being
 * told. Table-driven tests wrap each row in a scoped trace, so a failure names the row.
 */
#include "drivers/post_processor.h"

#include "drivers/nc_placeholders.h"
#include "drivers/observer_post_processor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace kelvora {
namespace {

// Records what it is told; may unregister another observer when told.
class RecordingPostObserver : public Observer_PostProcessor {
public:
    // The call is recorded before reacting, so the entry exists whatever the reaction does to the
    // observer list.
    void onPostProcessorAxisFormatChanged(int axis) override
    {
        axes.push_back(axis);
        react();
    }
    void onPostProcessorFeedrateFormatChanged() override
    {
        ++feedChanges;
        react();
    }

    // Axis numbers in the order they arrive. Repeats are kept, so an observer that is told twice
    // about one change shows up as two entries.
    std::vector<int> axes;
    int feedChanges = 0;
    // These three pointers are not owned. Without a source the observer only records, which is
    // what the plain notification tests rely on.
    PostProcessor* source = nullptr;
    Observer_PostProcessor* removeOnNotify = nullptr;
    Observer_PostProcessor* addOnNotify = nullptr;

private:
    // Runs inside the notification, so the list is changed while the source is still telling its
    // observers. It repeats on every notification, which means the same removal and registration
    // can be requested again later.
    void react()
    {
        if (source && removeOnNotify)
            source->removeObserver(removeOnNotify);
        if (source && addOnNotify)
            source->addObserver(addOnNotify);
    }
};

TEST(PostProcessor, NewPostProcessorHasTheDefaults)
{
    PostProcessor pp;
    EXPECT_EQ(pp.getName(), "nameless-postprocessor");
    // A fresh object reports itself as modified before any setter has run.
    EXPECT_TRUE(pp.isModified());
    EXPECT_EQ(pp.lineEnd(), "\r\n");
    EXPECT_EQ(pp.getOutputFileExtension(), "NC");
    EXPECT_EQ(pp.getOrder(), "XYZAB");
    // The axis constants are consecutive, from axisX up to axisB. No axis is required here because
    // the default order has no plus sign; the copy test sets "+XYZAB", and X then counts as
    // required.
    for (int axis = axisX; axis <= axisB; ++axis)
        EXPECT_FALSE(pp.isAxisRequired(axis));
    EXPECT_EQ(pp.valueStartCommand(axisA), "A");
    EXPECT_EQ(pp.axisFormat(axisX), "%1.3f");
    EXPECT_EQ(pp.commandText(PostProcessorCommand::FeedrateStart), " F");
    EXPECT_EQ(pp.commandText(PostProcessorCommand::None), "");
    EXPECT_TRUE(pp.isGCodePostProcessor());
    EXPECT_EQ(PostProcessor::defaultFileName(), "nameless-postprocessor.ppr");
    EXPECT_FALSE(anyPlaceholderUsed(pp.placeholderUsage()));
}

TEST(PostProcessor, QueriesOfGeneralSettings)
{
    struct Case {
        const char* name;
        // Character codes of the line end, passed as the fourth to seventh arguments of
        // setGeneral. A 0 ends the sequence: {13, 0, 10, 0} gives only "\r", because the 10 after
        // the 0 is not reached.
        int values[4];
        const char* lineEnd;
    };
    const Case cases[] = {
        {"line feed only", {10, 0, 0, 0}, "\n"},
        {"two line breaks", {13, 10, 13, 10}, "\r\n\r\n"},
        {"stops at the first 0", {13, 0, 10, 0}, "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostProcessor pp;
        pp.setGeneral(false, 1, "", c.values[0], c.values[1], c.values[2], c.values[3], '.');
        EXPECT_EQ(pp.lineEnd(), c.lineEnd);
        EXPECT_EQ(pp.getOutputFileExtension(), "*");
    }
}

TEST(PostProcessor, SettersMarkModifiedOnlyOnARealChange)
{
    PostProcessor pp;
    pp.clearModified();
    // These four calls pass the values a new object already holds, so none of them may set the
    // flag. If a default changes, the matching call has to change with it.
    pp.setMovement("G01", "", false);
    pp.setSpindlespeed(false, " S", "", 1, 0, 1.0, 1, false);
    pp.setStartEndCommands({}, {});
    pp.setHotWire(false, "", "", false, "Z", false, "U", "V");
    EXPECT_FALSE(pp.isModified());

    // Differs from the earlier call in one argument only, the placement going from 1 to 0, so the
    // flag can come from nothing else.
    pp.setSpindlespeed(false, " S", "", 1, 0, 1.0, 0, false);
    EXPECT_TRUE(pp.isModified());
    EXPECT_EQ(pp.spindlespeedPlacement(), 0);

    // A NaN never equals the stored value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Puts the NaN into the stored factor. The flag is then cleared, so only the identical call
    // that follows can set it again: a comparison of NaN with NaN reports a difference.
    pp.setSpindlespeed(false, " S", "", 1, 0, nan, 0, false);
    pp.clearModified();
    pp.setSpindlespeed(false, " S", "", 1, 0, nan, 0, false);
    EXPECT_TRUE(pp.isModified());
}

TEST(PostProcessor, LineFeedsInCommandsBecomeLineBreakPlaceholders)
{
    PostProcessor pp;
    // Only the line feed is replaced. The carriage return at the end passes through unchanged, so
    // "G01\nM8\r" becomes "G01{N}M8\r".
    pp.setMovement("G01\nM8\r", "\n", false);
    EXPECT_EQ(pp.movementStartCommand(), "G01{N}M8\r");
    EXPECT_EQ(pp.movementEndCommand(), "{N}");
    pp.setToolChange(0, "T\n", true, "", false, "", true, "", false, "", false, "", "M0\n");
    EXPECT_EQ(pp.toolChangeStartCommand(), "T{N}");
    // The pause command is stored as given.
    EXPECT_EQ(pp.pauseCommand(), "M0\n");
}

TEST(PostProcessor, FormatChangesNotifyObserversBeforeStoring)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each one makes a single setter call on the object it is given.
        void (*change)(PostProcessor&);
        // The axis numbers expected in the observer, with 3 standing for A. An empty list means
        // that no axis notification may arrive.
        std::vector<int> axes;
        int feedChanges;
    };
    // Every row starts from the defaults and changes one thing. Decimals, factors and units are
    // part of a number's format and are announced; start commands and placements are not. The B
    // axis and the spindle speed send nothing even when their number format changes, and an axis
    // number of 5 is ignored.
    const Case cases[] = {
        {"B decimals", [](PostProcessor& p) { p.setAxisFormat(axisB, "B", "", 1, 4, 1.0, ""); }, {}, 0},
        {"A decimals", [](PostProcessor& p) { p.setAxisFormat(axisA, "A", "", 1, 4, 1.0, ""); }, {3}, 0},
        {"Z factor", [](PostProcessor& p) { p.setAxisFormat(axisZ, "Z", "", 1, 3, 2.0, ""); }, {2}, 0},
        {"X start command only", [](PostProcessor& p) { p.setAxisFormat(axisX, "U", "", 1, 3, 1.0, ""); }, {}, 0},
        {"axis out of range", [](PostProcessor& p) { p.setAxisFormat(5, "U", "", 1, 4, 1.0, ""); }, {}, 0},
        {"feed placement",
         [](PostProcessor& p) { p.setFeedrate(false, true, " F", "", 1, 0, 1.0, 0, 0, 0, 0); },
         {},
         0},
        {"feed time unit",
         [](PostProcessor& p) { p.setFeedrate(false, true, " F", "", 1, 0, 1.0, 2, 0, 1, 0); },
         {},
         1},
        {"inverse time unit",
         [](PostProcessor& p) { p.setInverseTimeFeedrate("G93", "G94", " F", "", 1, 1, 1.0, 2, 0); },
         {},
         1},
        {"inverse time placement",
         [](PostProcessor& p) { p.setInverseTimeFeedrate("G93", "G94", " F", "", 1, 1, 1.0, 0, 1); },
         {},
         0},
        {"angular angle unit", [](PostProcessor& p) { p.setAngularFeedrate(" F", "", 1, 0, 1.0, 2, 1, 1); }, {}, 1},
        {"spindle factor", [](PostProcessor& p) { p.setSpindlespeed(false, " S", "", 1, 0, 2.0, 1, false); }, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, since the expected notifications are measured against the
        // default settings.
        PostProcessor pp;
        RecordingPostObserver observer;
        pp.addObserver(&observer);
        // Registering the same observer again must have no effect. With two registrations the "A
        // decimals" row would record {3, 3} instead of {3}.
        pp.addObserver(&observer);
        c.change(pp);
        EXPECT_EQ(observer.axes, c.axes);
        EXPECT_EQ(observer.feedChanges, c.feedChanges);
    }

    PostProcessor pp;
    RecordingPostObserver observer;
    pp.addObserver(&observer);
    pp.removeObserver(&observer);
    // Removing an observer that is no longer registered is allowed and does nothing. The direct
    // notification afterwards shows that the first removal was enough.
    pp.removeObserver(&observer);
    pp.notifyFeedrateFormatChanged();
    EXPECT_EQ(observer.feedChanges, 0);
}

TEST(PostProcessor, ObserversChangedDuringANotificationAreSafe)
{
    PostProcessor pp;
    RecordingPostObserver first;
    RecordingPostObserver second;
    // Has no source, so it only listens and does not touch the list itself.
    RecordingPostObserver late;
    first.source = &pp;
    second.source = &pp;
    // Whichever is told first unregisters the other and registers a third one.
    first.removeOnNotify = &second;
    // The two observers mirror each other, so the test holds whichever of them is told first.
    second.removeOnNotify = &first;
    first.addOnNotify = &late;
    second.addOnNotify = &late;
    pp.addObserver(&first);
    pp.addObserver(&second);

    pp.notifyAxisFormatChanged(axisX);
    // The sum is checked instead of one particular observer, because the order of telling is left
    // open. A sum of 2 would mean that an observer was still called after it had been
    // unregistered.
    EXPECT_EQ(first.axes.size() + second.axes.size(), 1u);
    // Registered during the notification: told from the next one on.
    EXPECT_TRUE(late.axes.empty());
    // The remaining observer reacts again here, removing one that is already gone and adding the
    // late one a second time. Both requests must do nothing, and the late observer sees axisY but
    // not the earlier axisX.
    pp.notifyAxisFormatChanged(axisY);
    EXPECT_EQ(late.axes, std::vector<int>{axisY});
}

TEST(PostProcessor, StartAndEndLines)
{
    PostProcessor pp;
    pp.clearModified();
    // An entry may itself hold line breaks. "a{N}b" is split when it is set, so two entries are
    // read back as three lines.
    pp.setStartEndCommands({"a{N}b", "c"}, {});
    EXPECT_TRUE(pp.isModified());
    std::vector<std::string> startLines, endLines;
    pp.getStartEndCommands(startLines, endLines);
    EXPECT_EQ(startLines, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(endLines.empty());
    // The command text closes every line with {N}, the last one included, unlike joinCommandLines
    // with false further down.
    EXPECT_EQ(pp.commandText(PostProcessorCommand::StartText), "a{N}b{N}c{N}");
    EXPECT_EQ(pp.commandText(PostProcessorCommand::EndText), "");

    pp.clearModified();
    // The same three lines, now given as separate entries. The comparison works on the lines after
    // splitting, so this is no change.
    pp.setStartEndCommands({"a", "b", "c"}, {});
    EXPECT_FALSE(pp.isModified());
    pp.setStartEndCommands({"a", "B", "c"}, {"{N}"});
    EXPECT_TRUE(pp.isModified());
    // A lone {N} separates two empty lines, hence a count of 2. The assertion stops the test
    // before the lines are read by index.
    ASSERT_EQ(pp.endCommandLineCount(), 2);
    EXPECT_EQ(pp.endCommandLine(0), "");
    EXPECT_EQ(pp.startCommandLine(1), "B");

    // With false as second argument the last line gets no {N}, so {"a", "b"} gives "a{N}b".
    EXPECT_EQ(joinCommandLines({"a", "b"}, false), "a{N}b");
    // Two breaks in a row keep the empty line between them, so splitting loses no line.
    EXPECT_EQ(splitCommandText("x{N}{N}y"), (std::vector<std::string>{"x", "", "y"}));
}

TEST(PostProcessor, LaserAndHotWireSettersTakeOnlyWhatApplies)
{
    PostProcessor pp;
    // Switch method 1 takes the custom commands and the power format, which gives the next call
    // stored values to leave alone.
    pp.setLaser(true, "M4", "M5", false, 1, "ON", "OFF", 3, 1, 2.0);
    pp.clearModified();
    // With spindle switching the custom commands and the power format stay.
    pp.setLaser(true, "M4", "M5", false, 0, "x", "y", 9, 9, 9.0);
    EXPECT_TRUE(pp.isModified());
    EXPECT_EQ(pp.laserSwitchMethod(), 0);
    EXPECT_EQ(pp.laserSwitchOnCommand(), "ON");
    EXPECT_EQ(pp.laserPowerNumberOfPositions(), 3);
    EXPECT_EQ(pp.laserPowerFactor(), 2.0);

    // A slave flag passed as true is not simply stored: it reads back as false here and as true in
    // the next call, where both slave letters are given. "W" counts as a different Z letter, while
    // "z" does not, so case is ignored.
    pp.setHotWire(true, "", "", false, "W", true, "", "V");
    EXPECT_FALSE(pp.hotWireUseSlaves());
    EXPECT_TRUE(pp.usesOtherHotWireZChar());
    pp.setHotWire(true, "", "", false, "z", true, "U", "V");
    EXPECT_TRUE(pp.hotWireUseSlaves());
    EXPECT_FALSE(pp.usesOtherHotWireZChar());
    EXPECT_TRUE(pp.usesHotWireSlaves());
    // usesHotWireSlaves also depends on the movement command. G00 is not accepted as a G-code
    // movement, so the answer turns false although the hot wire settings were not touched.
    pp.setMovement("G00", "", false);
    EXPECT_FALSE(pp.usesHotWireSlaves());
}

// The argument-list setters name each value only by its place, so each value is checked in
// its field of the stored record: distinct numbers and texts, and the flags one at a time, so
// that two flags swapped cannot pass. Every command text marked n has its line feed replaced.
TEST(PostProcessor, ArgumentListSettersStoreEachValueInItsField)
{
    PostProcessor pp;
    // After the factor 2.5 come the placement 0, then 4, 2 and 1 as numbers for the enum fields:
    // foot, hour and inverse time. Comparing the whole record also catches a value written to a
    // field it does not belong to.
    pp.setFeedrate(true, false, "f1\n", "f2\n", 5, 3, 2.5, 0, 4, 2, 1);
    EXPECT_EQ(pp.feedrate(), (PostProcessorFeedrate{.toBeUsed = true,
                                                    .writeOnlyIfChanged = false,
                                                    .startCommand = "f1{N}",
                                                    .endCommand = "f2{N}",
                                                    .numberOfPositions = 5,
                                                    .numberOfDecimals = 3,
                                                    .factor = 2.5,
                                                    .placement = 0,
                                                    .distanceUnit = FeedDistanceUnit::Foot,
                                                    .timeUnit = TimeUnit::Hour,
                                                    .rotaryMethod = RotaryFeedMethod::InverseTime}));

    // The last two arguments are the placement, 1, and the time unit, where 3 stands for
    // milliseconds.
    pp.setInverseTimeFeedrate("i1\n", "i2\n", "i3\n", "i4\n", 6, 4, 0.5, 1, 3);
    EXPECT_EQ(pp.inverseTimeFeedrate(), (PostProcessorInverseTimeFeedrate{.onCommand = "i1{N}",
                                                                          .offCommand = "i2{N}",
                                                                          .startCommand = "i3{N}",
                                                                          .endCommand = "i4{N}",
                                                                          .numberOfPositions = 6,
                                                                          .numberOfDecimals = 4,
                                                                          .factor = 0.5,
                                                                          .placement = 1,
                                                                          .movTimeUnit = TimeUnit::Millisecond}));

    // Tool change flags in argument order: line 1 number, line 2 used, line 2 number, line 3
    // used, line 3 number.
    for (int on = 0; on < 5; ++on) {
        SCOPED_TRACE(on);
        const auto flag = [on](int i) { return i == on; };
        pp.setToolChange(1, "t1\n", flag(0), "t2\n", flag(1), "t3\n", flag(2), "t4\n", flag(3), "t5\n", flag(4), "t6\n",
                         "pause\n");
        EXPECT_EQ(pp.toolChange(), (PostProcessorToolChange{.method = 1,
                                                            .startCommand = "t1{N}",
                                                            .endCommand = "t2{N}",
                                                            .useFirstToolChangeNumber = flag(0),
                                                            .useSecondToolChangeNumber = flag(2),
                                                            .useThirdToolChangeNumber = flag(4),
                                                            .useExtraCommandline = flag(1),
                                                            .extraStartCommand = "t3{N}",
                                                            .extraEndCommand = "t4{N}",
                                                            .useThirdCommandline = flag(3),
                                                            .thirdStartCommand = "t5{N}",
                                                            .thirdEndCommand = "t6{N}",
                                                            .pauseCommand = "pause\n"}));
    }

    // Laser texts are stored as given; flags in argument order: configured, skip tool change.
    for (int on = 0; on < 2; ++on) {
        SCOPED_TRACE(on);
        // Switch method 1 is needed here: with method 0 the custom commands and the power format
        // would not be taken, and the comparison would fail for those fields.
        pp.setLaser(on == 0, "l1\n", "l2", on == 1, 1, "l3", "l4", 7, 2, 0.25);
        EXPECT_EQ(pp.laser(), (PostProcessorLaser{.isLaserConfigured = on == 0,
                                                  .laserModeStart = "l1\n",
                                                  .laserModeEnd = "l2",
                                                  .laserSkipToolChange = on == 1,
                                                  .laserSwitchMethod = 1,
                                                  .laserSwitchOnCommand = "l3",
                                                  .laserSwitchOffCommand = "l4",
                                                  .laserPowerNumberOfPositions = 7,
                                                  .laserPowerNumberOfDecimals = 2,
                                                  .laserPowerFactor = 0.25}));
    }
}

TEST(PostProcessor, SetLaserCountsEveryGivenValue)
{
    PostProcessor pp;
    // Stores the custom commands and the power format through method 1. The next call switches to
    // method 0 with the same values, so the stored record and the arguments agree before the flag
    // is cleared.
    pp.setLaser(true, "M4", "M5", false, 1, "ON", "OFF", 3, 1, 2.0);
    pp.setLaser(true, "M4", "M5", false, 0, "ON", "OFF", 3, 1, 2.0);
    pp.clearModified();
    // The same values again: nothing changed.
    pp.setLaser(true, "M4", "M5", false, 0, "ON", "OFF", 3, 1, 2.0);
    EXPECT_FALSE(pp.isModified());
    // Values the switch method does not take still count as a change; they are not stored.
    pp.setLaser(true, "M4", "M5", false, 0, "ON", "OFF", 3, 1, 2.5);
    EXPECT_TRUE(pp.isModified());
    EXPECT_EQ(pp.laserPowerFactor(), 2.0);
}

TEST(PostProcessor, GCodeMovementCommands)
{
    struct Case {
        const char* command;
        bool gcode;
    };
    // Surrounding spaces, tabs and carriage returns are ignored, as are letter case and the zero
    // in G01. Anything further in the command, as in "G1 X", makes it fail.
    const Case cases[] = {
        {" g01 ", true}, {"G1", true}, {" \tG01\r", true}, {"G00", false}, {"G1 X", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        PostProcessor pp;
        pp.setMovement(c.command, "", false);
        EXPECT_EQ(pp.isGCodePostProcessor(), c.gcode);
    }
}

TEST(PostProcessor, LineNumbersWrapWithoutOverflow)
{
    PostProcessor pp;
    // Start value 1, step 10 and three digits, so the largest number is 999.
    pp.setLineNumbering(true, 1, "N", " ", 1, 10, 3, 0);
    // Wider than int, so a sum beyond the int range can be held and compared as it is.
    std::vector<std::int64_t> numbers{pp.startValue()};
    for (int i = 0; i < 100; ++i)
        numbers.push_back(pp.nextLineNumber(numbers.back()));
    // The number at index i is 1 + 10 * i until it no longer fits: index 99 gives 991, and the
    // next sum, 1001, has four digits and falls back to the start value 1.
    EXPECT_EQ(numbers[1], 11);
    EXPECT_EQ(numbers[99], 991);
    EXPECT_EQ(numbers[100], 1);
    // Padded with zeros to the three digits, between the start and end texts.
    EXPECT_EQ(pp.lineNumberText(11), "N011 ");

    // A step that leaves the int range must wrap to the start value, not turn negative.
    pp.setLineNumbering(true, 1, "N", "", 5, 2147483647, 9, 0);
    EXPECT_EQ(pp.nextLineNumber(999999999), 5);
    EXPECT_EQ(pp.nextLineNumber(5), 5);
    // With 0 digits no digit limit applies and only the int range counts. 2000000007 still fits,
    // while adding the step once more gives 4000000007 and wraps to 7.
    pp.setLineNumbering(true, 1, "N", "", 7, 2000000000, 0, 0);
    EXPECT_EQ(pp.nextLineNumber(7), 2000000007);
    EXPECT_EQ(pp.nextLineNumber(2000000007), 7);
    EXPECT_EQ(pp.lineNumberText(2000000007), "N2000000007");
}

// The NC writer names the text it expands; a name on the wrong number would look up another
// text's placeholders. Every text gets its own value, and the table of names and numbers is
// the command table of the postprocessor's documentation.
TEST(PostProcessor, EveryCommandNameAndNumberReachItsOwnText)
{
    PostProcessor pp;
    pp.setLineNumbering(true, 1, "n1", "n2", 10, 10, 0, 0);
    pp.setStartEndCommands({"s3"}, {"e4"});
    pp.setMovement("m5", "m6", false);
    const char* letters = "XYZAB";
    // The axis number doubles as the index into the letters, so axis 3 gets "vsA", "veA" and
    // "vdA".
    for (int axis = 0; axis < 5; ++axis) {
        pp.setAxisFormat(axis, std::string("vs") + letters[axis], std::string("ve") + letters[axis], 1, 3, 1.0,
                         std::string("vd") + letters[axis]);
    }
    pp.setRapidMovement(0, "r22", false);
    pp.setFeedrate(true, false, "f23", "f24", 1, 0, 1.0, 2, 0, 1, 1);
    pp.setInverseTimeFeedrate("i25", "i26", "i27", "i28", 1, 0, 1.0, 2, 1);
    pp.setAngularFeedrate("a29", "a30", 1, 0, 1.0, 2, 0, 1);
    pp.setSpindlespeed(true, "s31", "s32", 1, 0, 1.0, 1, false);
    pp.setToolChange(0, "t33", true, "t34", true, "t35", true, "t36", true, "t37", true, "t38", "p39");
    pp.setLaser(true, "l40", "l41", false, 1, "l42", "l43", 1, 0, 1.0);
    pp.setHotWire(true, "h44", "h45", false, "Z", false, "", "");

    using C = PostProcessorCommand;
    // Ties the enum name, its number and the expected text together, so that a name and a number
    // can be checked separately against the same text.
    struct Row {
        C command;
        int number;
        const char* text;
    };
    // The axis commands come in three runs of five: start commands from 7, end commands from 12
    // and defaults from 17. The helper adds the axis number, so the end command of axis 2 is 12 +
    // 2 = 14. The start and end texts carry a {N} because they are built from lines.
    const Row rows[] = {
        {C::None, 0, ""},
        {C::LineNumberingStart, 1, "n1"},
        {C::LineNumberingEnd, 2, "n2"},
        {C::StartText, 3, "s3{N}"},
        {C::EndText, 4, "e4{N}"},
        {C::MovementStart, 5, "m5"},
        {C::MovementEnd, 6, "m6"},
        {valueStartCommandOf(0), 7, "vsX"},
        {valueStartCommandOf(4), 11, "vsB"},
        {valueEndCommandOf(0), 12, "veX"},
        {valueEndCommandOf(2), 14, "veZ"},
        {valueEndCommandOf(4), 16, "veB"},
        {valueDefaultOf(0), 17, "vdX"},
        {valueDefaultOf(3), 20, "vdA"},
        {valueDefaultOf(4), 21, "vdB"},
        {C::RapidMovementStart, 22, "r22"},
        {C::FeedrateStart, 23, "f23"},
        {C::FeedrateEnd, 24, "f24"},
        {C::InverseTimeFeedrateOn, 25, "i25"},
        {C::InverseTimeFeedrateOff, 26, "i26"},
        {C::InverseTimeFeedrateStart, 27, "i27"},
        {C::InverseTimeFeedrateEnd, 28, "i28"},
        {C::AngularFeedrateStart, 29, "a29"},
        {C::AngularFeedrateEnd, 30, "a30"},
        {C::SpindlespeedStart, 31, "s31"},
        {C::SpindlespeedEnd, 32, "s32"},
        {C::ToolChangeStart, 33, "t33"},
        {C::ToolChangeEnd, 34, "t34"},
        {C::ToolChangeExtraStart, 35, "t35"},
        {C::ToolChangeExtraEnd, 36, "t36"},
        {C::ToolChangeThirdStart, 37, "t37"},
        {C::ToolChangeThirdEnd, 38, "t38"},
        {C::Pause, 39, "p39"},
        {C::LaserModeStart, 40, "l40"},
        {C::LaserModeEnd, 41, "l41"},
        {C::LaserSwitchOn, 42, "l42"},
        {C::LaserSwitchOff, 43, "l43"},
        {C::HotWireModeStart, 44, "h44"},
        {C::HotWireModeEnd, 45, "h45"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(pp.commandText(r.command), r.text);
        // Goes through the number alone. Inserting a value in the middle of the enum would shift
        // the numbers after it and fail here.
        EXPECT_EQ(pp.commandText(static_cast<C>(r.number)), r.text);
    }
    // The count is not a valid command number. It throws instead of giving an empty text, as None
    // does.
    EXPECT_THROW(pp.commandText(static_cast<C>(postProcessorCommandCount)), std::out_of_range);
}

TEST(PostProcessor, PlaceholderUsage)
{
    PostProcessor pp;
    EXPECT_FALSE(pp.usesProgramNumber());
    // The program number in the start command is enough for usesProgramNumber. The tool list is
    // placed in the end command on purpose, to be checked again at the end.
    pp.setToolChange(0, "T{TOOLNUMBER} O{PROGNUMBER}", true, "{TOOLLIST}", false, "", true, "", false, "", false, "",
                     "");
    EXPECT_TRUE(pp.usesProgramNumber());
    pp.setStartEndCommands({"%", "({TOOLLIST})"}, {"M30 {F}{F}"});

    const PlaceholderUsage usage = pp.placeholderUsage();
    // The usage holds one 64-bit mask per command, in which the bit at a placeholder's number is
    // set if the text uses it.
    const auto of = [&](PostProcessorCommand c) { return usage[commandIndex(c)]; };
    EXPECT_TRUE(anyPlaceholderUsed(usage));
    EXPECT_EQ(of(PostProcessorCommand::None), 0u);
    // The start text keeps the tool list but not its own line breaks.
    EXPECT_EQ(of(PostProcessorCommand::StartText), std::uint64_t{1} << ncph::toolList);
    // {F} occurs twice in the text but sets its bit only once.
    EXPECT_EQ(of(PostProcessorCommand::EndText), std::uint64_t{1} << ncph::feedrateShort);
    EXPECT_EQ(of(PostProcessorCommand::ToolChangeStart),
              (std::uint64_t{1} << ncph::toolNumber) | (std::uint64_t{1} << ncph::programNumber));
    // {TOOLLIST} is in this text, yet no bit is set, while the start text above reports it. Which
    // placeholders count therefore depends on the command.
    EXPECT_EQ(of(PostProcessorCommand::ToolChangeEnd), 0u);
}

TEST(PostProcessor, CopyTakesSettingsButNotIdentity)
{
    PostProcessor source;
    source.setName("Mill");
    source.setCommentLines({"c"});
    source.setOrder("+XYZAB");
    source.setGeneral(true, 100, "tap", 10, 0, 0, 0, ',');
    source.setStartEndCommands({"G90"}, {"M30"});
    source.setCoordinateOptions(false, true, false, "", 1, 0);

    PostProcessor copy;
    RecordingPostObserver observer;
    // Registered before the copy, so any notification sent by copyFrom would be recorded.
    copy.addObserver(&observer);
    copy.clearModified();
    copy.copyFrom(source);
    EXPECT_TRUE(copy.isModified());
    EXPECT_EQ(copy.getName(), "Mill");
    EXPECT_EQ(copy.getCommentLines(), source.getCommentLines());
    EXPECT_TRUE(copy.isAxisRequired(axisX));
    EXPECT_EQ(copy.general(), source.general());
    EXPECT_EQ(copy.commandText(PostProcessorCommand::StartText), "G90{N}");
    EXPECT_EQ(copy.axisFormat(axisY), "%+1,3f");
    // Several copied settings meet in one number: 25.4 mm is written as 1 inch, with a plus sign,
    // a comma and three decimals.
    EXPECT_EQ(copy.formatXValue(25.4), "+1,000");
    // Copying sends no notifications, although it can change how numbers are formatted.
    EXPECT_TRUE(observer.axes.empty());
    EXPECT_EQ(observer.feedChanges, 0);

    // The smallest possible driver that shares only the base class, so the reference cast inside
    // copyFrom has to fail.
    struct OtherDriver : ToolBase {
        void copyFrom(const ToolBase&) override {}
        void write(ISettings&) override {}
    } other;
    EXPECT_THROW(copy.copyFrom(other), std::bad_cast);
}

TEST(PostProcessor, FeedUnitsFollowTheGivenDisplayUnits)
{
    PostProcessor pp;
    pp.setFeedrate(true, true, " F", "", 1, 0, 1.0, 2, 3, 1, 0); // inch/min
    // 60 inches per minute is 1 inch per second, which is 25.4 mm per second. The second check
    // runs the same numbers backwards.
    EXPECT_NEAR(pp.feedToMmPerSecond(60.0), 25.4, 1e-12);
    EXPECT_NEAR(pp.feedFromMmPerSecond(25.4), 60.0, 1e-12);

    // By default: the postprocessor's own units.
    EXPECT_EQ(pp.displayFeedDistanceUnit(), FeedDistanceUnit::Inch);
    EXPECT_EQ(pp.displayFeedTimeUnit(), TimeUnit::Minute);

    // The first field selects the post-processor's own units. With false the two units given here
    // apply, so 10 mm/s is shown as 10 * 60 = 600 mm/min.
    const FeedDisplayUnits mmPerMinute{false, FeedDistanceUnit::Millimetre, TimeUnit::Minute};
    EXPECT_EQ(pp.displayFeedDistanceUnit(mmPerMinute), FeedDistanceUnit::Millimetre);
    EXPECT_EQ(pp.displayFeedTimeUnit(mmPerMinute), TimeUnit::Minute);
    EXPECT_NEAR(pp.feedToDisplayUnit(10.0, mmPerMinute), 600.0, 1e-9);
    EXPECT_NEAR(pp.feedFromDisplayUnit(600.0, mmPerMinute), 10.0, 1e-9);
    // The flag wins over the units beside it: millimetres are given, but the answer is the stored
    // inch.
    const FeedDisplayUnits ownUnits{true, FeedDistanceUnit::Millimetre, TimeUnit::Minute};
    EXPECT_EQ(pp.displayFeedDistanceUnit(ownUnits), FeedDistanceUnit::Inch);
}

} // namespace
} // namespace kelvora
