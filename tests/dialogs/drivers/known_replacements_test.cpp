// The stored replacements of missing drivers: the name hash agrees with the one the project
// model records, entries parse and drop as stored, and a replacement is found only for the
// missing name it was chosen for.

#include "dialogs/drivers/known_replacements.h"

#include "driver_dialog_fixture.h"

#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

using KnownReplacementsModel = DriverFolderFixture;

TEST_F(KnownReplacementsModel, HashAgreesWithTheModelsMissingCutterHash)
{
    project->addNewPart(flat);
    ASSERT_GT(project->numberOfParts(), 0);
    ASSERT_GT(project->part(0)->numberOfOperations(), 0);
    OperationBase* operation = project->part(0)->operation(0);
    const char* names[] = {"Flat 6mm", "a", "Ball Nose 1/4\"", "V-bit 90\xC2\xB0", "\xFF\x80 high bytes", ""};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        operation->setMissingCutterName(name);
        EXPECT_EQ(missingNameHash(name), operation->missingCutterNameHash());
    }
    EXPECT_EQ(missingNameHash(""), 0u);
    // One step by hand: h = 0 ^ ('a' + 0x9E3779B9 + 0 + 0).
    EXPECT_EQ(missingNameHash("a"), 0x61u + 0x9E3779B9u);
}

TEST(KnownReplacements, EntriesParseAsStoredAndBadOnesAreDropped)
{
    const QStringList entries = {
        "12|Flat 3",          // kept
        "13|Name | with bar", // the name keeps its bar
        " 14 | Trimmed ",     // both parts trimmed
        "no bar",             // dropped
        "|Flat 3",            // blank number
        "0|Flat 3",           // zero
        "x1|Flat 3",          // not a number
        "-5|Flat 3",          // not unsigned
        "15|",                // empty name
        "12|Ball 6",          // a later entry of the same hash wins
        "18446744073709551615|Largest",
    };
    const KnownReplacements known = parseKnownReplacements(entries, {});
    ASSERT_EQ(known.size(), 4u);
    EXPECT_EQ(known.at(12).replacement, "Ball 6");
    EXPECT_EQ(known.at(13).replacement, "Name | with bar");
    EXPECT_EQ(known.at(14).replacement, "Trimmed");
    EXPECT_EQ(known.at(18446744073709551615ull).replacement, "Largest");
    EXPECT_EQ(formatKnownReplacementEntries(known),
              QStringList({"12|Ball 6", "13|Name | with bar", "14|Trimmed", "18446744073709551615|Largest"}));
}

TEST(KnownReplacements, AReplacementIsFoundOnlyForItsOwnMissingName)
{
    const std::uint64_t flat = missingNameHash("Flat 6mm");
    const QString hash = QString::number(flat);
    struct Case {
        const char* name;
        QStringList names;
        const char* asked;
        bool found;
    };
    const Case cases[] = {
        {"stored without its name: by hash alone", {}, "Flat 6mm", true},
        {"stored with its name", {hash + "|Flat 6mm"}, "Flat 6mm", true},
        // A stored name of another hash was not written with this entry: it guards nothing.
        {"stored name of another hash", {hash + "|Flat 6 mm"}, "Flat 6mm", true},
        {"another missing name", {hash + "|Flat 6mm"}, "Ball 6mm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KnownReplacements known = parseKnownReplacements({hash + "|Flat 3"}, c.names);
        const KnownReplacement* found = findKnownReplacement(known, c.asked);
        EXPECT_EQ(found != nullptr, c.found);
        if (found) {
            EXPECT_EQ(found->replacement, "Flat 3");
        }
    }
    // A remembered name whose hash is the entry's guards it: the entry then matches only
    // that name, whatever hash another name has.
    KnownReplacements known;
    known[flat] = KnownReplacement{"Flat 3", "Flat 6mm"};
    EXPECT_EQ(formatKnownReplacementNames(known), QStringList({hash + "|Flat 6mm"}));
    known[flat].missingName = "Other";
    EXPECT_EQ(findKnownReplacement(known, "Flat 6mm"), nullptr);
}

} // namespace
} // namespace kelvora::test
