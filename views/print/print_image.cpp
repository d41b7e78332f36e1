/*
 * Prints the active part's views as one picture on a page. The constructor fixes header and
 * footer, which sets the body area the picture must fit. print() then calls render(), which sizes
 * the picture from the on-screen viewports, draws the views into a framebuffer object and copies
 * the result into an image; after that the painter is begun on the printer and header, picture,
 * footer and annotations go onto the page. drawViews() leaves label points, indicator sizes and
 * factors per view, which drawAnnotations() reads later, so the order render, then annotate, is
 * fixed.
 */
#include "views/print/print_image.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_matrix.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_orientator.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/scene/view_camera.h"
#include "drivers/milling_machine.h"
#include "foundation/core/product_version.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils_qt.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/printf_text.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPrinter>

#include <GL/gl.h>

namespace kelvora {

namespace {

QFont imagePrintFont(double points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setKerning(false);
    return font;
}

// Null without a part and also when the part's scene is of another type; callers treat both as a
// view that is not there.
Drawing_ViewScene* viewScene(Part* part, int view)
{
    return part ? dynamic_cast<Drawing_ViewScene*>(part->scene(view)) : nullptr;
}

// QRect's right and bottom are inclusive, so a rectangle one pixel wide has left equal to right
// and does not count as empty.
bool isEmptyRect(const QRect& r)
{
    return r.left() > r.right() || r.top() > r.bottom();
}

// A rectangle a layout does not use: right = left - 1, bottom = top - 1.
QRect unused()
{
    return QRect(QPoint(0, 0), QPoint(-1, -1));
}

} // namespace

PrintImage::PrintImage(QPrinter* printer, KvProject* project)
    : m_project(project), m_layout(std::make_unique<PrintLayout>(printer, &m_painter))
{
    m_viewRects.fill(unused());
    setupLayout();
}

// Defined here because the header only forward-declares QOpenGLFramebufferObject, and deleting it
// through the unique_ptr needs the complete type.
PrintImage::~PrintImage() = default;

// Must run before render(): header and footer heights determine the body that the picture is
// fitted into.
void PrintImage::setupLayout()
{
    m_layout->setLineHeight(0.13);
    const QString when = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::LongFormat);
    m_layout->setHeader(
        printftext::format(::Txt::getPrintCaption(), ProductVersion::current().toString(), when.toStdString()), 0.25,
        false);
    const std::string file = m_project->hasNoFilePath() ? ::Txt::getUntitledName()
                                                        : toNativeAbsolutePath(m_project->filePath()).toStdString();
    // The footer is set as not numbered, so a "%d" in a file path or part name is printed
    // unchanged.
    const Part* part = m_project->activePart();
    // Joined here, not through a format: the file path and part name are the user's text.
    m_layout->setFooter(::Txt::getProjectItemProjectName() + ":\t" + file + "\n" + ::Txt::getProjectItemPartName()
                            + ":\t" + (part ? part->name() : std::string()),
                        0.5, false, false);
    m_labelFont = imagePrintFont(6.0);
    m_indicatorFont = imagePrintFont(3.0);
}

// Adds widths only along views that stand side by side and heights only along views that are
// stacked, taking the other dimension from view 0. Four views of 400 x 300 give 800 x 600 in
// layout 1. An unknown layout gives an invalid size of -1 x -1, which render() then rejects.
QSize PrintImage::layoutSize(int layout, const std::array<QSize, 4>& v)
{
    switch (layout) {
    case 0: return v[0];
    case 1: return {v[0].width() + v[1].width(), v[0].height() + v[3].height()};
    case 2:
    case 3: return {v[0].width() + v[1].width(), v[0].height()};
    case 4: return {v[0].width(), v[0].height() + v[1].height()};
    case 5: return {v[0].width() + v[1].width() + v[2].width(), v[0].height()};
    case 6: return {v[0].width(), v[0].height() + v[1].height() + v[2].height()};
    default: return {};
    }
}

