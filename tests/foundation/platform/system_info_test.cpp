/*
 * Checks the CPU name parser on fixed text, so those cases are the same on each machine, and
 * checks only the shape of what the running machine reports about itself.
 */
#include "foundation/platform/system_info.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora::platform {
namespace {

TEST(ParseCpuModelName, TakesTheFirstModelName)
{
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    // A missing name and a name with nothing after its colon both give an empty string, and the
    // later "other" in the first case must not replace the first match.
    const Case cases[] = {
        {"x86",
         "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel\t\t: 158\n"
         "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\nstepping\t: 10\n\n"
         "processor\t: 1\nmodel name\t: other\n",
         "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz"},
        {"\"model\" alone is not the name", "model\t\t: 158\nmodel name\t: AMD EPYC 7B13\n", "AMD EPYC 7B13"},
        {"ARM without model name", "processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n", ""},
        {"empty value", "model name\t:\n", ""},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseCpuModelName(c.text), c.expected);
    }
}

TEST(SystemInfo, NamesProcessorAndSystem)
{
    EXPECT_FALSE(processorName().empty());
    EXPECT_NE(operatingSystemText().find(", kernel "), std::string::npos);
}

} // namespace
} // namespace kelvora::platform
