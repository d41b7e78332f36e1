/*
 * Passes finalising, marking and orientation down the tree of toolpath nodes. Children that are
 * not ToolpathComposite, such as movements, are skipped by the casts, and a node that is not
 * recursive stops all three passes.
 */
#include "toolpath/strategies/toolpath_composite.h"

#include "toolpath/strategies/tc_movement.h"
#include "toolpath/core/type_root.h"

namespace kelvora::toolpath {

void ToolpathComposite::removeAll()
{
    clear();
    // The node has to be made markable again before setMark has an effect.
    m_markable = false;
    m_mark = false;
}

void ToolpathComposite::initProgress(IProgress* progress, double from, double to)
{
    m_progress.init(progress, from, to, 100);
}

void ToolpathComposite::finalize()
{
    if (!isRecursive())
        return;
    for (auto* child : children())
        if (auto* sub = dynamic_cast<ToolpathComposite*>(child))
            sub->finalize();
}

void ToolpathComposite::setMark(bool value)
{
    // A node that is not markable also shields everything below it from the mark.
    if (!isRecursive() || !m_markable)
        return;
    m_mark = value;
    for (auto* child : children())
        if (auto* sub = dynamic_cast<ToolpathComposite*>(child))
            sub->setMark(value);
}

void ToolpathComposite::orientChildren(const TypeRoot& root)
{
    if (!isRecursive())
        return;
    ToolpathComposite* previous = nullptr;
    for (auto* child : children()) {
        auto* node = dynamic_cast<ToolpathComposite*>(child);
        if (!node)
            continue;
        // The child's own children are settled first, since that may change which leaves come
        // first and last. If the previous child ends at X 10 and this one runs from 30 to 12, the
        // travel is 20 against 2, so it is turned.
        node->orientChildren(root);
        if (previous) {
            auto* end = dynamic_cast<TCMovement*>(previous->lastDeep());
            auto* first = dynamic_cast<TCMovement*>(node->firstDeep());
            auto* last = dynamic_cast<TCMovement*>(node->lastDeep());
            if (end && first && last
                && root.movementLength(end->base(), last->base(), true)
                       < root.movementLength(end->base(), first->base(), true))
                node->reverseRecursive(true, false);
        }
        previous = node;
    }
}

} // namespace kelvora::toolpath
