// Radio groups, sliders, stacked and tab widgets.

#include "ui/toolkit/radio_group.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "control_fixtures.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/push_buttons.h"
#include "ui/toolkit/sliders.h"
#include "ui/toolkit/stacked_widget.h"

#include <QButtonGroup>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Three radio buttons with ids 0..2 in one group.
struct RadioFixture {
    // Each id equals the button's array index, so setCheckedId(1) and buttons[1] mean the same
    // button.
    RadioFixture()
    {
        auto* layout = new QVBoxLayout(&page);
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new RadioButton(QString("Choice %1").arg(i), &page);
            layout->addWidget(buttons[i]);
            qtGroup->addButton(buttons[i], i);
        }
        group.setButtonGroup(qtGroup);
    }
    // Must stay the first member: the initialisers of qtGroup and group below take its address.
    // Members are destroyed in reverse, so group goes before the page, while qtGroup and the
    // buttons are heap children that the page deletes.
    QWidget page;
    QButtonGroup* qtGroup = new QButtonGroup(&page);
    RadioButton* buttons[3] = {};
    RadioGroup group{&page};
};

TEST(RadioGroups, RequiredSelectionAndSignals)
{
    RadioFixture f;
    test::ScriptedMessageRunner runner;
    // The answer has to be scripted before validate(true), because that call raises the message
    // whose text is checked below.
    runner.answer(QMessageBox::Ok);
    EXPECT_FALSE(f.group.validate(true));
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "Selection is required.");
    // The dialog walk reaches the group too.
    EXPECT_FALSE(validateChildControls(&f.page, false));

    // The three spies separate a choice made by code from one made by a user: setCheckedId(1)
    // raises only buttonCheckedSet of the first two, while the click further down raises
    // buttonChecked and buttonCheckedChanged.
    QSignalSpy set(&f.group, &RadioGroup::buttonCheckedSet);
    QSignalSpy changed(&f.group, &RadioGroup::buttonCheckedChanged);
    QSignalSpy chosen(&f.group, &RadioGroup::buttonChecked);
    EXPECT_TRUE(f.group.setCheckedId(1));
    EXPECT_TRUE(f.group.setCheckedId(1)); // already checked: nothing emitted
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(validateChildControls(&f.page, false));

    // The qualified call runs QWidget's own setEnabled rather than one declared by RadioButton. A
    // disabled button can't be checked through the group, and neither can an id that no button
    // has; the refusal returns false and button 1 stays checked.
    f.buttons[2]->QWidget::setEnabled(false);
    EXPECT_FALSE(f.group.setCheckedId(2, true));
    EXPECT_EQ(f.group.checkedId(), 1);
    EXPECT_FALSE(f.group.setCheckedId(7));

    f.buttons[0]->click(); // a user's choice
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    // Clearing the selection counts as a change and reports -1, the id that stands for no button.
    f.group.uncheckAll();
    EXPECT_EQ(f.group.checkedId(), -1);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).toInt(), -1);
    f.group.uncheckAll(); // nothing checked: nothing emitted
    EXPECT_EQ(changed.count(), 2);
}

TEST(RadioGroups, BoolPairsOnlyWithTwoButtons)
{
    RadioFixture three;
    // With three buttons a bool can't name one of them, so the call leaves the selection empty
    // instead of picking a button.
    three.group.setChecked(true);
    EXPECT_EQ(three.group.checkedId(), -1);

    QWidget page;
    QButtonGroup qtGroup;
    auto* no = new RadioButton("No", &page);
    auto* yes = new RadioButton("Yes", &page);
    // Ids 5 and 6 show that true and false aren't tied to ids 1 and 0; setTrueButton decides which
    // button means true, and the other one means false.
    qtGroup.addButton(yes, 5);
    qtGroup.addButton(no, 6);
    RadioGroup pair;
    pair.setButtonGroup(&qtGroup);
    pair.setTrueButton(yes);
    pair.setChecked(false);
    EXPECT_TRUE(no->isChecked());
    EXPECT_FALSE(pair.isChecked());
    pair.setChecked(true);
    EXPECT_TRUE(yes->isChecked());
    EXPECT_TRUE(pair.isChecked());
}

