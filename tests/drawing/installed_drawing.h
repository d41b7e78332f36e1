#pragma once
// The drawing layer behind the tests' stand-in for the application's model shell: view scenes
// for new parts and the silhouettes of the area contours, as the program installs them.

#include "drawing/gl/silhouette_renderer.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/fake_model_shell.h"

namespace kelvora::test {

inline void installViewScenes()
{
    layerShell().scene = [](Part& part) { return createViewScene(part); };
    installLayerShell();
}

// New parts get no scenes again.
inline void removeViewScenes()
{
    layerShell().scene = {};
}

inline void installSilhouettes()
{
    layerShell().silhouette = [](const SilhouetteFrame& frame, const GeometryCollection& geometries,
                                 BitBooleanArray2D& mask) { return gl::renderSilhouette(frame, geometries, mask); };
    installLayerShell();
}

inline void removeSilhouettes()
{
    layerShell().silhouette = {};
}

} // namespace kelvora::test
