// Check boxes that show the common value of several items, button groups that may be
// unchecked again or require a selection, and the fine-stepping spin box.

#include "ui/toolkit/check_box.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "control_fixtures.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/button_group.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/small_widgets.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

#include <vector>

namespace kelvora {
namespace {

TEST(CheckBoxes, MergeShowsTheCommonValue)
{
    using S = Qt::CheckState;
    const struct {
        std::vector<S> merged;
        S shown;
    } cases[] = {
        {{Qt::Unchecked, Qt::Checked}, Qt::PartiallyChecked},
        {{Qt::Checked, Qt::Checked}, Qt::Checked},
        {{Qt::Checked, Qt::Unchecked, Qt::Checked}, Qt::PartiallyChecked},
        {{Qt::PartiallyChecked, Qt::Unchecked}, Qt::Unchecked}, // a partial item is ignored
    };
    for (const auto& c : cases) {
        CheckBox box;
        box.setTristate(true);
        box.clearValueSet();
        for (S s : c.merged)
            box.mergeCheckState(s);
        EXPECT_EQ(box.checkState(), c.shown);
        EXPECT_TRUE(box.hasValue());
    }
}

TEST(CheckBoxes, FixedValueAndClicks)
{
    CheckBox box;
    box.setFixedUnchecked(false);
    box.setValue(true);
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(box.hasValue());

    CheckBox tristate;
    tristate.setTristate(true);
    tristate.disablePartialByClick();
    QWidget dependent;
    tristate.addDependentWidget(&dependent);
    for (int i = 0; i < 4; ++i) {
        tristate.click();
        EXPECT_NE(tristate.checkState(), Qt::PartiallyChecked) << "click " << i;
        EXPECT_EQ(dependent.isEnabled(), tristate.isChecked()) << "click " << i;
    }
}

TEST(CheckBoxes, CheckLabelHidesWithTheBoxOrRadioButton)
{
    // Both check controls take their caption along when shown or hidden.
    const std::function<ICheckControl*(QWidget*)> makers[] = {
        [](QWidget* parent) -> ICheckControl* { return new CheckBox(parent); },
        [](QWidget* parent) -> ICheckControl* { return new RadioButton(parent); },
    };
    for (const auto& make : makers) {
        QWidget dialog;
        ICheckControl* control = make(&dialog);
        auto* label = new LabelForCheckControl("caption", &dialog);
        control->setCheckLabel(label);
        dialog.show();
        control->button()->setVisible(false);
        EXPECT_FALSE(label->isVisible()) << control->button()->metaObject()->className();
        control->button()->setVisible(true);
        EXPECT_TRUE(label->isVisible()) << control->button()->metaObject()->className();
    }
}

struct GroupOfThree {
    QWidget dialog;
    QButtonGroup buttons;
    ButtonGroup group;
    CheckBox* boxes[3];
    GroupOfThree()
    {
        for (int i = 0; i < 3; ++i) {
            boxes[i] = new CheckBox(&dialog);
            buttons.addButton(boxes[i], i + 1);
        }
        group.setButtonGroup(&buttons);
    }
};

TEST(ButtonGroups, OptionalGroupUnchecksOnSecondClick)
{
    GroupOfThree g;
    g.group.setOptional();
    QSignalSpy changed(&g.group, &ButtonGroup::buttonCheckedChanged);
    QSignalSpy checked(&g.group, &ButtonGroup::buttonChecked);
    g.boxes[1]->click();
    EXPECT_EQ(g.group.checkedId(), 2);
    g.boxes[1]->click();
    EXPECT_FALSE(g.boxes[1]->isChecked());
    EXPECT_EQ(g.group.checkedId(), 0) << "the fallback of an optional group";
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 2);
    EXPECT_EQ(checked.count(), 1);
    EXPECT_TRUE(g.group.validate(true));
}

TEST(ButtonGroups, RequiredSelectionAndCheckedId)
{
    test::ScriptedMessageRunner runner;
    runner.answer(QMessageBox::Ok); // the one refusal below
    GroupOfThree g;
    EXPECT_EQ(g.group.checkedId(), -1);
    EXPECT_FALSE(g.group.validate(false));
    EXPECT_TRUE(runner.requests.empty());
    EXPECT_FALSE(g.group.validate(true));
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "Selection is required.");

