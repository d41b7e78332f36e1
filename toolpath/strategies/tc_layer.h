#pragma once
// A layer: the node below the strategy for one level (the band between its upper Z and its Z
// that one roughing pass removes). It owns the tours or chains built for the level, keeps a
// second, borrowing list with the order in which its chains are machined, the record of the grid
// cells it already covers, and the per-layer passes over its chains.

#include "toolpath/strategies/toolpath_composite.h"

#include "grid/bit_array.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kelvora {
class PostProcessor;
} // namespace kelvora

namespace kelvora::toolpath {

class TCChain;
class TCMovement;
class TypeBaseRoot;

class TCLayer : public ToolpathComposite {
public:
    explicit TCLayer(TypeBaseRoot* strategy);
    ~TCLayer() override;

    // With the chain order in use, only its empty entries are unlinked (the chains stay owned).
    void removeEmptyChildren() override;
    void clear() override;
    data::TreeComponent* firstDeep() override;
    data::TreeComponent* nextDeep() override;
    long long leafCount() const override;
    data::TreeComposite* firstBottom() override;
    data::TreeComposite* nextBottom() override;
    data::TreeComposite* lastBottom() override;
    data::TreeComposite* previousBottom() override;
    // presentsSequence = value while the chain order is in use; does not descend.
    void setMark(bool value) override;

    // Builds the layer's chains: 0 movements made, 3 none, anything else a failure.
    virtual int calculate(CalcProgressor& progress) = 0;
    // 1, or the strategy's plunge or ramp factor for a movement going down.
    virtual double descentFeedFactor(const TCMovement& m, const TCMovement* previous) const;
    // finishChain or finishTour of every child, then removeEmptyChildren.
    virtual void finishChains();
    // The chain's pass over its movements with these neighbours; nothing here.
    virtual void linkChain(TCChain& chain, const TCMovement* previous, const TCMovement* next, bool flag);
    virtual void insertTiltLinks() {}
    // The per-movement feed pass the chains' layer walk calls; the grid layers lower the feed
    // for engagement here. Nothing in the base.
    virtual void applyFeedFactor(TCMovement& movement, const TCMovement* previous, const TCMovement* next, bool measure,
                                 bool skipEngagement, bool fromLayerTop, bool noMarking);
    virtual void setLevels(double z, double upperZ, bool isFinalLevel, int layerIndex);
    virtual double zAt(int row) const;
    virtual double upperZAt(int row) const;
    // Fills the chain order (subclasses first put chains into it), then uses and presents it.
    virtual void orderChains();
    virtual void linkNeighbourChains();
    virtual void linkAllChains();
    virtual void markCell(int row, int column);
    virtual void markCells(int row0, int column0, int row1, int column1, bool excludeStart);
    virtual bool isColumnSideOpen(int row, int column) const;

    TCChain* firstChain();
    TCChain* nextChain();
    TCChain* lastChain();
    TCChain* previousChain();

    int layerIndex() const { return m_layerIndex; }
    double z() const { return m_z; }
    double upperZ() const { return m_upperZ; }
    bool isFinalLevel() const { return m_isFinalLevel; }
    TypeBaseRoot* strategy() const { return m_strategy; }
    void setPostProcessor(const PostProcessor* post) { m_postProcessor = post; }
    bool usesSequence() const { return m_markable; }
    bool presentsSequence() const { return m_mark; }

    // The chain order: appends a chain the layer (or a tour of it) owns.
    void appendToSequence(TCChain* chain);
    data::TreeComposite& sequence() { return m_sequence; }
    // Drops a chain from the chain order; chains call it when they are destroyed.
    void forgetChain(TCChain* chain);

    static bool isFirstLayer(const data::TreeComponent& node);
    static bool isLastLayer(const data::TreeComponent& node);

