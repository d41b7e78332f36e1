/*
 * Keeps the chains of one level in two views, the owned tree and a borrowed machining order, and
 * runs the passes that clean, link and finish them. Chain walks follow the order once orderChains
 * has switched it on, and the tree before that. Feed linking reads and marks a shared record of
 * machined cells, either directly in machining order or in two threaded runs that first stamp the
 * cells and then read the stamps. Cleaning passes give each chain to one thread and unlink empty
 * chains only afterwards, on the calling thread.
 */
#include "toolpath/strategies/tc_layer.h"

#include "toolpath/core/calc_exception.h"
#include "toolpath/strategies/batch_allocator.h"
#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_tour.h"
#include "toolpath/strategies/type_base_root.h"

#include "drivers/post_processor.h"
#include "foundation/core/process_exception.h"
#include "foundation/math/line_cells.h"
#include "foundation/platform/row_parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace kelvora::toolpath {

namespace {

constexpr int kChainsPerTask = 16; // chains a thread cleans (or walks for feeds) at a time

// The machining position of the threaded feed pass on this thread: the chain's index in the
// upper 32 bits, the marking moves made so far in that chain in the lower ones.
thread_local std::int64_t t_passPosition = 0;
// Larger than any real position, so the first stamp always replaces it, and an unstamped cell
// never counts as machined earlier.
constexpr std::int64_t kNeverMarked = std::numeric_limits<std::int64_t>::max();

} // namespace

TCLayer::TCLayer(TypeBaseRoot* strategy) : m_strategy(strategy)
{
    // The sequence only borrows its chains; the tree below the layer owns them, so emptying the
    // sequence must not destroy them.
    m_sequence.setOwnsChildren(false);
    m_sequence.clearAdoptChildren();
}

TCLayer::~TCLayer()
{
    // the children go before the sequence member would: let them find an empty order
    clear();
}

// The chains lose their pointer to this layer and the order is emptied while the chains still
// exist; only then does the base clear the owned children. With both flags reset, the walks use
// the tree again until the next orderChains.
void TCLayer::clear()
{
    for (auto* c : m_sequence.children())
        static_cast<TCChain*>(c)->setSequenceLayer(nullptr);
    m_sequence.clear();
    m_markable = false;
    m_mark = false;
    ToolpathComposite::clear();
}

void TCLayer::appendToSequence(TCChain* chain)
{
    m_sequence.append(chain);
    chain->setSequenceLayer(this);
}

// A chain that is not in the order is ignored. Its pointer to the layer is left as it is, unlike
// in removeEmptyChildren, where the unlinked chain lives on.
void TCLayer::forgetChain(TCChain* chain)
{
    auto it = m_sequence.find(chain);
    if (it != m_sequence.end())
        m_sequence.eraseAt(it);
}

void TCLayer::removeEmptyChildren()
{
    if (!usesSequence()) {
        ToolpathComposite::removeEmptyChildren();
        return;
    }
    // eraseAt returns the entry after the erased one, so the iterator is advanced only when the
    // chain is kept.
    for (auto it = m_sequence.begin(); it != m_sequence.end();) {
        auto* chain = static_cast<TCChain*>(*it);
        if (chain->isEmpty()) {
            chain->setSequenceLayer(nullptr);
            it = m_sequence.eraseAt(it);
        } else {
            ++it;
        }
    }
}

// The tree walks from here to previousBottom depend on presentsSequence, while firstChain and its
// companions depend on usesSequence. After setMark(false) the tree walks show the owned children
// again, but the layer's own passes still run in machining order.
data::TreeComponent* TCLayer::firstDeep()
{
    return presentsSequence() ? m_sequence.firstDeep() : ToolpathComposite::firstDeep();
}

data::TreeComponent* TCLayer::nextDeep()
{
    return presentsSequence() ? m_sequence.nextDeep() : ToolpathComposite::nextDeep();
}

long long TCLayer::leafCount() const
{
    return presentsSequence() ? m_sequence.leafCount() : ToolpathComposite::leafCount();
}

data::TreeComposite* TCLayer::firstBottom()
{
    if (presentsSequence()) {
        auto* c = m_sequence.first();
        return c ? c->asComposite() : nullptr;
    }
    return ToolpathComposite::firstBottom();
}

