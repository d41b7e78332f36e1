#pragma once
// The strategy object's face towards the rest of the program: the operation it calculates, the
// rotary settings of the calculation, the calculated flag, the two result arrays and the
// position and distance tests that respect the rotation seam. Every strategy class derives from
// a tree node first and from TypeRoot second; the operation owns one and reads its result
// through this interface only.

#include "toolpath/core/root_settings.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace kelvora {
class IProgress;
class OperationBase;
class Part;
} // namespace kelvora

namespace kelvora::toolpath {

class TypeRoot {
public:
    // Result codes of calculate.
    static constexpr int kDone = 0;
    static constexpr int kCancelled = 1;
    static constexpr int kOutOfMemory = 2;
    static constexpr int kNoToolpath = 3;

    TypeRoot() = default;
    TypeRoot(const TypeRoot&) = delete;
    TypeRoot& operator=(const TypeRoot&) = delete;
    virtual ~TypeRoot();

    // Stores the operation and its part (both not owned).
    virtual void setOperation(OperationBase* operation, Part* part);
    // Bytes a calculation over the given number of grid rows will allocate.
    virtual std::uint64_t estimatedMemoryUse(int rows) const = 0;
    // calculated 0, movements dropped (the layer values stay until refilled), then the settings.
    virtual void init(const RootSettings& settings);
    // 0 done, 1 cancelled, 2 out of memory, 3 no toolpath produced.
    virtual int calculate(IProgress* progress) = 0;
    virtual void clear() = 0;
    virtual bool isFullRotation() const { return m_fullRotation != 0; }

    bool needsCalculation() const { return m_calculated == 0; }
    bool isCalculated() const { return m_calculated != 0; }
    void setCalculated() { m_calculated = 1; }
    void clearCalculated() { m_calculated = 0; }
    // Drops the calculated result: flag and movements.
    void resetResult();
    // Why the last calculation ended without a toolpath, for the user; empty when there is
    // nothing to add to the result code.
    const std::string& failureText() const { return m_failureText; }
    void setFailureText(std::string text) { m_failureText = std::move(text); }

    bool isMulti() const { return m_isMulti != 0; }
    void setMulti(bool multi) { m_isMulti = multi ? 1 : 0; }
    bool linksChains() const { return m_linksChains != 0; }
    bool useSort() const { return m_useSort != 0; }
    bool isRotary() const { return m_rotary != 0; }
    void setRotary(bool rotary) { m_rotary = rotary ? 1 : 0; }
    void setFullRotation(bool on) { m_fullRotation = on ? 1 : 0; }
    double rotationRange() const { return m_rotationRange; }
    // Calculation flags the grid layers OR into every movement they append during one pass.
    std::int32_t layerFlags() const { return m_layerFlags; }
    void setLayerFlags(std::int32_t flags) { m_layerFlags = flags; }
    const std::array<double, 3>& partOffsets() const { return m_partOffsets; }
    OperationBase* operation() const { return m_operation; }
    Part* part() const { return m_part; }

    TCMovementBaseDataArray& movements() { return m_movements; }
    const TCMovementBaseDataArray& movements() const { return m_movements; }
    TCLayerDataArray& layers() { return m_layers; }
    const TCLayerDataArray& layers() const { return m_layers; }
    int movementCount() const { return static_cast<int>(m_movements.movements().size()); }
    std::uint64_t movementMemory() const;

    // y within 1e-6 of 0 or of the rotation range.
    bool isOnSeam(const TCMovementBaseData& record) const;
    // b against a; rotary with this root's full rotation, b's own wrap flag and range.
    bool samePosition(const TCMovementBaseData& a, const TCMovementBaseData& b) const;
    // Travel between two records: 3D length, or on a rotary part the length along the spiral
    // (x axial, y angle in degrees, z radius); the x/z distance when both lie at one angle.
    double movementLength(const TCMovementBaseData& a, const TCMovementBaseData& b, bool wrap) const;
    double movementLength(const TCMovementBaseData& a, const TCMovementBaseData& b) const
    {
        return movementLength(a, b, b.isWrapAround());
    }
    double stepoverY(const TCMovementBaseData& a, const TCMovementBaseData& b) const;
    double planarLength(const TCMovementBaseData& a, const TCMovementBaseData& b) const;
    // Travel at one height z: spiral on a rotary part, plain XY otherwise.
    double travelAtHeight(const TCMovementBaseData& a, const TCMovementBaseData& b, double z) const;

private:
    std::uint8_t m_linksChains = 1;
    std::uint8_t m_isMulti = 0;
    std::uint8_t m_useSort = 0;
    std::uint8_t m_fullRotation = 0;
    double m_rotationRange = 360.0;
    TCMovementBaseDataArray m_movements;
    TCLayerDataArray m_layers;
    OperationBase* m_operation = nullptr;
    Part* m_part = nullptr;
    std::uint8_t m_calculated = 0;
    std::string m_failureText;
    std::uint8_t m_rotary = 0;
    std::int32_t m_layerFlags = 0;
    std::array<double, 3> m_partOffsets{0.0, 0.0, 0.0};

    friend class TypeRootRecords;
};

} // namespace kelvora::toolpath
