#pragma once
// The main window's view area until the set of 3D views arrives: one OpenGL view that draws
// the active part's scene through the drawing layer's render control, without mouse tools.

#include "drawing/render/render_control.h"

#include <QOpenGLWidget>

#include <functional>

namespace kelvora {

class Drawing_ViewScene;

class PlainGlView : public QOpenGLWidget {
    Q_OBJECT

public:
    // scene is asked at every paint: the view always shows what is active then (null: nothing).
    using SceneSource = std::function<Drawing_ViewScene*()>;
    explicit PlainGlView(SceneSource scene, QWidget* parent = nullptr);
    ~PlainGlView() override;

    Drawing_ViewScene* scene() const { return m_renderer.scene(); }

    // Whether the platform can give a view an OpenGL context at all (the offscreen test
    // platform cannot: the window then shows an empty area in place of the view).
    static bool isSupported();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    RenderControl::Surface surface() const;

    RenderControl m_renderer;
};

} // namespace kelvora
