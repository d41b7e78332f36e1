/*
 * Draws a tree of drawables and manages the ownership of its nodes. CompositeDrawing walks its
 * child list, and Drawing puts a visibility test in front of that walk, so hiding a node hides its
 * whole subtree. Changes of visibility go through setVisible, which sets the modified flag only
 * when the value really changes.
 */
#include "drawing/core/drawing.h"

#include "foundation/settings/user_settings.h"

#include <algorithm>

namespace kelvora {

CompositeDrawing::~CompositeDrawing()
{
    clearDrawings();
}

void CompositeDrawing::draw()
{
    if (m_maxLayer == 0) {
        for (IDrawing* child : m_children)
            child->draw();
        return;
    }
    // With a maximum of 1 and children A, B, C on layers 0, 1, 0 the order is A, C, B. The sign is
    // tested before the cast, which would turn a negative layer into a huge number.
    for (unsigned layer = 0; layer <= m_maxLayer; ++layer) {
        for (IDrawing* child : m_children) {
            if (child->layer() >= 0 && unsigned(child->layer()) == layer)
                child->draw();
        }
    }
}

void CompositeDrawing::addDrawing(IDrawing* child)
{
    if (!child->parent())
        child->setParent(this);
    m_children.push_back(child);
}

void CompositeDrawing::removeDrawing(IDrawing* child)
{
    child->setParent(nullptr);
    std::erase(m_children, child);
}

void CompositeDrawing::deleteDrawing(IDrawing* child)
{
    removeDrawing(child);
    delete child;
}

void CompositeDrawing::clearDrawings()
{
    // Moved out first so a child's destructor never sees a half-emptied list.
    std::vector<IDrawing*> children;
    children.swap(m_children);
    for (IDrawing* child : children)
        delete child;
}

void CompositeDrawing::truncateDrawings(std::size_t count)
{
    if (m_children.size() <= count)
        return;
    // The list is shortened before the deletes, so it holds no dangling pointers while destructors
    // run.
    std::vector<IDrawing*> tail(m_children.begin() + std::ptrdiff_t(count), m_children.end());
    m_children.resize(count);
    for (IDrawing* child : tail)
        delete child;
}

Drawing::Drawing()
{
    DebugSettings settings;
    m_debugDraw = settings.value("DebugDraw", false).toBool();
}

Drawing::~Drawing() = default;

void Drawing::draw()
{
    if (m_visible)
        CompositeDrawing::draw();
}

void Drawing::copyStateFrom(const Drawing& other)
{
    m_visible = other.m_visible || other.m_hiddenVisible;
    m_modified = other.m_modified;
}

void Drawing::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_modified = true;
}

void Drawing::hideTemporarily()
{
    m_hiddenVisible = m_visible;
    setVisible(false);
}

void Drawing::restoreVisibility()
{
    // Does nothing unless hideTemporarily found the drawing visible, so one the user had hidden
    // stays hidden.
    if (!m_hiddenVisible)
        return;
    setVisible(true);
    m_hiddenVisible = false;
}

} // namespace kelvora
