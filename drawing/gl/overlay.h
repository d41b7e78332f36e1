#pragma once
// XOR drawing over a finished picture for mouse tools: rubber bands and crosshairs drawn a
// second time erase themselves, so the view need not be redrawn while the mouse moves.

#include <QPoint>

namespace kelvora::gl {

struct OverlayRect {
    int x1 = 0;
    int y1 = 0;
    int x2 = -1;
    int y2 = -1;
};

// Pixel projection with y pointing down, depth and stencil off, XOR on; returns the viewport
// as (0, 0, width - 1, height - 1). toFrontBuffer draws straight onto the shown picture.
OverlayRect beginOverlay(bool toFrontBuffer);
void endOverlay();

// Copies the finished picture of the back buffer onto the front buffer, which XOR drawing on the
// shown buffer then changes. Some drivers (software rendering among them) keep a front buffer of
// their own that a swap does not fill, so without this an erase would not meet the picture.
void copyBackToFront();

class CrosshairTracker {
public:
    void setViewport(const OverlayRect& rect) { m_viewport = rect; }
    // Forgets the position without drawing.
    void reset();
    // Draws at the point unless already drawn.
    void show(const QPoint& point, bool horizontal);
    // Erases by drawing the same lines again.
    void hide();
    bool isDrawn() const { return m_drawn; }

private:
    void drawLines();

    OverlayRect m_viewport;
    bool m_drawn = false;
    QPoint m_last{-1, -1};
    bool m_horizontal = false;
    bool m_vertical = false;
};

} // namespace kelvora::gl
