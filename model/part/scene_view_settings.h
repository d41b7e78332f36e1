#pragma once
// What a view keeps between sessions: the viewport size, the camera, the view's name and
// which drawings it shows and how. The project file stores it per view; the scene applies it.

#include <string>

namespace kelvora {

struct SceneViewSettings {
    int width = 0;
    int height = 0;
    double rotationX = -75.0;
    double rotationY = 30.0;
    double rotationZ = 7.6;
    double panningX = 0.0;
    double panningY = 0.0;
    double zooming = 100.0;
    std::string name;
    bool showName = false;
    bool showOrientator = true;
    bool useFog = true;
    bool showWorkingArea = false;
    bool showGeometryWireframe = false;
    bool removeHiddenLines = false;
    bool showGeometryRendered = true;
    bool showDownwardFaces = false;
    bool showGeometryPoints = false;
    bool showVectors = true;
    bool showVectorsPoints = false;
    bool showBitmap = true;
    bool showBitmapTranslucent = true;
    bool showCadZeroPoint = false;
    bool showSegment = true;
    bool showSegmentTranslucent = false;
    bool show3DSupportTabs = true;
    bool show3DSupportTabsAsWireframe = false;
    bool showWorkpieceZeroPoint = true;
    bool showToolpathPoints = false;
    bool showToolpathArrows = false;
    bool showToolpathRapid = true;
    bool showSubsegments = true;
    bool showSubsegmentTranslucent = false;

    bool operator==(const SceneViewSettings&) const = default;
};

} // namespace kelvora
