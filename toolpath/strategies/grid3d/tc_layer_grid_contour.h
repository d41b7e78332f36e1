#pragma once
// The layer of the Waterline and Contour strategies. Instead of walking a pattern it divides
// its band into levels, one horizontal slice each, and traces at every level the boundary of
// the cells the tool reaches at that height. The Contour strategy has one level at the floor.
//
// Level kinds tell a level how to build its masks: 1 reference level (at the part's reference
// height, carries the model boundary), 2 extra fill level below a last level, 4 ordinary, 6
// ordinary with horizontal fill, 14 last level of a band, 15 band above every grid value.

#include "toolpath/strategies/tc_layer.h"

#include "grid/bit_array.h"

#include <vector>

namespace kelvora::toolpath {

class TypeBaseSquareGridContour;

// One planned level: its Z, the band above it and its kind.
struct ContourLevelPlan {
    double z = 0.0;
    double upperZ = 0.0;
    double lowerZ = 0.0;
    int kind = 4;
    bool trackAreaRegion = false;
    bool addModelCells = false;
    bool operator==(const ContourLevelPlan&) const = default;
};

// The values the level planning reads of its layer and strategy.
struct ContourLevelBand {
    double z = 0.0;          // the layer's Z (bottom of its band)
    double upperZ = 0.0;     // the layer's upper Z
    double gridMaxZ = 0.0;   // the operation's highest grid value
    double levelStep = 1.0;  // the waterline step; not above 0: one level
    bool firstLayer = true;
    bool lastLayer = true;
    bool finalLevel = true;  // the layer reaches the bottom of the operation
    bool roughing = false;   // the operation uses roughing layers
};

// Levels for a band of height d = upperZ - z and step s: d / s rounded when it is within 0.01 of
// a whole multiple, else rounded up; 1 when s is not above 0.
int waterlineLevelCount(double bandHeight, double step);
std::vector<ContourLevelPlan> planWaterlineLevels(const ContourLevelBand& band, double referenceZ,
                                                  bool fillHorizontal, bool useGeometryZ, bool insertReference);
ContourLevelPlan planContourLevel(const ContourLevelBand& band, double referenceZ);

class TCLayerGridContour : public TCLayer {
public:
    explicit TCLayerGridContour(TypeBaseSquareGridContour* strategy);

    // The masks of the strategy's build (not owned; excluded may be null): cells never machined,
    // and the scratch mask of the cells reached at a level.
    void setMasks(const BitBooleanArray2D* excluded, BitBooleanArray2D* levelCells);
    void buildWaterlineLevels(double referenceZ, bool fillHorizontal, bool useGeometryZ, bool insertReference);
    void buildContourLevel(double referenceZ);
    int levelCount() const;
    double levelStep() const;
    const std::vector<ContourLevelPlan>& levels() const { return m_levels; }
    bool isWaterlineLayer() const { return m_isWaterlineLayer; }
    bool firstLevelSwitch() const { return m_firstLevelSwitch; }
    bool secondLevelSwitch() const { return m_secondLevelSwitch; }
    bool thirdLevelSwitch() const { return m_thirdLevelSwitch; }

    // Traces every level, deepest first, then orders the levels top first (bottom first for a
    // bottom-up waterline): 0 when a chain was made, 3 when none.
    int calculate(CalcProgressor& progress) override;

private:
    ContourLevelBand band() const;
    // The boundary chains of the cells whose grid value is at most z; returns how many.
    int traceLevel(const ContourLevelPlan& level, std::vector<TCChain*>& out);

    TypeBaseSquareGridContour* m_contour;
    bool m_isWaterlineLayer = false;
    bool m_firstLevelSwitch = false;
    bool m_secondLevelSwitch = false;
    bool m_thirdLevelSwitch = false;
    std::vector<ContourLevelPlan> m_levels;
    const BitBooleanArray2D* m_excluded = nullptr;
    BitBooleanArray2D* m_levelCells = nullptr;
};

} // namespace kelvora::toolpath
