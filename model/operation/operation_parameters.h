/*
 * Supplies compile-time records that let shared code handle an edited value: compare it using the
 * tolerance, mark its bit, then discard the results named by the invalidation kind. The entries
 * hold no state, and inline constexpr lets several source files include them without duplicate
 * definitions. Each entry has its own single bit, so changes can be combined in one mask and still
 * be told apart.
 */
#pragma once
// One description per 3D operation parameter: the project file key, the bit it sets in the
// changed-parameter mask, how closely a new value must match to count as unchanged, and what
// a change invalidates. The setters and the chain copy both read these, so a parameter's bit
// and compare rule live in one place.

#include <cstdint>

namespace kelvora {

// Toolpaths and grids each come with or without the cutter grid, so an entry should name the
// narrowest kind that still covers everything its value feeds.
enum class Invalidates {
    Toolpaths,              // parametersChanged(false)
    ToolpathsAndCutterGrid, // parametersChanged(true)
    Grids,                  // invalidateGrids(false)
    GridsAndCutterGrid,     // invalidateGrids(true)
    ToolpathsQuietly,       // the toolpaths only; the part is not told
};

// The key is independent of the constant's name: kPerIsland is stored as RoughingLayerPerArea.
// Renaming a constant leaves project files readable, while changing its key does not.
struct ParameterInfo {
    const char* fileKey;
    std::uint64_t bit;
    double tolerance; // doubles within it count as unchanged; 0 compares exactly
    Invalidates invalidates;
};

namespace parameter {
// The one entry with a tolerance: going from 3.0 to 3.0005 counts as unchanged, 3.0 to 3.001 as a
// change.
inline constexpr ParameterInfo kStepsizeDistance{"ToolpathStepsize", 0x2, 0.0009, Invalidates::GridsAndCutterGrid};
inline constexpr ParameterInfo kStrategy{"Strategy", 0x8, 0.0, Invalidates::GridsAndCutterGrid};
inline constexpr ParameterInfo kParallelAngle{"StrategyParallelAngle", 0x10, 0.0, Invalidates::Grids};
inline constexpr ParameterInfo kHelix{"UseHelixRotation", 0x20, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kCrosswiseOrder{"CrosswiseFirstXthenY", 0x40, 0.0, Invalidates::ToolpathsAndCutterGrid};
inline constexpr ParameterInfo kCircularSpiral{"StrategyCircularSpiral", 0x80, 0.0, Invalidates::Grids};
inline constexpr ParameterInfo kMachineCorners{"StrategyMachineCorners", 0x100, 0.0, Invalidates::Grids};
inline constexpr ParameterInfo kCentre{"StrategyCentreMethod", 0x200, 0.0, Invalidates::Grids};
inline constexpr ParameterInfo kSmoothTransitions{"SmoothToolpathTransitions", 0x400, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kFillGaps{"FillGaps", 0x800, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kWaterlineDistance{"WaterlineDistance", 0x1000, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kFillHorizontal{"FillHorizontalWaterlinePlanes", 0x2000, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kFillHorizontalGeometryZ{"FillHorizontalWaterlinePlanesUseGeometryZ", 0x4000, 0.0,
                                                        Invalidates::Toolpaths};
inline constexpr ParameterInfo kIgnoreEnclosed{"IgnoreEnclosedContours", 0x8000, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kContourOffset{"ContourOffset", 0x10000, 0.0, Invalidates::GridsAndCutterGrid};
inline constexpr ParameterInfo kRoughingLayer{"RoughingLayerMethod", 0x20000, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kRoughingSkin{"RoughingSkin", 0x40000, 0.0, Invalidates::GridsAndCutterGrid};
inline constexpr ParameterInfo kUseRoughingLayers{"UseRoughingLayers", 0x80000, 0.0,
                                                  Invalidates::ToolpathsAndCutterGrid};
inline constexpr ParameterInfo kProtectVertical{"RoughingVerticalPlaneCheck", 0x100000, 0.0,
                                                Invalidates::ToolpathsAndCutterGrid};
inline constexpr ParameterInfo kRoughingRamping{"UseRoughingRamping", 0x200000, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kPerIsland{"RoughingLayerPerArea", 0x400000, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kBorders{"BordersizeMethod", 0x800000, 0.0, Invalidates::Grids};
inline constexpr ParameterInfo kDirection{"Direction", 0x1000000, 0.0, Invalidates::Toolpaths};
// The one entry that uses the quiet kind, so changing this value does not notify the part.
inline constexpr ParameterInfo kHighChipLoadRate{"StartRate", 0x4000000, 0.0, Invalidates::ToolpathsQuietly};
// From here on the bits lie above the low 32, so a mask narrowed to 32 bits would silently lose
// these changes.
inline constexpr ParameterInfo kVerticalRatio{"VerticalPlaneRatio", 0x200000000, 0.0,
                                              Invalidates::ToolpathsAndCutterGrid};
inline constexpr ParameterInfo kVerticalCheck{"CheckForVerticalPlanes", 0x400000000, 0.0,
                                              Invalidates::ToolpathsAndCutterGrid};
inline constexpr ParameterInfo kSkipAmbient{"SkipAmbient", 0x800000000, 0.0, Invalidates::Toolpaths};
inline constexpr ParameterInfo kSkipAmbientIgnoreEnclosed{"SkipAmbientIgnoreEnclosed", 0x1000000000, 0.0,
                                                          Invalidates::Toolpaths};
// The highest bit in the table; a new entry must take one that no other entry uses.
inline constexpr ParameterInfo kTiltAngle{"TiltAngle", 0x2000000000, 0.0, Invalidates::Grids};
} // namespace parameter

} // namespace kelvora
