// Read-outs beside the input controls: coordinates whose decimals follow the zoom, compacted
// paths that show in full while pressed, feed rate units and edits in a postprocessor's unit,
// and information icons with rich tool tips.

#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils_qt.h"
#include "model/settings/application_context.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/tool_tip.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Feed rates in mm/min with one decimal, as many controllers take them.
void useMillimetresPerMinute(PostProcessor& post)
{
    // Used by the feed tests below, so they share one conversion: mm/s times 60, shown with one
    // decimal.
    post.setFeedrate(true, true, " F", "", 1, 1, 1.0, 2, 0, 1, 0);
}

// In mm a wide view has two decimals, and each step of ten in zoom adds one: magnitude 5 gives
// three, 0.5 four, 0.005 six. Inch shows two more than mm at the same magnitude.
TEST(CoordinateLabels, DecimalsFollowMagnitudeAndUnit)
{
    struct Case {
        const char* name;
        bool inch;
        // Size of the visible range; the smaller it is, the more decimals are worth showing.
        double magnitude;
        // In mm whatever the display unit, so 25.4 appears as 1.0000 in inch.
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {"mm, wide view", false, 1000, 12.3456789, "12.35"},
        {"mm, magnitude 10 is still wide", false, 10, 1.0, "1.00"},
        {"mm, magnitude 5", false, 5, 12.3456789, "12.346"},
        {"mm, magnitude 0.5", false, 0.5, 1.0, "1.0000"},
        {"mm, magnitude 0.05", false, 0.05, 1.0, "1.00000"},
        {"mm, magnitude 0.005", false, 0.005, 12.3456789, "12.345679"},
        {"inch, wide view", true, 1000, 25.4, "1.0000"},
        {"inch, magnitude 5", true, 5, 50.8, "2.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelCoord label;
        label.setInch(c.inch);
        label.setMagnitude(c.magnitude);
        label.showValue(true, c.value);
        EXPECT_EQ(label.text(), c.shown);
    }
}

// The label stores the magnitude rather than a number of decimals, so changing the unit
// recalculates them.
TEST(CoordinateLabels, UnitChangeKeepsMagnitudeAndOffsetShiftsValue)
{
    LabelCoord label;
    label.setMagnitude(5); // 3 decimals in mm
    label.setInch(true);   // the stored magnitude now gives 5
    EXPECT_EQ(label.decimals(), 5);
    label.setInch(false);
    label.setOffset(-10);
    // The offset is added before formatting: 12.5 - 10 = 2.5. The three decimals show that the
    // magnitude of 5 outlasted the change to inch and back.
    label.showValue(true, 12.5);
    EXPECT_EQ(label.text(), "2.500");
}

TEST(CoordinateLabels, PlaceholderAndClearing)
{
    // The first text shows until a value arrives, the second whenever a value is reported as
    // invalid.
    LabelCoord label("X", "< X >");
    EXPECT_EQ(label.text(), "X");
    EXPECT_EQ(label.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    label.showValue(false, 3.0);
    EXPECT_EQ(label.text(), "< X >");
    // The first flag decides whether anything is shown, the second whether the value is valid.
    label.showValueIf(true, true, 3.0);
    EXPECT_EQ(label.text(), "3.00");
    // Not showing empties the label and does not bring up the placeholder, even though the value
    // is valid.
    label.showValueIf(false, true, 3.0);
    EXPECT_EQ(label.text(), "");
}

TEST(CoordinateLabels, FollowTheUsersUnitWhenBuilt)
{
    Preferences inch(true);
    setActivePreferences(&inch);
    LabelCoord label;
    // Cleared before the value is shown: the label took its unit while being built and must not
    // need the preferences afterwards. This also keeps the global pointer from outliving the local
    // object.
    setActivePreferences(nullptr);
    label.showValue(true, 25.4);
    EXPECT_EQ(label.text(), "1.0000");
}

TEST(CompactPathLabels, CompactsCleansAndShowsTheWholePathWhilePressed)
{
    LabelCompactPath label;
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Far too narrow for the path, so it has to be shortened.
    label.resize(120, 20);
    label.show(); // resize events reach shown widgets only
    const QString path = "/home/user/projects/customer/../customer/signs/front/panel-left.kvj";
    label.setText(path);
    // fullPath holds the cleaned path, in which "customer/../customer" has become "customer", and
    // not the shortened text on screen.
    EXPECT_EQ(label.fullPath(), QDir::cleanPath(path));
    // Shortening has to spare the file name, the part that tells projects apart.
    EXPECT_TRUE(label.text().endsWith("panel-left.kvj")) << label.text().toStdString();
    EXPECT_LT(label.text().size(), label.fullPath().size()) << "compacted to the width";

    QTest::mousePress(&label, Qt::LeftButton);
    EXPECT_EQ(label.text(), toNativeAbsolutePath(QDir::cleanPath(path)));
    // Right alignment while pressed keeps the end of the path in view when the whole does not fit.
    EXPECT_TRUE(label.alignment() & Qt::AlignRight);
    QTest::mouseRelease(&label, Qt::LeftButton);
    // The caller's alignment comes back on release, so pressing leaves no lasting change.
    EXPECT_EQ(label.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_LT(label.text().size(), label.fullPath().size());

    label.resize(1200, 20); // room for everything
    // The resize alone brings the full text back, without another setText.
    EXPECT_EQ(label.text(), QDir::toNativeSeparators(QDir::cleanPath(path)));
}

TEST(FeedrateLabels, ShowThePostProcessorsUnitOnlyWithOne)
{
    LabelFeedrateUnit label;
    label.setText("unset");
    // Without a postprocessor there is no unit to name, so the text already there has to stay.
    label.setPostProcessor(nullptr);
    EXPECT_EQ(label.text(), "unset");
    PostProcessor post;
    useMillimetresPerMinute(post);
    label.setPostProcessor(&post);
    EXPECT_EQ(label.text(), "mm/min");
    post.setFeedrate(true, true, " F", "", 1, 2, 1.0, 2, 3, 1, 0);
    // The label keeps hold of the postprocessor it was given, so refresh picks up the changed unit
    // without another setPostProcessor.
    label.refresh();
    EXPECT_EQ(label.text(), "inch/min");
}

TEST(FeedrateEdits, ShowTheFeedInThePostProcessorsUnit)
{
    PostProcessor post;
    useMillimetresPerMinute(post);
    LineEditDoubleFeedrate edit;
    LabelFeedrateUnit unit;
    edit.setUnitLabel(&unit);
    edit.setPostProcessor(&post);
    // The unit label was never given the postprocessor directly; the edit passed it on.
    EXPECT_EQ(unit.text(), "mm/min");

    edit.setValue(10.0); // mm/s
    // The edit's value is in mm/s while its text is in the postprocessor's unit: 10 mm/s times 60
    // is 600.0 mm/min.
    EXPECT_EQ(edit.text(), "600.0");
    EXPECT_DOUBLE_EQ(edit.value(), 10.0);
    edit.setValueText("1200", true); // typed: read back from the text
    // 1200 mm/min divided by 60 is 20 mm/s.
    EXPECT_DOUBLE_EQ(edit.value(), 20.0);

    edit.setEnabled(false);
    EXPECT_FALSE(unit.isEnabled()) << "the unit follows the edit";
    edit.setEnabled(true);
    EXPECT_TRUE(unit.isEnabled());
}

// The user's feed units take precedence over the postprocessor's, both for the number and for the
// unit name.
TEST(FeedrateEdits, ValueAndUnitNameFollowTheUsersFeedUnits)
{
    ApplicationContext context;
    context.preferences().setFeedrateUnits(false, 3, 1); // inch/min, whatever the postprocessor uses
    PostProcessor post;
    useMillimetresPerMinute(post);
    LineEditDoubleFeedrate edit;
    LabelFeedrateUnit unit;
    edit.setUnitLabel(&unit);
    edit.setPostProcessor(&post);
    edit.setValue(25.4 / 60.0); // one inch per minute in mm/s
    EXPECT_EQ(unit.text(), "inch/min");
    // 25.4 mm/min is one inch per minute. The text drops surplus zeros but keeps one decimal,
    // although the edit allows three.
    EXPECT_EQ(edit.text(), "1.0");
    // 0.1 mm/min is about 0.004 inch/min, a step that would vanish with fewer than three decimals.
    EXPECT_EQ(edit.decimals(), 3) << "one decimal of mm/min needs three in inch/min";
    EXPECT_NEAR(edit.value(), 25.4 / 60.0, 1e-12);

    // Unedited, the rate set comes back to the last bit, however often it goes round.
    for (const double mmPerSecond : {25.4 / 60.0, 0.1, 28.978, 55.645, 58.9}) {
        SCOPED_TRACE(mmPerSecond);
        double stored = mmPerSecond;
        // Several rounds, because a small rounding error in each would add up as a rate is loaded
        // and stored again and again.
        for (int round = 0; round < 5; ++round) {
            edit.setValue(stored);
            stored = edit.value();
        }
        // Compared exactly. 0.1 mm/s is about 0.23622 inch/min and would be cut to 0.236, which
        // reads back as about 0.0999, so value() must not take an unedited rate from the text.
        EXPECT_EQ(stored, mmPerSecond);
    }
}

TEST(FeedrateEdits, RefuseAFeedOfZeroOrLess)
{
    test::ScriptedMessageRunner runner;
    // One answer for each of the two refused feeds below.
    runner.answer(QMessageBox::Ok);
    runner.answer(QMessageBox::Ok);
    PostProcessor post;
    useMillimetresPerMinute(post);
    LineEditDoubleFeedrate edit;
    // The message opens with this text, so the user learns which field is wrong.
    edit.setLabelText("Feedrate");
    edit.setPostProcessor(&post);
    // Zero is refused as well as a negative feed: the limit itself is not allowed.
    for (const double feed : {0.0, -5.0}) {
        SCOPED_TRACE(feed);
        edit.setValue(feed);
        EXPECT_FALSE(edit.validate(true));
    }
    ASSERT_EQ(runner.requests.size(), 2u);
    EXPECT_EQ(runner.requests[0].text, "Feedrate should be higher than 0.0.");
    // 0.1 mm/s is 6.0 mm/min, a small feed but above the limit.
    edit.setValue(0.1);
    EXPECT_TRUE(edit.validate(true));
}

TEST(TooltipIcons, RichTipsWithTheirTitle)
{
    QWidget page;
    auto* first = new LabelTooltipIcon(&page);
    first->setToolTip("Depth of each pass");
    // An ordinary widget in between, so the second icon is found only if the search goes below the
    // page's direct children.
    auto* nested = new QWidget(&page);
    auto* second = new LabelTooltipIcon(nested);
    second->setToolTip("Cut the outline last");
    // A label that is no tooltip icon: its plain tip must not get the title.
    auto* plain = new Label(&page);
    plain->setToolTip("left alone");

    setTooltipIconTitles(&page, "Roughing");
    EXPECT_EQ(first->toolTip(), ToolTip::richText("Roughing", "Depth of each pass"));
    EXPECT_EQ(second->toolTip(), ToolTip::richText("Roughing", "Cut the outline last"));
    EXPECT_EQ(plain->toolTip(), "left alone");
}

// Puts the read-outs together in one panel, so their styles and texts are checked as drawn and not
// only through text().
TEST(LabelReadOuts, Screenshot)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* coords = new QHBoxLayout;
    for (const char* axis : {"X", "Y", "Z"}) {
        auto* label = new LabelCoord(axis, QString("< %1 >").arg(axis));
        applyCoordStyle(label);
        label->setMinimumWidth(80);
        coords->addWidget(label);
    }
    layout->addLayout(coords);
    auto* shown = new LabelCoord;
    applyCoordStyle(shown);
    shown->setMagnitude(0.5);
    // Magnitude 0.5 gives four decimals in mm, so 12.345678 is drawn as 12.3457.
    shown->showValue(true, 12.345678);
    layout->addWidget(shown);
    auto* path = new LabelCompactPath;
    path->setMinimumWidth(220);
    // Equal minimum and maximum widths fix the label's size, so the layout cannot widen it to fit
    // the whole path.
    path->setMaximumWidth(220);
    path->setText("/home/user/projects/customer/signs/front/panel-left.kvj");
    layout->addWidget(path);
    auto* feedRow = new QHBoxLayout;
    PostProcessor post;
    useMillimetresPerMinute(post);
    auto* feed = new LineEditDoubleFeedrate;
    auto* unit = new LabelFeedrateUnit;
    feed->setUnitLabel(unit);
    feed->setPostProcessor(&post);
    // 25 mm/s times 60 gives the 1500.0 looked for below.
    feed->setValue(25.0);
    feedRow->addWidget(new QLabel("Feedrate"));
    feedRow->addWidget(feed);
    feedRow->addWidget(unit);
    layout->addLayout(feedRow);
    auto* icon = new LabelTooltipIcon;
    icon->setPixmap(QPixmap(":/icons/toolbar/file_open.png"));
    layout->addWidget(icon);
    // The expected texts cover the caption, the converted feed, its unit and the rounded
    // coordinate.
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "label_readouts"),
                                      {"Feedrate", "1500.0", "mm/min", "12.3457"}));
}

} // namespace
} // namespace kelvora
