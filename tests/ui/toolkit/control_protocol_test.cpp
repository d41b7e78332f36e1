// The control protocol: how dependents follow a control through enabling, locking and
// freezing; the validation walk; labels and the text-fitting helpers.

#include "ui/toolkit/i_control.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "control_fixtures.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/text_fitting.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

using test::CountingControl;
using test::TestCheckBox;

// A check box with one of each kind of dependent; the dependent control has a dependent of
// its own, so the cascade shows.
struct CheckWithDependents {
    QWidget dialog;
    TestCheckBox* check = new TestCheckBox(&dialog);
    QWidget* widget = new QWidget(&dialog);
    Label* label = new Label("caption", &dialog);
    CountingControl* control = new CountingControl(&dialog);
    QWidget* cascaded = new QWidget(&dialog);
    QWidget* follower = new QWidget(&dialog);

    CheckWithDependents()
    {
        check->addDependentWidget(widget);
        check->addDependentLabel(label);
        check->addDependentControl(control);
        check->addFollower(follower);
        control->addDependentWidget(cascaded);
    }
    bool dependentsEnabled() const
    {
        const bool state = widget->isEnabled();
        EXPECT_EQ(label->isEnabled(), state);
        EXPECT_EQ(control->isEnabled(), state);
        EXPECT_EQ(cascaded->isEnabled(), state);
        return state;
    }
};

enum class Lock { None, Lock, LockFreeze, LockThenUnlock };

TEST(ControlDependents, EnableLockFreezeMatrix)
{
    struct Case {
        bool inverted;
        bool checked;
        Lock lock;
        bool enable; // the setEnabled call after locking
        bool widgetEnabled;
        bool dependentsEnabled;
    };
    const Case cases[] = {
        // plain: dependents follow the checked state while enabled
        {false, true, Lock::None, true, true, true},
        {false, false, Lock::None, true, true, false},
        {false, true, Lock::None, false, false, false},
        // inverted: enabled while unchecked, never while disabled
        {true, false, Lock::None, true, true, true},
        {true, true, Lock::None, true, true, false},
        {true, false, Lock::None, false, false, false},
        // locked: setEnabled(true) is ignored and dependents follow the disabled widget
        {false, true, Lock::Lock, true, false, false},
        {true, false, Lock::Lock, true, false, false},
        // frozen: dependents were disabled once and stay so
        {false, true, Lock::LockFreeze, true, false, false},
        {true, false, Lock::LockFreeze, true, false, false},
        // unlocked: the next setEnabled(true) counts again
        {false, true, Lock::LockThenUnlock, true, true, true},
        {false, false, Lock::LockThenUnlock, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inverted " << c.inverted << " checked " << c.checked << " lock "
                                        << static_cast<int>(c.lock) << " enable " << c.enable);
        CheckWithDependents f;
        if (c.inverted)
            f.check->setInverted();
        f.check->setChecked(c.checked);
        f.check->setEnabled(true);
        if (c.lock != Lock::None)
            f.check->setLocked(true, c.lock == Lock::LockFreeze);
        if (c.lock == Lock::LockThenUnlock) {
            f.check->setLocked(false, false);
            EXPECT_FALSE(f.check->isEnabled()) << "unlocking leaves the widget disabled";
        }
        f.check->setEnabled(c.enable);
        EXPECT_EQ(f.check->isEnabled(), c.widgetEnabled);
        EXPECT_EQ(f.dependentsEnabled(), c.dependentsEnabled);
        EXPECT_EQ(f.follower->isEnabled(), c.lock == Lock::LockFreeze ? false : c.widgetEnabled);
    }
}

TEST(ControlDependents, FrozenControlLeavesDependentsButNotFollowers)
{
    for (const bool freeze : {false, true}) {
        CheckWithDependents f;
        f.check->setChecked(true);
        f.check->setLocked(true, freeze);
        f.widget->setEnabled(true); // something else enabled it meanwhile
        f.check->setEnabled(false);
        EXPECT_EQ(f.widget->isEnabled(), freeze) << "freeze " << freeze;
        f.check->enableDependents(true, false, false);
        EXPECT_TRUE(f.follower->isEnabled());
    }
}

TEST(ControlDependents, FixedCheckRefusesChanges)
{
    CheckWithDependents f;
    f.check->setFixedChecked(true, false);
    EXPECT_TRUE(f.check->isChecked());
    EXPECT_FALSE(f.check->isEnabled());
    f.check->setChecked(false);
    EXPECT_TRUE(f.check->isChecked());
    f.widget->setEnabled(true);
    f.check->updateDependents();
    EXPECT_TRUE(f.widget->isEnabled()) << "a fixed control does not update its dependents";
    // Re-fixing with the other value leaves the button as it is.
    f.check->setFixedUnchecked(false);
    EXPECT_TRUE(f.check->isChecked());
}

