#pragma once
// The outlines of a tab or dog-bone editor: pieces of curve in part coordinates, drawn as lines at
// one height in the selection colour, toned towards the background. The list is the
// controller's and is read at every frame.

#include "drawing/core/drawing.h"

#include <vector>

namespace kelvora {

class Polyline;

class Drawing_CurvePieces final : public Drawing {
public:
    Drawing_CurvePieces(const std::vector<Polyline>* pieces, double z) : m_pieces(pieces), m_z(z) {}
    void draw() override;

private:
    const std::vector<Polyline>* m_pieces;
    double m_z;
};

} // namespace kelvora
