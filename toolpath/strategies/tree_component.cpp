/*
 * Finds a node's place by scanning its parent's children, and removes list elements so that a node
 * is deleted only when the list owns it. The pops go through erase and the destructor through
 * clear, so they follow the same ownership rule.
 */
#include "toolpath/strategies/tree_component.h"

#include "toolpath/strategies/tree_composite.h"

namespace kelvora::data {

int TreeComponent::indexInParent() const
{
    if (!m_parent)
        return -1;
    int i = 0;
    for (const TreeComponent* child : m_parent->children()) {
        if (child == this)
            return i;
        ++i;
    }
    return -1;
}

TreeComponentList::~TreeComponentList()
{
    clear();
}

TreeComponentList::Position TreeComponentList::erase(Position at)
{
    if (m_owns)
        delete *at;
    return m_items.erase(at);
}

TreeComponentList::Position TreeComponentList::erase(Position first, Position last)
{
    if (m_owns)
        for (auto it = first; it != last; ++it)
            delete *it;
    return m_items.erase(first, last);
}

void TreeComponentList::popFront()
{
    erase(m_items.begin());
}

void TreeComponentList::popBack()
{
    // The list must not be empty here; TreeComposite checks that before it calls either pop.
    erase(std::prev(m_items.end()));
}

void TreeComponentList::clear()
{
    // take the nodes out first: a destructor may look at the list it was in
    Items items;
    items.swap(m_items);
    if (m_owns)
        for (TreeComponent* node : items)
            delete node;
}

void TreeComponentList::splice(Position at, TreeComponentList& other, Position node)
{
    if (&other == this && (at == node || at == std::next(node)))
        return;
    m_items.splice(at, other.m_items, node);
}

void TreeComponentList::splice(Position at, TreeComponentList& other, Position first, Position last)
{
    // When other is this same list, at must not lie inside [first, last), as std::list requires.
    m_items.splice(at, other.m_items, first, last);
}

} // namespace kelvora::data