data::TreeComposite* TCLayer::nextBottom()
{
    if (presentsSequence()) {
        auto* c = m_sequence.next();
        return c ? c->asComposite() : nullptr;
    }
    return ToolpathComposite::nextBottom();
}

data::TreeComposite* TCLayer::lastBottom()
{
    if (presentsSequence()) {
        auto* c = m_sequence.last();
        return c ? c->asComposite() : nullptr;
    }
    return ToolpathComposite::lastBottom();
}

data::TreeComposite* TCLayer::previousBottom()
{
    if (presentsSequence()) {
        auto* c = m_sequence.previous();
        return c ? c->asComposite() : nullptr;
    }
    return ToolpathComposite::previousBottom();
}

// Ignored until orderChains has put the order in use, so the order can't be presented before it is
// valid.
void TCLayer::setMark(bool value)
{
    if (usesSequence())
        m_mark = value;
}

// nextChain takes no argument: the position of the walk is kept in the container. A second walk
// started inside the first would move that position, which is why passes that need neighbours or
// change chains collect the pointers first.
TCChain* TCLayer::firstChain()
{
    if (usesSequence())
        return static_cast<TCChain*>(m_sequence.first());
    return static_cast<TCChain*>(ToolpathComposite::firstBottom());
}

TCChain* TCLayer::nextChain()
{
    if (usesSequence())
        return static_cast<TCChain*>(m_sequence.next());
    return static_cast<TCChain*>(ToolpathComposite::nextBottom());
}

TCChain* TCLayer::lastChain()
{
    if (usesSequence())
        return static_cast<TCChain*>(m_sequence.last());
    return static_cast<TCChain*>(ToolpathComposite::lastBottom());
}

TCChain* TCLayer::previousChain()
{
    if (usesSequence())
        return static_cast<TCChain*>(m_sequence.previous());
    return static_cast<TCChain*>(ToolpathComposite::previousBottom());
}

double TCLayer::descentFeedFactor(const TCMovement& m, const TCMovement* previous) const
{
    if (!m_strategy->plungeReduced() || !previous)
        return 1.0;
    // Heights are compared as they will be output, so a drop that vanishes in the rounding isn't
    // slowed down. Without a post processor the raw values count.
    auto roundZ = [this](double z) { return m_postProcessor ? m_postProcessor->roundToZResolution(z) : z; };
    const double dz = roundZ(m.z()) - roundZ(previous->z());
    if (dz > -0.001)
        return 1.0;
    double h = std::fabs(m.x() - previous->x());
    // Horizontal travel is split into the X distance and the strategy's stepover; values up to
    // 1e-6 count as none, which keeps the divisions below away from tiny divisors.
    double a = m_strategy->stepoverY(m.base(), previous->base());
    if (h <= 1e-6)
        h = 0.0;
    if (a <= 1e-6)
        a = 0.0;
    // A drop of 1 over a travel of 2 has slope -0.5 and gets the approach factor; a drop of 1 over
    // 1 has slope -1 and gets the plunge factor. A drop without any travel takes -99999, so it
    // always counts as a plunge.
    const double slope = h != 0.0 && a != 0.0 ? dz / std::hypot(h, a)
                         : h != 0.0           ? dz / h
                         : a != 0.0           ? dz / a
                                              : -99999.0;
    return slope > -0.5773502691896257 ? m_strategy->approachFactor() : m_strategy->plungeFactor();
}

void TCLayer::finishChains()
{
    // Each child is finished on its own (its chains placed and cleaned), on the calculation's
    // threads, which gives the same children for any number of threads.
    std::vector<data::TreeComponent*> list(children().begin(), children().end());
    // Both ends of the chunk are inclusive. Children that are neither chain nor tour are left
    // alone.
    auto finish = [&list](int first, int last) {
        const data::PrivateAllocationScope privateAllocation;
        for (int i = first; i <= last; ++i) {
            if (auto* chain = dynamic_cast<TCChain*>(list[std::size_t(i)]))
                chain->finishChain();
            else if (auto* tour = dynamic_cast<TCTour*>(list[std::size_t(i)]))
                tour->finishTour();
        }
    };
    try {
        forEachChunk(int(list.size()), kChainsPerTask, defaultThreadCount(), finish);
    } catch (const ProcessException&) {
        throw CalcException(1);
    }
    // Runs after the threads are done, since it changes the child list that belongs to all of
    // them.
    removeEmptyChildren();
}

