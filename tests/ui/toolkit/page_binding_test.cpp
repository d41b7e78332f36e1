// A page's field table walked over the model styles pages use: a value record bound by its
// members (the working copy), a string-keyed store bound through getter and setter, and a
// setter that takes one value an axis.

#include "ui/toolkit/page_binding.h"

#include "ui/toolkit/check_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/small_widgets.h"
#include "ui/toolkit/text_edit.h"

#include "toolpath/core/cutting_direction.h"

#include <QButtonGroup>
#include <QColor>
#include <QGroupBox>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvora {
namespace {

struct BoundSettings {
    int passes = 2;
    bool climb = false;
    double depth = 1.5;
    std::string name = "A";
    CuttingDirection direction = CuttingDirection::Meander;

    CuttingDirection cuttingDirection() const { return direction; }
    void setCuttingDirection(CuttingDirection d) { direction = d; }
};

using KeyedStore = std::map<std::string, std::string>;

class PageBindingTest : public testing::Test {
protected:
    PageBindingTest()
    {
        for (int id = 0; id < 3; ++id)
            buttons.addButton(new QRadioButton(&page), id);
        group.setButtonGroup(&buttons);
        fields.member(&passes, &BoundSettings::passes, 1, QStringLiteral("Passes"))
            .member(&climb, &BoundSettings::climb, true)
            .member(&depth, &BoundSettings::depth, []() -> std::optional<double> { return defaultDepth; })
            .member(&name, &BoundSettings::name, std::string("Pocket"))
            .code(&group, &BoundSettings::cuttingDirection, &BoundSettings::setCuttingDirection,
                  CuttingDirection::Climb);
    }

    QWidget page;
    LineEditInt passes{&page};
    CheckBox climb{&page};
    LineEditDouble depth{&page};
    LineEditStdString name{&page};
    QButtonGroup buttons;
    RadioGroup group;
    PageBinding<BoundSettings> fields;
    static inline std::optional<double> defaultDepth;
};

TEST_F(PageBindingTest, MembersLoadAndStoreThroughTheirWidgets)
{
    const BoundSettings stored{7, true, 2.25, "Outline", CuttingDirection::Conventional};
    fields.load(stored);
    EXPECT_EQ(passes.value(), 7);
    EXPECT_TRUE(climb.isChecked());
    EXPECT_DOUBLE_EQ(depth.value(), 2.25);
    EXPECT_EQ(name.value(), "Outline");
    EXPECT_EQ(group.checkedId(), 1);
    EXPECT_FALSE(fields.differs(stored));

    passes.setValueText(QStringLiteral("9"), true);
    group.setCheckedId(2);
    EXPECT_TRUE(fields.differs(stored));
    BoundSettings copy;
    fields.store(copy);
    EXPECT_EQ(copy.passes, 9);
    EXPECT_TRUE(copy.climb);
    EXPECT_DOUBLE_EQ(copy.depth, 2.25);
    EXPECT_EQ(copy.name, "Outline");
    EXPECT_EQ(copy.direction, CuttingDirection::Climb);
    // The label names the edit in its messages.
    EXPECT_EQ(passes.labelText(), QStringLiteral("Passes"));
}

TEST_F(PageBindingTest, DefaultsAndWhatTheyLeave)
{
    fields.load(BoundSettings{7, false, 2.25, "Outline", CuttingDirection::Conventional});
    defaultDepth.reset();
    fields.setDefaults();
    EXPECT_EQ(passes.value(), 1);
    EXPECT_TRUE(climb.isChecked());
    EXPECT_DOUBLE_EQ(depth.value(), 2.25); // no default answered: left as shown
    EXPECT_EQ(name.value(), "Pocket");
    EXPECT_EQ(group.checkedId(), 2);
    defaultDepth = 0.5;
    fields.setDefaults();
    EXPECT_DOUBLE_EQ(depth.value(), 0.5);

    // A code no direction has (nothing checked) keeps the model's direction.
    group.uncheckAll();
    BoundSettings kept;
    kept.direction = CuttingDirection::Conventional;
    fields.store(kept);
    EXPECT_EQ(kept.direction, CuttingDirection::Conventional);
}

TEST(PageBindingStore, KeysOfAStringStoreRoundTrip)
{
    QWidget page;
    LineEditInt count(&page);
    CheckBox sorted(&page);
    PageBinding<KeyedStore> fields;
    const auto number = [](const KeyedStore& s, const char* key) {
        const auto it = s.find(key);
        return it == s.end() ? 0 : std::stoi(it->second);
    };
    fields
        .bind(
            &count, [&](const KeyedStore& s) { return number(s, "count"); },
            [](KeyedStore& s, int v) { s["count"] = std::to_string(v); }, 3)
        .bind(
            &sorted, [&](const KeyedStore& s) { return number(s, "sorted") != 0; },
            [](KeyedStore& s, bool v) { s["sorted"] = v ? "1" : "0"; }, false);
    fields.load(KeyedStore{{"count", "12"}, {"sorted", "1"}});
    EXPECT_EQ(count.value(), 12);
    EXPECT_TRUE(sorted.isChecked());
    KeyedStore written;
    fields.store(written);
    EXPECT_EQ(written, (KeyedStore{{"count", "12"}, {"sorted", "1"}}));
    fields.setDefaults();
    fields.store(written);
    EXPECT_EQ(written, (KeyedStore{{"count", "3"}, {"sorted", "0"}}));
}

// Three angles the model takes in one call, as a placement whose setter rebuilds its matrix.
struct Placement {
    std::array<double, 3> degrees = {0.0, 0.0, 0.0};
    int setCalls = 0;

