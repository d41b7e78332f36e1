// The start-up validation of the default project: a missing machine and missing cutters are
// each told in one box, followed by the missing-driver dialog for each name in turn.

#include "app/load/context_load_control.h"

#include "load_test_support.h"

#include "model/operation/operation.h"
#include "model/part/part.h"

namespace kelvora::test {
namespace {

using ContextLoadControlTest = LoadControlFixture;

// Both kinds of missing driver are reported through one control on one project. The expected list
// holds the machine's question ahead of the cutters' questions, so it checks the order as well as
// the names.
TEST_F(ContextLoadControlTest, MissingDefaultDriversAreToldThenReplacedInTurn)
{
    KvProject defaults(true, machine);
    defaults.setMissingMachineName("Old Router");
    Part* part = defaults.part(defaults.addNewPart(ball));
    // Ball 9 is given to two operations on purpose: four operations name three different cutters,
    // and each name may be asked for only once.
    for (const char* name : {"Ball 9", "Ball 9", "Flat 7", "V 90"})
        part->addGeometryOperation(ball)->setMissingCutterName(name);

    struct Case {
        const char* name;
        int skipAllAfter;
        std::vector<std::string> asked;
    };
    // Each expected string carries the number of boxes shown before that question. Old Router
    // comes after 1 box, so its replacement is asked for before the cutters' box opens; the
    // cutters follow after 2.
    const std::vector<Case> cases = {
        {"every name once",
         0,
         {"after 1 boxes: Old Router", "after 2 boxes: Ball 9 (operation)", "after 2 boxes: Flat 7 (operation)",
          "after 2 boxes: V 90 (operation)"}},
        {"skip all", 1, {"after 1 boxes: Old Router", "after 2 boxes: Ball 9 (operation)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded requests and replacements belong to the fixture and outlive one round, so
        // leftovers would upset the counts and indexes checked below.
        messages.requests.clear();
        messages.answer(QMessageBox::Ok); // the missing machine
        messages.answer(QMessageBox::Ok); // the missing cutters
        replacements.clear();
        skipAllAfter = c.skipAllAfter;
        ContextLoadControl control(nullptr);
        control.defaultMachineMissing(defaults);
        control.defaultCutterMissing(defaults);
        EXPECT_EQ(replacements, c.asked);
        ASSERT_EQ(messages.requests.size(), 2u);
        EXPECT_EQ(messages.requests[0].caption, "Kelvora - Validation of default settings");
        EXPECT_EQ(messages.requests[0].text,
                  "Your default machine 'Old Router' cannot be found.\n\nFor this missing machine Kelvora now will "
                  "ask you to select a replacement, unless you have configured automatic replacement and the "
                  "replacement is already known. You can disable this automatic replacement in the Preferences.");
        EXPECT_TRUE(messages.requests[1].text.startsWith(
            "At least one of your default cutters cannot be found.\n\nBelow you will find a list of missing cutters"));
        EXPECT_TRUE(messages.requests[1].text.contains("\n- Ball 9 ("));
    }
}

} // namespace
} // namespace kelvora::test
