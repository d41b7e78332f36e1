/*
 * Keeps shapes in the order they were added and lends out raw pointers, which stay valid while the
 * list grows but not after truncate or clear removes their shape.
 */
#include "vector/shape_list.h"

#include "vector/shapes/vector_data_shape.h"

namespace kelvora {

VectorDataShapeList::VectorDataShapeList() = default;

VectorDataShapeList::VectorDataShapeList(VectorData& data) : m_data(&data) {}

// Defined here because deleting the shapes needs the complete VectorDataShape, which the header
// only forward-declares.
VectorDataShapeList::~VectorDataShapeList() = default;

int VectorDataShapeList::add(std::unique_ptr<VectorDataShape> shape)
{
    m_shapes.push_back(std::move(shape));
    return count() - 1;
}

VectorDataShape* VectorDataShapeList::at(int i) const
{
    if (i < 0 || i >= count())
        return nullptr;
    return m_shapes[static_cast<std::size_t>(i)].get();
}

VectorDataShape* VectorDataShapeList::last() const
{
    return m_shapes.empty() ? nullptr : m_shapes.back().get();
}

void VectorDataShapeList::truncate(int start)
{
    if (start < 0)
        start = 0;
    m_shapes.resize(static_cast<std::size_t>(start));
}

void VectorDataShapeList::clear()
{
    m_shapes.clear();
}

} // namespace kelvora
