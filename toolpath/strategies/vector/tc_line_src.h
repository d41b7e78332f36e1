#pragma once
// The tour and chain nodes of a vector operation's toolpath: one tour per pattern tour, one
// chain per pattern line, and the line-specific work on the chains: dog-bone excursions into
// inside corners, the support tabs a profile is lifted over, and the peck steps of a drill hole.

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_tour.h"

#include "foundation/math/box3d.h"
#include "foundation/math/point2d.h"

#include <vector>

namespace kelvora::toolpath {

// A dog-bone of an inside corner: the tool leaves the corner along excursion and comes back.
struct DogBoneRecord {
    Point2D corner;    // mm, machine coordinates
    Point2D excursion; // mm
};

// A support tab: the path is lifted over the tab's width around its centre.
struct TabRecord {
    Point2D centre; // mm, machine coordinates
};

// What the peck steps of a hole need.
struct PeckSettings {
    bool usePeckDrilling = false;
    double peckDepth = 0.0;    // mm per peck
    double startZ = 0.0;       // the level the first peck starts from
    double retractZ = 0.0;     // absolute Z the drill retracts to between pecks
    bool rapidRetract = false; // the machine retracts pecks at rapid
};

class TCChainLineSrc : public TCChain {
public:
    explicit TCChainLineSrc(TypeBaseRoot* strategy) : TCChain(strategy) {}

    void finishChain() override { updateBounds(); }
    void updateBounds() override;
    TCChain* split(Position first, Position last) override;

    void setSource(int sourceIndex, double zOffset)
    {
        m_sourceIndex = sourceIndex;
        m_zOffset = zOffset;
    }
    int sourceIndex() const { return m_sourceIndex; }
    double zOffset() const { return m_zOffset; }
    Box3D bounds() const { return m_bounds; }
    // The pattern line's source value (a pocket ring's nesting level), the depth pass and its
    // top.
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int passIndex() const { return m_passIndex; }
    double passTop() const { return m_passTop; }
    void setPass(int index, double top)
    {
        m_passIndex = index;
        m_passTop = top;
    }

    // Excursions into the corners listed (corner positions less origin).
    void applyDogBones(const std::vector<DogBoneRecord>& dogBones, const Point2D& origin);
    // Lifts the path to tabTopZ over width around every tab centre (less origin) on or near it;
    // snapDistance: how far off the path a tab still marks its nearest movement. Lengths are
    // measured with Y times yScale: on a rotary part Y is an angle and yScale the arc length of
    // a degree on the material's cylinder, so that tabs keep their length in millimetres.
    void applyTabs(const std::vector<TabRecord>& tabs, const Point2D& origin, double width, double tabTopZ,
                   double snapDistance, bool laser, double yScale = 1.0);
    // The single movement of a drill chain becomes the hole bottom with the pecks before it.
    void addPeckSteps(const PeckSettings& settings);

private:
    bool locateTab(const Point2D& p, double z0, double half, double snapDistance, double yScale);
    void raiseAroundTabs(double z0, double half, double tabTopZ, double yScale);

    int m_sourceIndex = -1;
    double m_zOffset = 0.0;
    Box3D m_bounds = Box3D::emptyBox();
    int m_level = 0;
    int m_passIndex = 0;
    double m_passTop = 0.0;
};

class TCTourLineSrc : public TCTour {
public:
    TCTourLineSrc(TypeBaseRoot* strategy, int patternIndex) : TCTour(strategy), m_patternIndex(patternIndex) {}

    // Tours of V-carving paths (line type 4) lose what lies above clipLevel unless the strategy
    // wraps; then every chain is finished and the bounds collected.
    void finishTour() override;
    void setClipLevel(bool on, double level)
    {
        m_clip = on;
        m_clipLevel = level;
    }
    int patternIndex() const { return m_patternIndex; }
    Box3D bounds() const { return m_bounds; }
    // The pattern tour's kind flag: its chains may be turned to follow each other.
    bool kindFlag() const { return m_kindFlag; }
    void setKindFlag(bool on) { m_kindFlag = on; }
    // The lowest Z a V-carving pass of this tour was made for.
    double limitZ() const { return m_limitZ; }
    void setLimitZ(double z) { m_limitZ = z; }

private:
    int m_patternIndex;
    Box3D m_bounds = Box3D::emptyBox();
    bool m_kindFlag = false;
    bool m_clip = false;
    double m_clipLevel = 0.0;
    double m_limitZ = 0.0;
};

} // namespace kelvora::toolpath
