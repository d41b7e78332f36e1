#pragma once
// One closed piece of a pocket's outline between two scan rows, turned into the passes the tool
// makes there: along the lower row, up one side, along the upper row. The band assembly
// (zig_zag_paths.h) chains these curves into continuous paths.

#include "foundation/clip/clipper.h"

#include <cstdint>

namespace kelvora::toolpath {

class PSZigZagCurve {
public:
    PSZigZagCurve() = default;
    virtual ~PSZigZagCurve() = default;

    // piece is rotated to start at its bottom-left point and closed by repeating that point.
    // Rows are integer y values; they are kept and compared at their full width.
    void build(clip::Path64& piece, std::int64_t lowerRow, std::int64_t upperRow, bool reversed, bool zigZag,
               bool noSide);

    // Comparisons on x and y.
    bool upperStartIsStartOf(const PSZigZagCurve& other) const;
    bool endIsStartOf(const PSZigZagCurve& other) const;
    bool endsAtStart(const clip::Path64& path) const;
    bool isZigZag() const { return m_zigZag; }

    // Appends the lower pass and, when the curve connects through its side, the side pass. A
    // point repeating the path's last point is not appended twice.
    void appendLowerAndSide(clip::Path64& path) const;
    void appendUpper(clip::Path64& path) const;
    // Appends to out the stretches of the upper pass that leave the upper row, each with the
    // on-row points around it; true when it appended any.
    bool splitUpperPassAtRow(clip::Paths64& out) const;
    // path's points go in front of the lower pass; its last point is the old first point.
    void prependToLowerPass(const clip::Path64& path);

    const clip::Path64& lowerPass() const { return m_lowerPass; }
    const clip::Path64& upperPass() const { return m_upperPass; }
    const clip::Path64& sidePass() const { return m_sidePass; }
    const clip::Point64& start() const { return m_start; }
    const clip::Point64& upperStart() const { return m_upperStart; }
    const clip::Point64& end() const { return m_end; }

private:
    bool connectsSide() const { return m_zigZag && !m_noSide; }

    std::int64_t m_lowerRow = 0;
    std::int64_t m_upperRow = 0;
    std::int64_t m_minY = 0;
    std::int64_t m_maxY = 0;
    int m_bottomLeftIndex = 0;
    int m_bottomRightIndex = 0;
    int m_topLeftIndex = 0;
    int m_topRightIndex = 0;
    int m_closingIndex = 0;
    clip::Point64 m_bottomLeft;
    clip::Point64 m_bottomRight;
    clip::Point64 m_topLeft;
    clip::Point64 m_topRight;
    clip::Path64 m_lowerPass;
    clip::Path64 m_upperPass;
    clip::Path64 m_sidePass;
    bool m_reversed = false;
    bool m_zigZag = false;
    bool m_noSide = false;
    clip::Point64 m_start;
    clip::Point64 m_upperStart;
    clip::Point64 m_end;
};

} // namespace kelvora::toolpath
