#pragma once
// The outlines of a tab or dog-bone editor: pieces of curve in part coordinates, drawn as lines at
// one height in the selection colour, toned towards the background, less the scene's offset. The
// list is the controller's and is read at every frame.

#include "drawing/core/drawing.h"
#include "foundation/math/point3d.h"

#include <vector>

namespace kelvora {

class Polyline;

class Drawing_CurvePieces final : public Drawing {
public:
    // offset: the centre of the part's scene extent, which the scene's drawings subtract.
    Drawing_CurvePieces(const std::vector<Polyline>* pieces, double z, const Point3D& offset)
        : m_pieces(pieces), m_z(z), m_offset(offset)
    {
    }
    void draw() override;

private:
    const std::vector<Polyline>* m_pieces;
    double m_z;
    Point3D m_offset;
};

} // namespace kelvora
