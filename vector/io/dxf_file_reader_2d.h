#pragma once
// The DXF group-code reader for 2D vector data: blocks hold vector shapes, inserts clone them
// with the insert's placement, and entities go to the 2D DXF format's entity readers.

#include "geometry/dxf/dxf_reader.h"
#include "vector/shape_list.h"

#include <memory>
#include <vector>

namespace kelvora {

class File_DXF2D;

class DXFBlock2D : public DXFBlock {
public:
    DXFBlock2D() : receiver(&shapes) {}
    int itemCount() const override { return receiver->count(); }
    // The points the shapes flatten to, worked out once for the shapes the block then holds.
    std::int64_t pointCount() const override;
    int itemsWithin(std::int64_t points) const override;
    std::int64_t pointsOfFirst(int count) const override;

    VectorDataShapeList shapes;    // what a BLOCK definition holds
    VectorDataShapeList* receiver; // where this block's entities go: shapes, or the load's list

private:
    void countPoints() const;

    mutable int m_countedShapes = -1;
    mutable std::vector<std::int64_t> m_pointsBefore{0}; // [i]: points of the first i shapes
};

class DXFFileReader2D : public DXFFileReader {
public:
    // Block copies stop at this many shapes in one read: each is an object of several hundred
    // bytes before its curve exists, and an array of small circles within the point budget
    // would still hold the program for minutes and gigabytes.
    static constexpr std::int64_t kMaxExpandedShapes = 100'000;

    explicit DXFFileReader2D(File_DXF2D& format);

    // Reads the file into receiver (ENTITIES and expanded inserts); see readFile for results.
    LoadResult read(IProgress& progress, VectorDataShapeList& receiver, bool inch, int progressLimit);
    // The list the entity readers add to: the current block's.
    VectorDataShapeList& currentShapeList() const;
    // The next line as a group code; false once the file has reached its end.
    bool readGroupCode(int& code) override;

protected:
    DXFBlock* createBlock() override;
    DXFBlock* findBlock(const std::string& name) override;
    int readEntity(const std::string& line, IProgress& progress, std::uint64_t fileSize, int progressLimit) override;
    void insertBlock(const InsertRecord& insert, const DXFBlock& source, const Matrix4x4& matrix, DXFBlock& target,
                     int count) override;

private:
    File_DXF2D& m_format;
    DXFBlock2D m_main;
    std::vector<std::unique_ptr<DXFBlock2D>> m_blocks;
};

} // namespace kelvora