void TCLayer::linkChain(TCChain& chain, const TCMovement* previous, const TCMovement* next, bool flag)
{
    chain.walkMovementsForLayer(previous, next, true, flag);
}

void TCLayer::applyFeedFactor(TCMovement&, const TCMovement*, const TCMovement*, bool, bool, bool, bool) {}

// The index is kept in 16 bits, so it must not exceed 32767.
void TCLayer::setLevels(double z, double upperZ, bool isFinalLevel, int layerIndex)
{
    m_z = z;
    m_upperZ = upperZ;
    m_isFinalLevel = isFinalLevel;
    m_layerIndex = static_cast<std::int16_t>(layerIndex);
}

// The base layer is flat: every row has the same Z. A subclass whose level varies by row overrides
// this and upperZAt.
double TCLayer::zAt(int) const
{
    return m_z;
}

double TCLayer::upperZAt(int) const
{
    return m_upperZ;
}

// A subclass must have filled the sequence before this runs, because from here on the walks see
// only the chains in it. m_markable has to be set first, or setMark would do nothing.
void TCLayer::orderChains()
{
    m_markable = true;
    setMark(true);
}

void TCLayer::linkNeighbourChains()
{
    TCChain* previous = firstChain();
    // Chains A, B and C give the pairs (A, B) and (B, C). They are collected before any linking,
    // so that linking can't disturb the walk, and empty chains go only after the last pair, so
    // that no pair holds a chain already unlinked.
    std::vector<std::pair<TCChain*, TCChain*>> pairs;
    for (TCChain* c = previous ? nextChain() : nullptr; c; c = nextChain()) {
        pairs.emplace_back(previous, c);
        previous = c;
    }
    for (auto& [a, b] : pairs)
        m_strategy->linkChainsInLayer(*a, *b);
    removeEmptyChildren();
}

// Walks every chain with the last movement of the chain before it and the first of the chain after
// it, null at the two ends of the layer. Up to 16 chains, or a single thread, are walked in order,
// each seeing the marks of those before.
void TCLayer::linkAllChains()
{
    std::vector<TCChain*> chains;
    for (TCChain* c = firstChain(); c; c = nextChain())
        chains.push_back(c);
    const int threads = defaultThreadCount();
    if (threads > 1 && chains.size() > std::size_t(kChainsPerTask)) {
        linkChainsOnThreads(chains, threads);
    } else {
        for (std::size_t i = 0; i < chains.size(); ++i)
            linkChain(*chains[i], i > 0 ? chains[i - 1]->lastMovement() : nullptr,
                      i + 1 < chains.size() ? chains[i + 1]->firstMovement() : nullptr, false);
    }
    // The marks serve this pass alone; the record keeps its size for the next one.
    m_machinedCells.clearAll();
}

void TCLayer::linkChainsOnThreads(const std::vector<TCChain*>& chains, int threads)
{
    // A movement's feed depends on the cells that the movements before it (in machining order)
    // marked, but what a movement marks does not depend on any feed. So a first run marks each
    // cell with the first machining position that covers it, and a second computes the feeds,
    // counting a cell as machined where a position before its own marked it: the feeds of one
    // run in order, with every chain walked on its own.
    m_cellStamps.assign(std::size_t(m_machinedRows) * std::size_t(m_machinedColumns), kNeverMarked);
    // The destructor also runs when the pass throws, so the layer never stays in a threaded mode.
    // Swapping with an empty vector frees the stamps' memory, which clear() would keep.
    struct Restore {
        TCLayer& layer;
        ~Restore()
        {
            layer.m_cellPass = CellPass::Direct;
            std::vector<std::int64_t>().swap(layer.m_cellStamps);
        }
    } restore{*this};
    const int count = int(chains.size());
    auto walk = [&](int first, int last) {
        for (int i = first; i <= last; ++i) {
            // Set for every chain, because the value belongs to the thread and a thread goes on
            // from one chain to another. The sixth marking move of chain 3 has position (3 << 32)
            // + 5, later than anything in chain 2.
            t_passPosition = std::int64_t(i) << 32;
            linkChain(*chains[std::size_t(i)], i > 0 ? chains[std::size_t(i - 1)]->lastMovement() : nullptr,
                      i + 1 < count ? chains[std::size_t(i + 1)]->firstMovement() : nullptr, false);
        }
    };
    try {
        // The second run needs the stamps of the complete first run, so the mode changes only
        // between the two. Both runs must make the same marking moves in the same order, or the
        // positions would no longer match.
        for (const CellPass pass : {CellPass::Stamping, CellPass::Reading}) {
            m_cellPass = pass;
            forEachChunk(count, kChainsPerTask, threads, walk);
        }
    } catch (const ProcessException&) {
        throw CalcException(1);
    }
}

