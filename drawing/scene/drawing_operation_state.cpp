#include "drawing/scene/drawing_operation_state.h"

namespace kelvora {

Drawing_OperationState::Flag::Flag(bool visible)
{
    Drawing::setVisible(visible);
    Drawing::clearModified();
}

Drawing_OperationState::Flag::~Flag() = default;

Drawing_OperationState::Drawing_OperationState(OperationBase* operation) : m_operation(operation) {}

Drawing_OperationState::~Drawing_OperationState() = default;

void Drawing_OperationState::hideCalculatedDisplays(bool)
{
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

void Drawing_OperationState::copyStateFrom(const Drawing& other)
{
    Drawing::copyStateFrom(other);
    if (const auto* state = dynamic_cast<const Drawing_OperationState*>(&other))
        copyDisplayStateFrom(*state);
}

void Drawing_OperationState::copyDisplayStateFrom(const Drawing_OperationState& other)
{
    m_toolpath.copyStateFrom(other.m_toolpath);
    m_zGrid.copyStateFrom(other.m_zGrid);
    m_renderedGrid.copyStateFrom(other.m_renderedGrid);
    m_segment.copyStateFrom(other.m_segment);
    m_segmentTranslucent = other.m_segmentTranslucent;
}

void Drawing_OperationState::clearModified()
{
    Drawing::clearModified();
    for (Drawing* flag : {static_cast<Drawing*>(&m_toolpath), static_cast<Drawing*>(&m_zGrid),
                          static_cast<Drawing*>(&m_renderedGrid), static_cast<Drawing*>(&m_segment)})
        flag->clearModified();
}

bool Drawing_OperationState::isModified() const
{
    return Drawing::isModified() || m_toolpath.isModified() || m_zGrid.isModified() || m_renderedGrid.isModified()
        || m_segment.isModified();
}

} // namespace kelvora
