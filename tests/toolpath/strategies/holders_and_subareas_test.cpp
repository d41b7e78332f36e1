// Sub-area grouping of chains by their cell boxes, and the combining holder's answers for its
// child strategies.

#include "stub_grid_strategy.h"

#include "toolpath/strategies/tc_subarea.h"

#include <gtest/gtest.h>

namespace kelvora::toolpath {
namespace {

using test::StubGridStrategy;

TCChain* boxChain(StubGridStrategy& s, int r0, int c0, int r1, int c1)
{
    auto* chain = new TCChain(&s);
    chain->appendMovement(TCMovement(r0, c0, r0, c0, 0));
    chain->appendMovement(TCMovement(r1, c1, r1, c1, 0));
    s.append(chain); // owned by the strategy for the test's lifetime
    return chain;
}

TEST(Subareas, GroupingByGap)
{
    struct Case {
        const char* name;
        int r0, c0, r1, c1; // the second box; the first is rows/columns 0..3
        bool separate;
    };
    const Case cases[] = {
        {"one empty row between", 5, 0, 8, 3, true},
        {"adjacent rows", 4, 0, 8, 3, false},
        {"overlapping", 2, 2, 8, 8, false},
        {"touching at a corner", 4, 4, 8, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StubGridStrategy s;
        TCChain* a = boxChain(s, 0, 0, 3, 3);
        TCChain* b = boxChain(s, c.r0, c.c0, c.r1, c.c1);
        TCChain* a2 = boxChain(s, 1, 1, 2, 2);
        const auto order = groupIntoSubareas({a, b, a2});
        if (c.separate)
            EXPECT_EQ(order, (std::vector<TCChain*>{a, a2, b}));
        else
            EXPECT_TRUE(order.empty());
    }
}

// A child strategy that reports fixed answers.
class FixedChild : public StubGridStrategy {
public:
    FixedChild(std::uint64_t memory, bool fullRotation) : m_memory(memory) { setFullRotation(fullRotation); }
    std::uint64_t estimatedMemoryUse(int) const override { return m_memory; }

private:
    std::uint64_t m_memory;
};

class Multi : public TCMulti {
public:
    int calculate(IProgress*) override { return 0; }
};

TEST(TCMulti, AnswersForItsChildren)
{
    Multi multi;
    EXPECT_EQ(multi.estimatedMemoryUse(10), 0u);
    multi.append(static_cast<ToolpathComposite*>(new FixedChild(100, false)));
    EXPECT_EQ(multi.estimatedMemoryUse(10), 100u);
    multi.append(static_cast<ToolpathComposite*>(new FixedChild(60, true)));
    EXPECT_EQ(multi.estimatedMemoryUse(10), 106u);
    EXPECT_TRUE(multi.isFullRotation());
    EXPECT_TRUE(multi.isMulti());

    multi.initProgress(nullptr, 0.0, 95.0);
    auto range = [&](int i) {
        auto* child = dynamic_cast<ToolpathComposite*>(multi.childRoot(i));
        return std::pair{child->progress().percentAt(0), child->progress().percentAt(100)};
    };
    EXPECT_EQ(range(0), (std::pair{0.0, 47.0}));
    EXPECT_EQ(range(1), (std::pair{47.0, 95.0}));

    // a child under a combining root knows it and stores no result of its own
    multi.setOperation(nullptr, nullptr);
    auto* child = dynamic_cast<TypeBaseRoot*>(multi.childRoot(0));
    EXPECT_TRUE(child->isChildStrategy());
    EXPECT_EQ(child->calculate(nullptr), 0);
    EXPECT_EQ(child->movementCount(), 0);
    EXPECT_GT(child->childCount(), 0);
}

} // namespace
} // namespace kelvora::toolpath
