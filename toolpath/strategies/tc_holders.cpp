/*
 * Answers the TypeRoot calls for a strategy tree, for one strategy or for several children
 * together. The combining holder walks its children on each call, forwards to those that are also
 * a TypeRoot and merges their answers. Children of another type are skipped.
 */
#include "toolpath/strategies/tc_holders.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

void TCSingle::init(const RootSettings& settings)
{
    TypeRoot::init(settings);
    ToolpathComposite::clear();
}

TCMulti::TCMulti()
{
    setMulti(true);
}

// The index counts every child, so null means either an index out of range or a child that is no
// TypeRoot.
TypeRoot* TCMulti::childRoot(int index) const
{
    int i = 0;
    for (auto* c : children())
        if (i++ == index)
            return dynamic_cast<TypeRoot*>(c);
    return nullptr;
}

void TCMulti::setOperation(OperationBase* operation, Part* part)
{
    TypeRoot::setOperation(operation, part);
    for (auto* c : children())
        if (auto* root = dynamic_cast<TypeRoot*>(c))
            root->setOperation(operation, part);
}

std::uint64_t TCMulti::estimatedMemoryUse(int rows) const
{
    std::uint64_t sum = 0;
    std::uint64_t largest = 0;
    for (auto* c : children())
        if (auto* root = dynamic_cast<const TypeRoot*>(c)) {
            const std::uint64_t v = root->estimatedMemoryUse(rows);
            sum += v;
            largest = std::max(largest, v);
        }
    // Estimates of 100, 50 and 30 give 100 + 80 / 10 = 108; no children give 0.
    return largest + (sum - largest) / 10;
}

void TCMulti::clear()
{
    for (auto* c : children())
        if (auto* root = dynamic_cast<TypeRoot*>(c))
            root->clear();
}

bool TCMulti::isFullRotation() const
{
    for (auto* c : children())
        if (auto* root = dynamic_cast<const TypeRoot*>(c); root && root->isFullRotation())
            return true;
    return false;
}

void TCMulti::initProgress(IProgress* progress, double from, double to)
{
    const int count = childCount();
    double start = from;
    int d = 1;
    for (auto* c : children()) {
        // From 0 to 100 with three children the ends are 33, 66 and 100.
        const double end = d == count ? to : from + std::floor(double(d) / count * (to - from));
        if (auto* node = dynamic_cast<ToolpathComposite*>(c))
            node->initProgress(progress, start, end);
        start = end;
        ++d;
    }
}

} // namespace kelvora::toolpath
