/*
 * Paints one view: paintGL asks the surface source for size and flags, prepares GL state when
 * needed, sets the projection, draws the scene and then lays the name and machine labels over it.
 * A finished picture is kept in m_lastFrame and shown again while the project's calculation pool
 * is busy. The texts and textures of the three machine labels are shared by all controls, while
 * the name label belongs to its own control. Labels are rendered to images by QPainter and turned
 * into textures only when their text changes.
 */
#include "drawing/render/render_control.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_matrix.h"
#include "drawing/gl/frame_copy.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/texture.h"
#include "drawing/scene/drawing_orientator.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/simulation/drawing_part_simulation.h"
#include "drivers/milling_machine.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "toolpath/core/calculation_pool.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <array>

namespace kelvora {

namespace {

// "In Kelvora", "On your machine", "(X and Y swapped)": shared by every view.
std::array<QString, 3>& labelTexts()
{
    static std::array<QString, 3> texts;
    return texts;
}

std::array<TextCache, 3>& labelCaches()
{
    static std::array<TextCache, 3> caches;
    return caches;
}

// Renders the text on a transparent image with a one-pixel margin. The point size is scaled by the
// pixel ratio only when it is positive, since Qt reports -1 for a font sized in pixels.
QImage renderText(const QString& text, double pixelRatio)
{
    QFont font = QGuiApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * pixelRatio);
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    QImage image(bounds.width() + 2, bounds.height() + 2, QImage::Format_RGBA8888);
    // Fully transparent pixels still carry the background colour, so linear filtering at the glyph
    // edges mixes in that colour.
    QColor clear = toQColor(drawingPreferences().backgroundColor());
    clear.setAlpha(0);
    image.fill(clear);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(toQColor(drawingPreferences().titleColor()));
    painter.drawText(bounds.left() + 1, 1 - bounds.top(), text);
    return image;
}

} // namespace

RenderControl::RenderControl(SceneSource scene, SurfaceSource surface, bool firstViewOfProcess, double pixelRatio)
    : m_scene(std::move(scene)), m_surface(std::move(surface)), m_firstViewOfProcess(firstViewOfProcess),
      m_pixelRatio(pixelRatio)
{
    m_textHeight = QFontMetrics(QGuiApplication::font()).boundingRect(QStringLiteral("Wy")).height();
    m_scaledTextHeight = int(m_textHeight * m_pixelRatio);
    setIndicatorPixelRatio(m_pixelRatio);
    // The first control fills the shared texts; later ones find them set.
    if (labelTexts()[0].isEmpty())
        retranslateLabels();
}

RenderControl::~RenderControl() = default;

// The textures need no reset here: drawLabel compares each text with its cache and renders again
// when the language has changed it.
void RenderControl::retranslateLabels()
{
    labelTexts() = {tr("In Kelvora"), tr("On your machine"), tr("(X and Y swapped)")};
}

// The index must be 0 to 2; the array access does not check it.
const QString& RenderControl::labelText(int index)
{
    return labelTexts()[std::size_t(index)];
}

// The one-time part runs on the first call, and only the first view of the process loads the GL
// functions, unless a reinitialisation was requested. The GL state below is set on every call.
void RenderControl::initializeGL()
{
    if (m_firstInitialisation) {
        m_firstInitialisation = false;
        if (m_firstViewOfProcess && !m_reinitialise)
            gl::loadGlFunctions();
        m_scaledTextHeight = int(m_textHeight * m_pixelRatio);
        setIndicatorPixelRatio(m_pixelRatio);
    }
    const Surface surface = m_surface ? m_surface() : Surface{};
    gl::initGlState(toQColor(drawingPreferences().backgroundColor()), surface.sampleBuffers);
}

// Without valid part bounds the camera is left alone and the far plane stays at 1.
void RenderControl::resizeGL(int width, int height)
{
    double farPlane = 1.0;
    Drawing_ViewScene* s = scene();
    if (s && s->part().areBoundingsValid()) {
        // QRect built from two points includes both corners, hence the -1: a width of 800 gives
        // corners 0 and 799.
        s->camera().setViewport(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)));
        farPlane = int(s->camera().depth());
    }
    gl::setViewportProjection(0, 0, width, height, 0.0, farPlane, true);
}

// A view without a scene, project or pool may always be painted.
bool RenderControl::canPaintNow() const
{
    const Drawing_ViewScene* s = scene();
    const KvProject* project = s ? s->project() : nullptr;
    return !(project && project->calculationPool() && project->calculationPool()->isBusy());
}