// Rectangles are relative to the picture's top left corner, with inclusive right and bottom edges.
// Integer division can leave pixels that belong to no view: width 101 in layout 3 gives columns
// 0-49 and 50-99, and column 100 stays background.
std::array<QRect, 4> PrintImage::viewRects(int layout, int w, int h)
{
    std::array<QRect, 4> r;
    r.fill(unused());
    if (w < 0 || h < 0)
        return r;
    auto rect = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    const int q = w / 4, h2 = h / 2, w2 = w / 2;
    switch (layout) {
    case 0: r[0] = rect(0, 0, w - 1, h - 1); break;
    case 1:
        // View 0 is at the top right; views 1, 2 and 3 follow anticlockwise from the top left.
        // layoutSize() relies on this when it adds the heights of views 0 and 3, the right-hand
        // column.
        r[0] = rect(w2, 0, 2 * w2 - 1, h2 - 1);
        r[1] = rect(0, 0, w2 - 1, h2 - 1);
        r[2] = rect(0, h2, w2 - 1, 2 * h2 - 1);
        r[3] = rect(w2, h2, 2 * w2 - 1, 2 * h2 - 1);
        break;
    case 2:
        // View 0 takes the right three quarters or slightly more; views 1 to 3 are stacked in the
        // left quarter.
        r[0] = rect(q, 0, w - 1, h - 1);
        for (int i = 0; i < 3; ++i)
            r[std::size_t(i + 1)] = rect(0, i * h / 3, q - 1, i * h / 3 + h / 3 - 1);
        break;
    case 3:
        r[0] = rect(0, 0, w2 - 1, h - 1);
        r[1] = rect(w2, 0, 2 * w2 - 1, h - 1);
        break;
    case 4:
        r[0] = rect(0, 0, w - 1, h2 - 1);
        r[1] = rect(0, h2, w - 1, 2 * h2 - 1);
        break;
    case 5:
        for (int i = 0; i < 3; ++i)
            r[std::size_t(i)] = rect(i * w / 3, 0, i * w / 3 + w / 3 - 1, h - 1);
        break;
    case 6:
        // Each start is multiplied before it is divided, so starts stay close to exact thirds. A
        // height of 101 gives rows 0-32, 33-65 and 67-99; rows 66 and 100 keep the cleared
        // background.
        for (int i = 0; i < 3; ++i)
            r[std::size_t(i)] = rect(0, i * h / 3, w - 1, i * h / 3 + h / 3 - 1);
        break;
    default: break;
    }
    return r;
}

bool PrintImage::print()
{
    if (!m_layout)
        return false;
    // Rendering comes before the painter is begun, so a failed rendering starts no print job.
    if (!render())
        return false;
    if (!m_painter.begin(m_layout->printer())) {
        m_errorText = QCoreApplication::translate("PrintImage", "The printer could not be started.");
        return false;
    }
    // The layout draws through this same painter and silently does nothing while it is inactive,
    // so begin() has to come first.
    m_layout->drawHeader();
    // Image and target have the same pixel size, so the picture is copied without scaling.
    m_painter.drawImage(m_targetRect, m_image);
    m_layout->drawFooter();
    // Frames and labels go on last, otherwise the picture would cover them.
    drawAnnotations();
    m_painter.end();
    return true;
}