    void setRotation(double x, double y, double z)
    {
        degrees = {x, y, z};
        ++setCalls;
    }
};

TEST(PageBindingAxes, EachAxisInItsOwnWidgetAndOneSetterCall)
{
    QWidget page;
    LineEditDouble x(&page), y(&page), z(&page);
    LineEditDouble* const edits[3] = {&x, &y, &z};
    PageBinding<Placement> fields;
    fields.axes(
        edits, [](const Placement& p) { return p.degrees; },
        [](Placement& p, const std::array<double, 3>& r) { p.setRotation(r[0], r[1], r[2]); }, 0.0);

    const Placement stored{{10.0, 20.0, 30.0}, 0};
    fields.load(stored);
    EXPECT_DOUBLE_EQ(x.value(), 10.0);
    EXPECT_DOUBLE_EQ(y.value(), 20.0);
    EXPECT_DOUBLE_EQ(z.value(), 30.0);
    EXPECT_FALSE(fields.differs(stored));

    z.setValue(45.0); // the last axis alone tells
    EXPECT_TRUE(fields.differs(stored));
    Placement edited;
    fields.store(edited);
    EXPECT_EQ(edited.setCalls, 1);
    EXPECT_EQ(edited.degrees, (std::array<double, 3>{10.0, 20.0, 45.0}));

    fields.setDefaults();
    for (const LineEditDouble* edit : edits)
        EXPECT_DOUBLE_EQ(edit->value(), 0.0);
    EXPECT_EQ(fields.widgets(), (std::vector<QObject*>{&x, &y, &z}));
}

// Fields declared with leaveShown keep what they show through Restore Defaults, while a field
// beside them takes its default; an axes default may give each axis its own value.
TEST(PageBindingAxes, DefaultsPerAxisAndFieldsLeftAsShown)
{
    QWidget page;
    LineEditDouble x(&page), y(&page), z(&page);
    LineEditDouble* const edits[3] = {&x, &y, &z};
    LineEditInt kept(&page), keptToo(&page);
    CheckBox keptBox(&page);
    PageBinding<Placement> fields;
    const auto rotation = [](const Placement& p) { return p.degrees; };
    const auto setRotation = [](Placement& p, const std::array<double, 3>& r) { p.setRotation(r[0], r[1], r[2]); };
    fields.axes(edits, rotation, setRotation,
                []() {
                    return std::array{-75.0, 0.0, 30.0};
                })
        .bind(
            &kept, &Placement::setCalls, [](Placement&, int) {}, leaveShown)
        .pair(
            &keptToo, &keptBox, &Placement::setCalls, [](const Placement& p) { return p.setCalls > 0; },
            [](Placement&, int, bool) {}, leaveShown, leaveShown);
    fields.load(Placement{{1.0, 2.0, 3.0}, 4});
    fields.setDefaults();
    EXPECT_DOUBLE_EQ(x.value(), -75.0);
    EXPECT_DOUBLE_EQ(y.value(), 0.0);
    EXPECT_DOUBLE_EQ(z.value(), 30.0);
    EXPECT_EQ(kept.value(), 4);
    EXPECT_EQ(keptToo.value(), 4);
    EXPECT_TRUE(keptBox.isChecked());
}

// A followed check runs its follow-up only when Restore Defaults changes what it shows, once,
// after the check shows the default; the value it stores is the plain one.
TEST(PageBindingFollowed, RestoreDefaultsRunsTheFollowUpOnlyOnAChange)
{
    QWidget page;
    CheckBox box(&page);
    PageBinding<BoundSettings> fields;
    std::vector<bool> shownAtFollowUp;
    fields.followed(
        &box, [](const BoundSettings& s) { return s.climb; }, [](BoundSettings& s, bool on) { s.climb = on; }, false,
        [&]() { shownAtFollowUp.push_back(box.isChecked()); });

    const struct {
        bool stored;
        std::vector<bool> followUps;
    } cases[] = {{true, {false}}, {false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        shownAtFollowUp.clear();
        BoundSettings stored;
        stored.climb = c.stored;
        fields.load(stored);
        EXPECT_TRUE(shownAtFollowUp.empty()); // loading is no user's change
        fields.setDefaults();
        EXPECT_FALSE(box.isChecked());
        EXPECT_EQ(shownAtFollowUp, c.followUps);
        box.setValue(true);
        BoundSettings edited;
        fields.store(edited);
        EXPECT_TRUE(edited.climb);
    }
}

// An operation whose laser settings only some kinds have: the inner table walks them where the
// model has them and leaves the widgets and the model alone where it has none.
struct LaserSettings {
    int passes = 1;
};
struct Job {
    std::optional<LaserSettings> laser;
};

TEST(PageBindingInner, WalksThePartOnlyWhereTheModelHasIt)
{
    QWidget page;
    LineEditInt passes(&page);
    PageBinding<LaserSettings> laserFields;
    laserFields.member(&passes, &LaserSettings::passes, 1);
    bool laserDefaults = false;
    PageBinding<Job> fields;
    fields.inner(
        laserFields, QStringLiteral("Laser settings"), [](auto& job) { return job.laser ? &*job.laser : nullptr; },
        [&laserDefaults]() { return laserDefaults; });
    EXPECT_EQ(fields.widgets(), (std::vector<QObject*>{&passes}));

    const Job laserJob{LaserSettings{4}};
    fields.load(laserJob);
    EXPECT_EQ(passes.value(), 4);
    EXPECT_FALSE(fields.differs(laserJob));
    passes.setValue(6);
    EXPECT_TRUE(fields.differs(laserJob));
    Job edited{LaserSettings{}};
    fields.store(edited);
    EXPECT_EQ(edited.laser->passes, 6);

    // Without the part nothing loads, nothing is stored and nothing differs.
    Job milling;
    fields.load(milling);
    EXPECT_EQ(passes.value(), 6);
    fields.store(milling);
    EXPECT_FALSE(milling.laser.has_value());
    EXPECT_FALSE(fields.differs(milling));

    fields.setDefaults(); // the defaults do not apply: left as shown
    EXPECT_EQ(passes.value(), 6);
    laserDefaults = true;
    fields.setDefaults();
    EXPECT_EQ(passes.value(), 1);
}

// A check with the two values it enables, which the model takes in one call and may refuse
// as a whole, as a machine's motor takes its size.
struct Motor {
    bool defined = false;
    double diameter = 0.0;
    int height = 0;
    int setCalls = 0;

    void setMotor(bool d, double dia, int h)
    {
        defined = d;
        diameter = dia;
        height = h;
        ++setCalls;
    }
};

TEST(PageBindingTogether, SeveralWidgetsInOneSetterCall)
{
    QWidget page;
    LineEditDouble diameter(&page);
    LineEditInt height(&page);
    CheckBox defined(&page);
    PageBinding<Motor> fields;
    // The check goes in last: it loads after the values it enables.
    fields.together(
        std::tuple{&diameter, &height, &defined},
        std::tuple{&Motor::diameter, [](const Motor& m) { return m.height; }, &Motor::defined},
        [](Motor& m, double dia, int h, bool d) { m.setMotor(d, dia, h); },
        std::tuple{12.5, []() { return 40; }, true});

    const Motor stored{true, 20.0, 55, 0};
    fields.load(stored);
    EXPECT_DOUBLE_EQ(diameter.value(), 20.0);
    EXPECT_EQ(height.value(), 55);
    EXPECT_TRUE(defined.isChecked());
    EXPECT_FALSE(fields.differs(stored));
    EXPECT_EQ(fields.widgets(), (std::vector<QObject*>{&diameter, &height, &defined}));

    // Each widget alone tells an edit.
    height.setValue(60);
    EXPECT_TRUE(fields.differs(stored));
    fields.load(stored);
    defined.setValue(false);
    EXPECT_TRUE(fields.differs(stored));

    Motor edited;
    fields.store(edited);
    EXPECT_EQ(edited.setCalls, 1);
    EXPECT_FALSE(edited.defined);
    EXPECT_DOUBLE_EQ(edited.diameter, 20.0);
    EXPECT_EQ(edited.height, 55);

    fields.setDefaults();
    EXPECT_DOUBLE_EQ(diameter.value(), 12.5);
    EXPECT_EQ(height.value(), 40);
    EXPECT_TRUE(defined.isChecked());

    // leaveShown keeps all of them through Restore Defaults.
    PageBinding<Motor> kept;
    kept.together(
        std::tuple{&diameter, &height, &defined}, std::tuple{&Motor::diameter, &Motor::height, &Motor::defined},
        [](Motor& m, double dia, int h, bool d) { m.setMotor(d, dia, h); }, leaveShown);
    kept.load(stored);
    kept.setDefaults();
    EXPECT_DOUBLE_EQ(diameter.value(), 20.0);
    EXPECT_EQ(height.value(), 55);
    EXPECT_TRUE(defined.isChecked());
}

// A checkable group box binds by its check, a colour swatch by its colour, and a text edit
// by its lines where the field is a list of lines, or by its whole text where it is one.
struct Look {
    bool framed = false;
    QColor colour{Qt::black};
    std::vector<std::string> lines;
    std::string text;
};

TEST(PageBindingWidgets, GroupBoxCheckColourSwatchAndTextLines)
{
    QWidget page;
    QGroupBox framed(&page);
    framed.setCheckable(true);
    ColorBox swatch(&page);
    TextEditStdString lines(&page), text(&page);
    PageBinding<Look> fields;
    fields.member(&framed, &Look::framed, false)
        .member(&swatch, &Look::colour, QColor(Qt::white))
        .member(&lines, &Look::lines, std::vector<std::string>{"%"})
        .member(&text, &Look::text, std::string("none"));

    const Look stored{true, QColor(10, 20, 30), {"G0 X1", "", "M30"}, "one\ntwo"};
    fields.load(stored);
    EXPECT_TRUE(framed.isChecked());
    EXPECT_EQ(swatch.color(), QColor(10, 20, 30));
    EXPECT_EQ(lines.toPlainText(), QStringLiteral("G0 X1\n\nM30"));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_FALSE(fields.differs(stored));

    framed.setChecked(false);
    swatch.setColor(QColor(40, 50, 60));
    lines.setPlainText(QStringLiteral("G1 Y2\nM2"));
    text.setPlainText(QStringLiteral("three"));
    EXPECT_TRUE(fields.differs(stored));
    Look edited;
    edited.lines = {"left over"};
    fields.store(edited);
    EXPECT_FALSE(edited.framed);
    EXPECT_EQ(edited.colour, QColor(40, 50, 60));
    EXPECT_EQ(edited.lines, (std::vector<std::string>{"G1 Y2", "M2"}));
    EXPECT_EQ(edited.text, "three");

    fields.setDefaults();
    EXPECT_FALSE(framed.isChecked());
    EXPECT_EQ(swatch.color(), QColor(Qt::white));
    EXPECT_EQ(lines.toPlainText(), QStringLiteral("%"));
    EXPECT_EQ(text.toPlainText(), QStringLiteral("none"));
}

} // namespace
} // namespace kelvora
