/*
 * Holds what one view shows of one operation and draws it. The flags for toolpath, Z-grids and
 * area are the state that is copied and checked for changes; the picture objects do the drawing
 * and exist only when a scene was given. Just before each draw the flags are pushed into the
 * pictures, so a change belongs in the flag and not in the picture. The animation calls all go to
 * the toolpath picture and fall back to false, zero or null without one.
 */
#include "drawing/scene/drawing_operation_state.h"

#include "drawing/data/drawing_operation_segment.h"
#include "drawing/data/drawing_vector_operation_curves.h"
#include "drawing/grid/drawing_zgrid.h"
#include "drawing/grid/drawing_zgrid_rendered.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "model/operation/operation.h"
#include "model/vector/vector_operation.h"

namespace kelvora {

Drawing_OperationState::Flag::Flag(bool visible)
{
    // The starting value is set through the normal setter and the modified mark cleared
    // afterwards, so a freshly built state does not report its defaults as changes.
    Drawing::setVisible(visible);
    Drawing::clearModified();
}

Drawing_OperationState::Flag::~Flag() = default;

Drawing_OperationState::Drawing_OperationState(OperationBase* operation, const Drawing_ViewScene* scene)
    : m_operation(operation)
{
    // Without a scene every picture pointer stays null; the drawing and animation methods test for
    // that, while the flags work as usual.
    if (!scene)
        return;
    m_toolpathPicture = std::make_unique<Drawing_Toolpath>(*scene, operation);
    // The toolpath picture is given this object's address, so the state must not be relocated. The
    // scene keeps it behind a unique_ptr, and reordering swaps pointers only.
    m_toolpathPicture->setAnimationOwner(this);
    m_zGridPicture = std::make_unique<Drawing_ZGrid>(*scene, operation);
    m_renderedPicture = std::make_unique<Drawing_ZGridRendered>(*scene, operation);
    // The collision marks show whenever the toolpath does.
    m_interPicture = std::make_unique<Drawing_IGrid>(*scene, operation);
    m_interPicture->setVisible(true);
    // At most one of the area picture and the curves picture is built. A null operation fails both
    // casts and gets neither.
    if (const auto* operation3D = dynamic_cast<const Operation*>(operation))
        m_segmentPicture =
            std::make_unique<Drawing_OperationSegment>(const_cast<Drawing_ViewScene*>(scene), operation3D);
    else if (const auto* vector = dynamic_cast<const VectorOperation*>(operation))
        m_curvesPicture = std::make_unique<Drawing_VectorOperationCurves>(*scene, vector);
}

// Defined here because the header only forward-declares the picture classes, and unique_ptr needs
// the complete types to delete them.
Drawing_OperationState::~Drawing_OperationState() = default;

void Drawing_OperationState::hideCalculatedDisplays(bool onlyWhenInvalid)
{
    // A part whose other operation failed keeps the pictures of those still valid.
    if (onlyWhenInvalid && m_operation && m_operation->isValid())
        return;
    // A null operation counts as invalid and gets here too. The area flag is left as it is.
    m_toolpath.setVisible(false);
    m_zGrid.setVisible(false);
    m_renderedGrid.setVisible(false);
}

void Drawing_OperationState::setSegmentTranslucent(bool translucent)
{
    if (translucent == m_segmentTranslucent)
        return;
    m_segmentTranslucent = translucent;
    setModified();
}

void Drawing_OperationState::setSegmentAlpha(float alpha)
{
    if (m_segmentPicture)
        m_segmentPicture->setFaceAlpha(alpha);
}

void Drawing_OperationState::copyStateFrom(const Drawing& other)
{
    // The base copy brings the operation's own visibility; the flags follow only if the source is
    // also an operation state. Pictures and animation position are not copied.
    Drawing::copyStateFrom(other);
    if (const auto* state = dynamic_cast<const Drawing_OperationState*>(&other))
        copyDisplayStateFrom(*state);
}

void Drawing_OperationState::copyDisplayStateFrom(const Drawing_OperationState& other)
{
    // The operation's own visibility is left out, so a view keeps its choice of operations while
    // it takes over how they are shown.
    m_toolpath.copyStateFrom(other.m_toolpath);
    m_zGrid.copyStateFrom(other.m_zGrid);
    m_renderedGrid.copyStateFrom(other.m_renderedGrid);
    m_segment.copyStateFrom(other.m_segment);
    m_segmentTranslucent = other.m_segmentTranslucent;
}

void Drawing_OperationState::clearModified()
{
    Drawing::clearModified();
    // Must cover the same flags as isModified(): one missing here would keep the project marked as
    // changed after it was cleared.
    for (Drawing* flag : {static_cast<Drawing*>(&m_toolpath), static_cast<Drawing*>(&m_zGrid),
                          static_cast<Drawing*>(&m_renderedGrid), static_cast<Drawing*>(&m_segment)})
        flag->clearModified();
}

bool Drawing_OperationState::isModified() const
{
    return Drawing::isModified() || m_toolpath.isModified() || m_zGrid.isModified() || m_renderedGrid.isModified()
           || m_segment.isModified();
}

void Drawing_OperationState::drawPictures(int colourIndex)
{
    // The toolpath picture stands for all four used below, since the constructor builds them
    // together.
    if (!isVisible() || !m_toolpathPicture)
        return;
    m_renderedPicture->setVisible(m_renderedGrid.isVisible());
    m_renderedPicture->drawRendered(colourIndex);
    m_zGridPicture->setVisible(m_zGrid.isVisible());
    m_zGridPicture->drawGrid(colourIndex);
    m_toolpathPicture->setVisible(m_toolpath.isVisible());
    m_toolpathPicture->drawToolpath(colourIndex);
    // The collision marks have no flag of their own: they follow the toolpath's flag and appear
    // only if the operation has a collision check.
    if (m_toolpath.isVisible() && m_operation && m_operation->isAnyCollisionChecked())
        m_interPicture->drawPoints(colourIndex);
}

void Drawing_OperationState::drawSegment(int colourIndex)
{
    if (!isVisible() || !m_segmentPicture)
        return;
    m_segmentPicture->setVisible(m_segment.isVisible());
    m_segmentPicture->setTranslucent(m_segmentTranslucent);
    m_segmentPicture->drawSegment(colourIndex);
}

void Drawing_OperationState::drawCurves()
{
    if (!isVisible() || !m_curvesPicture)
        return;
    // No flag exists for the curves, so they follow the operation's visibility alone.
    m_curvesPicture->setVisible(true);
    m_curvesPicture->draw();
}

bool Drawing_OperationState::isAnimationCandidate() const
{
    // The toolpath flag is not asked: an operation whose toolpath is hidden is still a candidate.
    return isVisible() && m_toolpathPicture;
}

void Drawing_OperationState::startAnimation(bool start, std::uint64_t sequence)
{
    if (!m_toolpathPicture)
        return;
    // The lines are refreshed before the start so that the number of movements handed over fits
    // the current toolpath. Stopping skips the refresh and passes 0, as does a toolpath without
    // lines.
    const ToolpathLines* lines = start ? m_toolpathPicture->refreshLines() : nullptr;
    m_toolpathPicture->animation().start(start, sequence, lines ? lines->movementVertexEnd.size() : 0);
}

bool Drawing_OperationState::advanceAnimation(double seconds)
{
    return m_toolpathPicture && m_toolpathPicture->animation().requestAdvance(seconds);
}

bool Drawing_OperationState::stepAnimation(bool forward)
{
    return m_toolpathPicture && m_toolpathPicture->animation().step(forward);
}

bool Drawing_OperationState::canStepAnimation(bool forward) const
{
    return m_toolpathPicture && m_toolpathPicture->animation().canStep(forward);
}

bool Drawing_OperationState::resetAnimation(bool toEnd)
{
    return m_toolpathPicture && m_toolpathPicture->animation().reset(toEnd);
}

bool Drawing_OperationState::setAnimationPosition(std::uint64_t position)
{
    return m_toolpathPicture && m_toolpathPicture->animation().setPosition(position);
}

std::uint64_t Drawing_OperationState::animationPosition() const
{
    return m_toolpathPicture ? m_toolpathPicture->animation().position() : 0;
}

std::uint64_t Drawing_OperationState::movementCount() const
{
    return m_toolpathPicture ? m_toolpathPicture->animation().movementCount() : 0;
}

int Drawing_OperationState::wrapCount() const
{
    if (!m_toolpathPicture)
        return 0;
    // Only the turns up to the movement under way: the read-out adds them to its angle.
    const ToolpathAnimation& a = m_toolpathPicture->animation();
    // At position 4 in the middle of a movement, reached is 5 and that movement's turns count; at
    // rest at position 4 it stays 4.
    const std::uint64_t reached = a.isMidMovement() ? a.position() + 1 : a.position();
    return m_toolpathPicture->aTurnsBefore(reached);
}

double Drawing_OperationState::currentAngle() const
{
    return m_toolpathPicture ? m_toolpathPicture->currentAngle() : 0.0;
}

const toolpath::TCMovementBaseData* Drawing_OperationState::currentMovement() const
{
    return m_toolpathPicture ? m_toolpathPicture->currentMovement() : nullptr;
}

} // namespace kelvora
