// The tab and dog-bone dialogs: the default-settings dialogs with their checks, and the
// per-curve tab editor's two views of each size, run on a fake edit controller.

#include "vector_dialog_fixture.h"
#include "vector_dialog_helpers.h"

#include "dialogs/vector_operation/dlg_default_vector_dog_bones.h"
#include "dialogs/vector_operation/dlg_default_vector_profiling_tabs.h"
#include "dialogs/vector_operation/dlg_edit_curve_dog_bones.h"
#include "dialogs/vector_operation/dlg_edit_curve_profiling_tabs.h"
#include "dialogs/vector_operation/edit_curve_controls.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "model/part/material_block.h"
#include "support/screenshot_checks.h"

#include <QAbstractButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

// Plays the controller behind the per-curve tab dialog: it reports one curve and no tabs, and
// counts the calls the dialog makes instead of changing anything. The counters are public so that
// a test can read them after each step. The operation is borrowed from the fixture, and the
// control must outlive the dialog that is given its address.
class FakeTabsControl : public IEditCurveTabsControl {
public:
    explicit FakeTabsControl(VectorOperation* op) : m_op(op) {}
    VectorOperation* operation() const override { return m_op; }
    int curveCount() const override { return 1; }
    int tabCount() const override { return 0; }
    void onChangeTabLength() override { ++lengthChanges; }
    void storeToOperation() override { ++stores; }
    int lengthChanges = 0;
    int stores = 0;

private:
    VectorOperation* m_op;
};

// Plays the controller behind the per-curve dog-bone dialog. It has no curves, while the number of
// bones is a plain field that a test sets before it builds the dialog, since the dialog shows that
// number from the start. Storing is only counted.
class FakeBonesControl : public IEditCurveDogBonesControl {
public:
    explicit FakeBonesControl(VectorOperation* op) : m_op(op) {}
    VectorOperation* operation() const override { return m_op; }
    int curveCount() const override { return 0; }
    int boneCount() const override { return bones; }
    void storeToOperation() override { ++stores; }
    int bones = 0;
    int stores = 0;

private:
    VectorOperation* m_op;
};

// Imitates a user's typing. In Qt, setText() does not emit textEdited, so the signal is emitted by
// hand for the slots that react to edits only. The text is set first, so that a slot reading the
// field back finds the new value.
void type(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    emit edit->textEdited(text);
}

using SupportDialogs = VectorDialogFixture;

TEST_F(SupportDialogs, PerCurveTabsShowEachSizeBothWaysForTheCutterAndTheMaterial)
{
    FakeTabsControl control(operation);
    DlgEditCurveProfilingTabs dialog(&control, nullptr);
    auto* lengthPercent = child<LineEditInt>(&dialog, "editLengthCutterPerc");
    auto* lengthFixed = child<LineEditDouble>(&dialog, "editLengthFixed");
    // The operation's factory record: 200 % of the 6 mm cutter, 50 % of the 12 mm block.
    EXPECT_EQ(lengthPercent->value(), 200);
    // 200 % of 6 mm is 12 mm for the length, and 50 % of 12 mm is 6 mm for the height: the fixed
    // fields show the same sizes as the percentages.
    EXPECT_NEAR(lengthFixed->value(), 12.0, 1e-9);
    EXPECT_NEAR(child<LineEditDouble>(&dialog, "editHeightFixed")->value(), 6.0, 1e-9);

    child<QAbstractButton>(&dialog, "radioLengthFixed")->click();
    // Typing the fixed length drives the percentage: 10 / 6 is 166.67 %, and the whole-number
    // field shows 167.
    type(lengthFixed, QStringLiteral("10"));
    EXPECT_EQ(lengthPercent->value(), 167); // 166.67 rounded
    EXPECT_GT(control.lengthChanges, 0);    // the drawn tabs follow the fixed length

    // Choosing a method converts nothing: both fields stay as they were.
    child<QAbstractButton>(&dialog, "radioLengthCutterPerc")->click();
    EXPECT_EQ(lengthPercent->value(), 167);
    // The narrow tolerance matters here: converting back from the rounded 167 % would give 10.02
    // mm and fail.
    EXPECT_NEAR(lengthFixed->value(), 10.0, 1e-9);
}

