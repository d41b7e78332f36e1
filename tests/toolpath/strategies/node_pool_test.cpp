// The node pool: blocks never overlap while alive, whatever the size or thread; a chunk is
// reused only once every block cut from it is back and its thread has moved on.

#include "toolpath/strategies/node_pool.h"
#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/tc_movement.h"
#include "toolpath/strategies/toolpath_composite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace kelvora::data {
namespace {

constexpr std::size_t kChunkBytes = std::size_t(2) << 20;

struct Block {
    unsigned char* p;
    std::size_t bytes;
    unsigned char mark;
};

void fill(Block& b)
{
    std::memset(b.p, b.mark, b.bytes);
}

bool intact(const Block& b)
{
    for (std::size_t i = 0; i < b.bytes; ++i)
        if (b.p[i] != b.mark)
            return false;
    return true;
}

Block make(std::size_t bytes, std::size_t i)
{
    Block b{static_cast<unsigned char*>(node_pool::allocate(bytes)), bytes, static_cast<unsigned char>(i * 7 + 1)};
    fill(b);
    return b;
}

// Enough blocks of this size to fill a few chunks.
std::size_t blocksForChunks(std::size_t bytes, std::size_t chunks)
{
    return chunks * kChunkBytes / bytes + 1;
}

TEST(NodePool, LiveBlocksAreAlignedAndNeverShared)
{
    // sizes across the pool's range, its edge, and the general heap beyond it
    const std::size_t sizes[] = {1, 8, 24, 144, node_pool::kMaxBytes, node_pool::kMaxBytes + 1, 1000};
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < 20000; ++i) {
        blocks.push_back(make(sizes[i % std::size(sizes)], i));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back().p) % 16, 0u);
        // free every third block at once: its room must not come back under a live block
        if (i % 3 == 0) {
            node_pool::release(blocks.back().p, blocks.back().bytes);
            blocks.pop_back();
        }
    }
    for (const Block& b : blocks)
        ASSERT_TRUE(intact(b)) << b.bytes << " bytes overwritten";
    for (const Block& b : blocks)
        node_pool::release(b.p, b.bytes);
}

TEST(NodePool, ChunkComesBackOnlyWhenAllBlocksAreFreeAndItsThreadEnded)
{
    if (!node_pool::pooling())
        GTEST_SKIP() << "blocks come from the general heap in this build";
    const std::size_t bytes = 144;
    std::vector<Block> blocks;
    const std::size_t kept = node_pool::keptChunks();
    // cut on a thread that ends, freed here: the chunks stay while any block lives
    std::thread([&] {
        for (std::size_t i = 0; i < blocksForChunks(bytes, 3); ++i)
            blocks.push_back(make(bytes, i));
    }).join();
    // the thread may have reused kept chunks, but gave none back
    const std::size_t afterCut = node_pool::keptChunks();
    EXPECT_LE(afterCut, kept);
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
        node_pool::release(blocks[i].p, bytes);
    // the last block holds the chunk it was cut from; the three or more before it are back
    EXPECT_GE(node_pool::keptChunks(), afterCut + 3);
    const std::size_t beforeLast = node_pool::keptChunks();
    ASSERT_TRUE(intact(blocks.back()));
    node_pool::release(blocks.back().p, bytes);
    EXPECT_EQ(node_pool::keptChunks(), beforeLast + 1);

    // a new thread cuts from the kept chunks instead of asking the system
    std::thread([&] {
        std::vector<Block> again;
        for (std::size_t i = 0; i < blocksForChunks(bytes, 2); ++i)
            again.push_back(make(bytes, i));
        EXPECT_LE(node_pool::keptChunks(), beforeLast - 1);
        for (const Block& b : again)
            ASSERT_TRUE(intact(b));
        for (const Block& b : again)
            node_pool::release(b.p, b.bytes);
    }).join();
}