    QSignalSpy changed(&g.group, &ButtonGroup::buttonCheckedChanged);
    EXPECT_FALSE(g.group.setCheckedId(9));
    EXPECT_TRUE(g.group.setCheckedId(1));
    EXPECT_EQ(changed.count(), 0) << "nothing was checked before";
    EXPECT_TRUE(g.group.setCheckedId(3));
    EXPECT_EQ(changed.count(), 1);
    g.boxes[2]->click();
    EXPECT_TRUE(g.boxes[2]->isChecked()) << "a required group keeps its selection";
    EXPECT_TRUE(g.group.validate(true));
}

TEST(ButtonGroups, FollowTheControlTheyDependOn)
{
    GroupOfThree g;
    CheckBox owner(&g.dialog);
    QWidget dependentOfBox;
    g.boxes[0]->addDependentWidget(&dependentOfBox);
    g.boxes[0]->setChecked(true);
    owner.addDependentButtonGroup(&g.group);
    owner.setChecked(false);
    for (CheckBox* box : g.boxes)
        EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(dependentOfBox.isEnabled()) << "the boxes pass it on to their dependents";
    owner.setChecked(true);
    EXPECT_TRUE(g.group.isEnabled());
    EXPECT_TRUE(dependentOfBox.isEnabled());
}

// Radio buttons gathered by a ButtonGroup (not a RadioGroup) are check controls too: the
// group's enabling reaches the dependents of each button, as a user drives box and buttons.
TEST(ButtonGroups, RadioButtonsPassEnablingOnToTheirDependents)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* owner = new CheckBox(&dialog);
    layout->addWidget(owner);
    QButtonGroup buttons;
    ButtonGroup group;
    RadioButton* radios[2];
    QWidget* dependents[2];
    for (int i = 0; i < 2; ++i) {
        radios[i] = new RadioButton(QString("Choice %1").arg(i + 1), &dialog);
        layout->addWidget(radios[i]);
        buttons.addButton(radios[i], i + 1);
        dependents[i] = new QWidget(&dialog);
        radios[i]->addDependentWidget(dependents[i]);
    }
    group.setButtonGroup(&buttons);
    group.setCheckedId(1);
    owner->addDependentButtonGroup(&group);
    owner->setChecked(false);
    dialog.show();

    const struct {
        const char* name;
        QAbstractButton* clicked;
        bool buttonsEnabled;
        bool firstDependent;
        bool secondDependent;
    } steps[] = {
        {"box unchecked at first", nullptr, false, false, false}, {"box checked", owner, true, true, false},
        {"second choice", radios[1], true, false, true},          {"box unchecked", owner, false, false, false},
        {"box checked again", owner, true, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.clicked)
            test::clickButton(s.clicked);
        EXPECT_EQ(radios[0]->isEnabled(), s.buttonsEnabled);
        EXPECT_EQ(radios[1]->isEnabled(), s.buttonsEnabled);
        EXPECT_EQ(dependents[0]->isEnabled(), s.firstDependent);
        EXPECT_EQ(dependents[1]->isEnabled(), s.secondDependent);
    }
}

TEST(SmallWidgets, ShiftStepsFinely)
{
    DoubleSpinBox spin;
    spin.setDecimals(3);
    spin.setRange(-100, 100);
    spin.stepBy(1);
    EXPECT_DOUBLE_EQ(spin.value(), 1.0);
    QTest::keyClick(&spin, Qt::Key_Up, Qt::ShiftModifier);
    if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier) && spin.value() == 2.0)
        GTEST_SKIP() << "this platform does not report the held modifier";
    EXPECT_NEAR(spin.value(), 1.1, 1e-9);
    EXPECT_DOUBLE_EQ(spin.singleStep(), 1.0);
}

TEST(CheckBoxes, Screenshot)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    const char* captions[] = {"Checked", "Mixed", "Unchecked, fixed"};
    CheckBox* boxes[3];
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout;
        boxes[i] = new CheckBox;
        auto* label = new LabelForCheckControl(captions[i]);
        boxes[i]->setCheckLabel(label);
        row->addWidget(boxes[i]);
        row->addWidget(label);
        row->addStretch();
        layout->addLayout(row);
    }
    boxes[0]->setValue(true);
    boxes[1]->setTristate(true);
    boxes[1]->setCheckState(Qt::PartiallyChecked);
    boxes[2]->setFixedUnchecked(false);
    auto* panelWidget = new CustomWidget;
    panelWidget->setColor(QColor(0, 90, 200, 120));
    panelWidget->setMinimumSize(120, 30);
    layout->addWidget(panelWidget);
    auto* spin = new DoubleSpinBox;
    spin->setValue(1.5);
    layout->addWidget(spin);
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "check_boxes"),
                                      {"Checked", "Mixed", "Unchecked, fixed"}));
}

} // namespace
} // namespace kelvora