// Cells outside the record are dropped. In the threaded mode a single cell is a range of one
// column, with -1 for no skipped column; during the reading run nothing is written.
void TCLayer::markCell(int row, int column)
{
    if (!isInsideMachinedRecord(row, column))
        return;
    if (m_cellPass == CellPass::Direct)
        m_machinedCells.setBit(row, column);
    else
        stampCells(row, column, column, -1);
}

// The row and both columns must already lie inside the record, as nothing is checked here;
// markCell and markCells clip before calling.
void TCLayer::stampCells(int row, int firstColumn, int lastColumn, int skippedColumn)
{
    if (m_cellPass != CellPass::Stamping)
        return;
    std::int64_t* stamps = m_cellStamps.data() + std::size_t(row) * std::size_t(m_machinedColumns);
    const std::int64_t position = t_passPosition;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        if (c == skippedColumn)
            continue;
        // the earliest position wins, whichever thread comes first
        std::atomic_ref<std::int64_t> stamp(stamps[c]);
        std::int64_t seen = stamp.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once the cell holds this position or an
        // earlier one. With 9 stored, position 4 replaces it, and a later attempt with 7 changes
        // nothing. Relaxed order is enough, since each cell stands alone and is read only in the
        // next run.
        while (position < seen && !stamp.compare_exchange_weak(seen, position, std::memory_order_relaxed)) {}
    }
}

// Marks the whole rectangle between the two corners, clipped to the record. excludeStart leaves
// out the single start cell, not its row: from (2, 3) to (3, 5) it skips (2, 3) but marks (3, 3).
void TCLayer::markCells(int row0, int column0, int row1, int column1, bool excludeStart)
{
    // A move that stays in one cell marks it even with excludeStart, as the rectangle would
    // otherwise be empty.
    if (row0 == row1 && column0 == column1) {
        markCell(row0, column0);
        return;
    }
    const int rLo = std::max(std::min(row0, row1), 0);
    const int rHi = std::min(std::max(row0, row1), m_machinedRows - 1);
    const int cLo = std::max(std::min(column0, column1), 0);
    const int cHi = std::min(std::max(column0, column1), m_machinedColumns - 1);
    if (cLo > cHi)
        return;
    for (int r = rLo; r <= rHi; ++r) {
        if (m_cellPass != CellPass::Direct) {
            stampCells(r, cLo, cHi, excludeStart && r == row0 ? column0 : -1);
            continue;
        }
        if (!excludeStart || r != row0) {
            m_machinedCells.setBitRange(r, cLo, cHi - cLo + 1);
            continue;
        }
        // The start row goes cell by cell, because a bit range would cover the start cell too.
        for (int c = cLo; c <= cHi; ++c)
            if (c != column0)
                m_machinedCells.setBit(r, c);
    }
}

// Looks at just two cells, columnMargin to either side: column 5 with margin 1 tests columns 4 and
// 6. A cell beyond the record counts as unmarked, so the edge of the grid is open.
bool TCLayer::isColumnSideOpen(int row, int column) const
{
    for (int c : {column - m_columnMargin, column + m_columnMargin})
        if (c >= 0 && c < m_machinedColumns && isCellMarked(row, c))
            return false;
    return true;
}

bool TCLayer::isRowSideOpen(int row, int column) const
{
    for (int r : {row - m_rowMargin, row + m_rowMargin})
        if (r >= 0 && r < m_machinedRows && isCellMarked(r, column))
            return false;
    return true;
}