    void sizeMachinedCells(int rows, int columns);
    void emptyMachinedCells();
    // Clears every bit of the record; its size stays.
    void clearMachinedCells() { m_machinedCells.clearAll(); }
    bool isInsideMachinedRecord(int row, int column) const;
    bool isCellMarked(int row, int column) const;
    // True on the first of the two runs of the threaded feed pass (see linkAllChains), which
    // only marks cells: the feed factors come in the second run.
    bool onlyMarksCells() const { return m_cellPass == CellPass::Stamping; }
    bool isRowSideOpen(int row, int column) const;
    void setMargins(int rowMargin, int columnMargin)
    {
        m_rowMargin = rowMargin;
        m_columnMargin = columnMargin;
    }
    int rowMargin() const { return m_rowMargin; }
    int columnMargin() const { return m_columnMargin; }

    void setChainNeighbours();
    void roundChainsToOutput(bool yIsAngle);
    // The chain-start bit on the first movement of every chain.
    void markChainStarts();
    // Every node of the finished layer that lives in the node pool (movements, link copies,
    // list links) copied into new blocks and the old freed: a layer kept while the next ones
    // are traced then holds none of the chunks its traced and removed movements came from.
    void renewPoolNodes();
    void removeDuplicateMovements();
    void removeRedundantMovements();
    void stampLayerNumber(bool enabled, int number);
    void linkToPreviousLayer(TCLayer* previous);
    // Every chain's large rotary steps, and the steps from each chain's end to the next start.
    void splitRotarySteps();
    // Closed chains start near where the neighbouring chain of the chain order ends (begins).
    void restartClosedChains(bool backwards);
    void finishGridChains();
    // The cells on the segment between two cells.
    void markLine(int row0, int column0, int row1, int column1);
    void markMove(const TCMovement* previous, const TCMovement& movement, bool asBlock);
    // Duplicates and redundant points, with the grid chains' own pass for the offset family.
    void finishLayerChains(CalcProgressor& progress, bool offsetStrategy);
    // Rounding, duplicates and redundant points, with its progress steps.
    void finishLayer(CalcProgressor& progress);
    // Every chain's thinNearAxis, then the chains left empty go.
    void thinChainsNearAxis(double distance, int subsampling);
    // Reverses chains where that shortens the links by more than 1; at most three passes.
    static void optimiseChainDirections(data::TreeComposite& chains);

protected:
    // clean on every chain, on the calculation's threads; progress (when set) may cancel.
    void cleanChainsOnThreads(const std::function<void(TCChain&)>& clean, const CalcProgressor* progress);
    // work(k, *chains[k]) for every k, each chain by one thread of the calculation's, which
    // gives the same chains for any number of threads; work changes its own chain only (the
    // pool hands out fresh movements there).
    void forEachChainOnThreads(const std::vector<TCChain*>& chains,
                               const std::function<void(std::size_t, TCChain&)>& work, const CalcProgressor* progress);

private:
    // How the machined-cell record is kept: in the bits, or (the threaded feed pass) as the
    // first machining position that marks each cell, which the first run fills and the second
    // reads.
    enum class CellPass : std::uint8_t { Direct, Stamping, Reading };

    void stampCells(int row, int firstColumn, int lastColumn, int skippedColumn);
    void linkChainsOnThreads(const std::vector<TCChain*>& chains, int threads);

    TypeBaseRoot* m_strategy;
    data::TreeComposite m_sequence;
    double m_upperZ = 0.0;
    double m_z = 0.0;
    bool m_isFinalLevel = false;
    std::int16_t m_layerIndex = 0;
    const PostProcessor* m_postProcessor = nullptr;
    BitBooleanArray2D m_machinedCells;
    int m_machinedRows = 0;
    int m_machinedColumns = 0;
    CellPass m_cellPass = CellPass::Direct;
    std::vector<std::int64_t> m_cellStamps;
    int m_rowMargin = 1;
    int m_columnMargin = 1;
};

} // namespace kelvora::toolpath