TEST(ControlDependents, DuplicateDependentIsEnabledOnce)
{
    QWidget dialog;
    CountingControl owner(&dialog);
    CountingControl* dependent = new CountingControl(&dialog);
    owner.addDependentControl(dependent);
    owner.addDependentControl(dependent);
    owner.updateDependents();
    EXPECT_EQ(dependent->enableCalls, 1);
    owner.removeDependentControl(dependent);
    owner.updateDependents();
    EXPECT_EQ(dependent->enableCalls, 1);
}

// A dialog that rebuilds its controls destroys dependents the lists still name.
TEST(ControlDependents, DestroyedDependentsAreSkipped)
{
    QWidget dialog;
    TestCheckBox check(&dialog);
    auto* control = new CountingControl(&dialog);
    auto* widget = new QWidget(&dialog);
    auto* label = new Label(&dialog);
    auto* follower = new QWidget(&dialog);
    check.addDependentControl(control);
    check.addDependentWidget(widget);
    check.addDependentLabel(label);
    check.addFollower(follower);
    delete control;
    delete widget;
    delete label;
    delete follower;
    auto* survivor = new QWidget(&dialog);
    survivor->setEnabled(false);
    check.addDependentWidget(survivor);
    check.setChecked(true);
    check.setEnabled(true);
    check.IControl::setVisible(false);
    EXPECT_TRUE(survivor->isEnabled());
}

// A dialog hides the controls it does not offer while it builds its form, before its window is
// first shown; they and their followers stay hidden when it is shown.
TEST(ControlProtocol, HidingBeforeTheFirstShowKeepsTheControlHidden)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* check = new TestCheckBox(&dialog);
    auto* follower = new QLabel(QStringLiteral("unit"), &dialog);
    layout->addWidget(check);
    layout->addWidget(follower);
    check->addFollower(follower);
    check->IControl::setVisible(false);
    dialog.show();
    EXPECT_FALSE(check->isVisible());
    EXPECT_FALSE(follower->isVisible());
    check->IControl::setVisible(true);
    EXPECT_TRUE(check->isVisible());
    EXPECT_TRUE(follower->isVisible());
}

TEST(ControlValidation, WalkSkipsInactiveControlsAndStopsAtFirstRefusal)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* stack = new QStackedWidget;
    layout->addWidget(stack);
    auto* shownPage = new QWidget;
    auto* hiddenPage = new QWidget;
    stack->addWidget(shownPage);
    stack->addWidget(hiddenPage);
    auto* onHidden = new CountingControl(new QWidget(hiddenPage)); // nested below the page
    onHidden->valid = false;
    auto* disabled = new CountingControl(shownPage);
    disabled->valid = false;
    disabled->QWidget::setEnabled(false);
    auto* first = new CountingControl(shownPage);
    auto* refusing = new CountingControl(shownPage);
    refusing->valid = false;
    auto* after = new CountingControl(shownPage);

    EXPECT_TRUE(isOnHiddenStackPage(onHidden));
    EXPECT_FALSE(onHidden->isActive());
    EXPECT_FALSE(isOnHiddenStackPage(first));
    EXPECT_FALSE(validateChildControls(&dialog, false));
    EXPECT_EQ(onHidden->validateCalls, 0);
    EXPECT_EQ(disabled->validateCalls, 0);
    EXPECT_EQ(first->validateCalls, 1);
    EXPECT_EQ(refusing->validateCalls, 1);
    EXPECT_EQ(after->validateCalls, 0);

    stack->setCurrentWidget(hiddenPage);
    EXPECT_TRUE(onHidden->isActive());
}

TEST(ControlValidation, LabelTextAndErrorDisplay)
{
    CountingControl control;
    control.setLabelText("Stock\nmargin");
    EXPECT_EQ(control.labelText(), "Stock margin");

    test::ScriptedMessageRunner runner;
    showValidationError(nullptr, {});
    EXPECT_TRUE(runner.requests.empty());
    runner.answer(QMessageBox::Ok);
    showValidationError(nullptr, "Stock margin is invalid.");
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "Stock margin is invalid.");
    EXPECT_EQ(runner.requests[0].caption, "Kelvora - Error");
}

TEST(TextFitting, CompactPathAndElision)
{
    const QFont font = QApplication::font();
    const QString path = "/home/user/projects/kelvora/long folder name/part.kvp";
    EXPECT_EQ(compactPath(0, font, path), "");
    const QString noSeparator = QString(40, 'x');
    EXPECT_EQ(compactPath(10, font, noSeparator), noSeparator);
    EXPECT_EQ(compactPath(10000, font, "/a//b/../c.txt"), "/a/c.txt");

    const int width = textWidth(font, "/home/user/projects/.../part.kvp") + 2;
    const QString compacted = compactPath(width, font, path);
    EXPECT_TRUE(textFits(width, font, compacted)) << compacted.toStdString();
    EXPECT_TRUE(compacted.startsWith("/home/user/projects/")) << compacted.toStdString();
    EXPECT_TRUE(compacted.endsWith(".../part.kvp")) << compacted.toStdString();

    // Too narrow even for ".../part.kvp": cut from the end.
    const QString narrow = compactPath(textWidth(font, ".../pa"), font, path);
    EXPECT_TRUE(narrow.startsWith("...")) << narrow.toStdString();

    EXPECT_EQ(elideMiddle(1, font, "abcdefgh"), "...");
    EXPECT_EQ(elideMiddle(10000, font, "abcdefgh"), "abcdefgh");
    const QString elided = elideMiddle(textWidth(font, "abc...fgh") + 1, font, "abcdefghijklmnopfgh");
    EXPECT_TRUE(elided.contains("...") && elided.startsWith("a") && elided.endsWith("h")) << elided.toStdString();
}