// An only child is not a first layer here, though isLastLayer is true for it. A node without a
// parent is neither.
bool TCLayer::isFirstLayer(const data::TreeComponent& node)
{
    const auto* p = node.parent();
    return p && p->isFirstChild(&node) && p->childCount() >= 2;
}

bool TCLayer::isLastLayer(const data::TreeComponent& node)
{
    const auto* p = node.parent();
    return p && p->isLastChild(&node);
}

void TCLayer::sizeMachinedCells(int rows, int columns)
{
    m_machinedCells.clear();
    m_machinedCells.resize(rows, columns, false);
    m_machinedRows = rows;
    m_machinedColumns = columns;
}

// With both sizes at 0 no cell is inside the record, so marking does nothing and every cell reads
// as unmarked until sizeMachinedCells runs again.
void TCLayer::emptyMachinedCells()
{
    m_machinedCells.clear();
    m_machinedRows = 0;
    m_machinedColumns = 0;
}

bool TCLayer::isInsideMachinedRecord(int row, int column) const
{
    return row >= 0 && row < m_machinedRows && column >= 0 && column < m_machinedColumns;
}

bool TCLayer::isCellMarked(int row, int column) const
{
    if (!isInsideMachinedRecord(row, column))
        return false;
    // the cells marked before the threaded feed pass keep their bits
    if (m_machinedCells.get(row, column))
        return true;
    // Strictly earlier: a cell stamped first by the move at the current position doesn't count as
    // machined for that same move. In the stamping run only the old bits are seen, as the stamps
    // are still incomplete.
    return m_cellPass == CellPass::Reading
           && m_cellStamps[std::size_t(row) * std::size_t(m_machinedColumns) + std::size_t(column)] < t_passPosition;
}

void TCLayer::setChainNeighbours()
{
    // Collected first, since each chain needs the one after it as well as the one before.
    std::vector<TCChain*> chains;
    for (TCChain* c = firstChain(); c; c = nextChain())
        chains.push_back(c);
    for (std::size_t i = 0; i < chains.size(); ++i)
        chains[i]->setLinkMovements(i > 0 ? chains[i - 1] : nullptr, i + 1 < chains.size() ? chains[i + 1] : nullptr);
}

// Does nothing without a post processor, whose resolution it needs. The children of a chain are
// taken to be movements, without a check.
void TCLayer::roundChainsToOutput(bool yIsAngle)
{
    if (!m_postProcessor)
        return;
    for (TCChain* c = firstChain(); c; c = nextChain())
        for (auto* m : c->children())
            static_cast<TCMovement*>(m)->roundToMachine(*m_postProcessor, yIsAngle, m_strategy->roundedFeedRate());
}

void TCLayer::markChainStarts()
{
    for (TCChain* c = firstChain(); c; c = nextChain())
        if (TCMovement* m = c->firstMovement())
            m->base().setFlags(ChainStart);
}

void TCLayer::removeDuplicateMovements()
{
    cleanChainsOnThreads([](TCChain& c) { c.removeDuplicates(); }, nullptr);
}

void TCLayer::removeRedundantMovements()
{
    cleanChainsOnThreads([](TCChain& c) { c.removeRedundantPointsInLayer(nullptr, nullptr, false); }, nullptr);
    removeEmptyChildren();
}

void TCLayer::cleanChainsOnThreads(const std::function<void(TCChain&)>& clean, const CalcProgressor* progress)
{
    // A pass that looks at one chain at a time runs on the calculation's threads, each chain
    // by one thread, which gives the same chains for any number of threads.
    std::vector<TCChain*> chains;
    for (TCChain* c = firstChain(); c; c = nextChain())
        chains.push_back(c);
    forEachChainOnThreads(
        chains, [&clean](std::size_t, TCChain& chain) { clean(chain); }, progress);
}

