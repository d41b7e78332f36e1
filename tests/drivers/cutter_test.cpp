// The cutter model: setters and their notifications, observers, names and copies.

#include "drivers/cutter.h"
#include "drivers/observer_cutter.h"
#include "foundation/core/file.h"
#include "foundation/core/program_state.h"
#include "foundation/settings/ini_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

using Log = std::vector<std::string>;

// Its five overrides append one word each, so a log lists the callbacks in the order the cutter
// made them and a test can compare the whole sequence at once.
class Recorder : public Observer_Cutter {
public:
    // An empty id gives an empty prefix, so a lone recorder logs "shape". With the id "a" the same
    // call is logged as "a:shape", which lets several recorders share one log and still be told
    // apart.
    Recorder(Log& log, std::string id = "") : m_log(log), m_prefix(id.empty() ? "" : id + ":") {}
    void onCutterDiameterChanged() override { m_log.push_back(m_prefix + "diameter"); }
    void onCutterShapeChanged() override { m_log.push_back(m_prefix + "shape"); }
    void onCutterFreeLengthChanged() override { m_log.push_back(m_prefix + "freeLength"); }
    void onCutterCuttingLengthChanged() override { m_log.push_back(m_prefix + "cuttingLength"); }
    void onCutterChanged() override { m_log.push_back(m_prefix + "changed"); }

private:
    // Held by reference: the log belongs to the test and has to outlive the recorder.
    Log& m_log;
    std::string m_prefix;
};

// A cutter with no pending changes and one recording observer.
struct Observed {
    // Members are built in this order and destroyed in reverse. The recorder binds to the log, so
    // the log must come before it, and the cutter outlives both.
    Cutter cutter;
    Log log;
    Recorder recorder{log};
    Observed()
    {
        // A newly built cutter already counts as modified. Without this call a test could not tell
        // whether a setter raised the flag.
        cutter.clearModified();
        cutter.addObserver(&recorder);
    }
    // Runs while all three members still exist, so the cutter holds no pointer to the recorder
    // when the recorder is destroyed.
    ~Observed() { cutter.removeObserver(&recorder); }
};

