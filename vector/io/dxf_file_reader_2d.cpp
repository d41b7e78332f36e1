/*
 * Gives the DXF scan its 2D blocks: where entities land, how a block is found and how an insert
 * becomes placed copies. Entity names go to File_DXF2D, whose readers add their shapes to
 * currentShapeList, the list behind the current block's receiver pointer. Running point totals per
 * block let a limit in points be turned into a number of leading shapes.
 */
#include "vector/io/dxf_file_reader_2d.h"

#include "foundation/math/matrix4x4.h"
#include "vector/io/file_dxf2d.h"
#include "vector/shapes/vector_data_shape.h"

#include <algorithm>

namespace kelvora {

// Totals are rebuilt only when the number of shapes has changed. Shapes of 5, 0 and 3 points give
// {0, 5, 6, 9}.
void DXFBlock2D::countPoints() const
{
    // A block's own shapes are complete before it is copied anywhere.
    if (m_countedShapes == receiver->count())
        return;
    m_pointsBefore.assign(1, 0);
    for (int i = 0; i < receiver->count(); ++i) {
        // A null or empty shape still counts as one point, so the totals rise strictly and even
        // such items use up budget.
        std::int64_t points = 1;
        if (VectorDataShape* shape = receiver->at(i))
            points = std::max<std::int64_t>(1, std::int64_t(shape->approximation().size()));
        m_pointsBefore.push_back(m_pointsBefore.back() + points);
    }
    m_countedShapes = receiver->count();
}

std::int64_t DXFBlock2D::pointCount() const
{
    countPoints();
    return m_pointsBefore.back();
}

int DXFBlock2D::itemsWithin(std::int64_t points) const
{
    countPoints();
    // The entry before the first total above the limit is the count that fits: with {0, 5, 6, 9},
    // a limit of 6 gives 2 and a limit of 4 gives 0.
    return int(std::upper_bound(m_pointsBefore.begin(), m_pointsBefore.end(), points) - m_pointsBefore.begin()) - 1;
}

std::int64_t DXFBlock2D::pointsOfFirst(int count) const
{
    countPoints();
    return m_pointsBefore[std::size_t(std::clamp(count, 0, int(m_pointsBefore.size()) - 1))];
}

DXFFileReader2D::DXFFileReader2D(File_DXF2D& format) : DXFFileReader(format), m_format(format)
{
    setMainBlock(&m_main);
    setItemBudget(kMaxExpandedShapes);
}

LoadResult DXFFileReader2D::read(IProgress& progress, VectorDataShapeList& receiver, bool inch, int progressLimit)
{
    m_main.receiver = &receiver;
    const LoadResult result = readFile(progress, inch, progressLimit);
    // The caller's list is borrowed for this one read; afterwards the main block points at its own
    // list again.
    m_main.receiver = &m_main.shapes;
    return result;
}

VectorDataShapeList& DXFFileReader2D::currentShapeList() const
{
    return *static_cast<DXFBlock2D*>(currentBlock())->receiver;
}

DXFBlock* DXFFileReader2D::createBlock()
{
    m_blocks.push_back(std::make_unique<DXFBlock2D>());
    return m_blocks.back().get();
}

DXFBlock* DXFFileReader2D::findBlock(const std::string& name)
{
    for (const auto& block : m_blocks)
        if (block->name == name)
            return block.get();
    return nullptr;
}

bool DXFFileReader2D::readGroupCode(int& code)
{
    if (eof())
        return false;
    code = readCode();
    return true;
}

int DXFFileReader2D::readEntity(const std::string& line, IProgress&, std::uint64_t, int)
{
    return m_format.readEntity(line) ? 1 : 0;
}

void DXFFileReader2D::insertBlock(const InsertRecord& insert, const DXFBlock& source, const Matrix4x4& matrix,
                                  DXFBlock& target, int count)
{
    const VectorDataShapeList& from = *static_cast<const DXFBlock2D&>(source).receiver;
    VectorDataShapeList& to = *static_cast<DXFBlock2D&>(target).receiver;
    for (int i = 0; i < std::min(count, from.count()); ++i) {
        const VectorDataShape* shape = from.at(i);
        if (!shape)
            continue;
        std::unique_ptr<VectorDataShape> copy = shape->clone();
        copy->multiplyPlacement(matrix);
        // An insert without a layer leaves the clone's own name in place.
        if (!insert.layer.empty())
            copy->setName(insert.layer);
        to.add(std::move(copy));
    }
}

} // namespace kelvora