TEST(RadioGroups, DependentsFollowTheCheckedButtonAndSurviveDestruction)
{
    RadioFixture f;
    auto* dependent = new QWidget(&f.page);
    auto* dependentControl = new RadioButton(&f.page);
    f.buttons[1]->addDependentWidget(dependent);
    f.buttons[1]->addDependentControl(dependentControl);
    // Checking button 0 leaves button 1 unchecked, and that disables the dependents of button 1.
    f.group.setCheckedId(0);
    EXPECT_FALSE(dependent->isEnabled());
    f.group.setCheckedId(1);
    EXPECT_TRUE(dependent->isEnabled());
    // A dependent destroyed while the page rebuilds is skipped.
    delete dependentControl;
    delete dependent;
    // Unchecking button 1 makes it go through its dependents again, now that both have been
    // deleted. Disabling the whole group afterwards must cope with the same gone entries.
    f.group.setCheckedId(0);
    f.group.setEnabled(false);
    EXPECT_FALSE(f.buttons[0]->isEnabled());
}

// A check box that switches a radio group (a tolerance with its "Default" and "Custom"
// choices): the buttons follow the box, and the checked button passes it on.
TEST(RadioGroups, FollowTheCheckBoxTheyDependOn)
{
    enum class Step { Click, Disable, Enable };
    const struct {
        const char* name;
        Step step;
        bool groupEnabled;   // not inverted; an inverted box flips it while the box is enabled
        bool boxEnabledOnly; // the state holds only for the plain box (a disabled box disables both)
    } steps[] = {
        {"first click checks", Step::Click, true, false}, {"second click unchecks", Step::Click, false, false},
        {"third click checks", Step::Click, true, false}, {"disabled box", Step::Disable, false, true},
        {"enabled again", Step::Enable, true, false},
    };
    // Each variant gets a fresh fixture, because the steps build on each other: the box is checked
    // by the third click and stays checked while it is disabled and enabled again.
    for (const bool inverted : {false, true}) {
        RadioFixture f;
        auto* box = new CheckBox(&f.page);
        f.page.layout()->addWidget(box);
        auto* dependentOfChecked = new QWidget(&f.page);
        auto* dependentOfOther = new QWidget(&f.page);
        f.buttons[1]->addDependentWidget(dependentOfChecked);
        f.buttons[2]->addDependentWidget(dependentOfOther);
        // Button 1 stays the checked one throughout, so its dependent follows the group's state,
        // while the dependent of button 2 stays disabled whatever the box does.
        f.group.setCheckedId(1);
        if (inverted)
            box->setInverted();
        box->addDependentRadioGroup(&f.group);
        box->setChecked(false);
        f.page.show();
        // An unchecked plain box disables the group, and an unchecked inverted box enables it.
        EXPECT_EQ(f.buttons[0]->isEnabled(), inverted) << "inverted " << inverted << ": unchecked at first";
        for (const auto& s : steps) {
            SCOPED_TRACE(testing::Message() << s.name << (inverted ? ", inverted" : ""));
            if (s.step == Step::Click)
                test::clickButton(box);
            else
                box->setEnabled(s.step == Step::Enable);
            // For an inverted box the first click checks it, so the table's true turns into false.
            // In the disabled step nothing is flipped: the table's false holds for both variants.
            const bool expected = inverted && !s.boxEnabledOnly ? !s.groupEnabled : s.groupEnabled;
            EXPECT_EQ(f.group.isEnabled(), expected);
            for (RadioButton* button : f.buttons)
                EXPECT_EQ(button->isEnabled(), expected);
            EXPECT_EQ(dependentOfChecked->isEnabled(), expected);
            EXPECT_FALSE(dependentOfOther->isEnabled()) << "its button is not checked";
        }
    }
}