TEST(NodePool, ThreadsCuttingAndFreeingAtOnceKeepTheirBlocks)
{
    // blocks cut on one thread and freed on another, while all cut more
    constexpr int kThreads = 4;
    std::vector<std::vector<Block>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = 0; i < 30000; ++i)
                made[t].push_back(make(16 + 16 * ((i + t) % 10), i + t));
        });
    for (auto& th : threads)
        th.join();
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<Block>& theirs = made[(t + 1) % kThreads];
            std::vector<Block> mine;
            for (std::size_t i = 0; i < theirs.size(); ++i) {
                if (!intact(theirs[i]))
                    ADD_FAILURE() << "block " << i << " overwritten";
                node_pool::release(theirs[i].p, theirs[i].bytes);
                mine.push_back(make(48, i));
            }
            for (const Block& b : mine) {
                if (!intact(b))
                    ADD_FAILURE() << "new block overwritten";
                node_pool::release(b.p, b.bytes);
            }
        });
    for (auto& th : threads)
        th.join();
}

class FinishedLayer : public toolpath::TCLayer {
public:
    FinishedLayer() : TCLayer(nullptr) {}
    int calculate(CalcProgressor&) override { return 0; }
};

TEST(NodePool, FinishedLayerGivesBackTheChunksOfItsRemovedMovements)
{
    if (!node_pool::pooling())
        GTEST_SKIP() << "blocks come from the general heap in this build";
    using toolpath::TCChain;
    using toolpath::TCMovement;
    // Traced on a thread, as the calculation's threads trace: a tour of two chains whose
    // movements fill several chunks, the links of the lists between them; the clean-up keeps
    // one movement in a thousand. The layer lists both chains in its chain order.
    FinishedLayer layer;
    std::vector<TCChain*> chains;
    std::thread([&] {
        auto* tour = new toolpath::ToolpathComposite();
        layer.append(tour);
        for (int c = 0; c < 2; ++c) {
            auto* chain = new TCChain(nullptr);
            tour->append(chain);
            chains.push_back(chain);
            for (int i = 0; i < 20000; ++i) {
                TCMovement m(c, i, double(i), double(c), -0.5 * i);
                m.addCalcFlags(i % 3 == 0 ? toolpath::CalcAboveTop : toolpath::CalcSlanted);
                chain->appendMovement(m);
            }
            for (auto it = chain->begin(); it != chain->end();)
                it = static_cast<const TCMovement*>(*it)->gridColumn() % 1000 == 0 ? std::next(it) : chain->eraseAt(it);
        }
    }).join();
    layer.orderChains();
    for (TCChain* chain : chains)
        layer.appendToSequence(chain);

    const std::size_t kept = node_pool::keptChunks();
    layer.renewPoolNodes();
    // 40 000 movements and their links took more than three chunks, and the kept ones hold none
    EXPECT_GE(node_pool::keptChunks(), std::min<std::size_t>(kept + 3, 128));

    // the same movements in the same order, data and flags alike, in the same chains and order
    int k = 0;
    for (TCChain* chain = layer.firstChain(); chain; chain = layer.nextChain(), ++k) {
        ASSERT_LT(k, 2);
        EXPECT_EQ(chain, chains[std::size_t(k)]);
        ASSERT_EQ(chain->childCount(), 20);
        int i = 0;
        for (const auto* node : chain->children()) {
            const auto* m = static_cast<const TCMovement*>(node);
            EXPECT_EQ(m->parent(), chain);
            EXPECT_EQ(m->gridColumn(), 1000 * i);
            EXPECT_EQ(m->gridRow(), k);
            EXPECT_EQ(m->z(), -500.0 * i);
            EXPECT_EQ(m->hasCalcFlags(toolpath::CalcAboveTop), (1000 * i) % 3 == 0);
            EXPECT_EQ(m->hasCalcFlags(toolpath::CalcSlanted), (1000 * i) % 3 != 0);
            ++i;
        }
    }
    EXPECT_EQ(k, 2);
}

} // namespace
} // namespace kelvora::data