// work also gets the chain's index in the list, so it can look up data prepared per chain.
// Cancelling is only polled here; a ProcessException from the work reaches the caller as
// CalcException(1).
void TCLayer::forEachChainOnThreads(const std::vector<TCChain*>& chains,
                                    const std::function<void(std::size_t, TCChain&)>& work,
                                    const CalcProgressor* progress)
{
    auto run = [&](int first, int last) {
        const data::PrivateAllocationScope privateAllocation;
        for (int i = first; i <= last; ++i)
            work(std::size_t(i), *chains[std::size_t(i)]);
    };
    ChunkProgress goOn;
    if (progress)
        goOn = [progress](int) { return !progress->isCancelled(); };
    try {
        forEachChunk(int(chains.size()), kChainsPerTask, defaultThreadCount(), run, goOn);
    } catch (const ProcessException&) {
        throw CalcException(1);
    }
}

// Movements are replaced by copies, so no pointer to one may be kept across this call.
void TCLayer::renewPoolNodes()
{
    // The lambda is a std::function because it calls itself. A chain renews its own movements and
    // ends the descent; for other nodes the links are renewed before the loop, so that it walks
    // the new ones.
    const std::function<void(data::TreeComposite&)> renew = [&renew](data::TreeComposite& node) {
        if (auto* chain = dynamic_cast<TCChain*>(&node)) {
            chain->renewMovements();
            return;
        }
        node.renewChildLinks();
        for (data::TreeComponent* child : node.children())
            if (data::TreeComposite* composite = child->asComposite())
                renew(*composite);
    };
    renew(*this);
    // The machining order is not part of the tree, so the recursion above doesn't reach its links.
    m_sequence.renewChildLinks();
}

// The number is cut to 16 bits: 65537 would be stored as 1.
void TCLayer::stampLayerNumber(bool enabled, int number)
{
    if (!enabled)
        return;
    for (TCChain* c = firstChain(); c; c = nextChain())
        for (auto* m : c->children())
            static_cast<TCMovement*>(m)->setExtraValue(true, static_cast<std::uint16_t>(number));
}

// Walks only the first chain, this time with the previous layer's last node as its predecessor. If
// there is no previous layer, or that node is no movement, the chain is walked as one without a
// predecessor.
void TCLayer::linkToPreviousLayer(TCLayer* previous)
{
    TCChain* first = firstChain();
    if (!first)
        return;
    const auto* end = previous ? dynamic_cast<const TCMovement*>(previous->lastDeep()) : nullptr;
    linkChain(*first, end, nullptr, true);
}

void TCLayer::splitRotarySteps()
{
    std::vector<TCChain*> chains;
    for (TCChain* c = firstChain(); c; c = nextChain())
        chains.push_back(c);
    // Steps inside the chains come first, then those between them: the steps from the end of A to
    // the start of B are inserted at the front of B, so A keeps its last movement.
    for (TCChain* c : chains)
        c->splitLargeRotarySteps();
    for (std::size_t i = 1; i < chains.size(); ++i) {
        const TCMovement* end = chains[i - 1]->lastMovement();
        const TCMovement* start = chains[i]->firstMovement();
        if (end && start) {
            const TCMovement previous = *end;
            chains[i]->insertRotarySteps(previous, *start, chains[i]->begin());
        }
    }
}

// Works on the machining order alone, so it has no effect while that is empty. The first chain of
// the list is the fixed end; each closed chain then follows a neighbour that is already settled.
// For A, B, C backwards, B restarts near the start of C, then A near the new start of B.
void TCLayer::restartClosedChains(bool backwards)
{
    std::vector<TCChain*> chains;
    for (auto* c : m_sequence.children())
        chains.push_back(static_cast<TCChain*>(c));
    if (backwards)
        std::reverse(chains.begin(), chains.end());
    for (std::size_t i = 1; i < chains.size(); ++i) {
        TCChain* before = chains[i - 1];
        const TCMovement* m = backwards ? before->firstMovement() : before->lastMovement();
        if (m && chains[i]->isClosed()) {
            const TCMovement anchor = *m;
            chains[i]->restartNearest(anchor);
        }
    }
}

void TCLayer::finishGridChains()
{
    for (TCChain* c = firstChain(); c; c = nextChain())
        c->finishGridChain();
    removeEmptyChildren();
}

void TCLayer::markLine(int row0, int column0, int row1, int column1)
{
    thread_local std::vector<std::pair<int, int>> cells; // the feed pass marks on several threads
    cells.clear();
    gridLineCells(row0, column0, row1, column1, cells);
    for (const auto& [r, c] : cells)
        markCell(r, c);
}

