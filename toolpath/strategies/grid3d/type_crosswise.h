#pragma once
// Crosswise: two Parallel passes, one along X and one along Y, calculated one after the other
// and stored as one toolpath (the first pass's layer values, the movements of both in order).

#include "toolpath/core/grid_strategy_inputs.h"
#include "toolpath/strategies/tc_holders.h"

#include <memory>

namespace kelvora::toolpath {

class TypeParallel;

class TypeCrosswise : public TCMulti {
public:
    TypeCrosswise();

    void setOperation(OperationBase* operation, Part* part) override;
    // The second pass is traced while the first pass's movements are kept, and both are stored
    // as one: the two passes' figures, their threads counted once.
    std::uint64_t estimatedMemoryUse(int rows) const override;
    // The children in order: 0 done, else the first child result other than 0.
    int calculate(IProgress* progress) override;
    // 95 % of the range to the two passes, the rest to storing their result.
    void initProgress(IProgress* progress, double from, double to) override;

    // Both passes read the same inputs.
    void setInputs(std::shared_ptr<const GridStrategyInputs> inputs);
    TypeParallel* firstPass() const;
    TypeParallel* secondPass() const;

private:
    bool firstXThenY() const;
    void setPassDirections();

    std::shared_ptr<const GridStrategyInputs> m_inputs;
};

} // namespace kelvora::toolpath
