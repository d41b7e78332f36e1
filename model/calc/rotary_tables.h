#pragma once
// The helper tables of rotary calculations, owned by each operation: the layer steps (the
// rotation of every angle step of a turn, with the X offset of a helix) and the range of
// angles at which each triangle can be touched, so that a row fill skips triangles that
// cannot matter at the current angle. Angles are degrees; the ranges store hundredths.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kelvora {

struct Facet;

// Hundredths of a degree, 0 to 36000; hi < lo wraps through 0 degrees.
struct AngleRange {
    std::uint16_t lo = 0;
    std::uint16_t hi = 36000;
};

inline constexpr AngleRange kFullAngleRange{0, 36000};

bool isWrapping(const AngleRange& range);
bool isFullRange(const AngleRange& range);
// Widens range by other when both wrap or neither does (true); else range becomes full.
bool mergeRange(AngleRange& range, const AngleRange& other);
bool rangeContains(const AngleRange& range, std::uint16_t value);

class FacetAngleRanges {
public:
    FacetAngleRanges() { m_ranges.reserve(1000); }

    bool resize(std::uint64_t n);
    void clear();
    std::uint64_t count() const { return m_count; }
    const AngleRange& range(std::uint64_t index) const { return m_ranges[index]; }

    void setCurrentAngle(double degrees);
    double currentAngle() const { return m_currentAngle; }
    std::uint16_t current() const { return m_current; }
    std::uint16_t opposite() const { return m_opposite; }

    // band: the Y range of the box is the width that counts.
    void computeFacetRange(std::uint64_t index, const Facet& triangle, const Box3D& band);
    bool isVisible(std::uint64_t index) const;
    bool isVisibleAtCurrent(std::uint64_t index) const;
    std::uint64_t countInvisibleFrom(std::uint64_t start, std::uint64_t end) const;

    // The relief of a bitmap: blocks of neighbouring pixels (two triangles each) per row.
    void setupBlocks(std::uint64_t rowLength, std::uint64_t rowCount);
    void buildBlocks();
    // False means: skip the triangle and the skipCount after it.
    bool canSkip(std::uint64_t triangleIndex, std::uint64_t& skipCount, bool onlyAtBlockStart) const;
    bool blocksActive() const { return m_blocksActive; }
    std::uint64_t blocksPerRow() const { return m_blocksPerRow; }
    std::uint64_t blockSize() const { return m_blockSize; }

private:
    void computeRange(std::uint64_t index, const Facet& triangle, const Box3D& band, const double* centreOffset);

    std::vector<AngleRange> m_ranges;
    std::uint64_t m_count = 0;
    double m_currentAngle = 0.0;
    std::uint16_t m_current = 0;
    std::uint16_t m_opposite = 0;
    bool m_blocksActive = false;
    std::uint64_t m_blocksPerRow = 0;
    std::vector<std::vector<AngleRange>> m_blocks;
    std::vector<AngleRange> m_blockScratch;
    std::uint64_t m_rowLength = 0;
    std::uint64_t m_rowCount = 0;
    std::uint64_t m_entriesPerRow = 0;
    std::uint64_t m_blockSize = 0;
};

class LayerStepTable {
public:
    // stepsPerTurn gives the operation's angle steps in one turn each time the table is built:
    // the table outlives a change of the angle step between calculations.
    explicit LayerStepTable(std::function<int()> stepsPerTurn) : m_stepsPerTurn(std::move(stepsPerTurn))
    {
        m_offsets.reserve(32);
    }

    // Returns the last index; there are count + 1 steps, the last a full turn after the first.
    int setup(double startAngle, double angleStep, bool useOffsets, double offsetTotal, bool reverseOffsets);
    int rebuild();
    void clear();
    void select(int index);
    double angleAt(int i) const { return i * m_angleStep + m_startAngle; }
    double currentAngle() const { return angleAt(m_currentIndex); }
    double offsetAt(int i, int count) const;
    int lastIndex() const { return m_lastIndex; }
    int stepCount() const { return static_cast<int>(m_rotations.size()); }
    double currentOffset() const { return m_currentOffset; }
    double offset(int index) const { return m_offsets[static_cast<std::size_t>(index)]; }
    const Matrix4x4& rotation(int index) const { return m_rotations[static_cast<std::size_t>(index)]; }

    void rotateYZ(int index, double& y, double& z) const;
    void inverseRotateYZ(int index, Point3D& p) const;
    void transformFacet(Facet& f) const;
    void transformNormal(Facet& f) const;
    void setOffsetsEnabled(bool on) { m_offsetsEnabled = on; }

private:
    bool offsetsApply() const { return m_useOffsets && m_offsetsEnabled; }

    std::function<int()> m_stepsPerTurn;
    std::vector<Matrix4x4> m_rotations;
    std::vector<Matrix4x4> m_inverseRotations;
    double m_startAngle = 0.0;
    double m_angleStep = 0.0;
    int m_currentIndex = 0;
    int m_lastIndex = 0;
    const Matrix4x4* m_currentRotation = nullptr;
    std::vector<double> m_offsets;
    double m_currentOffset = 0.0;
    bool m_useOffsets = false;
    double m_offsetTotal = 0.0;
    bool m_reverseOffsets = false;
    bool m_offsetsEnabled = true;
};

} // namespace kelvora