// A first movement marks just its own cell. A block move leaves out the start cell, which belongs
// to the move before.
void TCLayer::markMove(const TCMovement* previous, const TCMovement& movement, bool asBlock)
{
    if (!previous)
        markCell(movement.gridRow(), movement.gridColumn());
    else if (asBlock)
        markCells(previous->gridRow(), previous->gridColumn(), movement.gridRow(), movement.gridColumn(), true);
    else
        markLine(previous->gridRow(), previous->gridColumn(), movement.gridRow(), movement.gridColumn());
    // Advanced after the marking and in both threaded runs, even though the reading run writes
    // nothing; otherwise a movement would have a different position when its feed is computed than
    // when its cells were stamped.
    if (m_cellPass != CellPass::Direct)
        ++t_passPosition;
}

void TCLayer::finishLayerChains(CalcProgressor& parent, bool offsetStrategy)
{
    // Cleaning counts for 10 steps and the grid chains' pass for 8 more, so the total is 18 or 10.
    CalcProgressor progress(parent, offsetStrategy ? 18 : 10);
    cleanChainsOnThreads(
        [](TCChain& c) {
            c.removeDuplicates();
            c.removeRedundantPointsInLayer(nullptr, nullptr, true);
        },
        &progress);
    removeEmptyChildren();
    progress.setStepOrThrow(10);
    if (offsetStrategy) {
        finishGridChains();
        progress.advanceOrThrow(8);
    }
}

void TCLayer::finishLayer(CalcProgressor& parent)
{
    const PipelineSettings& settings = m_strategy->settings();
    const bool thin =
        m_strategy->isRotary() && settings.axisThinningDistance > 0.0 && settings.axisThinningSubsampling > 0;
    CalcProgressor progress(parent, thin ? 18 : 10);
    // Rounding comes before the duplicate pass, because it can make two different movements equal.
    // The steps 1 + 1 + 8 make up 10, and thinning adds 8.
    roundChainsToOutput(m_strategy->isRotary());
    progress.advanceOrThrow(1);
    removeDuplicateMovements();
    progress.advanceOrThrow(1);
    removeRedundantMovements();
    progress.advanceOrThrow(8);
    if (thin) {
        thinChainsNearAxis(settings.axisThinningDistance, settings.axisThinningSubsampling);
        progress.advanceOrThrow(8);
    }
}

void TCLayer::thinChainsNearAxis(double distance, int subsampling)
{
    for (TCChain* c = firstChain(); c; c = nextChain())
        c->thinNearAxis(distance, subsampling);
    removeEmptyChildren();
}

// Decides for each chain between two others whether turning it shortens the two links around it.
// Reversals act at once, so the next chain is measured against the turned one. The first chain
// keeps its direction, and empty chains are left out.
void TCLayer::optimiseChainDirections(data::TreeComposite& chains)
{
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<TCChain*> list;
        for (auto* c : chains.children())
            if (auto* chain = dynamic_cast<TCChain*>(c); chain && !chain->isEmpty())
                list.push_back(chain);
        int reversed = 0;
        for (std::size_t i = 2; i < list.size(); ++i) {
            TCChain* a = list[i - 2];
            TCChain* b = list[i - 1];
            TCChain* c = list[i];
            const double d1 = a->distanceTo(*b);
            const double d2 = b->distanceTo(*c);
            const double d1r = a->distanceTo(*b, true);
            const double d2r = b->distanceTo(*c, false, true);
            // Links of 10 and 8 against 6 and 9 when reversed: 18 > 16, so the chain is turned.
            // With 17 when reversed it stays, as 18 is not greater than 18; the margin keeps near
            // ties from flipping in every pass.
            if (d1 + d2 > d1r + d2r + 1.0) {
                b->reverse();
                ++reversed;
            }
        }
        // The last chain has no successor, so only the link from the one before it is compared.
        if (list.size() >= 2 && list[list.size() - 2]->isShorterReversed(*list.back())) {
            list.back()->reverse();
            ++reversed;
        }
        if (reversed == 0)
            break;
    }
}

} // namespace kelvora::toolpath