TEST_F(SupportDialogs, PercentFieldsShowADashWithoutCutterOrMaterial)
{
    // A flat block: nothing to take a per cent of; nothing is converted.
    MaterialBlock flat = part->materialBlock();
    // Both z values are 0, so the block has no height. The change is made on a local copy and
    // reaches the part only through setMaterialBlock().
    flat.setCustom(false, Box3D::fromValues(0, 0, 0, 50, 40, 0), 0.0, 0.0);
    part->setMaterialBlock(flat, true);
    // The rest of the test rests on this: with no height, a typed 5 mm has no percentage to be
    // converted to.
    ASSERT_LE(part->materialBlock().heightZ(), 0.0);
    FakeTabsControl control(operation);
    DlgEditCurveProfilingTabs dialog(&control, nullptr);
    auto* heightPercent = child<LineEditInt>(&dialog, "editHeightMaterialPerc");
    child<QAbstractButton>(&dialog, "radioHeightFixed")->click();
    type(child<LineEditDouble>(&dialog, "editHeightFixed"), QStringLiteral("5"));
    EXPECT_EQ(heightPercent->text(), QStringLiteral("-"));
    // The length still has its cutter.
    auto* lengthPercent = child<LineEditInt>(&dialog, "editLengthCutterPerc");
    child<QAbstractButton>(&dialog, "radioLengthFixed")->click();
    // 3 mm of the 6 mm cutter is 50 %, so a missing material height must not blank the length's
    // percentage.
    type(child<LineEditDouble>(&dialog, "editLengthFixed"), QStringLiteral("3"));
    EXPECT_EQ(lengthPercent->text(), QStringLiteral("50"));
}

// Runs each row on fresh settings and a fresh dialog. A refused row must show exactly one message
// and leave the settings alone; an accepted one must store the distance.
TEST_F(SupportDialogs, DefaultTabChecksRefuseTooShortDistancesAndReversedCounts)
{
    struct Case {
        const char* name;
        int lengthPercent;
        int distancePercent;
        bool useMinimum, useMaximum;
        int minimum, maximum;
        const char* message; // null: accepted
    };
    const char* distanceText = "The space in between the tabs should be at least the size of a tab";
    const char* countText = "The 'Minimum number' can not be larger than the 'Maximum number'.";
    // The distance must reach both twice the length and the length plus 200. At a length of 200
    // both limits are 400; at 50 they are 100 and 250, so the refusal at 249 comes from the
    // second. The counts are compared only when both are in use, which is why the last row passes
    // with 5 and 4.
    const Case cases[] = {
        {"factory values", 200, 2000, false, false, 0, 0, nullptr},
        {"below twice the length", 200, 399, false, false, 0, 0, distanceText},
        {"twice the length", 200, 400, false, false, 0, 0, nullptr},
        {"below length plus 200", 50, 249, false, false, 0, 0, distanceText},
        {"length plus 200", 50, 250, false, false, 0, 0, nullptr},
        {"minimum above maximum", 200, 2000, true, true, 5, 4, countText},
        {"minimum equal to maximum", 200, 2000, true, true, 4, 4, nullptr},
        {"only a minimum", 200, 2000, true, false, 5, 4, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfilingTabSettings settings;
        DlgDefaultVectorProfilingTabs dialog(nullptr, &settings);
        child<LineEditInt>(&dialog, "editLengthCutterPerc")->setValue(c.lengthPercent);
        child<LineEditInt>(&dialog, "editDistanceCutterPerc")->setValue(c.distancePercent);
        child<CheckBox>(&dialog, "checkAutoMinimumNr")->setValue(c.useMinimum);
        child<CheckBox>(&dialog, "checkAutoMaximumNr")->setValue(c.useMaximum);
        child<LineEditInt>(&dialog, "editAutoMinimumNr")->setValue(c.minimum);
        child<LineEditInt>(&dialog, "editAutoMaximumNr")->setValue(c.maximum);
        // The message runner is shared by all rows, so boxes from earlier ones are cleared before
        // counting. An answer is queued only for a row that expects a box.
        messages.requests.clear();
        if (c.message)
            messages.answer(QMessageBox::Ok);
        const bool accepted = dialog.applyChanges(true);
        EXPECT_EQ(accepted, c.message == nullptr);
        if (c.message) {
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_TRUE(messages.requests.front().text.contains(c.message));
            EXPECT_DOUBLE_EQ(settings.distancePercent, 2000.0); // nothing stored
        } else {
            EXPECT_DOUBLE_EQ(settings.distancePercent, c.distancePercent);
        }
    }
}

TEST_F(SupportDialogs, DefaultTabsKeepHiddenFlagsAndTruncatePercentages)
{
    ProfilingTabSettings settings;
    // The fraction is chosen so that truncating and rounding differ: 150.7 must show as 150, not
    // 151. Applying then stores the shown whole number, even though nothing was edited.
    settings.lengthPercent = 150.7;
    settings.includeXExtremes = true;
    DlgDefaultVectorProfilingTabs dialog(nullptr, &settings);
    EXPECT_EQ(child<LineEditInt>(&dialog, "editLengthCutterPerc")->value(), 150);
    ASSERT_TRUE(dialog.applyChanges(true));
    EXPECT_DOUBLE_EQ(settings.lengthPercent, 150.0);
    EXPECT_TRUE(settings.includeXExtremes);
}

TEST_F(SupportDialogs, DefaultDogBonesCheckTheAnglesAndFollowTheSlotMethod)
{
    DogboneSettings settings;
    DlgDefaultVectorDogBones dialog(nullptr, &settings);
    auto* slot = child<LineEditDouble>(&dialog, "editSlotSize");
    EXPECT_EQ(slot->text(), QStringLiteral("-")); // Ignore
    child<QAbstractButton>(&dialog, "radioSlotSizeMaterial")->click();
    EXPECT_EQ(slot->value(), 0.0); // no operation, no material
    // Going back through Ignore makes Custom start from that state rather than from the 0 shown
    // for Material; the field must then be empty for the user to fill in.
    child<QAbstractButton>(&dialog, "radioSlotSizeIgnore")->click();
    child<QAbstractButton>(&dialog, "radioSlotSizeCustom")->click();
    EXPECT_TRUE(slot->text().isEmpty());
    slot->setValue(8.0);
    child<LineEditDouble>(&dialog, "editSlotMinAngle")->setValue(100.0);
    child<LineEditDouble>(&dialog, "editSlotMaxAngle")->setValue(90.0);
    messages.answer(QMessageBox::Ok);
    EXPECT_FALSE(dialog.applyChanges(true));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests.back().text.contains("can not be larger than the 'Maximum angle'"));
    EXPECT_DOUBLE_EQ(settings.slotMaxAngle, 90.0); // untouched
    // Equal angles are allowed, so 90 and 90 pass where 100 and 90 were refused. The slot size
    // typed before the refusal is still in the dialog and is stored now.
    child<LineEditDouble>(&dialog, "editSlotMinAngle")->setValue(90.0);
    ASSERT_TRUE(dialog.applyChanges(true));
    EXPECT_EQ(settings.slotSizeMethod, 2);
    EXPECT_DOUBLE_EQ(settings.slotSize, 8.0);
}

