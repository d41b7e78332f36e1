#pragma once
// The codes with which the model's checks refuse or question an item: validation codes of
// operations, parts and the project, operation and part warning codes, and the warnings an
// operation collects while it calculates. The user interface turns each into its message;
// the lists let it prove that every code has one.

#include <array>

namespace kelvora {

// OperationBase::validate, common to every operation kind.
enum class OperationError : int {
    NameMissing = 1,
    CutterNotPossible = 2,
    LaserNotConfigured = 3,
    HotWireNotConfigured = 4,
    FeedrateNotPositive = 5,
    SpindlespeedNotPositive = 6,
    FeedrateOutsideMachine = 7,
    SpindlespeedOutsideMachine = 8,
    SpindlespeedOutsideCutter = 9,
    CutterMaximumBelowMachineMinimum = 10,
    RampingAngleOutOfRange = 11,
    RoughingLayerHeight = 12,
    RoughingCutterNotSuitable = 13,
    DrillingCutterNotSuitable = 14,
    FreeMovementHeightNegative = 15,
};

// Geometry operations (1000 to 1020) and bitmap operations (those and 2000 to 2004).
enum class GeometryOperationError : int {
    NoGeometry = 1000,
    ToolpathDistance = 1001,
    ToolpathDistanceOnCylinder = 1002,
    Stepsize = 1003,
    ToolpathDistanceAboveDiameter = 1004,
    StepsizeAboveDiameter = 1005,
    AreaOutsideBlock = 1006,
    AreaInvalid = 1007,
    AreaAngleAbove360 = 1008,
    AreaAnglesOutOfRange = 1009,
    CutterTooBigForArea = 1010,
    AreaNegativeWithBorders = 1011,
    FreeformAreaWithoutContour = 1012,
    NegativeSkinTooLarge = 1013,
    AxisAngleWithOtherAxis = 1014,
    AxisAngle = 1015,
    StrategyNotPossible = 1016,
    WaterlineDistance = 1017,
    RotaryBordersDetachPart = 1018,
    VerticalSurfaceRatio = 1019,
    TiltAngle = 1020,
    NoBitmap = 2000,
    BitmapBlockZMaximumZero = 2001,
    BitmapReliefAcrossAxis = 2002,
    BitmapEqualBlackWhite = 2003,
    BitmapRotaryDepth = 2004,
};

enum class VectorOperationError : int {
    NoVectorData = 3000,
    NoCurvesSelected = 3001,
    BlockTooThinToWrap = 3002,
    BlockRMaximumZero = 3003,
    ProjectionPrecision = 3004,
    RotaryDepth = 3005,
    PocketingConicalWithoutTip = 3006,
    PeckDepthAboveFlute = 3007,
    RetractionBelowPeckDepth = 3008,
};

// OperationBase::getWarnings and the operation kinds' own warnings.
enum class OperationWarning : int {
    ToolpathsWontFitInMachine = 16,
    GeometryLayeringBelowTop = 1021,
    GeometrySpecialHorToolRoughingLimitation = 1023,
    VectorBelowOrOutsideBlock = 3009,
    VectorZDepthMoreThanFlute = 3010,
    VectorZValuesAboveBlock = 3011,
    VectorLayeringZValuesTooDeep = 3012,
};

// Part::checkStatus (errors) and the part warnings asked before NC output.
enum class PartError : int {
    NameMissing = 1,
    BlockInvalid = 2,
    BlockAngleAbove360 = 3,
    BlockAnglesOutOfRange = 4,
    MinimumRNegative = 5,
    MaximumRNotPositive = 6,
    RotationWithCustomBlock = 9,
    RotationWithFreeformArea = 10,
    RotationWithCustomArea = 11,
    TransformWithCustomBlock = 12,
    TransformWithCustomArea = 13,
};

enum class PartWarning : int {
    BlockHitsTable = 14,
    BallNoseBelowBlock = 15,
    AmbientBelowBlock = 16,
};

// KvProject::machineStatus.
enum class ProjectMachineStatus : int {
    NoMachine = 1,
    PostProcessorNotSet = 2,
};

// ProjectItem::calculationWarnings of an operation.
enum class CalculationWarning : int {
    CollisionsAvoided = 0,
    DeeperThanFreeLength = 1,
    ProfilingSelfIntersections = 2,
    PocketingSelfIntersections = 3,
    VCarvingSelfIntersections = 4,
    VCarvingIntersections = 5,
};

inline constexpr std::array kOperationErrors = {
    OperationError::NameMissing,
    OperationError::CutterNotPossible,
    OperationError::LaserNotConfigured,
    OperationError::HotWireNotConfigured,
    OperationError::FeedrateNotPositive,
    OperationError::SpindlespeedNotPositive,
    OperationError::FeedrateOutsideMachine,
    OperationError::SpindlespeedOutsideMachine,
    OperationError::SpindlespeedOutsideCutter,
    OperationError::CutterMaximumBelowMachineMinimum,
    OperationError::RampingAngleOutOfRange,
    OperationError::RoughingLayerHeight,
    OperationError::RoughingCutterNotSuitable,
    OperationError::DrillingCutterNotSuitable,
    OperationError::FreeMovementHeightNegative,
};

inline constexpr std::array kGeometryOperationErrors = {
    GeometryOperationError::NoGeometry,
    GeometryOperationError::ToolpathDistance,
    GeometryOperationError::ToolpathDistanceOnCylinder,
    GeometryOperationError::Stepsize,
    GeometryOperationError::ToolpathDistanceAboveDiameter,
    GeometryOperationError::StepsizeAboveDiameter,
    GeometryOperationError::AreaOutsideBlock,
    GeometryOperationError::AreaInvalid,
    GeometryOperationError::AreaAngleAbove360,
    GeometryOperationError::AreaAnglesOutOfRange,
    GeometryOperationError::CutterTooBigForArea,
    GeometryOperationError::AreaNegativeWithBorders,
    GeometryOperationError::FreeformAreaWithoutContour,
    GeometryOperationError::NegativeSkinTooLarge,
    GeometryOperationError::AxisAngleWithOtherAxis,
    GeometryOperationError::AxisAngle,
    GeometryOperationError::StrategyNotPossible,
    GeometryOperationError::WaterlineDistance,
    GeometryOperationError::RotaryBordersDetachPart,
    GeometryOperationError::VerticalSurfaceRatio,
    GeometryOperationError::TiltAngle,
    GeometryOperationError::NoBitmap,
    GeometryOperationError::BitmapBlockZMaximumZero,
    GeometryOperationError::BitmapReliefAcrossAxis,
    GeometryOperationError::BitmapEqualBlackWhite,
    GeometryOperationError::BitmapRotaryDepth,
};

inline constexpr std::array kVectorOperationErrors = {
    VectorOperationError::NoVectorData,
    VectorOperationError::NoCurvesSelected,
    VectorOperationError::BlockTooThinToWrap,
    VectorOperationError::BlockRMaximumZero,
    VectorOperationError::ProjectionPrecision,
    VectorOperationError::RotaryDepth,
    VectorOperationError::PocketingConicalWithoutTip,
    VectorOperationError::PeckDepthAboveFlute,
    VectorOperationError::RetractionBelowPeckDepth,
};

inline constexpr std::array kOperationWarnings = {
    OperationWarning::ToolpathsWontFitInMachine,
    OperationWarning::GeometryLayeringBelowTop,
    OperationWarning::GeometrySpecialHorToolRoughingLimitation,
    OperationWarning::VectorBelowOrOutsideBlock,
    OperationWarning::VectorZDepthMoreThanFlute,
    OperationWarning::VectorZValuesAboveBlock,
    OperationWarning::VectorLayeringZValuesTooDeep,
};

inline constexpr std::array kPartErrors = {
    PartError::NameMissing,
    PartError::BlockInvalid,
    PartError::BlockAngleAbove360,
    PartError::BlockAnglesOutOfRange,
    PartError::MinimumRNegative,
    PartError::MaximumRNotPositive,
    PartError::RotationWithCustomBlock,
    PartError::RotationWithFreeformArea,
    PartError::RotationWithCustomArea,
    PartError::TransformWithCustomBlock,
    PartError::TransformWithCustomArea,
};

inline constexpr std::array kPartWarnings = {PartWarning::BlockHitsTable, PartWarning::BallNoseBelowBlock,
                                             PartWarning::AmbientBelowBlock};

inline constexpr std::array kProjectMachineStatuses = {ProjectMachineStatus::NoMachine,
                                                       ProjectMachineStatus::PostProcessorNotSet};

inline constexpr std::array kCalculationWarnings = {
    CalculationWarning::CollisionsAvoided,          CalculationWarning::DeeperThanFreeLength,
    CalculationWarning::ProfilingSelfIntersections, CalculationWarning::PocketingSelfIntersections,
    CalculationWarning::VCarvingSelfIntersections,  CalculationWarning::VCarvingIntersections,
};

} // namespace kelvora