// Each row runs twice, each time on a fresh cutter: first with the value the cutter already holds,
// then with a different one, which is then set a second time.
TEST(Cutter, SettersStoreAndNotifyOnlyOnAChange)
{
    struct Case {
        // Shown through SCOPED_TRACE, since a failure in the shared loop would not say which
        // setter it belongs to.
        const char* name;
        void (*change)(Cutter&);
        // Passes the default of a new cutter, such as 10 for the cutting length or 50 for the free
        // length. Changing a default in Cutter therefore breaks the matching row here.
        void (*same)(Cutter&);
        // The complete log expected from one change, in order. An empty list means that the setter
        // marks the cutter modified but tells observers nothing.
        Log events;
    };
    const Case cases[] = {
        {"cutting length",
         [](Cutter& c) { c.setCuttingLength(20); },
         [](Cutter& c) { c.setCuttingLength(10); },
         {"cuttingLength", "changed"}},
        {"free length",
         [](Cutter& c) { c.setFreeLength(60); },
         [](Cutter& c) { c.setFreeLength(50); },
         {"freeLength", "changed"}},
        {"shaft diameter",
         [](Cutter& c) { c.setShaftDiameter(8); },
         [](Cutter& c) { c.setShaftDiameter(6); },
         {"diameter", "changed"}},
        {"flute length",
         [](Cutter& c) { c.setFluteLength(20); },
         [](Cutter& c) { c.setFluteLength(50); },
         {"shape", "changed"}},
        {"slope angle",
         [](Cutter& c) { c.setSlopeAngle(30); },
         [](Cutter& c) { c.setSlopeAngle(45); },
         {"shape", "changed"}},
        {"multiple diameter",
         [](Cutter& c) { c.setMultipleDiameter(true); },
         [](Cutter& c) { c.setMultipleDiameter(false); },
         {}},
        {"maximum spindle speed",
         [](Cutter& c) { c.setMaximumSpindlespeed(24000); },
         [](Cutter& c) { c.setMaximumSpindlespeed(30000); },
         {}},
        {"number in machine",
         [](Cutter& c) { c.setNumberInMachine(3); },
         [](Cutter& c) { c.setNumberInMachine(1); },
         {}},
        {"use auto speeds",
         [](Cutter& c) { c.setUseAutoSpeeds(true); },
         [](Cutter& c) { c.setUseAutoSpeeds(false); },
         {}},
        {"auto feedrate", [](Cutter& c) { c.setAutoFeedrate(12.5); }, [](Cutter& c) { c.setAutoFeedrate(0); }, {}},
        {"auto spindle speed",
         [](Cutter& c) { c.setAutoSpindlespeed(18000); },
         [](Cutter& c) { c.setAutoSpindlespeed(0); },
         {}},
        {"type",
         [](Cutter& c) { c.setTypeAndDimensions(CutterType::BallNose, 6, 0, 45); },
         [](Cutter& c) { c.setTypeAndDimensions(CutterType::Flat, 6, 0, 45); },
         {"shape", "changed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // A new Observed for each half keeps the two runs independent.
            Observed o;
            c.same(o.cutter);
            EXPECT_FALSE(o.cutter.isModified());
            EXPECT_TRUE(o.log.empty());
        }
        {
            Observed o;
            c.change(o.cutter);
            EXPECT_TRUE(o.cutter.isModified());
            EXPECT_EQ(o.log, c.events);
            // The same value again is no change.
            o.cutter.clearModified();
            o.log.clear();
            c.change(o.cutter);
            EXPECT_FALSE(o.cutter.isModified());
            EXPECT_TRUE(o.log.empty());
        }
    }
}

// NaN compares unequal even to itself, so storing it over a NaN has to raise the flag and notify
// like any other new value.
TEST(Cutter, NaNAlwaysCountsAsAChange)
{
    Observed o;
    o.cutter.setCuttingLength(std::nan(""));
    // The first call goes from 10 to NaN and is an ordinary change. Flag and log are reset so that
    // the checks below see the second call alone.
    o.cutter.clearModified();
    o.log.clear();
    o.cutter.setCuttingLength(std::nan(""));
    EXPECT_TRUE(o.cutter.isModified());
    EXPECT_EQ(o.log, (Log{"cuttingLength", "changed"}));
}

TEST(Cutter, ShaftDiameterCarriesTheFluteOnlyWhileTheyAreOne)
{
    Cutter single;
    // With one diameter, moving the shaft from 6 to 8 takes the flute along.
    single.setShaftDiameter(8);
    EXPECT_EQ(single.getFluteDiameter(), 8);
    EXPECT_EQ(single.getMaximumDiameter(), 8);

    Cutter stepped;
    stepped.setMultipleDiameter(true);
    // Once multiple diameters are on, the diameter passed here goes to the flute: the flute
    // becomes 4 and the shaft keeps its 6. The later shaft change to 8 then leaves the flute at 4.
    stepped.setTypeAndDimensions(CutterType::Flat, 4, 0, 0);
    EXPECT_EQ(stepped.getShaftDiameter(), 6);
    stepped.setShaftDiameter(8);
    EXPECT_EQ(stepped.getFluteDiameter(), 4);
}

// With the mode off both diameters must be equal, and the larger one wins: shaft 6 and flute 8
// become 8 and 8. An observer gets no callback for this change of the shaft diameter.
TEST(Cutter, SwitchingMultipleDiameterOffRaisesTheSmallerDiameterSilently)
{
    Observed o;
    o.cutter.setMultipleDiameter(true);
    o.cutter.setTypeAndDimensions(CutterType::Flat, 8, 0, 0);
    o.log.clear();
    o.cutter.setMultipleDiameter(false);
    EXPECT_EQ(o.cutter.getShaftDiameter(), 8);
    EXPECT_EQ(o.cutter.getFluteDiameter(), 8);
    EXPECT_TRUE(o.log.empty());
}

// A type keeps just the values it uses. Every row passes tip 2 and angle 30: a flat cutter stores
// 0 and 45, a V-bit 0 and 30, a ball nose with flat tip 2 and 45. The unknown type is stored as
// given, with tip and angle untouched.
TEST(Cutter, SetTypeAndDimensionsNormalisesAndNotifiesEachChange)
{
    struct Case {
        const char* name;
        CutterType type;
        double tip, angle;
        double storedTip, storedAngle;
    };
    const Case cases[] = {
        {"flat", CutterType::Flat, 2, 30, 0, 45},
        {"V-bit", CutterType::ConicalVBit, 2, 30, 0, 30},
        {"conical flat tip", CutterType::ConicalFlatTip, 2, 30, 2, 30},
        {"ball nose", CutterType::BallNose, 2, 30, 0, 45},
        {"ball nose flat tip", CutterType::BallNoseFlatTip, 2, 30, 2, 45},
        {"conical ball tip", CutterType::ConicalBallTip, 2, 30, 2, 30},
        {"special", CutterType::Special, 2, 30, 0, 45},
        {"unknown type", static_cast<CutterType>(9), 2, 30, 2, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cutter cutter;
        cutter.setTypeAndDimensions(c.type, 6, c.tip, c.angle);
        EXPECT_EQ(cutter.getType(), c.type);
        EXPECT_EQ(cutter.getTipDiameter(), c.storedTip);
        EXPECT_EQ(cutter.getCuttingAngle(), c.storedAngle);
    }

    // Type, diameter, tip and angle each notify on their own, in that order.
    Observed o;
    // Starting from flat, 6, 0 and 45, all four values differ, so one call makes four separate
    // notifications, each closed by its own onCutterChanged: eight log entries in total.
    o.cutter.setTypeAndDimensions(CutterType::ConicalFlatTip, 8, 1, 30);
    EXPECT_EQ(o.log, (Log{"shape", "changed", "diameter", "changed", "shape", "changed", "shape", "changed"}));
    EXPECT_EQ(o.cutter.getShaftDiameter(), 8);
}

TEST(Cutter, SwapYZIsClearedQuietlyWhenTheCutterIsNotSpecial)
{
    Cutter cutter(SpecialCutterKind::HorCutter);
    cutter.setSpecial(SpecialCutterKind::HorCutter, 6, 6, 10, true);
    cutter.clearModified();
    // Type Special stores tip 0 and angle 45 whatever is passed, so this call with the same
    // diameter 6 changes nothing. The swap setting survives and the flag stays clear.
    cutter.setTypeAndDimensions(CutterType::Special, 6, 0, 0);
    EXPECT_TRUE(cutter.getSpecialCutterSwapYZ());
    EXPECT_FALSE(cutter.isModified());
    cutter.setTypeAndDimensions(CutterType::Flat, 6, 0, 0);
    EXPECT_FALSE(cutter.getSpecialCutterSwapYZ());
}

TEST(Cutter, SetSpecial)
{
    Cutter wire;
    // The width is fixed for a hot wire: 5 is passed and 100 is stored. The diameter 0.25 goes to
    // shaft and flute alike.
    wire.setSpecial(SpecialCutterKind::HotWire, 0.25, 5, 10, true);
    EXPECT_EQ(wire.getSpecialCutterWidth(), 100);
    EXPECT_TRUE(wire.getSpecialCutterSwapYZ());
    EXPECT_EQ(wire.getSpecialCutterType(), SpecialCutterKind::HotWire);
    EXPECT_EQ(wire.getShaftDiameter(), 0.25);
    EXPECT_EQ(wire.getFluteDiameter(), 0.25);

    Observed o;
    // The last argument asks for swapped axes, but a chainsaw does not keep it, unlike the hot
    // wire above.
    o.cutter.setSpecial(SpecialCutterKind::Chainsaw, 70, 10, 200, true);
    EXPECT_FALSE(o.cutter.getSpecialCutterSwapYZ());
    EXPECT_EQ(o.cutter.getType(), CutterType::Special);
    // The cutting length rises from 10 to 200 without a cuttingLength entry in the log. Observers
    // that depend on it have to react to the shape callback here.
    EXPECT_EQ(o.cutter.getCuttingLength(), 200);
    // The type change, then shape and diameter of the special values.
    EXPECT_EQ(o.log, (Log{"shape", "changed", "shape", "changed", "diameter", "changed"}));

    o.cutter.clearModified();
    o.log.clear();
    // The swap argument is again true while false is stored. That difference must not count as a
    // change, or each repeated call would mark the cutter modified.
    o.cutter.setSpecial(SpecialCutterKind::Chainsaw, 70, 10, 200, true);
    EXPECT_FALSE(o.cutter.isModified());
    EXPECT_TRUE(o.log.empty());
}

TEST(Cutter, SetLaserAndSetSpecialFrom)
{
    Observed o;
    // The second argument serves as free, flute and cutting length at once, and the last three
    // describe the nozzle.
    o.cutter.setLaser(0.2, 40, 18, 5, 3);
    EXPECT_TRUE(o.cutter.isLaser());
    EXPECT_EQ(o.cutter.getFreeLength(), 40);
    EXPECT_EQ(o.cutter.getFluteLength(), 40);
    EXPECT_EQ(o.cutter.getCuttingLength(), 40);
    EXPECT_EQ(o.cutter.getFluteDiameter(), 0.2);
    EXPECT_EQ(o.cutter.getLaserNozzleTotalDiameter(), 18);
    EXPECT_EQ(o.cutter.getLaserNozzleSlopeHeight(), 5);
    EXPECT_EQ(o.cutter.getLaserNozzleTipDiameter(), 3);
    // The free length moves from 50 to 40, yet no freeLength callback is made: the new lengths are
    // covered by the shape callback.
    EXPECT_EQ(o.log, (Log{"shape", "changed", "shape", "changed", "diameter", "changed"}));

    o.cutter.clearModified();
    o.log.clear();
    o.cutter.setLaser(0.2, 40, 18, 5, 3);
    EXPECT_FALSE(o.cutter.isModified());
    EXPECT_TRUE(o.log.empty());

    // These numbers are what the constructor gives a disc: diameter 250, width 3 and a cutting
    // length of 125, half the diameter. The observed cutter takes them over in place of its laser
    // values.
    Cutter disc(SpecialCutterKind::Disc);
    o.cutter.setSpecialFrom(disc);
    EXPECT_EQ(o.cutter.getSpecialCutterType(), SpecialCutterKind::Disc);
    EXPECT_EQ(o.cutter.getShaftDiameter(), 250);
    EXPECT_EQ(o.cutter.getSpecialCutterWidth(), 3);
    EXPECT_EQ(o.cutter.getCuttingLength(), 125);

    Cutter laser(SpecialCutterKind::Laser);
    // Going back from a disc must bring the laser's own lengths along too, hence the check that
    // the free length is 30 again.
    o.cutter.setSpecialFrom(laser);
    EXPECT_TRUE(o.cutter.isLaser());
    EXPECT_EQ(o.cutter.getShaftDiameter(), 0.1);
    EXPECT_EQ(o.cutter.getFreeLength(), 30);
}

TEST(Cutter, EverySpecificCallReachesAllObserversBeforeAnyChangedCall)
{
    Cutter cutter;
    Log log;
    // The three share one log, which makes the order across observers visible.
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    for (Recorder* r : {&a, &b, &c})
        cutter.addObserver(r);
    cutter.setShaftDiameter(8);
    // Has to stop the test on failure, since the loop below reads the entries up to index 5.
    ASSERT_EQ(log.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        // substr(2) drops the prefix, such as "a:". Entries 0 to 2 must be the diameter calls and
        // 3 to 5 the changed calls. Which observer comes first within a group is left open.
        EXPECT_EQ(log[i].substr(2), "diameter");
        EXPECT_EQ(log[i + 3].substr(2), "changed");
    }
}

TEST(Cutter, AddingTwiceAndRemovingOnceUnregisters)
{
    Observed o;
    // The recorder is already registered by Observed. Registrations are not counted, so the single
    // removal below must be enough.
    o.cutter.addObserver(&o.recorder);
    o.cutter.removeObserver(&o.recorder);
    o.cutter.setFreeLength(1);
    EXPECT_TRUE(o.log.empty());
    Recorder unknown(o.log);
    // Removing an observer that was not registered has to be harmless. Observed relies on this as
    // well, because its destructor removes the recorder a second time.
    o.cutter.removeObserver(&unknown);
}

// Operations and dialog pages move their registration from inside a notification.
class SelfRemover : public Observer_Cutter {
public:
    // Registers itself but has no destructor to undo it: the cutter keeps the pointer until the
    // diameter callback drops it.
    SelfRemover(Cutter& cutter, Log& log) : m_cutter(cutter), m_log(log) { cutter.addObserver(this); }
    void onCutterDiameterChanged() override
    {
        m_log.push_back("remover:diameter");
        // From here on the cutter may not call this object, not even for the onCutterChanged that
        // closes the same setter.
        m_cutter.removeObserver(this);
    }
    void onCutterChanged() override { m_log.push_back("remover:changed"); }

private:
    Cutter& m_cutter;
    Log& m_log;
};

TEST(Cutter, ObserverRemovingItselfInItsCallbackIsSafe)
{
    Cutter cutter;
    Log log;
    Recorder other(log, "other");
    cutter.addObserver(&other);
    SelfRemover remover(cutter, log);
    cutter.setShaftDiameter(8);
    // Counts entries instead of comparing the whole log, so the test does not depend on which
    // observer is called first. The other observer must get both of its calls, neither skipped nor
    // doubled by the removal beside it.
    const auto count = [&](const std::string& entry) { return std::count(log.begin(), log.end(), entry); };
    EXPECT_EQ(count("remover:diameter"), 1);
    EXPECT_EQ(count("remover:changed"), 0);
    EXPECT_EQ(count("other:diameter"), 1);
    EXPECT_EQ(count("other:changed"), 1);
    cutter.removeObserver(&other);
}

// An observer that, when notified, unregisters and destroys another one (as a dialog closing
// its page would): the destroyed one must not be called afterwards.
class Destroyer : public Observer_Cutter {
public:
    // Refers to the test's own unique_ptr, so resetting it in the callback also empties the
    // pointer the test holds.
    Destroyer(Cutter& cutter, std::unique_ptr<Observer_Cutter>& victim) : m_cutter(cutter), m_victim(victim) {}
    void onCutterShapeChanged() override
    {
        // A further shape callback finds the pointer empty and does nothing.
        if (m_victim) {
            // Unregistered first and destroyed after. The other way round, the cutter would for a
            // moment hold a pointer to a dead object.
            m_cutter.removeObserver(m_victim.get());
            m_victim.reset();
        }
    }

private:
    Cutter& m_cutter;
    std::unique_ptr<Observer_Cutter>& m_victim;
};

class MustNotBeCalledAfterRemoval : public Observer_Cutter {
public:
    explicit MustNotBeCalledAfterRemoval(bool& destroyed) : m_destroyed(destroyed) {}
    // The flag lives in the test, where it can still be read after this object is gone.
    ~MustNotBeCalledAfterRemoval() override { m_destroyed = true; }
    // Just the closing call is treated as a failure. The shape call may reach this object before
    // the destroyer has run, and that is allowed.
    void onCutterChanged() override { ADD_FAILURE() << "called after it was removed"; }

private:
    bool& m_destroyed;
};

TEST(Cutter, ObserverRemovedByAnotherDuringNotificationIsNotCalled)
{
    Cutter cutter;
    bool destroyed = false;
    std::unique_ptr<Observer_Cutter> victim = std::make_unique<MustNotBeCalledAfterRemoval>(destroyed);
    Destroyer destroyer(cutter, victim);
    cutter.addObserver(victim.get());
    cutter.addObserver(&destroyer);
    // Going from 45 to 30 makes a shape call, in which the victim is destroyed, and then a changed
    // call, which must pass it over.
    cutter.setSlopeAngle(30);
    EXPECT_TRUE(destroyed);
    cutter.removeObserver(&destroyer);
}

// Registering many observers from inside a callback grows the set while it is notified.
class Spawner : public Observer_Cutter {
public:
    Spawner(Cutter& cutter, Log& log) : m_cutter(cutter), m_log(log) {}
    // The recorders are owned here, so they are taken off the cutter before the vector frees them.
    // The cutter must outlive the spawner, which the order of declaration in the test provides.
    ~Spawner() override
    {
        for (auto& r : m_spawned)
            m_cutter.removeObserver(r.get());
    }
    void onCutterFreeLengthChanged() override
    {
        // So many additions make a container that moves its elements as it grows do so in the
        // middle of the notification, which would break a loop holding an iterator or a reference
        // into it.
        for (int i = 0; i < 64; ++i) {
            m_spawned.push_back(std::make_unique<Recorder>(m_log, "new"));
            m_cutter.addObserver(m_spawned.back().get());
        }
    }

private:
    Cutter& m_cutter;
    Log& m_log;
    std::vector<std::unique_ptr<Recorder>> m_spawned;
};

TEST(Cutter, ObserversRegisteredDuringNotificationDoNotBreakIt)
{
    Cutter cutter;
    Log log;
    Spawner spawner(cutter, log);
    cutter.addObserver(&spawner);
    cutter.setFreeLength(60);
    // Newcomers may hear the closing onCutterChanged but never the call that was running.
    EXPECT_EQ(std::count(log.begin(), log.end(), "new:freeLength"), 0);
    log.clear();
    // Uses another setter on purpose: a second free length change would register 64 more. Each of
    // the first 64 must hear this one exactly once.
    cutter.setCuttingLength(20);
    EXPECT_EQ(std::count(log.begin(), log.end(), "new:cuttingLength"), 64);
    cutter.removeObserver(&spawner);
}

TEST(Cutter, ConstructorsAndDefaults)
{
    Cutter plain;
    EXPECT_TRUE(plain.isModified());
    EXPECT_EQ(plain.getName(), "nameless-cutter");
    EXPECT_EQ(plain.getType(), CutterType::Flat);
    EXPECT_EQ(plain.getVersion(), ProductVersion::current());

    // This constructor leaves the angle at 0, while a plain cutter has 45, so both cannot be
    // assumed to start from the same cone.
    Cutter cone(CutterType::ConicalFlatTip, 6);
    EXPECT_EQ(cone.getCuttingAngle(), 0);
    EXPECT_EQ(cone.getTipDiameter(), 0);

    Cutter hor(SpecialCutterKind::HorCutter);
    EXPECT_EQ(hor.getType(), CutterType::Special);
    EXPECT_EQ(hor.getSpecialCutterType(), SpecialCutterKind::HorCutter);
    EXPECT_EQ(hor.getSpecialCutterWidth(), 6);

    // A kind outside the known ones falls back to diameter 6 and free length 50, as in a plain
    // cutter, with width 0.
    Cutter unknownKind(static_cast<SpecialCutterKind>(17));
    EXPECT_EQ(unknownKind.getShaftDiameter(), 6);
    EXPECT_EQ(unknownKind.getSpecialCutterWidth(), 0);
    EXPECT_EQ(unknownKind.getFreeLength(), 50);
}

// Localized names come only from a cutter file.
std::unique_ptr<Cutter> readCutterText(const std::string& text)
{
    // The braces matter: with round brackets around File() the line would declare a function
    // instead of a variable.
    IniSettings store{File()};
    store.parseText(text);
    auto cutter = std::make_unique<Cutter>();
    cutter->read(store);
    return cutter;
}

// Two localized names in file order: index 0 is the German one and index 1 the English one.
const char* const kLocalizedCutter = "[Kelvora Cutter]\r\nVersion = 8.1\r\nName = Ball\r\n"
                                     "Name_de = Kugel\r\nName_en = Ball EN\r\n";

// The interface language as the language set-up sets it.
class WithLanguage {
public:
    explicit WithLanguage(const std::string& language) { setInterfaceLanguage(language); }
    // Sets English, not the language that was active before, so nesting two of these would not
    // bring the outer one back.
    ~WithLanguage() { setInterfaceLanguage("en"); }
};

TEST(Cutter, DisplayNameAndRenamingFollowTheInterfaceLanguage)
{
    {
        WithLanguage german("de");
        auto cutter = readCutterText(kLocalizedCutter);
        EXPECT_EQ(cutter->getDisplayName(), "Kugel");
        EXPECT_EQ(cutter->getName(), "Ball");
        // hasName looks at every localized name, not just the one for the current language, and
        // respects case: "Ball EN" is found under German while "kugel" is not.
        EXPECT_TRUE(cutter->hasName("Ball EN"));
        EXPECT_FALSE(cutter->hasName("kugel"));

        // The new name equals the German one already displayed, so the translations stay and just
        // Name itself changes.
        cutter->setName("Kugel");
        EXPECT_EQ(cutter->getLocalizedNames().size(), 2u);
        EXPECT_EQ(cutter->getName(), "Kugel");

        auto renamed = readCutterText(kLocalizedCutter);
        // A name that differs from the displayed one makes the old translations wrong. All of them
        // go, and the display falls back to Name.
        renamed->setName("Fräser");
        EXPECT_TRUE(renamed->getLocalizedNames().empty());
        EXPECT_EQ(renamed->getDisplayName(), "Fräser");
    }
    {
        WithLanguage french("fr");
        auto cutter = readCutterText(kLocalizedCutter);
        EXPECT_EQ(cutter->getDisplayName(), "Ball");
        // The file has no French name, so Name is what is displayed and renaming replaces that
        // alone. The other translations are kept.
        cutter->setName("Boule");
        EXPECT_EQ(cutter->getLocalizedNames().size(), 2u);
    }
    // Until the language is set, English applies.
    auto cutter = readCutterText(kLocalizedCutter);
    EXPECT_EQ(cutter->getDisplayName(), "Ball EN");
}

TEST(Cutter, DroppingLocalizedNamesMarksTheCutterModified)
{
    // Renaming to the unchanged Name still drops the localized names; the file must follow.
    WithLanguage german("de");
    auto cutter = readCutterText(kLocalizedCutter);
    // Must hold first: if reading left the flag set, the last check would pass without proving
    // anything.
    ASSERT_FALSE(cutter->isModified());
    cutter->setName("Ball");
    EXPECT_TRUE(cutter->getLocalizedNames().empty());
    EXPECT_TRUE(cutter->isModified());
}

TEST(Cutter, SetLocalizedName)
{
    auto cutter = readCutterText(kLocalizedCutter);
    // Replaces the text at the index and keeps the language, here "de".
    cutter->setLocalizedName(0, "Kugel [#2]");
    EXPECT_EQ(cutter->getLocalizedNames()[0], (Cutter::LocalizedName{"de", "Kugel [#2]"}));
    EXPECT_TRUE(cutter->isModified());
    // With two names, 2 is the first index past the end. It must throw instead of adding an entry.
    EXPECT_THROW(cutter->setLocalizedName(2, "x"), std::out_of_range);
}

TEST(Cutter, CopyTakesEverythingButVersionModifiedFlagAndObservers)
{
    auto source = readCutterText("[Kelvora Cutter]\r\nVersion = 7.2\r\nName = Cone\r\nName_de = Kegel\r\n"
                                 "Type = 5\r\nTipDiameter = 2\r\nCuttingAngle = 30\r\nAutoFeedrate = 12.5\r\n");
    source->setCommentLines({" note"});
    Log log;
    Recorder recorder(log);
    source->addObserver(&recorder);

    Cutter copy(*source);
    EXPECT_EQ(copy.getName(), "Cone");
    EXPECT_EQ(copy.getLocalizedNames(), source->getLocalizedNames());
    EXPECT_EQ(copy.getCommentLines(), source->getCommentLines());
    // Type 5 in the file is the conical ball tip, one of the types that keep both tip and angle,
    // so 2 and 30 have to arrive in the copies.
    EXPECT_EQ(copy.getType(), CutterType::ConicalBallTip);
    EXPECT_EQ(copy.getTipDiameter(), 2);
    EXPECT_EQ(copy.getAutoFeedrate(), 12.5);
    // The source was read as 7.2, but the copy gets the current version.
    EXPECT_EQ(copy.getVersion(), ProductVersion::current());
    EXPECT_TRUE(copy.isModified());

    // The recorder is registered with the source. If the copy had taken over the observers, this
    // change would show in the log.
    copy.setShaftDiameter(10);
    EXPECT_TRUE(log.empty());

    Cutter target;
    target.addObserver(&recorder);
    target.clearModified();
    // The target keeps its own observer but does not call it. Whoever uses copyFrom has to refresh
    // dependent state without a callback.
    target.copyFrom(*source);
    EXPECT_TRUE(target.isModified());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(target.getCuttingAngle(), 30);
    // The source was declared before the recorder and outlives it, so the pointer has to be
    // dropped from both cutters.
    target.removeObserver(&recorder);
    source->removeObserver(&recorder);
}

} // namespace
} // namespace kelvora