bool PrintImage::render()
{
    Part* part = m_project->activePart();
    const int layout = part ? part->windowLayout() : 0;
    // Entries without a scene keep QSize's default of -1 x -1. With no part at all, layout 0
    // therefore yields a negative picture size and the check below ends the rendering.
    std::array<QSize, 4> screen;
    for (int i = 0; i < 4; ++i)
        if (const Drawing_ViewScene* scene = viewScene(part, i))
            screen[std::size_t(i)] = scene->camera().viewport().size();
    const QSize onScreen = layoutSize(layout, screen);
    m_imageRect = QRect(QPoint(0, 0), QPoint(onScreen.width() - 1, onScreen.height() - 1));
    m_layout->fitIntoBody(m_imageRect);
    // The body's top left corner turns picture coordinates into page coordinates. Shortening the
    // body afterwards keeps that corner and moves the footer up directly below the picture.
    m_targetRect = m_imageRect.translated(m_layout->bodyRect().topLeft());
    m_layout->setBodyHeight(m_imageRect.height());
    // Printed pixels per screen pixel: a layout 1000 pixels wide on screen and 4000 wide on paper
    // gives 4.0. Width alone is enough because the fit keeps the aspect ratio.
    m_scale = onScreen.width() > 0 ? double(m_imageRect.width()) / onScreen.width() : 1.0;
    m_viewRects = viewRects(layout, m_imageRect.width(), m_imageRect.height());

    if (!QOpenGLContext::currentContext() || m_imageRect.width() <= 0 || m_imageRect.height() <= 0) {
        m_errorText = QCoreApplication::translate("PrintImage", "The view image could not be rendered.");
        return false;
    }
    // A driver may refuse a multisampled buffer of this size: one more try without.
    for (int samples : {4, 0}) {
        QOpenGLFramebufferObjectFormat format;
        format.setSamples(samples);
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        m_fbo = std::make_unique<QOpenGLFramebufferObject>(m_imageRect.size(), format);
        if (m_fbo->isValid())
            break;
        m_fbo.reset();
    }
    if (!m_fbo) {
        m_errorText =
            QCoreApplication::translate("PrintImage", "The graphics card could not provide a picture of %1 x %2 pixels "
                                                      "for printing.")
                .arg(m_imageRect.width())
                .arg(m_imageRect.height());
        return false;
    }
    m_fbo->bind();
    drawViews();
    m_fbo->release();
    // OpenGL stores rows from the bottom up, so the image is flipped on reading; the conversion to
    // RGB32 drops the alpha channel.
    m_image = m_fbo->toImage(true).convertToFormat(QImage::Format_RGB32);
    return true;
}

// Expects the framebuffer object to be bound and m_viewRects and m_scale to be set, as render()
// does. It borrows the on-screen cameras and the shared indicator factor, and puts both back after
// each view.
void PrintImage::drawViews()
{
    Part* part = m_project->activePart();
    const bool hasData = m_project->isAnyDataPresent();
    const double oldFactor = indicatorPrintFactor();
    const int w = m_imageRect.width();
    const int h = m_imageRect.height();
    gl::initGlState(toQColor(drawingPreferences().backgroundColor()), m_fbo->format().samples() > 0 ? 1 : 0);
    // The first viewport spans the whole picture so that clearing also fills the strips no view
    // covers.
    gl::setViewportProjection(0, 0, w, h, 0.0, 1.0, true);
    gl::clearBuffers();
    for (int i = 0; i < 4; ++i) {
        const QRect& r = m_viewRects[std::size_t(i)];
        Drawing_ViewScene* scene = viewScene(part, i);
        if (isEmptyRect(r) || !scene)
            continue;
        // OpenGL counts window rows from the bottom.
        const QRect mirrored(QPoint(r.left(), h - 1 - r.bottom()), QPoint(r.right(), h - 1 - r.top()));
        setIndicatorPrintFactor(m_scale);
        ViewCamera& camera = scene->camera();
        const QRect saved = camera.viewport();
        camera.setViewport(mirrored);
        gl::setViewportProjection(mirrored.left(), mirrored.top(), mirrored.width(), mirrored.height(), 0.0,
                                  hasData ? camera.depth() + 2.0 : 1.0, false);
        // Without data the view stays plain background, but its label values below are still
        // recorded.
        if (hasData)
            scene->draw();
        // Read while the print viewport and factor are still in force, not the screen's. The
        // offset counts upwards and the page downwards, hence the sign change: target corner (0,
        // 150), centre (200, 100) and offset (30, 40) give (230, 210).
        const QPoint offset = scene->viewOrientator().labelPosition();
        m_labelPoints[std::size_t(i)] = m_targetRect.topLeft() + r.center() + QPoint(offset.x(), -offset.y());
        m_indicatorSizes[std::size_t(i)] = indicatorSize();
        m_printFactors[std::size_t(i)] = m_scale;
        camera.setViewport(saved);
        setIndicatorPrintFactor(oldFactor);
    }
    glFlush();
}

