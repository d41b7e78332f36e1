#pragma once
// The two holders that make a strategy object both the root of its toolpath tree and the
// TypeRoot interface: TCSingle holds one strategy, TCMulti combines child strategies (the
// Crosswise strategy's two children) and answers for them together.

#include "toolpath/strategies/toolpath_composite.h"
#include "toolpath/core/type_root.h"

namespace kelvora::toolpath {

class TCSingle : public ToolpathComposite, public TypeRoot {
public:
    // TypeRoot's init, then an empty tree: every calculation starts from nothing.
    void init(const RootSettings& settings) override;
};

class TCMulti : public ToolpathComposite, public TypeRoot {
public:
    TCMulti();

    // Every child strategy gets the same operation.
    void setOperation(OperationBase* operation, Part* part) override;
    // Largest child estimate plus a tenth of the others.
    std::uint64_t estimatedMemoryUse(int rows) const override;
    void clear() override;
    bool isFullRotation() const override;
    // The range split evenly over the children; the last ends exactly at to.
    void initProgress(IProgress* progress, double from, double to) override;

    TypeRoot* childRoot(int index) const;

    int childrenWeight() const { return m_childrenWeight; }
    int storeWeight() const { return m_storeWeight; }

private:
    int m_childrenWeight = 95;
    int m_storeWeight = 5;
};

} // namespace kelvora::toolpath