// The order matters: the busy test comes before anything touches the scene, and the projection is
// set on each frame before the scene is drawn.
void RenderControl::paintGL()
{
    try {
        const Surface surface = m_surface ? m_surface() : Surface{};
        Drawing_ViewScene* s = scene();
        if (surface.zoomWindowDragging)
            return;
        // The scene may not be drawn while a calculation runs, but this frame is swapped all
        // the same: it shows the last picture rather than an empty view.
        if (!canPaintNow()) {
            // If the kept frame cannot be put, the view is cleared so that no undefined buffer
            // content is swapped in.
            if (!m_lastFrame.put(surface.width, surface.height))
                gl::clearBuffers();
            glFlush();
            return;
        }
        // m_reinitialise is reset only afterwards, because initializeGL reads it to decide whether
        // to load the GL functions.
        if (m_reinitialise || m_firstInitialisation) {
            initializeGL();
            m_reinitialise = false;
        }
        resizeGL(surface.width, surface.height);
        if (surface.clearNeeded)
            gl::clearBuffers();
        if (s && s->part().areBoundingsValid()) {
            s->draw();
            paintOverlay(*s);
        }
        // Frames drawn while the camera moves are left out: the full frame at the end follows.
        if (s && !s->isMoving())
            m_lastFrame.take(surface.width, surface.height);
        glFlush();
        // Waits until GL has carried out the frame's commands, so they are complete when the
        // simulation's buffering frame ends.
        glFinish();
        endSimulationBufferingFrame();
    } catch (...) {
        // The frame stays as far as it got; the next paint starts afresh.
    }
}

void RenderControl::paintOverlay(Drawing_ViewScene& s)
{
    const QString name = s.nameText().isVisible() ? QString::fromStdString(s.name()) : QString();
    const MillingMachine* machine = s.project() ? s.project()->millingMachine() : nullptr;
    const bool labels = s.viewOrientator().isVisible() && machine && machine->isRotationAxisAlongY();
    // Returns before any GL state is changed, so the pushes and pops below stay paired.
    if (name.isEmpty() && !labels)
        return;
    gl::setGlColor(toQColor(drawingPreferences().backgroundColor()), 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Saves blending, the depth test and the depth mask, so the mask that drawLabel turns off
    // comes back with glPopAttrib. Texturing is outside these groups and is switched off by hand;
    // the polygon mode is too, and stays filled.
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    const QRect& v = s.camera().viewport();
    const int e = m_scaledTextHeight;
    // Coordinates count from the middle of the view with Y upwards. For a view of 800 x 600 and a
    // text height of 20 the name starts at (-381, 270), near the upper left corner.
    if (!name.isEmpty())
        drawLabel(m_nameLabel, name, -(v.width()) / 2 + e - 1, v.height() / 2 - (3 * e) / 2, false);
    if (labels) {
        const QPoint at = s.viewOrientator().labelPosition();
        // An indicator size of 50 puts the machine's labels 60 to the right; the third goes one
        // text height below the second.
        const int shift = int(1.2 * indicatorSize());
        drawLabel(labelCaches()[0], labelText(0), at.x(), at.y(), true);
        drawLabel(labelCaches()[1], labelText(1), at.x() + shift, at.y(), true);
        drawLabel(labelCaches()[2], labelText(2), at.x() + shift, at.y() - e, true);
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
    glPopAttrib();
}

// Draws the text with its lower left corner at (x, y), or centred on that point. Must run with
// texturing enabled and inside the caller's attribute push.
void RenderControl::drawLabel(TextCache& cache, const QString& text, int x, int y, bool centred)
{
    if (text.isEmpty())
        return;
    // A texture of 0 means none has been made yet. The old one is deleted before its name is
    // overwritten, or it would leak.
    if (text != cache.text || cache.texture == 0) {
        gl::deleteTexture(cache.texture);
        cache.text = text;
        cache.image = renderText(text, m_pixelRatio);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDepthMask(GL_FALSE);
        glGenTextures(1, &cache.texture);
        glBindTexture(GL_TEXTURE_2D, cache.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cache.image.width(), cache.image.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, cache.image.constBits());
    }
    const int w = cache.image.width();
    const int h = cache.image.height();
    if (centred) {
        x -= w / 2;
        y -= h / 2;
    }
    // Blended without a depth test, so the label covers whatever the scene has drawn there.
    glBindTexture(GL_TEXTURE_2D, cache.texture);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // White leaves the texture's colours unchanged under GL_MODULATE.
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    // The image's top row is uploaded first and so lies at t = 0, which is why t = 0 goes to the
    // upper edge, y + h.
    glTexCoord2f(0, 1), glVertex2i(x, y);
    glTexCoord2f(1, 1), glVertex2i(x + w, y);
    glTexCoord2f(1, 0), glVertex2i(x + w, y + h);
    glTexCoord2f(0, 0), glVertex2i(x, y + h);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_COLOR, GL_DST_COLOR);
    glDisable(GL_BLEND);
    // Unbound so that later drawing does not pick up the label's texture.
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace kelvora
