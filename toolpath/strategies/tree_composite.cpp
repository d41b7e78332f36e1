/*
 * Keeps the ordered children of a tree node and walks them, either one level at a time or down to
 * the leaves or bottom composites. A deep walk has no stack of its own: each composite on the path
 * remembers its current child, and the next call goes down through those cursors before it steps
 * sideways. A first or last call therefore has to come before next or previous. Changes to the
 * child list reset the cursors of the node, after which a continued walk returns null.
 */
#include "toolpath/strategies/tree_composite.h"

#include <iterator>

namespace kelvora::data {

TreeComposite::~TreeComposite() = default;

void TreeComposite::reverse()
{
    resetCursors();
    m_children.reverse();
}

TreeComponent* TreeComposite::append(TreeComponent* child)
{
    resetCursors();
    m_children.insert(m_children.end(), child);
    adopt(child);
    return child;
}

TreeComponent* TreeComposite::prepend(TreeComponent* child)
{
    // A walk can't go on across this: a backward cursor at index 0 would stop there and miss the
    // new front node.
    resetCursors();
    m_children.insert(m_children.begin(), child);
    adopt(child);
    return child;
}

TreeComposite::Position TreeComposite::insert(Position position, TreeComponent* child)
{
    resetCursors();
    adopt(child);
    return m_children.insert(position, child);
}

void TreeComposite::erase(Position first, Position last)
{
    // The cursors may stand on a node about to be deleted, so they are dropped before the erase.
    resetCursors();
    m_children.erase(first, last);
}

void TreeComposite::removeEmptyChildren()
{
    if (!m_recursive)
        return;
    resetCursors();
    for (auto it = m_children.begin(); it != m_children.end();) {
        TreeComposite* child = (*it)->asComposite();
        if (!child) {
            ++it;
            continue;
        }
        // Depth first, so nested empties go in one pass: when a child's only child is an empty
        // composite, the inner one is erased first, which leaves the child itself empty and erased
        // on the next line.
        child->removeEmptyChildren();
        it = child->isEmpty() ? m_children.erase(it) : std::next(it);
    }
}

void TreeComposite::clear()
{
    resetCursors();
    m_children.clear();
}

TreeComponent* TreeComposite::first()
{
    m_backwardIndex = -1;
    if (m_children.empty()) {
        m_forwardIndex = -1;
        return nullptr;
    }
    m_forward = m_children.begin();
    m_forwardIndex = 0;
    return *m_forward;
}

TreeComponent* TreeComposite::next()
{
    // Index -1 means no walk is running, and m_forward must not be used then: it may be unset, at
    // the end or on an erased node.
    if (m_forwardIndex == -1)
        return nullptr;
    ++m_forward;
    if (m_forward == m_children.end()) {
        m_forwardIndex = -1;
        return nullptr;
    }
    ++m_forwardIndex;
    return *m_forward;
}

TreeComponent* TreeComposite::last()
{
    if (m_children.empty()) {
        m_backwardIndex = -1;
        return nullptr;
    }
    m_backward = std::prev(m_children.end());
    m_backwardIndex = childCount() - 1;
    return *m_backward;
}

TreeComponent* TreeComposite::previous()
{
    // Covers both no walk (-1) and the first child (0), so the iterator is never moved before
    // begin.
    if (m_backwardIndex <= 0) {
        m_backwardIndex = -1;
        return nullptr;
    }
    --m_backward;
    --m_backwardIndex;
    return *m_backward;
}

namespace {

// The first leaf at or after child c of a recursive walk, or null at the end.
template <typename Start, typename Step>
TreeComponent* descend(TreeComponent* c, Start start, Step step)
{
    // The loop carries on past composites whose start yields null; step moves the caller's own
    // cursor, so that cursor ends on the child that gave the leaf.
    while (c) {
        TreeComposite* sub = c->asComposite();
        if (!sub)
            return c;
        if (TreeComponent* leaf = start(*sub))
            return leaf;
        c = step();
    }
    return nullptr;
}

} // namespace

TreeComponent* TreeComposite::firstDeep()
{
    TreeComponent* c = first();
    if (!m_recursive)
        return c;
    return descend(
        c, [](TreeComposite& s) { return s.firstDeep(); }, [this] { return next(); });
}

TreeComponent* TreeComposite::nextDeep()
{
    if (m_forwardIndex == -1)
        return nullptr;
    if (!m_recursive)
        return next();
    // The current child may still have leaves left in its own walk, so it is asked first. With
    // children A (a1, a2), an empty B and C (c1), the calls give a1 and a2; then A returns null, B
    // yields nothing and C gives c1.
    if (TreeComposite* sub = (*m_forward)->asComposite())
        if (TreeComponent* leaf = sub->nextDeep())
            return leaf;
    return descend(
        next(), [](TreeComposite& s) { return s.firstDeep(); }, [this] { return next(); });
}

TreeComponent* TreeComposite::lastDeep()
{
    TreeComponent* c = last();
    if (!m_recursive)
        return c;
    return descend(
        c, [](TreeComposite& s) { return s.lastDeep(); }, [this] { return previous(); });
}

TreeComponent* TreeComposite::previousDeep()
{
    if (m_backwardIndex == -1)
        return nullptr;
    if (!m_recursive)
        return previous();
    if (TreeComposite* sub = (*m_backward)->asComposite())
        if (TreeComponent* leaf = sub->previousDeep())
            return leaf;
    return descend(
        previous(), [](TreeComposite& s) { return s.lastDeep(); }, [this] { return previous(); });
}

long long TreeComposite::leafCount() const
{
    if (!m_recursive)
        return static_cast<long long>(m_children.size());
    long long n = 0;
    for (const TreeComponent* child : m_children) {
        const TreeComposite* sub = child->asComposite();
        n += sub ? sub->leafCount() : 1;
    }
    return n;
}

namespace {

// Child c itself when it is a bottom node, else its first bottom node; passes over recursive
// children without any.
template <typename Start, typename Step>
TreeComposite* descendBottom(TreeComponent* c, Start start, Step step)
{
    while (c) {
        TreeComposite* sub = c->asComposite();
        // A bottom composite is returned even when it has no leaves, unlike in the leaf walk.
        if (sub && !sub->isRecursive())
            return sub;
        if (sub)
            if (TreeComposite* bottom = start(*sub))
                return bottom;
        c = step();
    }
    return nullptr;
}

} // namespace

TreeComposite* TreeComposite::firstBottom()
{
    if (!m_recursive) {
        resetCursors();
        return nullptr;
    }
    return descendBottom(
        first(), [](TreeComposite& s) { return s.firstBottom(); }, [this] { return next(); });
}

TreeComposite* TreeComposite::nextBottom()
{
    if (!m_recursive || m_forwardIndex == -1)
        return nullptr;
    TreeComposite* sub = (*m_forward)->asComposite();
    // A bottom child was itself the last result, so only a recursive child can have more to give;
    // otherwise the walk steps to the next sibling.
    if (sub && sub->isRecursive())
        if (TreeComposite* bottom = sub->nextBottom())
            return bottom;
    return descendBottom(
        next(), [](TreeComposite& s) { return s.firstBottom(); }, [this] { return next(); });
}

TreeComposite* TreeComposite::lastBottom()
{
    if (!m_recursive) {
        resetCursors();
        return nullptr;
    }
    return descendBottom(
        last(), [](TreeComposite& s) { return s.lastBottom(); }, [this] { return previous(); });
}

TreeComposite* TreeComposite::previousBottom()
{
    if (!m_recursive || m_backwardIndex == -1)
        return nullptr;
    TreeComposite* sub = (*m_backward)->asComposite();
    if (sub && sub->isRecursive())
        if (TreeComposite* bottom = sub->previousBottom())
            return bottom;
    return descendBottom(
        previous(), [](TreeComposite& s) { return s.lastBottom(); }, [this] { return previous(); });
}

void TreeComposite::reverseRecursive(bool reverseOrder, bool reverseChildren)
{
    // A recursive node reverses its own order whatever the flags say; they only take effect at the
    // bottom nodes below. A leaf directly under it is reversed as well.
    if (m_recursive) {
        reverse();
        for (TreeComponent* child : m_children) {
            if (TreeComposite* sub = child->asComposite())
                sub->reverseRecursive(reverseOrder, reverseChildren);
            else
                child->reverse();
        }
        return;
    }
    // Without reverseOrder a bottom node stays untouched, even when reverseChildren is set.
    if (!reverseOrder)
        return;
    reverse();
    if (reverseChildren)
        for (TreeComponent* child : m_children)
            child->reverse();
}

TreeComposite::Position TreeComposite::eraseAt(Position position)
{
    resetCursors();
    return m_children.erase(position);
}

void TreeComposite::popFront()
{
    if (m_children.empty())
        return;
    resetCursors();
    m_children.popFront();
}

void TreeComposite::popBack()
{
    if (m_children.empty())
        return;
    resetCursors();
    m_children.popBack();
}

int TreeComposite::indexOfChild(const TreeComponent* node) const
{
    int i = 0;
    for (const TreeComponent* child : m_children) {
        if (child == node)
            return i;
        ++i;
    }
    return -1;
}

TreeComposite::Position TreeComposite::find(const TreeComponent* node)
{
    for (auto it = m_children.begin(); it != m_children.end(); ++it)
        if (*it == node)
            return it;
    return m_children.end();
}

void TreeComposite::moveNode(Position node, Position before)
{
    resetCursors();
    m_children.splice(before, m_children, node);
}

void TreeComposite::moveRangeTo(Position position, TreeComposite& target, Position first, Position last)
{
    resetCursors();
    target.resetCursors();
    if (first == last)
        return;
    // Parents are set before the splice, while first to last is still a range of this list;
    // afterwards the moved nodes are linked into target and the loop would not meet last where it
    // expects it. A target that doesn't adopt leaves the old parent in place. From then on
    // target's list decides whether the nodes are deleted.
    const bool adopt = target.m_adoptChildren;
    for (auto it = first; it != last; ++it)
        if (adopt)
            (*it)->setParent(&target);
    target.m_children.splice(position, m_children, first, last);
}

void TreeComposite::renumber(bool recursive)
{
    int i = 0;
    for (TreeComponent* child : m_children) {
        // Numbers start again from 0 in each composite: two children with three leaves each get 0
        // and 1, and their leaves 0 to 2 twice.
        if (m_recursive && recursive)
            if (TreeComposite* sub = child->asComposite())
                sub->renumber(true);
        child->setIndex(i++);
    }
}

void TreeComposite::clearChildLinks()
{
    // Resets the tags of the direct children only; parents and indices stay.
    for (TreeComponent* child : m_children)
        child->setTag(0);
}

} // namespace kelvora::data
