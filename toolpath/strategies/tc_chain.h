#pragma once
// A chain: one continuous tool path, an ordered list of movements the tool follows without
// lifting, with the clean-up passes every strategy applies to its paths and the copies of the
// neighbouring chains' ends that the links and ramps look at. Layers and tours own chains.

#include "toolpath/strategies/tc_movement.h"
#include "toolpath/strategies/toolpath_composite.h"

#include <memory>
#include <vector>

namespace kelvora::toolpath {

class TCLayer;
class TypeBaseRoot;

class TCChain : public ToolpathComposite {
public:
    explicit TCChain(TypeBaseRoot* strategy);
    ~TCChain() override;

    // Child order and the two link copies.
    void reverse() override;
    // The strategy's new-movement flags go into every inserted movement.
    data::TreeComponent* append(data::TreeComponent* child) override;
    data::TreeComponent* prepend(data::TreeComponent* child) override;
    Position insert(Position position, data::TreeComponent* child) override;
    void finalize() override;

    // Called once the layer has filled the chain.
    virtual void finishChain() {}
    virtual void updateBounds() {}
    // A new chain of the same kind holding [first, last), moved out of this one.
    virtual TCChain* split(Position first, Position last);
    virtual void finishGridChain() {}

    TypeBaseRoot* strategy() const { return m_strategy; }
    // The movement from the strategy's pool, appended; returns it.
    TCMovement* appendMovement(const TCMovement& value);
    TCMovement* prependMovement(const TCMovement& value);
    TCMovement* firstMovement() const { return static_cast<TCMovement*>(firstChild()); }
    TCMovement* lastMovement() const { return static_cast<TCMovement*>(lastChild()); }
    static TCMovement* movementAt(Position p) { return static_cast<TCMovement*>(*p); }

    void setLinkMovements(const TCChain* previous, const TCChain* next);
    // The movements and link copies copied into new blocks, the old ones freed (a chain of
    // movements only; any other is left as it is). For a finished chain that is kept while
    // more are traced: the few movements that survive the clean-up would otherwise hold every
    // chunk the traced ones were cut from.
    void renewMovements();
    const TCMovement* linkFrom() const { return m_linkFrom.get(); }
    const TCMovement* linkTo() const { return m_linkTo.get(); }

    bool isClosed() const;
    // This chain's end to other's start, or end to end, or start to start; travel as the
    // strategy measures it.
    double distanceTo(const TCChain& other, bool endToEnd = false, bool startToStart = false) const;
    bool isShorterReversed(const TCChain& other) const;
    double endStartDeltaX(const TCChain& other) const;
    double endStartDeltaY(const TCChain& other) const;
    // The layer index of the owning layer, -1 when none.
    int layerIndex() const;
    TCLayer* layer() const;
    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    bool layerMark() const { return m_layerMark; }
    void setLayerMark(bool on) { m_layerMark = on; }

    // Unlinks the movement and hands it to the pool; returns the following position.
    Position eraseAndRecycle(Position position);
    // Removes [first, last] (both inclusive); a tail after the run goes into a new chain, which
    // is returned (null when none was needed). The caller places it.
    TCChain* cutRun(Position first, Position last);

    // Same point twice collapses into one carrying the earlier data; a movement without a
    // position is dropped. Returns the last movement.
    TCMovement* removeDuplicates();
    void removeRedundantPoints(const TCChain* previous, const TCChain* next);
    // A movement put in or left out after the feeds were set changes its neighbour's slope: each
    // cutting movement that now goes down takes no more than its descent's feed.
    void capFeedsToDescents();
    // The layer's redundant-point pass: completing in the layer's own completion, not in the
    // final pass. Round-grid chains add their ring handling.
    virtual void removeRedundantPointsInLayer(const TCChain* previous, const TCChain* next, bool)
    {
        removeRedundantPoints(previous, next);
    }
    void splitAtLevel(double z);
    void raiseTo(double z);
    void restartNearest(const TCMovement& m);
    // Rotary work: a step of half a turn or more between p and c gets one or two movements in
    // between, put before position; true when the pair qualified.
    bool insertRotarySteps(const TCMovement& p, const TCMovement& c, Position position);
    void splitLargeRotarySteps();
    void markCellsUsed(Position first, Position last);
    // Hands every movement with its neighbours to the owning layer's feed pass; previous and
    // next are the neighbouring chains' ends. With stopAtDerived the walk ends after the first
    // copied movement.
    void walkMovementsForLayer(const TCMovement* previous, const TCMovement* next, bool firstFlag, bool stopAtDerived);
    // Rotary work near the axis: drops points that add nothing within distance / 2 of it.
    void thinNearAxis(double distance, int subsampling);
    // The movements in order.
    void collectMovements(std::vector<TCMovement*>& out) const;

    // The layer whose chain order lists this chain; it forgets the chain when it goes.
    void setSequenceLayer(TCLayer* layer) { m_sequenceLayer = layer; }

private:
    // layer: whose descent feed the move from a to c must keep to (none: not asked)
    bool isRedundant(const TCMovement& a, const TCMovement& b, const TCMovement& c, const TCLayer* layer) const;

    TypeBaseRoot* m_strategy;
    std::unique_ptr<TCMovement> m_linkFrom;
    std::unique_ptr<TCMovement> m_linkTo;
    bool m_layerMark = false;
    int m_kind = 0;
    TCLayer* m_sequenceLayer = nullptr;
};

} // namespace kelvora::toolpath