TEST(Sliders, PowerSliderArithmetic)
{
    const struct {
        int position;
        // The value is the base raised to position / half range, rounded to two decimals: position
        // 25 gives 2^(25/50) = 1.414, shown as 1.41, and -25 gives 0.71.
        double value;
    } cases[] = {{-50, 0.5}, {0, 1.0}, {50, 2.0}, {25, 1.41}, {-25, 0.71}};
    PowerSlider slider;
    EXPECT_EQ(slider.minimum(), -50);
    EXPECT_EQ(slider.maximum(), 50);
    for (const auto& c : cases) {
        // QSlider::setValue takes a position, while the slider's own setValue takes a power value,
        // so the qualification chooses between two different scales.
        slider.QSlider::setValue(c.position);
        EXPECT_DOUBLE_EQ(slider.value(), c.value) << "position " << c.position;
        slider.setValue(c.value);
        // The way back starts from a rounded value, so it may miss by one step: 50 * log2(1.41) is
        // about 24.8, not exactly 25.
        EXPECT_NEAR(slider.sliderPosition(), c.position, 1) << "value " << c.value;
    }
    // A value beyond the range stops at the end position: 100 would need a position of about 332.
    slider.setValue(100.0);
    EXPECT_EQ(slider.sliderPosition(), 50);

    // With a base of 10 and 2 steps: 0.1, 0.32, 1, 3.16, 10.
    PowerSlider ten;
    ten.setBase(10.0);
    ten.setHalfRange(2);
    // Two steps on each side of zero make position 1 half the range, so the value is 10^(1/2) =
    // 3.162, rounded to 3.16.
    ten.QSlider::setValue(1);
    EXPECT_DOUBLE_EQ(ten.value(), 3.16);
}

TEST(Sliders, PowerSliderStaysAboveItsMinimumAndFeedsItsLabel)
{
    PowerSlider slider;
    LabelDouble label;
    slider.setMinValue(1.0);
    // Attaching the label fills it at once, before the slider has moved.
    slider.setLabel(&label);
    EXPECT_EQ(label.text(), "1.00");
    // Position -10 would mean 2^(-0.2), about 0.87, which is below the minimum of 1.0. The slider
    // goes back to position 0, where the value is exactly 1.0.
    slider.QSlider::setValue(-10); // the user drags left
    EXPECT_EQ(slider.sliderPosition(), 0);
    EXPECT_DOUBLE_EQ(slider.value(), 1.0);
    slider.QSlider::setValue(50);
    EXPECT_EQ(label.text(), "2.00");
}

TEST(Sliders, SliderMapsPositionsToIds)
{
    Slider slider(Qt::Horizontal);
    slider.setRange(0, 2);
    slider.addStop(0, 100);
    slider.addStop(1, 200);
    slider.addStop(2, 400);
    slider.setId(400);
    EXPECT_EQ(slider.sliderPosition(), 2);
    EXPECT_EQ(slider.id(), 400);
    slider.setId(999); // unknown: position 0, remembered
    EXPECT_EQ(slider.sliderPosition(), 0);
    // Moves to position 1 first, so that the second unknown id has to bring the slider back to 0;
    // without this step it would already be there.
    slider.setId(200);
    slider.setId(999);
    EXPECT_EQ(slider.sliderPosition(), 0);
}

