#pragma once
// What a machine would do with a written program, read through LinuxCNC's rs274 canonical calls
// and checked move by move: how fast the tool goes down into the stock, whether the first move
// cuts from wherever the machine stands, how far A turns, and whether the program cuts as deep as
// the design asks and no deeper. Every failure names the program's line.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::test {

// What the design and the machine allow, in millimetres and mm/min in the program's frame (the
// written coordinates; on a rotary part Z less the axis's Z is the radius).
struct MachineMoveRules {
    bool rotary = false; // the part turns on the A axis: the stock lies round it
    // A turned box's cross-section about the axis (Y and Z in the part's frame, the axis at 0);
    // none: a cylinder of the top's radius.
    struct Section {
        double minY = 0.0, maxY = 0.0, minZ = 0.0, maxZ = 0.0;
    };
    std::optional<Section> rotarySection;
    double rotaryAxisZ = 0.0;  // where the rotation axis lies in Z
    double blockTopZ = 0.0;    // the stock's top: a feed move ending below it ends in the stock
    double feedMmPerMin = 0.0; // the operation's cutting feed
    int plungeRatePercent = 100;
    double minimumFeed = 0.0; // the machine's MinimumFeedrate: no feed is written below it
    // The lowest tip Z the design asks for, its cutter's own allowance included (a ball's tip a
    // radius below the block's bottom where the design reaches it); none: not checked.
    std::optional<double> lowestZ;
    bool expectsCut = true;      // the design asks for depth: some feed move goes below the top
    bool aWithinOneTurn = false; // the machine forbids A words beyond -360 .. 360
    // The cutter's end. A descent or a traverse goes through the air, at any speed, where the
    // cutter's whole end stays over stock that earlier feed moves of the program cut away, swept
    // by that end (round the axis on a rotary part): a roughing layer's entry onto what the layer
    // above cleared, a link low over a cut floor.
    double cutterRadius = 0.0;
    double cornerRadius = 0.0; // a ball's radius, a bull nose's corner; 0: a flat end
    // Where the stock lies in the plane (X and Y; on a rotary part Y is not read); none: all over.
    struct Extent {
        double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    };
    std::optional<Extent> stockExtent;
    // A descent less deep than this all the way down (however many moves make it) is a cut's own
    // rise and fall over the surface, which the cutter's side takes, not a plunge onto its end.
    double smallestPlunge = 0.1;
    double tolerance = 0.002; // printed positions
};

// A descent is a run of feed moves from where the path last rose by the smallest plunge or more
// (or a traverse left it), whatever smaller rises it holds and however the program splits it.
// Once its net depth into the stock passes the smallest plunge, each of its moves that goes down
// into the stock is held to the feed of its own slope: the plunge feed where it is steeper than 30
// degrees below horizontal, the approach feed where shallower, from the operation's feed and
// plunge rate. An inverse-time move gives the feed of its length over its time.
double plungeFeed(const MachineMoveRules& rules);
double approachFeed(const MachineMoveRules& rules);

struct MachineMoveReport {
    bool read = false;                 // rs274 read the program to its end without a complaint
    std::vector<std::string> failures; // one a line, each starting with its move's place ("line 12:")
    int feedMoves = 0;
    int descentsInStock = 0;    // feed moves going down that end in the stock
    int fastDescents = 0;       // of them faster than their rule allows
    int descentsThroughAir = 0; // feed moves going down faster than that over stock cut away
    int traversesInStock = 0;   // traverses that end in or pass through the stock
    double lowestFeedZ = 1e300; // the deepest feed move's end
    double largestA = 0.0;      // the largest |A| written
    // All failures, at most the first few of each kind in full, for a test's message.
    std::string text() const;
};

// One move as the machine makes it, in millimetres and mm/min.
struct MachineMove {
    std::string line;  // where it stands in the program, for the failure's text
    bool feed = false; // false: a traverse
    double x = 0, y = 0, z = 0, a = 0;
    double feedMmPerMin = 0.0;           // the feed in effect; in inverse time the moves per minute
    bool inverseTime = false;            // the move takes 1 / feedMmPerMin minutes, whatever its length
    double arcAcross = 0.0;              // an arc's length in XY; 0: a straight move
    double centreX = 0.0, centreY = 0.0; // an arc's centre
    int turn = 0;                        // an arc's turn as rs274 gives it (1 anticlockwise, -1 clockwise); 0: straight
};

// Checks moves that come from elsewhere than a program (a toolpath's own records); the first
// starts from wherever the machine stands.
MachineMoveReport checkMachineMoves(const std::vector<MachineMove>& moves, const MachineMoveRules& rules);

// The moves of rs274 -g's printed text (units, feeds and inverse time tracked along), every line
// that is no canonical call a failure ("rs274: " and the line).
struct CanonMoves {
    std::vector<MachineMove> moves;
    std::vector<std::string> failures;
    bool ended = false; // PROGRAM_END reached
};
CanonMoves readCanonCalls(std::string_view rs274Text);

// Reads the program file through rs274 (its lines numbered in a copy, so that each canonical
// call names the line it came from) and checks it against the rules; read, when given, gets the
// moves rs274 gave (the report is read where rs274 read the program to its end).
MachineMoveReport checkMachineMoves(const std::string& programPath, const MachineMoveRules& rules,
                                    std::vector<MachineMove>* read = nullptr);

} // namespace kelvora::test
