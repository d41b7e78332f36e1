#pragma once
// What the graphical curve selection of a vector operation is opened on and what it hands back:
// the machining whose curves it edits and, on OK, the curves with the values its dialog offers
// for that machining.

#include <vector>

namespace kelvora {
class Polyline;
} // namespace kelvora

// The machining a curve selection edits; the values are the vector operation's own kinds
// (VectorOperation::kProfile, kPocket, kVCarve, kDrill), which operationKind gives.
enum class CurveSelectionKind { kProfiling = 0, kPocketing = 1, kVCarving = 2, kDrilling = 3 };

constexpr int operationKind(CurveSelectionKind kind)
{
    return static_cast<int>(kind);
}

// The caller fills it from the operation first, so an editor that leaves a value alone hands
// back the operation's own.
struct CurveSelectionChoice {
    std::vector<kelvora::Polyline*> curves;
    int profileStrategy = 1;
    int profileDirection = 0;
    int pocketStrategy = 1;
    int pocketDirection = 0;
    int pocketOrder = 0;
    int pocketStepover = 50;          // per cent
    double pocketParallelAngle = 0.0; // degrees
    int vCarvingDirection = 1;
    bool useVCarveMaxDepth = true;
    int vCarvingStepover = 5;        // per cent
    double vCarvingCurveDepth = 0.0; // mm
    bool usePeckDrilling = false;
    double peckDepth = 0.0;      // mm
    double peckRetraction = 0.0; // mm
};