TEST(Labels, HiddenTextColoursAndClicks)
{
    Label label("abc");
    label.setTextHidden(true);
    EXPECT_TRUE(label.isTextHidden());
    label.setText("xyz");
    EXPECT_EQ(label.text(), "");
    label.setTextHidden(false);
    EXPECT_EQ(label.text(), "xyz");
    Label empty;
    empty.setTextHidden(true);
    EXPECT_FALSE(empty.isTextHidden());

    label.setColour(QColor(0, 0, 200));
    label.setEnabled(false);
    EXPECT_EQ(label.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128));
    label.setEnabled(true);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(0, 0, 200));

    // A click toggles the attached enabled buttons; a disabled one stays.
    TestCheckBox enabled;
    TestCheckBox disabled;
    disabled.QWidget::setEnabled(false);
    QButtonGroup group;
    group.addButton(&enabled);
    group.setExclusive(false);
    QSignalSpy groupClicks(&group, &QButtonGroup::buttonClicked);
    enabled.addLabel(&label);
    disabled.addLabel(&label);
    QTest::mouseClick(&label, Qt::LeftButton);
    EXPECT_TRUE(enabled.isChecked());
    EXPECT_FALSE(disabled.isChecked());
    EXPECT_EQ(groupClicks.count(), 1);
    enabled.setEnabled(false);
    EXPECT_FALSE(label.isEnabled()) << "the label follows its button";

    Label picture;
    Label captioned("text");
    QSignalSpy pictureClicks(&picture, &Label::clicked);
    QSignalSpy captionClicks(&captioned, &Label::clicked);
    QTest::mouseClick(&picture, Qt::LeftButton);
    QTest::mouseClick(&captioned, Qt::LeftButton);
    EXPECT_EQ(pictureClicks.count(), 1);
    EXPECT_EQ(captionClicks.count(), 0);
}

TEST(Labels, CheckLabelSharedByTwoButtonsIsLeftAlone)
{
    QWidget dialog;
    auto* label = new LabelForCheckControl("both", &dialog);
    TestCheckBox first(&dialog);
    first.setCheckLabel(label);
    first.setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    first.setEnabled(true);
    TestCheckBox second(&dialog);
    second.setCheckLabel(label);
    first.setEnabled(false);
    EXPECT_TRUE(label->isEnabled());
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_FALSE(first.isChecked()) << "disabled";
    EXPECT_TRUE(second.isChecked());
}

TEST(Labels, NumberReadOuts)
{
    LabelInt integer;
    integer.setValue(-42);
    EXPECT_EQ(integer.text(), "-42");
    LabelDouble decimal;
    decimal.setPrefix("X ");
    decimal.setSuffix(" mm");
    decimal.setDecimals(3);
    decimal.setValue(1.5);
    EXPECT_EQ(decimal.text(), "X 1.500 mm");

    LabelDoubleDistance distance;
    distance.setValue(25.4);
    EXPECT_EQ(distance.text(), "25.40");
    Preferences inch(true);
    setActivePreferences(&inch);
    distance.setValue(25.4); // picks up the changed unit
    EXPECT_EQ(distance.text(), "1.0000");
    LabelDistanceUnit unit;
    EXPECT_EQ(unit.text(), "inch");
    setActivePreferences(nullptr);
    unit.setText("ignored");
    EXPECT_EQ(unit.text(), "mm");
}

TEST(Labels, Screenshot)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    auto* check = new TestCheckBox;
    auto* caption = new LabelForCheckControl("Use a finishing allowance");
    check->setCheckLabel(caption);
    auto* row = new QHBoxLayout;
    row->addWidget(check);
    row->addWidget(caption);
    layout->addLayout(row);
    auto* coloured = new Label("Coloured caption, disabled");
    coloured->setColour(QColor(0, 90, 200));
    coloured->setEnabled(false);
    layout->addWidget(coloured);
    auto* distance = new LabelDoubleDistance;
    distance->setValue(12.5);
    layout->addWidget(distance);
    layout->addWidget(new LabelDistanceUnit);
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "labels"),
                                      {"Use a finishing allowance", "Coloured caption, disabled", "mm"}));
}

} // namespace
} // namespace kelvora