TEST(StackedWidgets, PagesByIdAndTitle)
{
    StackedWidget stack;
    auto* a = new QWidget;
    auto* b = new QWidget;
    auto* c = new QWidget;
    a->setWindowTitle("General");
    b->setWindowTitle("Advanced");
    c->setWindowTitle("Advanced");
    stack.addPage(a, 10);
    stack.addPage(b, 20);
    stack.addPage(c, 30);
    // addPage leaves the id on the page itself as the dynamic property "id".
    EXPECT_EQ(c->property("id").toInt(), 30);
    stack.setCurrentId(20);
    EXPECT_EQ(stack.currentWidget(), b);
    // An unknown id leaves the current page as it was.
    stack.setCurrentId(99);
    EXPECT_EQ(stack.currentWidget(), b);
    // Leaves page b first, so the lookup by title has to switch pages. Two pages carry the title
    // "Advanced", and the one added first wins.
    stack.setCurrentId(10);
    stack.setCurrentByTitle("Advanced");
    EXPECT_EQ(stack.currentWidget(), b);
    stack.setCurrentByTitle("advanced");
    EXPECT_EQ(stack.currentWidget(), b);
    // QPointer becomes null when its widget is destroyed, so the check below proves that the pages
    // are deleted and not merely taken out of the stack.
    QPointer<QWidget> guard(c);
    stack.deleteAllPages();
    EXPECT_EQ(stack.count(), 0);
    EXPECT_TRUE(guard.isNull());
    stack.setCurrentId(30); // the id's page is gone
    EXPECT_EQ(stack.count(), 0);
}

// A view whose animation is described by hand.
struct FakeAnimationView : ToolpathAnimationView {
    std::vector<std::uint64_t> animationMovementCounts() const override { return counts; }
    bool isAnimatingOperation() const override { return animating; }
    std::size_t currentAnimationIndex() const override { return index; }
    // Ignores the operation index and gives the same position for each one, so a test sets
    // position to suit the operation in index. Positions count from 1, as the default below does.
    std::uint64_t animationPositionOf(std::size_t) const override { return position; }
    std::vector<std::uint64_t> counts;
    bool animating = false;
    std::size_t index = 0;
    std::uint64_t position = 1;
};