void PrintImage::drawAnnotations()
{
    glLineWidth(GLfloat(drawingPreferences().drawingLineWidth()));
    const QPen pen = m_painter.pen();
    const QBrush brush = m_painter.brush();
    m_painter.setPen(QPen(QColor(0, 0, 0)));
    m_painter.setBrush(Qt::NoBrush);
    // The factor of view 0 remains 0 when that view was not drawn; the lower limit keeps the point
    // size positive, as Qt requires. A factor of 4 gives 10 points.
    m_indicatorFont.setPointSizeF(std::max(0.1, 2.5 * m_printFactors[0]));
    const int fh = QFontMetrics(m_indicatorFont).boundingRect(QStringLiteral("Wy")).height();
    Part* part = m_project->activePart();
    const MillingMachine* machine = m_project->millingMachine();
    const int resolution = m_layout->resolution();
    for (int i = 0; i < 4; ++i) {
        const QRect& r = m_viewRects[std::size_t(i)];
        if (isEmptyRect(r))
            continue;
        const QRect framed = r.translated(m_layout->bodyRect().topLeft());
        m_painter.drawRect(framed);
        const Drawing_ViewScene* scene = viewScene(part, i);
        if (!scene)
            continue;
        // The name is inset from the frame's top left corner by fractions of an inch, at 600 dpi
        // by 40 and 20 pixels.
        if (scene->nameText().isVisible() && !scene->name().empty())
            drawLabel(QString::fromStdString(scene->name()), framed.adjusted(resolution / 15, resolution / 30, 0, 0),
                      m_labelFont, false);
        if (scene->viewOrientator().isVisible() && machine && machine->isRotationAxisAlongY()) {
            // Two captions stand side by side, with a third below the second. An indicator size of
            // 100 gives s = 120 and e = 150, so the first box starts 75 left of the label point
            // and the second 120 further right. With fh = 16 the upper boxes are 50 high and end
            // at the label point's height, where the third begins.
            const double s = 1.2 * m_indicatorSizes[std::size_t(i)];
            const int e = int(1.25 * s);
            const int lh = int(3.125 * fh);
            const QPoint at = m_labelPoints[std::size_t(i)];
            const int left = at.x() - e / 2;
            const int top = int(at.y() - 3.125 * fh);
            auto box = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
            drawLabel(QCoreApplication::translate("RenderControl", "In Kelvora"), box(left, top, left + e, top + lh),
                      m_indicatorFont, true);
            drawLabel(QCoreApplication::translate("RenderControl", "On your machine"),
                      box(left + int(s), top, left + int(s) + e, top + lh), m_indicatorFont, true);
            drawLabel(QCoreApplication::translate("RenderControl", "(X and Y swapped)"),
                      box(left + int(s), top + lh, left + int(s) + e, top + 2 * lh), m_indicatorFont, true);
        }
    }
    m_painter.setPen(pen);
    m_painter.setBrush(brush);
}

// Restores the painter's pen and font, so the frame pen set by drawAnnotations() survives each
// label. Centring is horizontal only; the text starts at the rectangle's top either way.
void PrintImage::drawLabel(const QString& text, const QRect& rect, const QFont& font, bool centred)
{
    const QPen pen = m_painter.pen();
    const QFont saved = m_painter.font();
    m_painter.setPen(QPen(QColor(0, 0, 0)));
    m_painter.setFont(font);
    m_painter.drawText(rect, centred ? int(Qt::AlignHCenter) : int(Qt::AlignLeft | Qt::AlignTop), text);
    m_painter.setPen(pen);
    m_painter.setFont(saved);
}

} // namespace kelvora
