// Numeric line edits: the point as the only decimal separator (a typed comma beeps and is
// refused), the range messages, cached values, offsets, tidy texts and distances.

#include "ui/toolkit/line_edit_numeric.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/gui_functions.h"

#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

namespace kelvora {
namespace {

// Counts beeps through a hook that lasts as long as the object. The lambda holds this, so the
// object must stay where it was built. The destructor sets an empty hook rather than the one found
// before, so two of these must not overlap.
class CountedBeeps {
public:
    CountedBeeps()
    {
        setBeepHook([this] { ++count; });
    }
    ~CountedBeeps() { setBeepHook({}); }
    int count = 0;
};

TEST(NumericEdits, TypingOneCommaFiveLeavesFifteenAndBeepsOnce)
{
    CountedBeeps beeps;
    LineEditDouble edit;
    QSignalSpy edited(&edit, &LineEditDouble::valueEdited);
    // Gives the edit a cached 7.0 first, so the 15 checked below can only come from the typed
    // text.
    edit.setValue(7.0);
    edit.clear();
    // Key events pass through the line edit's validator, which setText() would skip. Of the three
    // keys just the comma is refused: the text goes from "1" to "15" with one beep.
    QTest::keyClicks(&edit, "1,5");
    EXPECT_EQ(edit.text(), "15");
    EXPECT_EQ(beeps.count, 1);
    EXPECT_DOUBLE_EQ(edit.value(), 15.0) << "typing drops the cached value";
    EXPECT_FALSE(edit.separatorToolTip().position().isNull()) << "the tool tip explains the rule";
    EXPECT_FALSE(edited.isEmpty());

    // Text that is there as a whole is repaired instead of refused: fixup() takes out the grouping
    // comma and keeps the point.
    QString pasted = "1,234.5";
    edit.doubleValidator().fixup(pasted);
    EXPECT_EQ(pasted, "1234.5");
}

// The wording follows the bounds, not the way the value came in. Two finite inclusive bounds give
// "between"; otherwise a broken inclusive bound says "may not be" and an exclusive one "should
// be". So 12 in 0 to 10 reads "between" with both ends inclusive, but "may not be higher" once the
// minimum is exclusive.
TEST(NumericEdits, RangeMessages)
{
    // Marks a missing bound, negated for the minimum. A missing bound is never named in a message,
    // so 0 to none reports the lower limit alone.
    const double none = DBL_MAX;
    struct Case {
        double min;
        double max;
        bool minInclusive;
        bool maxInclusive;
        const char* text;    // typed; null: the program sets setValue
        double value;        // set by the program when text is null
        const char* message; // null when valid
    };
    const Case cases[] = {
        {0, 10, true, true, "12", 0, "Depth should be between 0.00 and 10.00."},
        {0, 10, false, true, "0", 0, "Depth should be higher than 0.00."},
        {0, 10, true, false, "10", 0, "Depth should be lower than 10.00."},
        {0, none, true, true, nullptr, -1, "Depth may not be lower than 0.00."},
        {0, 10, false, true, "12", 0, "Depth may not be higher than 10.00."},
        {-none, 10, true, true, "10", 0, nullptr},
        {0, 10, true, true, "10", 0, nullptr},
        {0, 10, false, false, "0.01", 0, nullptr},
        {0, 10, true, true, "", 0, "Depth can not be empty."},
        {-none, none, true, true, "-1e9", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " " << c.max << " " << c.minInclusive << c.maxInclusive << " '"
                                        << (c.text ? c.text : "set") << "'");
        // Stands in for the user at the message box. An OK is queued just for the rows that expect
        // a message.
        test::ScriptedMessageRunner runner;
        if (c.message)
            runner.answer(QMessageBox::Ok);
        LineEditDouble edit;
        edit.setLabelText("Depth");
        edit.setRange(c.min == -none ? -DBL_MAX : c.min, c.max, c.minInclusive, c.maxInclusive);
        if (c.text)
            edit.setText(c.text);
        else
            edit.setValue(c.value);
        EXPECT_EQ(edit.validate(true), c.message == nullptr);
        if (c.message) {
            // Has to be an ASSERT, because the next line reads the first request.
            ASSERT_EQ(runner.requests.size(), 1u);
            EXPECT_EQ(runner.requests[0].text, c.message);
        } else {
            EXPECT_TRUE(runner.requests.empty());
        }
    }
}

TEST(NumericEdits, IntegerRange)
{
    test::ScriptedMessageRunner runner;
    for (int i = 0; i < 3; ++i)
        runner.answer(QMessageBox::Ok); // the three refusals below
    LineEditInt edit;
    EXPECT_TRUE(edit.validate(true)) << "without a range even the empty text passes";
    // Text that is no number passes too while no range is set, and it reads as 0.
    edit.setText("abc");
    EXPECT_TRUE(edit.validate(true));
    EXPECT_EQ(edit.value(), 0);
    // INT_MAX leaves the top open, as DBL_MAX does for doubles. That is why the refusal of 0 names
    // only the lower bound and not a pair.
    edit.setRange(1, INT_MAX, true, true);
    edit.setText("");
    EXPECT_FALSE(edit.validate(true));
    edit.setValue(0);
    EXPECT_FALSE(edit.validate(true));
    edit.setValue(5);
    EXPECT_TRUE(edit.validate(true));
    edit.setRange(1, 9, true, false);
    edit.setValue(9);
    EXPECT_FALSE(edit.validate(true));
    ASSERT_EQ(runner.requests.size(), 3u);
    // No label text was set on this edit, so the messages begin with "Value".
    EXPECT_EQ(runner.requests[0].text, "Value can not be empty.");
    EXPECT_EQ(runner.requests[1].text, "Value may not be lower than 1.");
    EXPECT_EQ(runner.requests[2].text, "Value should be lower than 9.");
}

TEST(NumericEdits, ShownTextAndCachedValue)
{
    LineEditDouble edit;
    // Two decimals apply at first: 1.005 is cut to 1.00, and trailing zeros go until one is left,
    // which gives "1.0". The cached value keeps the third decimal.
    edit.setValue(1.005);
    EXPECT_EQ(edit.text(), "1.0");
    EXPECT_DOUBLE_EQ(edit.value(), 1.005);
    // The text is built anew from the cached value. Built from the shown "1.0" it could not regain
    // the 5.
    edit.setDecimals(3);
    EXPECT_EQ(edit.text(), "1.005");
    edit.setValue(2);
    EXPECT_EQ(edit.text(), "2.0");
    edit.setDecimals(0);
    edit.setValue(7);
    EXPECT_EQ(edit.text(), "7");

    edit.setDecimals(3);
    edit.setText("3.500");
    // Losing the focus tidies typed text, so 3.500 drops its two trailing zeros. Sending the event
    // directly needs no shown window.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(edit.text(), "3.5");

    // 1.236 would round to 1.24, so this row tells cutting from rounding. 1.2 must not slip to
    // 1.19, although its nearest double lies slightly below 1.2.
    const struct {
        double value;
        const char* text;
    } roundDown[] = {{1.236, "1.23"}, {1.234, "1.23"}, {1.2, "1.2"}};
    LineEditDouble down;
    down.setRoundDown();
    for (const auto& c : roundDown) {
        down.setValue(c.value);
        EXPECT_EQ(down.text(), c.text) << c.value;
    }
}

// The offset is added to the text and to the validator's bounds, while value() stays free of it: 5
// with an offset of 10 shows as 15.0, and the range 0 to 100 becomes 10 to 110.
TEST(NumericEdits, OffsetMovesTheShownRange)
{
    LineEditDouble edit;
    edit.setOffset(10);
    edit.setRange(0, 100);
    EXPECT_DOUBLE_EQ(edit.doubleValidator().bottom(), 10);
    EXPECT_DOUBLE_EQ(edit.doubleValidator().top(), 110);
    edit.setValue(5);
    EXPECT_EQ(edit.text(), "15.0");
    // A new offset replaces the old one and starts from the range as it was given: the bottom
    // becomes 0 + 20, not 10 + 20.
    edit.setOffset(20);
    EXPECT_DOUBLE_EQ(edit.doubleValidator().bottom(), 20);
    EXPECT_DOUBLE_EQ(edit.doubleValidator().top(), 120);
    EXPECT_EQ(edit.text(), "25.0");
    EXPECT_DOUBLE_EQ(edit.value(), 5);
    EXPECT_DOUBLE_EQ(edit.displayedValue(), 25);
}

TEST(NumericEdits, DistanceInTheUsersUnit)
{
    LineEditDoubleDistance edit;
    edit.setValue(25.4);
    EXPECT_EQ(edit.decimals(), 3);
    EXPECT_EQ(edit.text(), "25.4");
    EXPECT_DOUBLE_EQ(edit.value(), 25.4);
    Preferences inch(true);
    // The edit follows the active preferences when the next value is set, so the same object
    // changes from three decimals to five and from 25.4 to 1.0.
    setActivePreferences(&inch);
    edit.setValue(25.4);
    EXPECT_EQ(edit.decimals(), 5);
    EXPECT_EQ(edit.text(), "1.0");
    EXPECT_NEAR(edit.value(), 25.4, 1e-9);
    // The range is given in millimetres, but the validator holds it in the shown unit: 254 / 25.4
    // = 10.
    edit.setRange(0, 254);
    EXPECT_NEAR(edit.doubleValidator().top(), 10, 1e-12);
    // The preferences were handed over by pointer to a local object, so they are withdrawn before
    // it goes out of scope.
    setActivePreferences(nullptr);
}

// An OK on an unedited dialog stores what it loaded: shown in inches, the millimetres set come
// back to the last bit, however often the value goes round; once typed, the text counts.
TEST(NumericEdits, AnUneditedDistanceInInchesGivesBackTheMillimetresSet)
{
    Preferences inch(true);
    setActivePreferences(&inch);
    LineEditDoubleDistance edit;
    // Values such as 0.1 and one third have no exact binary form, so converting them there and
    // back could change the last bit. 1e-4 mm is about 0.000004 inch, less than five decimals can
    // show, so the text alone could not bring it back.
    for (const double mm : {25.4, 0.1, 1.0 / 3.0, 6.35, 123.456, 1e-4, 2540.0}) {
        SCOPED_TRACE(mm);
        double stored = mm;
        // Each result is fed back in, so a small drift would add up over the rounds.
        for (int round = 0; round < 5; ++round) {
            edit.setValue(stored);
            stored = edit.value();
        }
        EXPECT_EQ(stored, mm);
    }
    edit.setValue(25.4);
    // Passing true reports the text as edited, so the cached 25.4 no longer counts and 2 inches
    // become 50.8 mm.
    edit.setValueText("2", true);
    EXPECT_NEAR(edit.value(), 50.8, 1e-12);
    setActivePreferences(nullptr);
}

TEST(NumericEdits, Screenshot)
{
    QWidget panel;
    panel.resize(260, 10);
    // The layout belongs to the panel, and adding a widget to it makes the panel the parent, which
    // later deletes the widget.
    auto* layout = new QVBoxLayout(&panel);
    auto* decimal = new LineEditDouble;
    decimal->setDecimals(3);
    decimal->setValue(12.125);
    layout->addWidget(decimal);
    auto* distance = new LineEditDoubleDistance;
    distance->setValue(25.4);
    layout->addWidget(distance);
    auto* integer = new LineEditInt;
    integer->setValue(42);
    layout->addWidget(integer);
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "numeric_edits"), {"12.125", "42"}));
}

} // namespace
} // namespace kelvora
