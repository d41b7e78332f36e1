/*
 * Checks how MillingMachine setters normalise their input, mark the machine as modified and notify
 * observers, and how Observable behaves when its observers change during a notification.
 * RecordingMachineObserver logs the calls it receives and can run a callback from inside one.
 * ObservedMachine joins a machine with such an observer, and the table test uses a new one per
 * case: prepare, reset, apply, then compare. Smaller tests cover the default name, the rotary
 * frame, the postprocessor link and copying.
 */
#include "drivers/milling_machine.h"
#include "foundation/core/program_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kelvora {
namespace {

struct RecordingMachineObserver : IObserver {
    std::vector<std::pair<Observable*, void*>> calls;
    // Optional; runs inside notify, so a test can add or remove observers in the middle of a walk.
    std::function<void()> onNotify;
    void notify(Observable* source, void* hint) override
    {
        // The call is logged before the callback runs, so an observer that unregisters itself
        // still shows the call that made it do so.
        calls.emplace_back(source, hint);
        if (onNotify)
            onNotify();
    }
};

// A machine that starts unmodified, as one read from its file.
struct ObservedMachine {
    MillingMachine machine;
    RecordingMachineObserver observer;
    ObservedMachine()
    {
        machine.clearModified();
        machine.addObserver(&observer);
    }
};

TEST(MillingMachine, SettersStoreNormaliseMarkAndNotifyPerTable)
{
    // notifications and modified describe the effect of apply alone, since the loop resets both
    // after prepare. A null check means that the counts are all there is to compare.
    struct Case {
        const char* name;
        std::function<void(MillingMachine&)> prepare;
        std::function<void(MillingMachine&)> apply;
        std::size_t notifications;
        bool modified;
        std::function<void(const MillingMachine&)> check;
    };
    const auto none = [](MillingMachine&) {};
    // Marking and notifying are separate: the tool changer is marked without a call, and a new
    // axis with a new level makes two calls. Values are normalised before they are compared, so
    // asking for 50, 5, 10 when 10, 10, 50 is stored changes nothing. NaN never equals itself, so
    // setting it twice counts as a change both times.
    const Case cases[] = {
        {"feeds are ordered and the default clamped", none, [](MillingMachine& m) { m.setFeedrates(50, 5, 10); }, 1,
         true,
         [](const MillingMachine& m) {
             // The minimum of 50 and the maximum of 10 change places, then the default of 5 is
             // raised to the new minimum of 10.
             EXPECT_EQ(m.getMinimumFeedrate(), 10);
             EXPECT_EQ(m.getDefaultFeedrate(), 10);
             EXPECT_EQ(m.getMaximumFeedrate(), 50);
         }},
        {"equal feeds after normalising change nothing", [](MillingMachine& m) { m.setFeedrates(10, 10, 50); },
         [](MillingMachine& m) { m.setFeedrates(50, 5, 10); }, 0, false, nullptr},
        {"spindle speeds are ordered", none, [](MillingMachine& m) { m.setSpindlespeeds(20000, 100, 1000); }, 1, true,
         [](const MillingMachine& m) {
             EXPECT_EQ(m.getMinimumSpindlespeed(), 1000);
             EXPECT_EQ(m.getDefaultSpindlespeed(), 1000);
             EXPECT_EQ(m.getMaximumSpindlespeed(), 20000);
             // Passing true asks for the laser value, which the ordinary setter leaves at 500.
             EXPECT_EQ(m.getDefaultSpindlespeed(true), 500);
         }},
        {"laser speeds go to the laser values", none, [](MillingMachine& m) { m.setLaserSpindlespeeds(1, 900, 800); },
         1, true,
         [](const MillingMachine& m) {
             // The default of 900 lies above the maximum of 800 and is lowered to it. The ordinary
             // maximum stays at 30000.
             EXPECT_EQ(m.getDefaultSpindlespeed(true), 800);
             EXPECT_EQ(m.getMaximumSpindlespeed(true), 800);
             EXPECT_EQ(m.getMaximumSpindlespeed(), 30000);
         }},
        {"undefined motor ignores the sizes", none, [](MillingMachine& m) { m.setMotor(false, 40, 60); }, 0, false,
         [](const MillingMachine& m) {
             EXPECT_EQ(m.getMotorDiameter(), 0);
             EXPECT_EQ(m.getToolholderHeight(), 0);
         }},
        {"defined motor stores all three", none, [](MillingMachine& m) { m.setMotor(true, 40, 60); }, 1, true,
         [](const MillingMachine& m) {
             EXPECT_TRUE(m.getMotorDefined());
             EXPECT_EQ(m.getMotorDiameter(), 40);
             EXPECT_EQ(m.getToolholderHeight(), 60);
         }},
        {"new rotation axis and level notify twice", none, [](MillingMachine& m) { m.setRotationAxis(true, 60); }, 2,
         true, [](const MillingMachine& m) { EXPECT_EQ(m.getAxisCentreLevel(), 60); }},
        {"switching the axis off keeps the level", [](MillingMachine& m) { m.setRotationAxis(true, 50); },
         [](MillingMachine& m) { m.setRotationAxis(false, 80); }, 1, true,
         [](const MillingMachine& m) {
             // The 80 passed along with false is ignored, so the earlier 50 is still there when
             // the axis is switched on again. The single notification is for the axis.
             EXPECT_FALSE(m.getHasRotationAxis());
             EXPECT_EQ(m.getAxisCentreLevel(), 50);
         }},
        // The request differs from the stored pair, so it counts as a store, but only a
        // change of the 360 option is announced.
        {"A0 start needs exceeding 360, no notification without that change", none,
         [](MillingMachine& m) { m.setRotationAxisExceeds360(false, true); }, 0, true,
         [](const MillingMachine& m) { EXPECT_FALSE(m.getStartsFileWithA0()); }},
        {"exceeding 360 notifies", none, [](MillingMachine& m) { m.setRotationAxisExceeds360(true, true); }, 1, true,
         [](const MillingMachine& m) { EXPECT_TRUE(m.getStartsFileWithA0()); }},
        {"BA swap needs YX swap", none, [](MillingMachine& m) { m.setRotationAxisSwap(false, true); }, 1, true,
         [](const MillingMachine& m) { EXPECT_FALSE(m.getRotationAxisSwapBA()); }},
        {"both swaps", none, [](MillingMachine& m) { m.setRotationAxisSwap(true, true); }, 1, true,
         [](const MillingMachine& m) { EXPECT_TRUE(m.getRotationAxisSwapBA()); }},
        {"5th axis notifies once for three changes", none, [](MillingMachine& m) { m.set5thAxis(true, true, 12); }, 1,
         true, [](const MillingMachine& m) { EXPECT_EQ(m.getManual5thAxisDistance(), 12); }},
        {"hot wire offset y is always 0", none, [](MillingMachine& m) { m.setHotWireCombined(true, 12); }, 1, true,
         [](const MillingMachine& m) {
             EXPECT_EQ(m.getHotWireCombiOffset().x, 12);
             EXPECT_EQ(m.getHotWireCombiOffset().y, 0);
         }},
        {"tool changer marks without notifying", none, [](MillingMachine& m) { m.setHasAutoToolChanger(true); }, 0,
         true, nullptr},
        {"number of tools marks without notifying", none, [](MillingMachine& m) { m.setNumberOfTools(6); }, 0, true,
         nullptr},
        {"an equal value leaves the machine unmodified", none, [](MillingMachine& m) { m.setColletDiameter(10); }, 0,
         false, nullptr},
        {"a NaN always counts as a change", [](MillingMachine& m) { m.setMillingTimeCorrectionFactor(std::nan("")); },
         [](MillingMachine& m) { m.setMillingTimeCorrectionFactor(std::nan("")); }, 1, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObservedMachine fixture;
        c.prepare(fixture.machine);
        // prepare goes through the same setters, so its mark and its notifications have to be
        // cleared before apply is measured.
        fixture.machine.clearModified();
        fixture.observer.calls.clear();
        c.apply(fixture.machine);
        EXPECT_EQ(fixture.observer.calls.size(), c.notifications);
        EXPECT_EQ(fixture.machine.isModified(), c.modified);
        for (const auto& [source, hint] : fixture.observer.calls) {
            // The observer receives the Observable base pointer, so the machine's address is
            // converted to that type before comparing.
            EXPECT_EQ(source, static_cast<Observable*>(&fixture.machine));
            EXPECT_EQ(hint, nullptr);
        }
        // Calling an empty std::function throws std::bad_function_call.
        if (c.check)
            c.check(fixture.machine);
    }
}

// A new machine used to keep the English name where cutters and postprocessors translate.
TEST(MillingMachine, NewMachineTakesTheTranslatableDefaultName)
{
    // The default name is shared by the whole program, so it is saved here and put back before the
    // checks; otherwise later tests would see the changed name.
    const std::string english = defaultMachineName();
    setDefaultMachineName("namenlose-Maschine");
    const MillingMachine machine;
    setDefaultMachineName(english);
    // The name is taken when the machine is constructed, so restoring the default does not affect
    // this machine, while the next one gets the restored name.
    EXPECT_EQ(machine.getName(), "namenlose-Maschine");
    EXPECT_EQ(MillingMachine().getName(), "nameless-machine");
}

TEST(MillingMachine, RotaryFrameSwapsWorkingAreaOnlyForAxisAlongY)
{
    MillingMachine machine;
    machine.setWorkingArea(400, 300, 100);
    machine.setRotationAxisSwap(true, false);
    EXPECT_EQ(machine.getWorkingAreaXSize(true), 400); // no rotation axis yet
    machine.setRotationAxis(true, 50);
    // With both the swap and the axis on, the 400 by 300 area reads as 300 by 400 in the rotary
    // frame. Passing false gives the stored sizes whatever the axis settings are.
    EXPECT_EQ(machine.getWorkingAreaXSize(true), 300);
    EXPECT_EQ(machine.getWorkingAreaYSize(true), 400);
    EXPECT_EQ(machine.getWorkingAreaXSize(false), 400);
}

TEST(MillingMachine, PostProcessorLinkSetsFoundFlag)
{
    MillingMachine machine;
    // A machine that was never linked counts as found; setting a null postprocessor is what clears
    // the flag.
    EXPECT_TRUE(machine.isPostProcessorFound());
    machine.setPostProcessor(nullptr);
    EXPECT_FALSE(machine.isPostProcessorFound());
    // No postprocessor to ask: no rotary method, and no crash.
    machine.setRotationAxis(true, 50);
    EXPECT_FALSE(machine.hasRotaryMethod());
}

TEST(MillingMachine, CopyTakesFieldsButNotObserversOrMissingName)
{
    ObservedMachine original;
    original.machine.setName("Router");
    original.machine.setWorkingArea(1, 2, 3);
    original.machine.set5thAxis(true, false, 4);
    MillingMachine copy(original.machine);
    EXPECT_EQ(copy.getName(), "Router");
    EXPECT_EQ(copy.getWorkingAreaZSize(), 3);
    EXPECT_TRUE(copy.hasAutomatic5thAxis());
    EXPECT_TRUE(copy.isModified());
    EXPECT_FALSE(copy.hasObserver(&original.observer));
    // Calls caused by setting up the original are dropped, so that anything logged from here on
    // could only come from the copy.
    original.observer.calls.clear();
    // 3 differs from the 10 that a new machine has, so this is a real change and not an equal
    // value that the setter skips.
    copy.setColletDiameter(3);
    EXPECT_TRUE(original.observer.calls.empty());
}

// Observers that unregister or register others while they are notified must not upset the
// walk: the project drops its registration from inside a notification.
TEST(Observable, NotificationWalksSnapshotWhileObserversChange)
{
    Observable source;
    RecordingMachineObserver a;
    RecordingMachineObserver b;
    // The vector gets its full size here and is not resized later, so the addresses registered
    // with the source stay valid.
    std::vector<RecordingMachineObserver> added(64);
    // Whichever of a and b comes first removes both; the other is then skipped.
    a.onNotify = [&] {
        source.removeObserver(&a);
        source.removeObserver(&b);
    };
    // The copied callback refers to the same source, a and b, so it does the same whichever of the
    // two runs it.
    b.onNotify = a.onNotify;
    RecordingMachineObserver grower;
    grower.onNotify = [&] {
        for (auto& observer : added)
            source.addObserver(&observer); // forces the set to grow and rehash
    };
    source.addObserver(&a);
    source.addObserver(&b);
    source.addObserver(&grower);
    // Registering an observer a second time has no effect, as the single call counted below shows.
    source.addObserver(&grower);
    source.notifyObservers();
    // The order of the walk is not fixed, so the test asks only for the sum: one of the two is
    // called and removes the other before its turn.
    EXPECT_EQ(a.calls.size() + b.calls.size(), 1u);
    EXPECT_EQ(grower.calls.size(), 1u);
    // Observers added during a walk are not part of it and get their first call in the next one.
    for (const auto& observer : added)
        EXPECT_TRUE(observer.calls.empty());

    // In this walk grower registers the same 64 again, which adds nothing, so each of them is
    // called once. The pair removed earlier stays silent and its sum remains 1.
    source.notifyObservers();
    EXPECT_EQ(grower.calls.size(), 2u);
    for (const auto& observer : added)
        EXPECT_EQ(observer.calls.size(), 1u);
    EXPECT_EQ(a.calls.size() + b.calls.size(), 1u);
}

} // namespace
} // namespace kelvora
