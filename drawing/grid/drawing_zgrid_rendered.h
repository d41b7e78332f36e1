#pragma once
// An operation's CAD grid as a lit surface: each node a flat cell at its height, with walls up
// to higher neighbours, so the steps the toolpaths were calculated on can be seen.

#include "drawing/grid/drawing_zgrid.h"

namespace kelvora {

class Drawing_ZGridRendered final : public Drawing_ZGrid {
public:
    Drawing_ZGridRendered(const Drawing_ViewScene& scene, const OperationBase* operation);
    ~Drawing_ZGridRendered() override;

    // In the colour set entry colourIndex (modulo 4) of the rendered grids.
    void drawRendered(int colourIndex);

private:
    ZGridQuads m_quads; // storage kept between draws
};

} // namespace kelvora
