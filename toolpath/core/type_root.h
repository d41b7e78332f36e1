#pragma once
// The strategy object's face towards the project model: the calculated flag, the flat
// movement result and the memory figures. The strategy classes and their factory extend it;
// the operation owns one and reads the result through this interface only.

#include "toolpath/core/tc_movement_base_data.h"

#include <cstdint>

namespace kelvora {
class IProgress;
}

namespace kelvora::toolpath {

class TypeRoot {
public:
    TypeRoot() = default;
    TypeRoot(const TypeRoot&) = delete;
    TypeRoot& operator=(const TypeRoot&) = delete;
    virtual ~TypeRoot();

    // Bytes a calculation over the given number of grid rows will allocate.
    virtual std::uint64_t estimatedMemoryUse(int rows) const = 0;
    // 0 done, 1 cancelled, 2 out of memory, 3 no toolpath produced.
    virtual int calculate(IProgress* progress) = 0;
    virtual void clear() = 0;

    bool needsCalculation() const { return m_calculated == 0; }
    bool isCalculated() const { return m_calculated != 0; }
    void setCalculated() { m_calculated = 1; }
    void clearCalculated() { m_calculated = 0; }
    // Drops the calculated result: flag and movements.
    void resetResult();

    bool isMulti() const { return m_isMulti != 0; }
    void setMulti(bool multi) { m_isMulti = multi ? 1 : 0; }

    TCMovementBaseDataArray& movements() { return m_movements; }
    const TCMovementBaseDataArray& movements() const { return m_movements; }
    int movementCount() const { return static_cast<int>(m_movements.movements().size()); }
    std::uint64_t movementMemory() const;

private:
    std::uint8_t m_isMulti = 0;
    TCMovementBaseDataArray m_movements;
    std::uint8_t m_calculated = 0;
};

} // namespace kelvora::toolpath
