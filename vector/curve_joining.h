#pragma once
// Clean-up and joining of freshly loaded curves: duplicate points go, pieces whose ends meet are
// reordered into neighbours and joined into as few, as long curves as possible, repeated curves
// and collinear points are removed. The joins fix the identity hashes of the result, so the
// sequence of passes is fixed. The toolpath code runs the same pipeline on its own lists.

#include "vector/curve_list.h"

namespace kelvora {

class IProgress;
class ProcessProgressor;

// The switches of the whole pipeline.
struct CurveCleanupSettings {
    bool preserveCurveDirection = false; // curves are never reversed to be joined
    bool checkZ = false;                 // ends join only when their z agree (dropped after the first iteration)
    bool distinctIds = false;            // only curves of different ids join; repeated curves go at the end
    bool sameLayer = false;              // only curves of one layer join
    bool allowClosed = false;            // closed curves take part in the ordering iterations
    bool removeCollinear = false;        // the final collinear-point pass runs
    double tol = 0.0;                    // mm within which ends meet
};

// When two curves may be joined in the ordering iterations; the flags as in CurveCleanupSettings.
struct CurveJoinRules {
    bool allowReverse = false; // a curve may be reversed to continue another
    bool checkZ = false;
    bool distinctIds = false;
    bool sameLayer = false;
    double tol = 0.0; // mm
    bool allowClosed = false;
};

// The whole pipeline over [from, to] of progress (which may be null). Throws ProcessException
// when cancelled, leaving the joins made so far.
void cleanupCurveList(IProgress* progress, double from, double to, CurveList& list,
                      const CurveCleanupSettings& settings);
// Order-and-join iterations until nothing changes; budget is the share of progress steps left,
// spent a quarter at a time.
void joinUntilStable(ProcessProgressor& progress, CurveList& list, double& budget, const CurveJoinRules& rules);
// True when the curve count changed.
bool orderAndJoinPass(ProcessProgressor& progress, CurveList& list, double& budget, const CurveJoinRules& rules);
// Moves a curve that can continue curve i next to it, for every joinable curve i.
void orderJoinCandidates(const ProcessProgressor& progress, CurveList& list, bool allowReverse, bool checkZ,
                         bool distinctIds, bool sameLayer, double tol, bool allowClosed);
// Index of the first later joinable curve that continues curve index (possibly reversed), -1.
// Needs the start marks and joinable marks that orderJoinCandidates sets.
int findJoinCandidate(const CurveList& list, int index, bool allowReverse, bool checkZ, bool distinctIds,
                      bool sameLayer, double tol);
void removeDuplicatePointsAll(const ProcessProgressor& progress, CurveList& list, double tol);
void removeCollinearPointsAll(const ProcessProgressor& progress, CurveList& list);

} // namespace kelvora
