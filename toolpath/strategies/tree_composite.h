#pragma once
// The inner node of a toolpath tree. Recursive nodes have composites as children; a bottom node
// (recursive flag clear) has the leaves. The walks keep their cursor in the node: the deep walks
// visit the leaves, the bottom walks the bottom composites, and two walks over one node must not
// interleave. Every insertion or removal ends a walk in progress.
//
// Walks pass over children that have nothing to give (an empty chain in the middle of a layer),
// so a walk always reaches every leaf that leafCount counts.

#include "toolpath/strategies/tree_component.h"

namespace kelvora::data {

class TreeComposite : public TreeComponent {
public:
    using Position = TreeComponentList::Position;

    TreeComposite() = default;
    TreeComposite(const TreeComposite&) = delete;
    TreeComposite& operator=(const TreeComposite&) = delete;
    ~TreeComposite() override;

    // Reverses the order of the direct children; the children stay as they are.
    void reverse() override;
    TreeComposite* asComposite() override { return this; }
    const TreeComposite* asComposite() const override { return this; }

    virtual void removeAll() { clear(); }
    virtual TreeComponent* append(TreeComponent* child);
    virtual TreeComponent* prepend(TreeComponent* child);
    // Inserts before position; returns the new node's position.
    virtual Position insert(Position position, TreeComponent* child);
    virtual void erase(Position first, Position last);
    // Recursive nodes only: each child first empties itself, then goes when it has no children.
    virtual void removeEmptyChildren();
    virtual void hook() {}
    virtual void clear();

    virtual TreeComponent* first();
    virtual TreeComponent* next();
    virtual TreeComponent* last();
    virtual TreeComponent* previous();
    virtual TreeComponent* firstDeep();
    virtual TreeComponent* nextDeep();
    virtual TreeComponent* lastDeep();
    virtual TreeComponent* previousDeep();
    virtual long long leafCount() const;
    virtual TreeComposite* firstBottom();
    virtual TreeComposite* nextBottom();
    virtual TreeComposite* lastBottom();
    virtual TreeComposite* previousBottom();
    // Recursive node: reverse, then every child the same. Bottom node: reverse only with
    // reverseOrder, then each child's reverse with reverseChildren.
    virtual void reverseRecursive(bool reverseOrder, bool reverseChildren);

    TreeComponentList& children() { return m_children; }
    const TreeComponentList& children() const { return m_children; }
    Position begin() { return m_children.begin(); }
    Position end() { return m_children.end(); }
    Position lastNode() { return m_children.empty() ? m_children.end() : std::prev(m_children.end()); }
    bool isEmpty() const { return m_children.empty(); }
    bool hasChildren() const { return !m_children.empty(); }
    int childCount() const { return static_cast<int>(m_children.size()); }
    TreeComponent* firstChild() const { return m_children.empty() ? nullptr : m_children.front(); }
    TreeComponent* lastChild() const { return m_children.empty() ? nullptr : m_children.back(); }

    bool isRecursive() const { return m_recursive; }
    void setRecursive(bool recursive) { m_recursive = recursive; }

    // Removes one child (deleted when owned); returns the following position.
    Position eraseAt(Position position);
    void popFront();
    void popBack();
    bool isFirstChild(const TreeComponent* node) const { return !isEmpty() && m_children.front() == node; }
    bool isLastChild(const TreeComponent* node) const { return !isEmpty() && m_children.back() == node; }
    int indexOfChild(const TreeComponent* node) const;
    // The list position of node, or end().
    Position find(const TreeComponent* node);
    // Moves node before the node at before, within this composite.
    void moveNode(Position node, Position before);
    // Moves [first, last) of this composite into target before position; target adopts them
    // when it adopts children.
    void moveRangeTo(Position position, TreeComposite& target, Position first, Position last);
    void moveAllTo(Position position, TreeComposite& target) { moveRangeTo(position, target, begin(), end()); }
    void moveAllTo(TreeComposite& target) { moveAllTo(target.end(), target); }
    void renumber(bool recursive);
    void clearChildLinks();
    void setOwnsChildren(bool owns) { m_children.setOwnsElements(owns); }
    void clearAdoptChildren() { m_adoptChildren = false; }
    // The children in new links, for a node kept long; a walk of its children starts over.
    void renewChildLinks()
    {
        m_children.renewLinks();
        resetCursors();
    }

protected:
    void resetCursors()
    {
        m_forwardIndex = -1;
        m_backwardIndex = -1;
    }

private:
    void adopt(TreeComponent* child)
    {
        if (m_adoptChildren)
            child->setParent(this);
    }

    TreeComponentList m_children;
    bool m_recursive = true;
    Position m_forward{};
    int m_forwardIndex = -1;
    Position m_backward{};
    int m_backwardIndex = -1;
    bool m_adoptChildren = true;
};

} // namespace kelvora::data
