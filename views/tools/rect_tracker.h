#pragma once
// Rubber-band tools: the rectangle is drawn with XOR straight into the window's front buffer,
// so a second drawing erases it and the scene is not repainted during the drag. The zoom
// window zooms to the rectangle; the measurement tool reports its size in pixels and millimetres.

#include "drawing/gl/overlay.h"
#include "views/front_buffer_use.h"
#include "views/tools/abstract_tool.h"

#include <QCursor>
#include <QRect>

#include <boost/signals2/signal.hpp>

namespace kelvora {

class RectTracker : public AbstractTool {
    Q_OBJECT

public:
    explicit RectTracker(Drawing_ViewScene* scene = nullptr);

    void activate(GLBaseWindow* window) override;
    void deactivate() override;
    // Draws the outline in the overlay (pixel coordinates, y down); subclasses may draw their own.
    virtual void drawRectangle(const QRect& r);

    bool isTracking() const { return m_tracking; }
    bool isFinished() const { return m_finished; }
    const QRect& rect() const { return m_rect; }
    const QPoint& startPos() const { return m_startPos; }
    static constexpr int minimumSize = 8;

    // Emitted with the final rectangle when a drag ends larger than minimumSize both ways.
    boost::signals2::signal<void(const QRect&)> rectangleSelected;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

public slots:
    // A repaint of the view has wiped the kept rectangle already.
    void onViewDrawn() { m_keptShown = false; }

protected:
    void startAt(const QPoint& pos);
    void setKeptRectangleShown(bool show);
    void setKeepAfterRelease(bool keep) { m_keepAfterRelease = keep; }

private:
    void beginTracking();
    void redrawRectangle();
    void eraseDrawnRectangle();
    void finishTracking();
    void drawValid(const QRect& r);

    QPoint m_startPos;
    QRect m_rect;
    QRect m_drawnRect;
    bool m_overlayOpen = false;
    bool m_pressed = false;
    bool m_tracking = false;
    bool m_finished = false;
    bool m_keepAfterRelease = false;
    bool m_keptShown = false;
    FrontBufferUse m_front;
};

class ZoomWindowTool final : public RectTracker {
    Q_OBJECT

public:
    explicit ZoomWindowTool(Drawing_ViewScene* scene);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCursor m_cursor;
};

class MeasurementTool final : public RectTracker {
    Q_OBJECT

public:
    explicit MeasurementTool(Drawing_ViewScene* scene);
    // Installing another tool ends the measuring.
    ~MeasurementTool() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

signals:
    void measurementToolStopped();
    void measurementStarted();
    // Millimetres of an axis that cannot be measured in this view are DBL_MAX.
    void measurementTaken(int horPixels, int verPixels, double horMM, double verMM, double xMM, double yMM, double zMM);
    void measurementStopped();

private:
    bool m_xVisible = true;
    bool m_yVisible = true;
    bool m_zVisible = true;
    QCursor m_cursor;
};

} // namespace kelvora
