#pragma once
// The renderer of one OpenGL view: initialisation, resize and paint of the active part's scene,
// with the view's name and the labels of the orientation indicators painted on top as
// textured text. The view window calls it with its context current.

#include "drawing/gl/frame_copy.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <functional>

namespace kelvora {

class Drawing_ViewScene;

// What an OpenGL view window asks of its renderer.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void initializeGL() = 0;
    virtual void resizeGL(int width, int height) = 0;
    virtual void paintGL() = 0;
    virtual Drawing_ViewScene* scene() const = 0;
    // False while the scene may not be drawn: the window then keeps the picture it shows
    // instead of showing an empty frame.
    virtual bool canPaintNow() const { return true; }
};

// One label: its texture (0 when none), the picture and the text it shows.
struct TextCache {
    unsigned texture = 0;
    QImage image;
    QString text;
};

class RenderControl final : public IRenderer {
    Q_DECLARE_TR_FUNCTIONS(RenderControl)
public:
    using SceneSource = std::function<Drawing_ViewScene*()>;
    struct Surface {
        int width = 0; // device pixels
        int height = 0;
        int sampleBuffers = 0;
        bool clearNeeded = true;
        // Left alone while the camera controller drags a zoom window.
        bool zoomWindowDragging = false;
    };
    using SurfaceSource = std::function<Surface()>;

    // firstViewOfProcess: this view loads the OpenGL entry points at its first initialisation.
    RenderControl(SceneSource scene, SurfaceSource surface, bool firstViewOfProcess, double pixelRatio = 1.0);
    ~RenderControl() override;

    void initializeGL() override;
    void resizeGL(int width, int height) override;
    // Nothing while a calculation runs; exceptions leave the frame as far as it got.
    void paintGL() override;
    Drawing_ViewScene* scene() const override { return m_scene ? m_scene() : nullptr; }
    // False while the project's calculations run (they change what the scene draws).
    bool canPaintNow() const override;

    // The next paint rebuilds the OpenGL state (after the preferences changed).
    void requestReinitialisation() { m_reinitialise = true; }
    // Translates the indicator labels again (at start-up and after a language change).
    static void retranslateLabels();
    static const QString& labelText(int index);

private:
    void paintOverlay(Drawing_ViewScene& scene);
    void drawLabel(TextCache& cache, const QString& text, int x, int y, bool centred);

    SceneSource m_scene;
    SurfaceSource m_surface;
    bool m_firstViewOfProcess;
    double m_pixelRatio;
    bool m_firstInitialisation = true;
    bool m_reinitialise = false;
    int m_textHeight = 0;
    int m_scaledTextHeight = 0;
    TextCache m_nameLabel;
    gl::FrameCopy m_lastFrame; // the last frame drawn at rest
};

} // namespace kelvora
