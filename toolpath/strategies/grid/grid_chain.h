#pragma once
// Chains made from grid cells: by a grid tour, a contour level or by splitting another grid
// chain. On top of the generic chain they keep the box of their cells and offer the per-chain
// steps a grid layer runs while it post-processes (border correction, helix clipping, wall
// links, end trimming, entry shaping, detour removal, tilt-band clipping). The round-grid chain
// adds the ring handling of Circular and Radial strategies.

#include "toolpath/strategies/grid/grid_source.h"
#include "toolpath/strategies/tc_chain.h"

#include "foundation/math/point2d.h"
#include "grid/grid_index_box.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kelvora::toolpath {

class TypeBaseWithGridSrc;

// A movement measured against the tilt band (tolerance 1e-4): u = X - originX, w = Z * zFactor,
// v = u + w.
struct BandProbe {
    TCMovement* movement = nullptr;
    TiltBand band;
    double u = 0.0;
    double w = 0.0;
    double v = 0.0;
    bool belowLow = false;
    bool atLow = false;
    bool aboveLow = false;
    bool aboveHigh = false;
    bool atHigh = false;
    bool belowHigh = false;
    bool outside = false;
    bool onLimit = false;
    bool inside = false;

    void evaluate(TCMovement* m, const TiltBand& b);
    // Moves the movement along the segment to other onto the low or high limit line.
    void moveToLimit(const BandProbe& other, bool toLow);
    // Onto the low limit at the same u.
    void projectToLow();
    // Along the limit it lies on to height z.
    void slideOnLimitTo(double z);
    // Along the limit it lies on to u.
    void slideOnLimitToU(double at);
};

class TCChainGridSrc : public TCChain {
public:
    explicit TCChainGridSrc(TypeBaseWithGridSrc* strategy);

    // Places every movement on its grid position, drops the closing point of a three-point
    // loop and updates the cell box.
    void finishChain() override;
    void updateBounds() override;
    TCChain* split(Position first, Position last) override;
    // Removes short detours (three- and four-point passes) of Offset paths.
    void finishGridChain() override;
    // A laser burns from one movement to the next at the next one's power, and a move over
    // several cells carries one power over all of them: every movement moves half a cell on
    // along its way, so each burn spans its cells edge to edge, and a start half a cell before
    // the first cell is put in front.
    void shiftToPixelCentres();
    // Stretches where the laser is off are lifted to the straight line between the burns around
    // them (never above the material top), so the unpowered travel does not follow the surface.
    void levelLaserOffRuns();

    TypeBaseWithGridSrc* gridStrategy() const { return m_grid; }
    const GridIndexBox& cellBox() const { return m_cellBox; }
    // The two flag bytes of the pattern line the chain was traced from.
    void update(std::uint8_t first, std::uint8_t second)
    {
        m_lineFlags[0] = first;
        m_lineFlags[1] = second;
    }
    std::uint8_t lineFlag(int i) const { return m_lineFlags[i & 1]; }
    // The layer top a ramp into the first movement starts from.
    double rampTopZ() const;

