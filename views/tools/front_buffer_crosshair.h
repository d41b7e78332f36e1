#pragma once
// The guide lines a drawing tool shows through the pointer: one horizontal and one vertical line
// across the whole view, XOR-drawn on the shown buffer, so drawing them again erases them. A
// repaint of the view wipes them with the old picture: they are forgotten then, not erased.

#include "drawing/gl/overlay.h"
#include "views/front_buffer_use.h"

#include <QMetaObject>
#include <QPoint>

namespace kelvora {

class Drawing_ViewScene;
class GLBaseWindow;

class FrontBufferCrosshair {
public:
    FrontBufferCrosshair() = default;
    FrontBufferCrosshair(const FrontBufferCrosshair&) = delete;
    FrontBufferCrosshair& operator=(const FrontBufferCrosshair&) = delete;
    ~FrontBufferCrosshair();

    // From the tool's activate and deactivate; detaching erases what is shown.
    void attach(GLBaseWindow* window);
    void detach();
    // The lines move to the device pixel; none while the camera moves (the picture is drawn fast
    // and often then) or when the pixel lies outside the view. horizontal: with the horizontal line.
    void moveTo(const QPoint& devicePixel, const Drawing_ViewScene& scene, bool horizontal = true);
    void hide();
    // The wheel zooms and redraws the view: the lines are gone with the old picture.
    void reset() { m_lines.reset(); }
    bool isShown() const { return m_lines.isDrawn(); }

private:
    template <typename Draw>
    void onFrontBuffer(Draw draw);

    GLBaseWindow* m_window = nullptr;
    gl::CrosshairTracker m_lines;
    FrontBufferUse m_front;
    QMetaObject::Connection m_frameSwapped;
};

} // namespace kelvora