TEST_F(SupportDialogs, PerCurveDogBonesStoreThroughTheControllerOnlyOnOk)
{
    FakeBonesControl control(operation);
    control.bones = 2;
    // The starting value is remembered, so the test checks for a flip and does not depend on the
    // project's default.
    const bool translated = project->useTranslationForVectorSupports();
    {
        DlgEditCurveDogBones dialog(&control, nullptr);
        EXPECT_EQ(child<LineEditInt>(&dialog, "textNumBones")->value(), 2);
        EXPECT_TRUE(child<QWidget>(&dialog, "btnDeleteAll")->isEnabled());
        EXPECT_FALSE(dialog.showToolpathsButton()->isEnabled()); // no curves
        child<QAbstractButton>(&dialog, "checkTranslatedCoords")->click();
        dialog.reject();
    }
    // Cancelling must undo or hold back the clicked check box as well as the store; the second
    // dialog's click relies on starting from the unchanged value.
    EXPECT_EQ(control.stores, 0);
    EXPECT_EQ(project->useTranslationForVectorSupports(), translated);
    DlgEditCurveDogBones dialog(&control, nullptr);
    child<QAbstractButton>(&dialog, "checkTranslatedCoords")->click();
    dialog.accept();
    // Both dialogs share this control, so a count of one covers the cancelled dialog too.
    EXPECT_EQ(control.stores, 1);
    EXPECT_EQ(project->useTranslationForVectorSupports(), !translated);
}

// Settings and controls are declared before the dialogs that point at them, so they are destroyed
// after them.
TEST_F(SupportDialogs, ScreenshotsOfTheTabAndDogBoneDialogs)
{
    ProfilingTabSettings tabs;
    DlgDefaultVectorProfilingTabs defaultTabs(nullptr, &tabs);
    EXPECT_TRUE(showsItsContent(defaultTabs, artefact(defaultTabs, "vector_default_tabs")));
    DogboneSettings bones;
    DlgDefaultVectorDogBones defaultBones(nullptr, &bones);
    EXPECT_TRUE(showsItsContent(defaultBones, artefact(defaultBones, "vector_default_dogbones")));
    FakeTabsControl tabsControl(operation);
    DlgEditCurveProfilingTabs curveTabs(&tabsControl, nullptr);
    EXPECT_TRUE(showsItsContent(curveTabs, artefact(curveTabs, "vector_curve_tabs"), {"Generate"}));
    FakeBonesControl bonesControl(operation);
    DlgEditCurveDogBones curveBones(&bonesControl, nullptr);
    EXPECT_TRUE(showsItsContent(curveBones, artefact(curveBones, "vector_curve_dogbones")));
    // artefact() leaves each dialog shown, so they are hidden here at the end. The casts give the
    // list a single element type, which the range-for needs to deduce.
    for (QWidget* w : {static_cast<QWidget*>(&defaultTabs), static_cast<QWidget*>(&defaultBones),
                       static_cast<QWidget*>(&curveTabs), static_cast<QWidget*>(&curveBones)})
        w->hide();
}

} // namespace
} // namespace kelvora::test