    // Boxes overlap in rows or columns within reach, and some movement lies within reach of a
    // movement of other (or, for strategies with cut-out links, of a cell between two).
    bool touches(const TCChainGridSrc& other, int rowReach, int columnReach) const;
    // This box contains other's and other's first cell lies inside this chain's closed outline.
    bool encloses(const TCChainGridSrc& other) const;
    void applyBoundaryCorrection();
    // Cuts the chain to the helix's X range; ring chains take the ring's X.
    void clipToHelixRange(double startX, double endX);
    void addWallLinks();
    // Where the path steps down (or up) so sharply between two movements that the drop height
    // between them may be a step (a wall's edge under a tip with a flat or pointed part), a
    // corner movement keeps the cut above it: a step down travels on at the upper height (as
    // far as the slope before it reaches) and then goes straight down; a step up goes straight
    // up first.
    void addStepCorners();
    // A ball's drop height has no steps but bends down over every convex edge, sharply where
    // the ball rolls over a vertex or a wall's top: where the lines through the nodes on either
    // side of a straight cut meet so far above it that the cut may dip more than the allowance
    // (chordDipBound), the cut goes over their meeting point, which stands above a drop height
    // that bends down evenly between them. Round a rotary part's axis the lines are drawn in its
    // cross-section; a tilted tool's corners stay inside the tilt band.
    void addBendCorners();
    // A rounded end's drop height bends over a convex edge no more sharply than the end's radius
    // r in the vertical plane through its contact, so a straight cut of length L and slope s
    // between two nodes passes under it by no more than L^2 (1 + s^2)^(3/2) / (8 r), whatever the
    // grid's cells raised the nodes by (s counted up to 1). Where that passes the allowance, the
    // grid's own drop halfway along the cut is asked (dropAt): where it stands so far above the
    // cut, or the halves are so long, that a half could still dip more than the allowance, the
    // cut goes over it, and each half is looked at again, down to a thirty-second of the cut (a
    // coarse grid's cut over a bull nose's flat). A cut that rises or falls more than it runs may
    // pass a contact off to its side, where the end's section is narrower than the end: it is
    // sampled at its eighths as a flat end's (addSampledDrops). Cuts between movements standing
    // on their nodes' drop heights, held above them at a layer's level, or on a corner (whose
    // pieces may still pass under the drop height) are looked at.
    // An offset pass's traced movements between the nodes, on or above the grid's heights there,
    // count as well. A polar grid keeps no cells between its rays: there the exact drop in the
    // plane is asked (dropAtXY), for any cut whose ends stand on or above the drop; so is a rotary
    // grid's, in X and angle, where a cut's turn counts along the arc of the end's centre.
    void addOffNodeDrops();
    // A flat end's drop height has no bend to bound a cut by: it kinks where the rim passes a
    // facet's edge, and a cone's peaks where its tip passes over one. On a polar or a rotary grid
    // each cut between two cutting movements is sampled with the exact drop (dropAtXY) and asked
    // again where the samples on either side show a kink between two of them; the samples
    // standing so far above the pieces of the cut that they would leave more than half the
    // allowance are put in, the highest first, and a step is gone over. A movement moved off its
    // node is raised to the drop where it now is, and round a rotary part every node.
    void addSampledDrops();
    // Only a ring's cuts run inside their path (see TCChainRoundGrid).
    virtual void addRingMidpoints() {}
    // A straight cut under a concave stretch of the drop height dips below it by an eighth of
    // the second difference of the heights where it bends evenly, by up to a half where it
    // kinks midway between two samples (a facet's edge): below this rise (mm) that dip and the
    // grid's own error stay inside 0.005 mm, so gentle surfaces keep their cuts. A kink or a
    // step next to a node dips by nearly the whole rise: there the rise seen from the other
    // side decides (chordDipBound).
    static constexpr double kStepCornerRise = 0.01;
    // A movement standing this far (mm) above the straight move that would replace it stays
    // when short detours are smoothed away.
    static constexpr double kDetourRise = 1e-3;
    // End movements above the top surface are left out: the chain ends at its last movement
    // under the top.
    void trimEndsToTop();
    // The same inside the chain: the first run of movements above the area's top (as the tracer
    // judges it, row by row) between two under it is left out, and the movements after the run
    // go into a new chain, returned (null when there is no such run). The caller places it.
    TCChain* cutRunAboveTop();
    // Free approach down to the entry clearance above the layer top, and to the top itself.
    void shapeEntry();
    // Tilted parts: drop movements above the band, lift those below it, and hold the link ends
    // at the band limits. Where a run in the middle is dropped, the movements after it go into a
    // new chain, returned (null when there is none); the caller places it.
    TCChain* filterMovements(const TiltBand& band);
    void liftBelowBand(const TiltBand& band);
    void clipLinkEnds(const TiltBand& band);
    // Tilted parts: the movements a chain's start comes down through and its end climbs through
    // at one position (an entry, a step's corner) stand higher than the movement they lead to,
    // and straight up the tool's axis leans past the band's high limit. Those beyond it move
    // along the limit to their height, so the tool comes down along the limit line instead.
    // Where the way down the world's vertical onto the chain's first cut is clear of the grid,
    // the movements its start comes down through lie on that vertical instead (it stays inside
    // the band and over the cut in the world, inside a freeform outline the cut lies in). The
    // first of them stays where the link arrives, and the tool moves over to the vertical at its
    // height.
    void holdEndsAtHighLimit(const TiltBand& band);

protected:
    // A copy of a movement of this chain at a new height with calculation flags added.
    static TCMovement copyAt(const TCMovement& m, double z, std::int32_t flags);
    // A point put in at t along the cut from a to b at height z, moving at b's feed.
    TCMovement pieceOfCut(const TCMovement& a, const TCMovement& b, double t, double z) const;
    // Where the cut from a to b passes at t: in the plane, or round a rotary part's axis in X and
    // angle (Y), turning the short way as the machine moves its axes together.
    Point2D cutPoint(const TCMovement& a, const TCMovement& b, double t) const;
    // The cut's length in the plane; round a rotary part's axis its turn counts along the arc the
    // end's centre travels.
    double cutLength(const TCMovement& a, const TCMovement& b) const;
    // The exact drop at t along the cut (dropAtXY), no lower than floor.
    double exactDropAlong(const TCMovement& a, const TCMovement& b, double t, double floor) const;
    // Grid cells from a to b along the way (the larger of the row and column distance).
    virtual double cellSteps(const TCMovement& a, const TCMovement& b) const;
    // The position at t along the way from a to b (t = 0 at a, 1 at b; also beyond them).
    virtual Point2D alongStep(const TCMovement& a, const TCMovement& b, double t) const;

private:
    void addWallLinksOnePass();
    // run: the chain's leading movements at one position; the lowest of them is its first cut.
    void enterDownWorldVertical(const std::vector<TCMovement*>& run, const TiltBand& band);
    void addStepCornersOnePass();
    // The movement stands above the grid's drop height under it: held up at a layer's level, or
    // a corner already put in.
    bool heldAboveDrop(const TCMovement& m) const;
    // Where the movement lies at a fractional grid position (row, column): its traced position,
    // moved as its XY was (a border node moved onto the area's edge).
    std::pair<double, double> gridSpotOf(const TCMovement& m) const;

