#pragma once
// A calculated toolpath handed over as it is, for drawings and benchmarks that need movements
// without running a strategy.

#include "toolpath/core/tc_movement_base_data.h"
#include "toolpath/core/type_root.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kelvora::test {

class FixedToolpath final : public toolpath::TypeRoot {
public:
    explicit FixedToolpath(std::vector<toolpath::TCMovementBaseData> moves, bool fullRotation = false)
    {
        movements().movements() = std::move(moves);
        setFullRotation(fullRotation);
        setCalculated();
    }
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override { return kDone; }
    void clear() override {}
};

} // namespace kelvora::test
