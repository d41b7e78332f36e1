#pragma once
// The nodes of a toolpath tree while it is calculated: every node is a TreeComponent, and the
// nodes with children keep them in a TreeComponentList. The list owns its elements unless told
// otherwise (a second, borrowing view on another tree's nodes).

#include "toolpath/strategies/node_pool.h"

#include <cstdint>
#include <list>

namespace kelvora::data {

class TreeComposite;

class TreeComponent {
public:
    TreeComponent() = default;
    TreeComponent(const TreeComponent&) = default;
    TreeComponent& operator=(const TreeComponent&) = default;
    virtual ~TreeComponent() = default;

    // A leaf has nothing to reverse.
    virtual void reverse() {}
    // Position in the parent's list from 0; -1 without a parent or when not listed there.
    virtual int indexInParent() const;
    // The composite behind this node, or null for a leaf: lets a walk tell the two apart
    // without a run-time type test.
    virtual TreeComposite* asComposite() { return nullptr; }
    virtual const TreeComposite* asComposite() const { return nullptr; }

    TreeComposite* parent() const { return m_parent; }
    void setParent(TreeComposite* parent) { m_parent = parent; }
    // The number the parent gave this node when it last numbered its children.
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // A free value of the code that builds the tree (a chain's level or tour sequence number).
    std::int64_t tag() const { return m_tag; }
    void setTag(std::int64_t tag) { m_tag = tag; }

private:
    TreeComposite* m_parent = nullptr;
    int m_index = -1;
    std::int64_t m_tag = 0;
};

// An ordered list of nodes. When it owns them, erasing deletes the element.
class TreeComponentList {
public:
    // The links come from the node pool: a fine grid makes millions of them.
    using Items = std::list<TreeComponent*, NodeAllocator<TreeComponent*>>;
    using Position = Items::iterator;
    using ConstPosition = Items::const_iterator;

    TreeComponentList() = default;
    TreeComponentList(const TreeComponentList&) = delete;
    TreeComponentList& operator=(const TreeComponentList&) = delete;
    virtual ~TreeComponentList();

    bool ownsElements() const { return m_owns; }
    void setOwnsElements(bool owns) { m_owns = owns; }

    Position begin() { return m_items.begin(); }
    Position end() { return m_items.end(); }
    ConstPosition begin() const { return m_items.begin(); }
    ConstPosition end() const { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    TreeComponent* front() const { return m_items.front(); }
    TreeComponent* back() const { return m_items.back(); }

    Position insert(Position at, TreeComponent* node) { return m_items.insert(at, node); }
    // Deletes the element when owning; returns the following position.
    Position erase(Position at);
    Position erase(Position first, Position last);
    void popFront();
    void popBack();
    void clear();
    // Moves nodes of other (which may be this list) before at; nothing is copied or deleted.
    void splice(Position at, TreeComponentList& other, Position node);
    void splice(Position at, TreeComponentList& other, Position first, Position last);
    void reverse() { m_items.reverse(); }
    // Puts the copy that copy(element) makes in place of every element, in new links, and
    // deletes the old elements when owning: a list kept long then holds no pool chunk that
    // its short-lived neighbours were cut from.
    template <typename Copy>
    void renew(Copy copy)
    {
        Items fresh;
        try {
            for (TreeComponent* node : m_items)
                fresh.push_back(copy(*node));
        } catch (...) {
            for (TreeComponent* node : fresh)
                delete node;
            throw;
        }
        m_items.swap(fresh);
        if (m_owns)
            for (TreeComponent* node : fresh)
                delete node;
    }
    // The same elements in new links.
    void renewLinks()
    {
        Items fresh(m_items.begin(), m_items.end());
        m_items.swap(fresh);
    }

private:
    Items m_items;
    bool m_owns = true;
};

} // namespace kelvora::data
