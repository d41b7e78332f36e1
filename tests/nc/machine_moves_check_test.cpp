// The machine-side check on small programs written by hand: each fault it is there for is
// named with its line, and a sound program passes. Skips without rs274.

#include "support/machine_moves_check.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace kelvora::test {
namespace {

// A 1000 mm/min cut at 50 % plunge into a block whose top is Z 0: plunges at F500, shallow
// descents at F700.
MachineMoveRules halfPlunge()
{
    MachineMoveRules rules;
    rules.feedMmPerMin = 1000.0;
    rules.plungeRatePercent = 50;
    return rules;
}

// From the block's top down to Z -depth in equal steps, each a move of its own at the feed.
std::string steppedPlunge(int steps, double depth, const char* feed)
{
    std::string program = "G21 G90\nG0 Z5\nG0 X0 Y0\nG1 Z0 F500\n";
    for (int k = 1; k <= steps; ++k)
        program += "G1 Z" + std::to_string(-depth * k / steps) + " F" + feed + "\n";
    return program + "G1 X10 F1000\nG0 Z5\nM30\n";
}

// From the block's top down 0.092 mm and back up 0.002 mm, steps times: 0.09 mm a step.
std::string plungeWithRises(int steps, const char* feed)
{
    std::string program = "G21 G90\nG0 Z5\nG0 X0 Y0\nG1 Z0 F500\n";
    for (int k = 0; k < steps; ++k) {
        program += "G1 Z" + std::to_string(-0.09 * k - 0.092) + " F" + feed + "\n";
        program += "G1 Z" + std::to_string(-0.09 * (k + 1)) + "\n";
    }
    return program + "G1 X10 F1000\nG0 Z5\nM30\n";
}

// A cutter's end of the given radius: flat, a ball, round the axis (Z 0) of a stock whose radius
// is 10, or round it in a turned square bar.
std::function<void(MachineMoveRules&)> flatEnd(double radius)
{
    return [radius](MachineMoveRules& r) { r.cutterRadius = radius; };
}

std::function<void(MachineMoveRules&)> ballEnd(double radius)
{
    return [radius](MachineMoveRules& r) {
        r.cutterRadius = radius;
        r.cornerRadius = radius;
    };
}

std::function<void(MachineMoveRules&)> rotaryStock(double radius)
{
    return [radius](MachineMoveRules& r) {
        r.cutterRadius = radius;
        r.rotary = true;
        r.blockTopZ = 10.0;
    };
}

std::function<void(MachineMoveRules&)> turnedSquareBar(double radius)
{
    return [radius](MachineMoveRules& r) {
        r.cutterRadius = radius;
        r.rotary = true;
        r.blockTopZ = 9.0 * std::sqrt(2.0);
        r.rotarySection = MachineMoveRules::Section{-9.0, 9.0, -9.0, 9.0};
    };
}

struct Case {
    const char* name;
    std::string program;
    std::function<void(MachineMoveRules&)> rules; // changes from halfPlunge(); may be empty
    const char* failure;                          // the first failure's text begins so; "" none
};

const Case kCases[] = {
    {"plunge, cut and lift", "G21 G90\nG0 Z5\nG0 X0 Y0\nG1 Z-1 F500\nG1 X10 F1000\nG0 Z5\nM30\n", {}, ""},
    {"plunge at the cutting feed",
     "G21 G90\nG0 Z5\nG0 X0 Y0\nG1 Z-1 F1000\nG1 X10\nG0 Z5\nM30\n",
     {},
     "line 4: goes down 6.000000 mm to Z -1.000000 in the stock at F1000"},
    {"the line of a numbered program",
     "G21 G90\nN5 G0 Z5\nN10 G0 X0 Y0\nN15 G1 Z-1 F1000\nN20 G0 Z5\nM30\n",
     {},
     "line 4: goes down"},
    {"a descent in the air above the block", "G21 G90\nG0 Z5\nG1 Z0 F1000\nG1 Z-1 F500\nG0 Z5\nM30\n", {}, ""},
    {"a shallow descent at the approach feed", "G21 G90\nG0 Z5\nG1 Z-1 F500\nG1 X10 Z-2 F700\nG0 Z5\nM30\n", {}, ""},
    {"a shallow descent at the cutting feed",
     "G21 G90\nG0 Z5\nG1 Z-1 F500\nG1 X10 Z-2 F1000\nG0 Z5\nM30\n",
     {},
     "line 4: goes down 1.000000 mm to Z -2.000000 in the stock at F1000"},
    {"a cut's own small dip after it rose",
     "G21 G90\nG0 Z5\nG1 Z-1 F500\nG1 X1 Z-0.9 F1000\nG1 X2 Z-0.98\nG0 Z5\nM30\n",
     {},
     ""},
    {"a small step down that goes on from a plunge",
     "G21 G90\nG0 Z5\nG1 Z-1 F500\nG1 X1 Z-1.08 F1000\nG0 Z5\nM30\n",
     {},
     "line 4: goes down 0.080000 mm to Z -1.080000 in the stock at F1000"},
    {"a plunge split into 50 steps of 0.09 mm at five times the plunge feed",
     steppedPlunge(50, 4.5, "2500"),
     {},
     "line 5: goes down 0.090000 mm to Z -0.090000 in the stock at F2500"},
    {"the split plunge at the plunge feed", steppedPlunge(50, 4.5, "500"), {}, ""},
    {"a plunge split into steps of 0.092 mm down and 0.002 mm back up at five times the plunge feed",
     plungeWithRises(50, "2500"),
     {},
     "line 5: goes down 0.092000 mm to Z -0.092000 in the stock at F2500"},
    {"the plunge with rises at the plunge feed", plungeWithRises(50, "500"), {}, ""},
    {"a plunge split by level moves",
     "G21 G90\nG0 Z5\nG1 Z0 F500\nG1 Z-0.09 F1000\nG1 X0.01\nG1 Z-0.18\nM30\n",
     {},
     "line 4: goes down 0.090000 mm"},
    {"a steep descent at the approach feed",
     "G21 G90\nG0 Z5\nG1 Z-1 F500\nG1 X1 Z-3 F700\nG0 Z5\nM30\n",
     {},
     "line 4: goes down 2.000000 mm to Z -3.000000 in the stock at F700"},
    {"an inch program plunging at the cutting feed",
     "G20 G90\nG0 Z0.2\nG1 Z-0.04 F39.37\nG0 Z0.2\nM30\n",
     {},
     "line 3: goes down"},
    {"an inch program plunging at the plunge feed", "G20 G90\nG0 Z0.2\nG1 Z-0.04 F19.685\nG0 Z0.2\nM30\n", {}, ""},
    // The upper layer cuts along Y 0 down to Z -2 with a 3 mm cutter; the lower one starts at
    // X 4, coming down at the cutting feed: through the air only where the cutter's whole end
    // stands over what the upper layer cut away.
    {"the entry onto a lower layer's top where the layer above cut",
     "G21 G90\nG0 Z5\nG1 Z-2 F500\nG1 X10 F1000\nG0 Z5\nG0 X4 Y0.2\nG1 Z-2 F1000\nG1 Z-3 F500\nG0 Z5\nM30\n",
     flatEnd(3.0), ""},
    {"the entry onto a lower layer's top with half the end over stock the layer above left",
     "G21 G90\nG0 Z5\nG1 Z-2 F500\nG1 X10 F1000\nG0 Z5\nG0 X4 Y2\nG1 Z-2 F1000\nG1 Z-3 F500\nG0 Z5\nM30\n",
     flatEnd(3.0), "line 7: goes down 7.000000 mm"},
    {"the entry onto a lower layer's top beside the layer above's cut",
     "G21 G90\nG0 Z5\nG1 Z-2 F500\nG1 X10 F1000\nG0 Z5\nG0 X4 Y4\nG1 Z-2 F1000\nG1 Z-3 F500\nG0 Z5\nM30\n",
     flatEnd(3.0), "line 7: goes down 7.000000 mm"},
    {"the entry onto a lower layer's top where the layer above cut higher",
     "G21 G90\nG0 Z5\nG1 Z-1 F500\nG1 X10 F1000\nG0 Z5\nG0 X4 Y0\nG1 Z-2 F1000\nG1 Z-3 F500\nG0 Z5\nM30\n",
     flatEnd(3.0), "line 7: goes down 7.000000 mm"},
    {"the entry onto the first layer's top, which nothing cut", "G21 G90\nG0 Z5\nG1 Z-2 F1000\nG1 Z-3 F500\nM30\n",
     flatEnd(3.0), "line 3: goes down 7.000000 mm"},
    // a ball's end is round: where a ball cut a groove along Y 0 at Z -2, it comes down into
    // that groove through the air, but half a millimetre beside it its flank meets the stock
    {"a ball's entry into its own groove",
     "G21 G90\nG0 Z5\nG1 Z-2 F500\nG1 X10 F1000\nG0 Z5\nG0 X4 Y0\nG1 Z-2 F1000\nG0 Z5\nM30\n", ballEnd(3.0), ""},
    {"a ball's entry half a millimetre beside its groove",
     "G21 G90\nG0 Z5\nG1 Z-2 F500\nG1 X10 F1000\nG0 Z5\nG0 X4 Y0.5\nG1 Z-2 F1000\nG0 Z5\nM30\n", ballEnd(3.0),
     "line 7: goes down 7.000000 mm"},
    // round the axis (the stock's radius 10): the upper layer turns a full turn at radius 8
    // over X 0 to 4, or half a turn; the lower layer's entry comes down at A 270
    {"a rotary layer's entry where the layer above turned all the way round",
     "G21 G90\nG0 Z12 A0\nG1 Z8 F500\nG1 A360 F1000\nG1 X4\nG1 A0\nG0 Z12\nG0 X2 A270\nG1 Z8 F1000\nG1 Z7 "
     "F500\nG0 Z12\nM30\n",
     rotaryStock(3.0), ""},
    {"a rotary layer's entry where the layer above turned half a turn",
     "G21 G90\nG0 Z12 A0\nG1 Z8 F500\nG1 A180 F1000\nG1 X4\nG1 A0\nG0 Z12\nG0 X2 A270\nG1 Z8 F1000\nG1 Z7 "
     "F500\nG0 Z12\nM30\n",
     rotaryStock(3.0), "line 9: goes down 4.000000 mm"},
    // a turned square bar 18 mm across: over its flat side (A 0) the stock ends 9 mm from the
    // axis, at its edge (A 45) 12.73 mm
    {"a rotary way down at the feed onto a turned box's flat side, above it",
     "G21 G90\nG0 Z15 A0\nG1 Z10 F1000\nG0 Z15\nM30\n", turnedSquareBar(3.0), ""},
    {"the same way down at the turned box's edge", "G21 G90\nG0 Z15 A45\nG1 Z10 F1000\nG0 Z15\nM30\n",
     turnedSquareBar(3.0), "line 3: goes down 5.000000 mm"},
    // traverses: along a slot the flat end cut, and out of its end through the stock
    {"a traverse back along a cut slot", "G21 G90\nG0 Z5\nG1 Z-1 F500\nG1 X10 F1000\nG0 X0\nG0 Z5\nM30\n", flatEnd(3.0),
     ""},
    {"a traverse straight down into the stock", "G21 G90\nG0 Z5\nG0 X0 Y0\nG0 Z-1\nG1 X10 F1000\nG0 Z5\nM30\n",
     flatEnd(3.0), "line 4: a traverse to X 0.000000 Y 0.000000 Z -1.000000 runs through stock"},
    {"a traverse that rises out of a slot through its end",
     "G21 G90\nG0 Z5\nG1 Z-1 F500\nG1 X10 F1000\nG0 X20 Z5\nM30\n", flatEnd(3.0),
     "line 5: a traverse to X 20.000000 Y 0.000000 Z 5.000000 runs through stock"},
    // inverse time: a move takes 1/F minutes; 6 mm down from Z 5 at F500 mm/min is F83.333
    {"a plunge in inverse time faster than the plunge feed",
     "G21 G90\nG0 Z5\nG93 G1 Z-1 F166.667\nG94 G0 Z5\nM30\n",
     {},
     "line 3: goes down 6.000000 mm to Z -1.000000 in the stock at F1000.002000 (inverse time)"},
    {"a plunge in inverse time at the plunge feed", "G21 G90\nG0 Z5\nG93 G1 Z-1 F83.333\nG94 G0 Z5\nM30\n", {}, ""},
    {"a split plunge in inverse time",
     "G21 G90\nG0 Z0\nG93\nG1 Z-0.09 F27778\nG1 Z-0.18 F27778\nG94\nG0 Z5\nM30\n",
     {},
     "line 4: goes down 0.090000 mm to Z -0.090000 in the stock at F2500.020000 (inverse time)"},
    // turning 10 degrees at a radius of 12 runs 2.094 mm along the cylinder while Z goes down 3:
    // 3.659 mm in 1/150 min is F549, faster than F500, though its XYZ length alone gives F450
    {"a rotary descent in inverse time that the turn makes too fast",
     "G21 G90\nG0 Z12 A0\nG93 G1 Z9 A10 F150\nG94 G0 Z12\nM30\n", [](MachineMoveRules& r) { r.blockTopZ = 10.0; },
     "line 3: goes down 3.000000 mm to Z 9.000000 in the stock at F548.8"},
    {"the same descent where the program's zero lies on the stock's top",
     "G21 G90\nG0 Z0 A0\nG93 G1 Z-3 A10 F150\nG94 G0 Z0\nM30\n",
     [](MachineMoveRules& r) {
         r.blockTopZ = -2.0;
         r.rotaryAxisZ = -12.0;
     },
     "line 3: goes down 3.000000 mm to Z -3.000000 in the stock at F548.8"},
    {"a rotary descent in inverse time at the plunge feed", "G21 G90\nG0 Z12 A0\nG93 G1 Z9 A10 F130\nG94 G0 Z12\nM30\n",
     [](MachineMoveRules& r) { r.blockTopZ = 10.0; }, ""},
    // half a circle of radius 5 down 6 mm: 16.8 mm along it in 1/40 min is F673, shallow: F700
    {"an arc down in inverse time at the approach feed",
     "G21 G90\nG0 Z5\nG1 Z0 F500\nG93 G2 X10 Y0 I5 J0 Z-6 F40\nG94 G0 Z5\nM30\n",
     {},
     ""},
    {"an arc down in inverse time beyond it",
     "G21 G90\nG0 Z5\nG1 Z0 F500\nG93 G2 X10 Y0 I5 J0 Z-6 F45\nG94 G0 Z5\nM30\n",
     {},
     "line 4: goes down 6.000000 mm to Z -6.000000 in the stock at F756.6"},
    {"a machine's minimum feed above the plunge feed", "G21 G90\nG0 Z5\nG1 Z-1 F600\nG0 Z5\nM30\n",
     [](MachineMoveRules& r) { r.minimumFeed = 600.0; }, ""},
    {"a first move at feed",
     "G21 G90\nG1 X5 Y5 Z5 F1000\nG1 Z-1 F500\nG0 Z5\nM30\n",
     {},
     "line 2: the first move runs at feed"},
    {"a lift at feed before the first traverse", "G21 G90\nG1 Z10 F1000\nG0 X5 Y5\nG1 Z-1 F500\nG0 Z5\nM30\n", {}, ""},
    {"a first move at feed down into the block",
     "G21 G90\nG1 Z-1 F500\nG0 Z5\nM30\n",
     {},
     "line 2: the first move runs at feed"},
    {"A beyond a turn where the machine forbids it", "G21 G90\nG0 Z5 A0\nG1 Z-1 F500\nG1 A400 F1000\nG0 Z5\nM30\n",
     [](MachineMoveRules& r) { r.aWithinOneTurn = true; }, "line 4: A 400.000000 lies beyond one turn"},
    {"A beyond a turn where the machine allows it",
     "G21 G90\nG0 Z5 A0\nG1 Z-1 F500\nG1 A400 F1000\nG0 Z5\nM30\n",
     {},
     ""},
    {"a cut below the deepest the design asks", "G21 G90\nG0 Z5\nG1 Z-1.5 F500\nG0 Z5\nM30\n",
     [](MachineMoveRules& r) { r.lowestZ = -1.0; }, "line 3: cuts at Z -1.500000, below the deepest Z -1.000000"},
    {"a program that never cuts below the top",
     "G21 G90\nG0 Z5\nG1 Z0 F500\nG1 X10 F1000\nG0 Z5\nM30\n",
     {},
     "the design asks for depth, but no feed move goes below"},
    {"a program that need not cut", "G21 G90\nG0 Z5\nG1 Z0 F500\nG0 Z5\nM30\n",
     [](MachineMoveRules& r) { r.expectsCut = false; }, ""},
    {"an arc down into the stock at the cutting feed",
     "G21 G90\nG0 Z5\nG1 Z0 F500\nG2 X10 Y0 I5 J0 Z-6 F1000\nM30\n",
     {},
     "line 4: goes down 6.000000 mm"},
};

TEST(MachineMovesCheck, NamesTheLineOfEachFaultAndPassesASoundProgram)
{
    if (!rs274Available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    const std::string folder = makeTempDir("machine_moves_check");
    int k = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/case" + std::to_string(k++) + ".nc";
        std::ofstream(path) << c.program;
        MachineMoveRules rules = halfPlunge();
        if (c.rules)
            c.rules(rules);
        const MachineMoveReport report = checkMachineMoves(path, rules);
        if (std::string(c.failure).empty()) {
            EXPECT_TRUE(report.read);
            EXPECT_EQ(report.text(), "");
        } else {
            const std::string first = report.failures.empty() ? std::string() : report.failures.front();
            EXPECT_EQ(first.substr(0, std::strlen(c.failure)), c.failure) << report.text();
        }
    }
}

} // namespace
} // namespace kelvora::test
