/*
 * Exercises a plain value object for user preferences and the small port record it carries,
 * through getters, setters and copies alone. A new object starts out modified, so tests that watch
 * the flag first lower it with setModified(false) and then see whether a call raises it. Unit
 * changes are the main thread: they drive the factor, the default margins and the text of
 * distances. The one state shared beyond a single object is the active preferences pointer, which
 * a test must put back to null before its local object ends.
 */
#include "foundation/preferences/preferences.h"

#include "foundation/core/com_port_settings.h"
#include "foundation/preferences/active_preferences.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelvora {
namespace {

TEST(ComPortSettingsTest, DefaultsCopyAndEquality)
{
    const ComPortSettings defaults;
    EXPECT_EQ(defaults.baudRate, 9600u);
    EXPECT_EQ(defaults.flowControl, 0);
    EXPECT_EQ(defaults.byteSize, 8);
    EXPECT_EQ(defaults.parity, 0);
    EXPECT_EQ(defaults.stopBits, 0);

    // Each field on its own makes the records differ.
    const std::function<void(ComPortSettings&)> changes[] = {
        [](ComPortSettings& s) { s.baudRate = 19200; }, [](ComPortSettings& s) { s.flowControl = 1; },
        [](ComPortSettings& s) { s.byteSize = 7; },     [](ComPortSettings& s) { s.parity = 2; },
        [](ComPortSettings& s) { s.stopBits = 2; },
    };
    // Every change starts from a fresh record, so a field left out of the comparison or of the
    // assignment fails in its own round instead of hiding behind another difference.
    for (const auto& change : changes) {
        ComPortSettings changed;
        change(changed);
        EXPECT_NE(changed, defaults);
        ComPortSettings copy;
        copy = changed;
        EXPECT_EQ(copy, changed);
    }
}

TEST(PreferencesTest, NewObjectHasTheDefaultsOfItsUnitAndIsModified)
{
    const Preferences mm(false);
    EXPECT_TRUE(mm.isModified());
    EXPECT_FALSE(mm.isInch());
    EXPECT_EQ(mm.distanceFactor(), 1.0);
    EXPECT_EQ(mm.language(), "en");
    EXPECT_EQ(mm.ncOutputDevice(), "None");
    EXPECT_EQ(mm.wizardFloatingSizeX(), 25.0);
    EXPECT_EQ(mm.wizardFloatingSizeY(), 10.0);
    EXPECT_EQ(mm.dynamicDrawingValue(), 1000000);
    EXPECT_EQ(mm.sampleBuffers(), 4);
    EXPECT_EQ(mm.spaceMouseButtons(), defaultSpaceMouseButtons());
    EXPECT_EQ(mm.spaceMouseButtons().size(), 12u);
    EXPECT_EQ(mm.spaceMouseButtons().at(1), 17);
    EXPECT_EQ(mm.selectionColor(), (Rgba{0x00, 0x7D, 0xFF}));
    EXPECT_EQ(mm.toolpathColor(3), (Rgba{0x98, 0x29, 0x00}));
    EXPECT_EQ(mm.comPortSettings(), ComPortSettings{});

    const Preferences inch(true);
    EXPECT_TRUE(inch.isInch());
    // The factor is a rounded quotient, so this comparison allows a few units in the last place,
    // while the margins below are stored constants and must match exactly.
    EXPECT_DOUBLE_EQ(inch.distanceFactor(), 1.0 / 25.4);
    EXPECT_EQ(inch.wizardFloatingSizeX(), 25.4);
    EXPECT_EQ(inch.wizardFloatingSizeY(), 12.7);
    EXPECT_EQ(inch.defaultBlockMargin(), 12.7);
}

// A margin is swapped for the inch default only while it still equals the millimetre default, and
// each axis is judged alone. With X at 30 and Y at 10, the switch leaves X at 30 and turns Y into
// 12.7.
TEST(PreferencesTest, UnitSwitchAdaptsOnlyMarginsStillAtTheirDefault)
{
    struct Case {
        const char* name;
        double x, y;                 // margins before the switch to inch
        double expectedX, expectedY; // after
    } const cases[] = {
        {"both at default", 25, 10, 25.4, 12.7},
        {"X changed by the user", 30, 10, 30, 12.7},
        {"Y changed by the user", 25, 11, 25.4, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences p(false);
        p.setWizardFloatingSizeX(c.x);
        p.setWizardFloatingSizeY(c.y);
        // Construction leaves the flag raised, so it has to be lowered here for the check after
        // the switch to prove anything.
        p.setModified(false);
        p.setDistanceUnit(true);
        EXPECT_TRUE(p.isModified());
        EXPECT_EQ(p.wizardFloatingSizeX(), c.expectedX);
        EXPECT_EQ(p.wizardFloatingSizeY(), c.expectedY);
    }
}

TEST(PreferencesTest, SameUnitAndQuietSwitchLeaveFlagAndMargins)
{
    Preferences p(false);
    p.setModified(false);
    p.setDistanceUnit(false);
    EXPECT_FALSE(p.isModified());
    EXPECT_EQ(p.distanceFactor(), 1.0);

    // The quiet switch changes unit and factor but skips both side effects of setDistanceUnit: the
    // flag stays down and the X margin stays 25.0 instead of becoming 25.4.
    p.setDistanceUnitQuietly(true);
    EXPECT_FALSE(p.isModified());
    EXPECT_TRUE(p.isInch());
    EXPECT_DOUBLE_EQ(p.distanceFactor(), 1.0 / 25.4);
    EXPECT_EQ(p.wizardFloatingSizeX(), 25.0);
}

// A value outside the range is replaced by 1.0, not clamped to the nearest bound: 3.0 for the
// scale gives 1.0 although 2.0 is still accepted.
TEST(PreferencesTest, RangeCheckedSettersStoreOneOutsideTheRange)
{
    using Setter = void (Preferences::*)(double);
    using Getter = double (Preferences::*)() const;
    struct Case {
        const char* name;
        Setter set;
        Getter get;
        double value;
        double expected;
    } const cases[] = {
        {"scale above", &Preferences::setExtraScaleFactor, &Preferences::extraScaleFactor, 3.0, 1.0},
        {"scale at bound", &Preferences::setExtraScaleFactor, &Preferences::extraScaleFactor, 2.0, 2.0},
        {"scale below", &Preferences::setExtraScaleFactor, &Preferences::extraScaleFactor, 0.4, 1.0},
        {"wheel lower bound", &Preferences::setWheelZoomSpeed, &Preferences::wheelZoomSpeed, 1.0 / 3.0, 1.0 / 3.0},
        {"wheel above", &Preferences::setWheelZoomSpeed, &Preferences::wheelZoomSpeed, 3.5, 1.0},
        {"3D mouse inside", &Preferences::setSpaceMouseSpeed, &Preferences::spaceMouseSpeed, 0.1, 0.1},
        {"3D mouse above", &Preferences::setSpaceMouseSpeed, &Preferences::spaceMouseSpeed, 10.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences p(false);
        p.setModified(false);
        (p.*c.set)(c.value);
        EXPECT_EQ((p.*c.get)(), c.expected);
        // The flag rises even where the stored value ends as it began: the scale starts at 1.0,
        // and the rejected 3.0 puts 1.0 back.
        EXPECT_TRUE(p.isModified());
    }
}

TEST(PreferencesTest, SettersMarkModifiedOnlyOnChange)
{
    Preferences p(false);
    p.setModified(false);
    p.setLanguage("en");
    p.setSelectionColor(Rgba{0x00, 0x7D, 0xFF});
    p.setComPortSettings(ComPortSettings{});
    p.setExtraScaleFactor(1.0);
    EXPECT_FALSE(p.isModified());

    // Button 1 maps to 17 by default, so this map is a real difference, yet handing it over leaves
    // the flag down, unlike the other setters here.
    p.setSpaceMouseButtons({{1, 0}});
    EXPECT_FALSE(p.isModified());

    p.setToolpathColor(Rgba{1, 2, 3}, 1);
    EXPECT_TRUE(p.isModified());
    // Index 5 reads the colour stored under index 1, so indexes past the end share the earlier
    // slots.
    EXPECT_EQ(p.toolpathColor(5), (Rgba{1, 2, 3}));
}

TEST(PreferencesTest, DistanceTextsFollowTheUnit)
{
    Preferences p(false);
    // A count of -1 asks for the unit's own number of decimals, and an explicit count such as 1 is
    // used as given.
    EXPECT_EQ(p.distanceTextDecimals(-1), 2);
    EXPECT_EQ(p.distanceEditDecimals(-1), 3);
    EXPECT_EQ(p.distanceTextDecimals(1), 1);
    EXPECT_EQ(p.toDisplayDistance(12.7), 12.7);

    // formatDistance takes no preferences argument and reads the active object. The pointer is
    // followed at each call, so switching p to inch changes the text from 12.70 to 0.5000 without
    // registering p again. With null it falls back to millimetres and two decimals.
    setActivePreferences(&p);
    EXPECT_EQ(formatDistance(12.7), "12.70");
    p.setDistanceUnit(true);
    EXPECT_EQ(p.distanceTextDecimals(-1), 4);
    EXPECT_EQ(p.distanceEditDecimals(-1), 5);
    EXPECT_EQ(formatDistance(12.7), "0.5000");
    EXPECT_DOUBLE_EQ(p.fromDisplayDistance(0.5), 12.7);
    setActivePreferences(nullptr);
    EXPECT_EQ(formatDistance(12.7), "12.70");
}

TEST(PreferencesTest, CopyAssignmentRestoresValuesAndKeepsTheTargetsFlag)
{
    Preferences live(false);
    live.setModified(false);
    Preferences backup(false);
    backup = live;
    // The flag is not part of the copy: live is unmodified, but backup keeps the raised flag from
    // its construction.
    EXPECT_TRUE(backup.isModified());

    // The dialog edits the live object, then is cancelled.
    live.setBackgroundColor(Rgba{0, 0, 0});
    live.setZGridColor(Rgba{255, 0, 0}, 2);
    live.setLanguage("de");
    EXPECT_FALSE(live == backup);
    // Lowered before the restore, so the last check shows that assigning from a modified backup
    // does not raise it. The two objects compare equal although their flags differ.
    live.setModified(false);
    live = backup;
    EXPECT_TRUE(live == backup);
    EXPECT_EQ(live.backgroundColor(), (Rgba{255, 255, 255}));
    EXPECT_EQ(live.zGridColor(2), (Rgba{0x00, 0x00, 0xC0}));
    EXPECT_EQ(live.language(), "en");
    EXPECT_FALSE(live.isModified());
}

TEST(PreferencesTest, LanguageTables)
{
    EXPECT_EQ(availableLanguageCodes().size(), 10u);
    EXPECT_EQ(languageDisplayName(QStringLiteral("de")), QString("Deutsch"));
    // An unknown code or name gives an empty string, with no fallback to another language.
    EXPECT_EQ(languageDisplayName(QStringLiteral("xx")), QString());
    EXPECT_EQ(languageCodeOfName("Russkiy"), QString("ru"));
    EXPECT_EQ(languageCodeOfName("Klingon"), QString());
}

} // namespace
} // namespace kelvora