    TypeBaseWithGridSrc* m_grid;
    GridIndexBox m_cellBox;
    std::uint8_t m_lineFlags[2] = {0, 0};
};

class TCChainRoundGrid : public TCChainGridSrc {
public:
    explicit TCChainRoundGrid(TypeBaseWithGridSrc* strategy) : TCChainGridSrc(strategy) {}

    TCChain* split(Position first, Position last) override;
    // Radial chains drop collinear points as any chain; Circular chains drop ring points at
    // one height in the completing pass, and collinear points only where their rings are
    // flat enough (an end beyond the simplification radius).
    void removeRedundantPointsInLayer(const TCChain* previous, const TCChain* next, bool completing) override;
    // A chain on ring 0 at one point becomes its first movement at the lowest Z.
    void collapseCentre();
    // Drops points of a ring that lie at one height with the ring inside them (layerZ is the
    // layer's floor).
    void removeRingPoints(double layerZ);
    // A straight cut between two nodes of a ring runs inside the ring, by the chord's sagitta
    // midway. Where the grid rises inward there (the steeper of the ring steps at either node),
    // the cut passes under the drop height by that rise times the sagitta: where that passes
    // kRingChordDip, a movement on the ring midway, at the higher node's height, halves the
    // cut, and each half is looked at again. Radial rays and rotary parts keep their cuts.
    void addRingMidpoints() override;
    static constexpr double kRingChordDip = 0.0025;

protected:
    // Columns count round the seam the short way; a way runs round the centre in angle and
    // radius together.
    double cellSteps(const TCMovement& a, const TCMovement& b) const override;
    Point2D alongStep(const TCMovement& a, const TCMovement& b, double t) const override;
};

} // namespace kelvora::toolpath
