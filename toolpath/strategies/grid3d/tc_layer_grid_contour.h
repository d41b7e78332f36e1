#pragma once
// The layer of the Waterline and Contour strategies. Instead of tracing a pattern it divides
// its band into levels (TCLevel), one horizontal slice each, lets every level trace its
// contours from the cell masks of the strategy's build, and orders the chains of all levels,
// for the Waterline strategy island by island.
//
// Level kinds (TCLevel::Kind) tell a level how to build its masks: 1 reference level (at the
// part's reference height, carries the model boundary), 2 pocket level below a last level, 4
// plain, 6 fill, 14 last level of a band, 15 band above every grid value.

#include "toolpath/strategies/grid/grid_layer_kinds.h"
#include "toolpath/strategies/grid/island.h"
#include "toolpath/strategies/grid/level.h"

#include <vector>

namespace kelvora::toolpath {

class TypeBaseSquareGridContour;

// One planned level: its Z, the band above it and its kind.
struct ContourLevelPlan {
    double z = 0.0;
    double upperZ = 0.0;
    double lowerZ = 0.0;
    int kind = TCLevel::Plain;
    bool trackAreaRegion = false;
    bool addModelCells = false;
    bool operator==(const ContourLevelPlan&) const = default;
};

// What the level planning reads of its layer and strategy.
struct ContourLevelBand {
    double z = 0.0;         // the layer's Z (bottom of its band)
    double upperZ = 0.0;    // the layer's upper Z
    double gridMaxZ = 0.0;  // the operation's highest grid value
    double levelStep = 1.0; // the waterline step; not above 0: one level
    bool firstLayer = true;
    bool lastLayer = true;
    bool finalLevel = true; // the layer reaches the bottom of the operation
    bool roughing = false;  // the operation uses roughing layers
};

// The waterline levels of a band from its top down, with the reference level at referenceZ.
std::vector<ContourLevelPlan> planWaterlineLevels(const ContourLevelBand& band, double referenceZ, bool fillHorizontal,
                                                  bool useGeometryZ, bool insertReference);
// The one level of a contour layer.
ContourLevelPlan planContourLevel(const ContourLevelBand& band, double referenceZ);

class TCLayerGridContour : public TCLayerSquareGrid {
public:
    explicit TCLayerGridContour(TypeBaseSquareGridContour* strategy);

    // The masks of the strategy's build (not owned).
    void setMasks(const LevelMasks& masks) { m_masks = masks; }
    void buildWaterlineLevels(double referenceZ, bool fillHorizontal, bool useGeometryZ, bool insertReference);
    void buildContourLevel(double referenceZ);
    double levelStep() const;
    // The layer's first level, or one at the same three heights.
    bool isFirstLevel(const TCLevel& level) const;
    std::vector<TCLevel*> levels() const;
    bool firstLevelSwitch() const { return m_firstLevelSwitch; }
    bool secondLevelSwitch() const { return m_secondLevelSwitch; }
    bool thirdLevelSwitch() const { return m_thirdLevelSwitch; }

    // The levels report through the layer's first counter, set here from the parent.
    int calculate(CalcProgressor& parent) override;
    // Builds the levels instead of pattern tours: 0 when a level made a tour, 3 when none.
    int calculateFromPattern() override;
    void finishChains() override;
    void linkChain(TCChain& chain, const TCMovement* previous, const TCMovement* next, bool flag) override;
    void orderChains() override;

private:
    ContourLevelBand band() const;
    LevelContext levelContext() const;
    void appendLevels(const std::vector<ContourLevelPlan>& plans);
    // Waterline chains island by island; chains no island takes follow at the end.
    void orderByIslands();
    // Builds the waterline levels (all, top down) on the calculation's threads where they do
    // not depend on each other; false, and nothing built, where they do.
    bool buildLevelsInParallel(const std::vector<TCLevel*>& all, CalcProgressor& steps, int& result);

    TypeBaseSquareGridContour* m_contour;
    bool m_isWaterlineLayer = false;
    bool m_firstLevelSwitch = false;
    bool m_secondLevelSwitch = false;
    bool m_thirdLevelSwitch = false;
    TCIsland m_islandTree;
    data::TreeComposite m_islandList;
    LevelMasks m_masks;
};

} // namespace kelvora::toolpath
