#pragma once
// Pictures of a toolpath's lines with fewer vertices, as index lists into its vertices, built
// once per line picture: at rest the vertices whose removal moves no line by more than a
// tolerance are left out (straight runs and gentle curves of a finishing path draw as a few
// long lines); while the camera moves every k-th vertex is taken, each strip's ends always, so
// the whole path stays in view.

#include "drawing/toolpath/toolpath_lines.h"

#include <cstdint>
#include <vector>

namespace kelvora {

// Strips in the look and order of the picture's strips; their firstVertex and vertexCount
// count entries of indices.
struct ToolpathLineIndices {
    std::vector<std::uint32_t> indices;
    std::vector<ToolpathStrip> strips;

    std::uint32_t indexCount() const { return std::uint32_t(indices.size()); }
    void clear();
};

// Half the lift of the lines above their surfaces: a line moved by no more stays above the
// surface it lies on, and is far below a pixel at any sensible zoom.
constexpr float kRestLineTolerance = 0.0005f;

// Leaves out every vertex that lies within tolerance (mm) of the line that replaces it.
void simplifyToolpathLines(const ToolpathLines& lines, float tolerance, ToolpathLineIndices& out);
// The same for a picture of lines: from's strips with the entries left out that lie within
// tolerance of the line that replaces them (a strip pointing past lines' vertices is dropped).
void simplifyToolpathLines(const ToolpathLines& lines, const ToolpathLineIndices& from, float tolerance,
                           ToolpathLineIndices& out);

// Every step-th index of each strip of from, with its first and last.
void thinToolpathLines(const ToolpathLineIndices& from, std::uint32_t step, ToolpathLineIndices& out);

} // namespace kelvora
