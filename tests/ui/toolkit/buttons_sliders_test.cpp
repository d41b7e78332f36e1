// Radio groups, sliders, stacked and tab widgets.

#include "ui/toolkit/radio_group.h"

#include "artefacts.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/push_buttons.h"
#include "ui/toolkit/sliders.h"
#include "ui/toolkit/stacked_widget.h"

#include <QButtonGroup>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Three radio buttons with ids 0..2 in one group.
struct RadioFixture {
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
    QWidget page;
    QButtonGroup* qtGroup = new QButtonGroup(&page);
    RadioButton* buttons[3] = {};
    RadioGroup group{&page};
};

TEST(RadioGroups, RequiredSelectionAndSignals)
{
    RadioFixture f;
    test::ScriptedMessageRunner runner;
    EXPECT_FALSE(f.group.validate(true));
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "Selection is required.");
    // The dialog walk reaches the group too.
    EXPECT_FALSE(validateChildControls(&f.page, false));

    QSignalSpy set(&f.group, &RadioGroup::buttonCheckedSet);
    QSignalSpy changed(&f.group, &RadioGroup::buttonCheckedChanged);
    QSignalSpy chosen(&f.group, &RadioGroup::buttonChecked);
    EXPECT_TRUE(f.group.setCheckedId(1));
    EXPECT_TRUE(f.group.setCheckedId(1)); // already checked: nothing emitted
    EXPECT_EQ(set.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(validateChildControls(&f.page, false));

    f.buttons[2]->QWidget::setEnabled(false);
    EXPECT_FALSE(f.group.setCheckedId(2, true));
    EXPECT_EQ(f.group.checkedId(), 1);
    EXPECT_FALSE(f.group.setCheckedId(7));

    f.buttons[0]->click(); // a user's choice
    EXPECT_EQ(chosen.count(), 1);
    EXPECT_EQ(changed.count(), 1);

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
    three.group.setChecked(true);
    EXPECT_EQ(three.group.checkedId(), -1);

    QWidget page;
    QButtonGroup qtGroup;
    auto* no = new RadioButton("No", &page);
    auto* yes = new RadioButton("Yes", &page);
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
    f.group.setCheckedId(0);
    EXPECT_FALSE(dependent->isEnabled());
    f.group.setCheckedId(1);
    EXPECT_TRUE(dependent->isEnabled());
    // A dependent destroyed while the page rebuilds is skipped.
    delete dependentControl;
    delete dependent;
    f.group.setCheckedId(0);
    f.group.setEnabled(false);
    EXPECT_FALSE(f.buttons[0]->isEnabled());
}

TEST(Sliders, PowerSliderArithmetic)
{
    const struct {
        int position;
        double value;
    } cases[] = {{-50, 0.5}, {0, 1.0}, {50, 2.0}, {25, 1.41}, {-25, 0.71}};
    PowerSlider slider;
    EXPECT_EQ(slider.minimum(), -50);
    EXPECT_EQ(slider.maximum(), 50);
    for (const auto& c : cases) {
        slider.QSlider::setValue(c.position);
        EXPECT_DOUBLE_EQ(slider.value(), c.value) << "position " << c.position;
        slider.setValue(c.value);
        EXPECT_NEAR(slider.sliderPosition(), c.position, 1) << "value " << c.value;
    }
    slider.setValue(100.0);
    EXPECT_EQ(slider.sliderPosition(), 50);

    // With a base of 10 and 2 steps: 0.1, 0.32, 1, 3.16, 10.
    PowerSlider ten;
    ten.setBase(10.0);
    ten.setHalfRange(2);
    ten.QSlider::setValue(1);
    EXPECT_DOUBLE_EQ(ten.value(), 3.16);
}

TEST(Sliders, PowerSliderStaysAboveItsMinimumAndFeedsItsLabel)
{
    PowerSlider slider;
    LabelDouble label;
    slider.setMinValue(1.0);
    slider.setLabel(&label);
    EXPECT_EQ(label.text(), "1.00");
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
    EXPECT_EQ(c->property("id").toInt(), 30);
    stack.setCurrentId(20);
    EXPECT_EQ(stack.currentWidget(), b);
    stack.setCurrentId(99);
    EXPECT_EQ(stack.currentWidget(), b);
    stack.setCurrentId(10);
    stack.setCurrentByTitle("Advanced");
    EXPECT_EQ(stack.currentWidget(), b);
    stack.setCurrentByTitle("advanced");
    EXPECT_EQ(stack.currentWidget(), b);
    QPointer<QWidget> guard(c);
    stack.deleteAllPages();
    EXPECT_EQ(stack.count(), 0);
    EXPECT_TRUE(guard.isNull());
    stack.setCurrentId(30); // the id's page is gone
    EXPECT_EQ(stack.count(), 0);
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
    layout->addWidget(&radios.page);
    auto* power = new PowerSlider;
    power->setOrientation(Qt::Horizontal);
    auto* label = new LabelDouble;
    power->setLabel(label);
    power->setValue(1.41);
    layout->addWidget(power);
    layout->addWidget(label);
    auto* tabs = new TabWidget;
    tabs->addTab(new QLabel("First page"), "First");
    tabs->addTab(new QLabel("Second page"), "Second");
    layout->addWidget(tabs);
    EXPECT_FALSE(test::saveScreenshot(panel, "buttons_sliders_tabs").empty());
    layout->removeWidget(&radios.page);
    radios.page.setParent(nullptr);
}

} // namespace
} // namespace kelvora