TEST(Sliders, AnimationSliderPositionsNameOperationAndMovement)
{
    struct Case {
        const char* name;
        std::vector<std::uint64_t> counts;
        int steps;   // per operation
        int maximum; // of the range
        int position;
        std::size_t operation;
        std::size_t movement;
    };
    const std::vector<std::uint64_t> eleven(11, 50);
    // Steps per operation are 1260 divided by the number of operations, rounded down but at least
    // 1: 11 operations give 114 and a maximum of 11 * 114 = 1254, while 2000 operations give 1. A
    // position splits into operation and offset, and the movement is 1 + offset * count / steps:
    // 210 * 100 / 420 = 50 gives movement 51. The top position would fall one operation past the
    // end, so it names the last movement of the last one.
    const Case cases[] = {
        {"top of 11 names the last movement of operation 10", eleven, 114, 1254, 1254, 10, 50},
        {"start of 11", eleven, 114, 1254, 0, 0, 1},
        {"start of an operation", {100, 50, 10}, 420, 1260, 420, 1, 1},
        {"half way through the first", {100, 50, 10}, 420, 1260, 210, 0, 51},
        {"top of three", {100, 50, 10}, 420, 1260, 1260, 2, 10},
        {"one operation", {1000}, 1260, 1260, 630, 0, 501},
        {"an empty last operation stays at movement 1", {10, 0}, 630, 1260, 1260, 1, 1},
        {"more operations than steps", std::vector<std::uint64_t>(2000, 3), 1, 2000, 2000, 1999, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the slider, so it is destroyed after it; the slider is given only its
        // address.
        FakeAnimationView view;
        view.counts = c.counts;
        ToolpathAnimationSlider slider;
        slider.setView(&view);
        EXPECT_EQ(slider.stepsPerOperation(), c.steps);
        EXPECT_EQ(slider.minimum(), 0);
        EXPECT_EQ(slider.maximum(), c.maximum);
        EXPECT_EQ(slider.pageStep(), c.steps);
        EXPECT_EQ(slider.tickInterval(), c.steps);
        QSignalSpy moved(&slider, &ToolpathAnimationSlider::movNrChanged);
        // Emitting sliderMoved stands in for a drag, which names a movement even though the view
        // isn't animating.
        emit slider.sliderMoved(c.position);
        ASSERT_EQ(moved.count(), 1);
        EXPECT_EQ(moved[0][0].value<std::size_t>(), c.operation);
        EXPECT_EQ(moved[0][1].value<std::size_t>(), c.movement);
    }
}

TEST(Sliders, AnimationSliderFollowsWithoutSignalsAndJumpsOnlyWhileAnimating)
{
    FakeAnimationView view;
    view.counts = {100, 50, 10};
    ToolpathAnimationSlider slider;
    slider.setView(&view);
    QSignalSpy moved(&slider, &ToolpathAnimationSlider::movNrChanged);
    QSignalSpy valueChanged(&slider, &QSlider::valueChanged);

    slider.setValue(100); // not animating: the value alone does not jump
    EXPECT_EQ(moved.count(), 0);
    view.animating = true;
    // While the view animates, a changed value does jump: 840 / 420 = 2 names operation 2.
    slider.setValue(840);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].value<std::size_t>(), 2u);

    view.index = 1;
    view.position = 26; // (26 - 1) * 420 / 50 = 210 steps into operation 1
    // The setValue calls above have already been recorded here, so the spy is emptied to count
    // only what followAnimation causes.
    valueChanged.clear();
    slider.followAnimation();
    EXPECT_EQ(slider.value(), 630);
    EXPECT_EQ(valueChanged.count(), 0) << "following moves silently";
    EXPECT_EQ(moved.count(), 1);
    // A value equal to the current one is no change for QSlider, so no second jump follows.
    slider.setValue(630); // where it already is
    EXPECT_EQ(moved.count(), 1);

    // Operation 1 now has no movements. The conversion divides by the movement count, so there is
    // no position to follow and the slider keeps the 5 it was given.
    view.counts = {100, 0};
    slider.setView(&view);
    view.index = 1;
    slider.setValue(5);
    slider.followAnimation(); // an operation without movements is not followed
    EXPECT_EQ(slider.value(), 5);
    view.index = 7; // out of range: ignored
    slider.followAnimation();
    EXPECT_EQ(slider.value(), 5);
}

TEST(Screenshots, ButtonsRadiosSlidersTabs)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    layout->addWidget(new PushButton("Push"));
    layout->addWidget(new PushButtonSmall("Small"));
    layout->addWidget(new PushButtonWide("Wide"));
    RadioFixture radios;
    radios.group.setCheckedId(1);
    // Adding the page to the layout makes panel its parent, although the page is a member of the
    // fixture and not a heap object like the other widgets here.
    layout->addWidget(&radios.page);
    auto* power = new PowerSlider;
    power->setOrientation(Qt::Horizontal);
    auto* label = new LabelDouble;
    power->setLabel(label);
    power->setValue(1.41);
    layout->addWidget(power);
    layout->addWidget(label);
    FakeAnimationView animation;
    animation.counts = {100, 50, 10, 80};
    auto* animationSlider = new ToolpathAnimationSlider;
    animationSlider->setView(&animation);
    animationSlider->setValue(500);
    layout->addWidget(animationSlider);
    auto* tabs = new TabWidget;
    tabs->addTab(new QLabel("First page"), "First");
    tabs->addTab(new QLabel("Second page"), "Second");
    layout->addWidget(tabs);
    // saveScreenshot returns the picture's path, or an empty string when saving failed, and the
    // check receives that result along with the texts to look for.
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "buttons_sliders_tabs"),
                                      {"Push", "Small", "Wide", "First", "Second"}));
    // Takes the page out of the layout and away from its parent, so that from here on it belongs
    // to the fixture alone.
    layout->removeWidget(&radios.page);
    radios.page.setParent(nullptr);
}

} // namespace
} // namespace kelvora
