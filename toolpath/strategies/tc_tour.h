#pragma once
// A tour: the chains of one layer that belong together (traced from one pattern tour). It orders
// them so the links are short, turns chains round where that helps, joins chains that touch and
// cuts away what lies beyond a Z level.

#include "toolpath/strategies/toolpath_composite.h"

namespace kelvora::toolpath {

class TCChain;
class TCLayer;
class TypeBaseRoot;

class TCTour : public ToolpathComposite {
public:
    explicit TCTour(TypeBaseRoot* strategy) : m_strategy(strategy) {}

    // finishChain of every chain in order.
    virtual void finishTour();
    virtual TCLayer* layer() const;

    int kind() const { return m_kind; }
    void setKind(int kind) { m_kind = kind; }
    bool closingFlag() const { return m_closingFlag; }
    void setClosingFlag(bool on) { m_closingFlag = on; }
    // Set by a contour level on the tour whose paths cut at full width (a second ring).
    bool hasFullEngagementMark() const { return m_fullEngagementMark; }
    void setFullEngagementMark(bool on = true) { m_fullEngagementMark = on; }
    // The first tour of its parent, or one marked for full engagement: the feed rules treat
    // its paths as cutting into unmachined stock.
    bool isOuterTour() const;

    // Greedy nearest-next order; tours of fewer than 3 chains stay as they are.
    void sortChains(bool startNearOrigin, bool optimiseDirections);
    void sortChains(bool optimiseDirections) { sortChains(false, optimiseDirections); }
    // The chain whose cell box corner lies nearest to cell (0, 0) goes first.
    void moveNearestToOriginFirst();
    // Duplicates go; chains of at most two movements spanning at most minExtent cells go too.
    void removeDuplicatesAndShortChains(int minExtent);
    // Chains where one ends exactly where the next starts become one; true when any did.
    bool joinTouchingChains();
    // Every chain gets removeDuplicates; chains of one movement or none go.
    void removeDuplicatesAndSingles();
    // Cuts away the runs above (removeAbove) or below z.
    void clipAtLevel(double z, bool removeAbove);

    TCChain* chainAt(Position p) const;

private:
    TypeBaseRoot* m_strategy;
    int m_kind = 0;
    bool m_closingFlag = false;
    bool m_fullEngagementMark = false;
};

} // namespace kelvora::toolpath
