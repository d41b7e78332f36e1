#pragma once
// The print of the view image: the active part's views rendered again off screen at the
// printer's resolution in the part's window layout, framed and named, between a header with the
// print line and a footer naming the project and the part. One object per print or preview pass.

#include "views/print/print_layout.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <memory>

class QOpenGLFramebufferObject;
class QPrinter;

namespace kelvora {

class KvProject;

class PrintImage {
public:
    // Neither is owned. The caller makes an OpenGL context that shares the views' objects
    // current on this thread before print().
    PrintImage(QPrinter* printer, KvProject* project);
    ~PrintImage();

    // Renders, then draws header, picture, footer and annotations. False, with nothing printed,
    // when no framebuffer object can be made (errorText() says why).
    bool print();
    const QString& errorText() const { return m_errorText; }

    // The arrangement of layout (0 to 6) of view viewports sized w[i] x h[i] on screen.
    static QSize layoutSize(int layout, const std::array<QSize, 4>& views);
    // The view rectangles in a picture of width x height for layout; unused ones are empty.
    static std::array<QRect, 4> viewRects(int layout, int width, int height);

    const QImage& image() const { return m_image; }
    const QRect& targetRect() const { return m_targetRect; }

private:
    void setupLayout();
    bool render();
    void drawViews();
    void drawAnnotations();
    void drawLabel(const QString& text, const QRect& rect, const QFont& font, bool centred);

    KvProject* m_project;
    double m_scale = 1.0;
    std::unique_ptr<QOpenGLFramebufferObject> m_fbo;
    QPainter m_painter;
    std::unique_ptr<PrintLayout> m_layout;
    QImage m_image;
    QRect m_imageRect;
    std::array<QRect, 4> m_viewRects;
    std::array<QPoint, 4> m_labelPoints;
    std::array<double, 4> m_indicatorSizes{};
    std::array<double, 4> m_printFactors{};
    QRect m_targetRect;
    QFont m_labelFont;
    QFont m_indicatorFont;
    QString m_errorText;
};

} // namespace kelvora
