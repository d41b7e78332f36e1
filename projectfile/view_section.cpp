#include "projectfile/view_section.h"

#include "foundation/settings/isettings.h"
#include "model/drawing_scene.h"
#include "model/operation_base.h"
#include "model/part.h"
#include "projectfile/section_read_state.h"

#include <cmath>
#include <limits>

namespace kelvora {

namespace {

constexpr int kGeometryOperation = 1;

// A view's width or height in pixels: a stored double truncated, NaN and huge values 0.
int pixels(double value)
{
    if (!(value > 0.0) || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

bool isGeometryDrawing(const Drawing_OperationBase& drawing)
{
    return drawing.operation() && drawing.operation()->type() == kGeometryOperation;
}

void writeViewKeys(ISettings& s, const SceneViewSettings& v)
{
    s.setInt("Width", v.width);
    s.setInt("Height", v.height);
    s.setDouble("RotationX", v.rotationX);
    s.setDouble("RotationY", v.rotationY);
    s.setDouble("RotationZ", v.rotationZ);
    s.setDouble("PanningX", v.panningX);
    s.setDouble("PanningY", v.panningY);
    s.setDouble("Zooming", v.zooming);
    s.setString("Name", v.name);
    s.setBool("ShowName", v.showName);
    s.setBool("ShowOrientator", v.showOrientator);
    s.setBool("UseFog", v.useFog);
    s.setBool("ShowWorkingArea", v.showWorkingArea);
    s.setBool("ShowGeometryWireframe", v.showGeometryWireframe);
    s.setBool("RemoveHiddenLines", v.removeHiddenLines);
    s.setBool("ShowGeometryRendered", v.showGeometryRendered);
    s.setBool("ShowDownwardFaces", v.showDownwardFaces);
    s.setBool("ShowGeometryPoints", v.showGeometryPoints);
    s.setBool("ShowVectors", v.showVectors);
    s.setBool("ShowVectorsPoints", v.showVectorsPoints);
    s.setBool("ShowBitmap", v.showBitmap);
    s.setBool("ShowBitmapTranslucent", v.showBitmapTranslucent);
    s.setBool("ShowCadZeroPoint", v.showCadZeroPoint);
    s.setBool("ShowSegment", v.showSegment);
    s.setBool("ShowSegmentTranslucent", v.showSegmentTranslucent);
    s.setBool("Show3DSupportTabs", v.show3DSupportTabs);
    s.setBool("Show3DSupportTabsAsWireframe", v.show3DSupportTabsAsWireframe);
    s.setBool("ShowWorkpieceZeroPoint", v.showWorkpieceZeroPoint);
    s.setBool("ShowToolpathPoints", v.showToolpathPoints);
    s.setBool("ShowToolpathArrows", v.showToolpathArrows);
    s.setBool("ShowToolpathRapid", v.showToolpathRapid);
}

SceneViewSettings readViewKeys(ISettings& s, const SectionReadState& state, bool usesRotationAxis)
{
    SceneViewSettings v;
    v.width = pixels(s.getDouble("Width", 0.0));
    v.height = pixels(s.getDouble("Height", 0.0));
    v.rotationX = s.getDouble("RotationX", v.rotationX);
    v.rotationY = s.getDouble("RotationY", v.rotationY);
    v.rotationZ = s.getDouble("RotationZ", v.rotationZ);
    v.panningX = s.getDouble("PanningX", v.panningX);
    v.panningY = s.getDouble("PanningY", v.panningY);
    v.zooming = s.getDouble("Zooming", v.zooming);
    v.name = s.getString("Name", "");
    v.showName = s.getBool("ShowName", v.showName);
    v.showOrientator = s.getBool("ShowOrientator", v.showOrientator);
    v.useFog = s.getBool("UseFog", v.useFog);
    v.showWorkingArea = s.getBool("ShowWorkingArea", v.showWorkingArea);
    v.showGeometryWireframe = s.getBool("ShowGeometryWireframe", v.showGeometryWireframe);
    v.removeHiddenLines = s.getBool("RemoveHiddenLines", v.removeHiddenLines);
    v.showGeometryRendered = s.getBool("ShowGeometryRendered", v.showGeometryRendered);
    // Downward faces mean nothing on a part turned about the rotation axis.
    v.showDownwardFaces = s.getBool("ShowDownwardFaces", v.showDownwardFaces) && !usesRotationAxis;
    v.showGeometryPoints = s.getBool("ShowGeometryPoints", v.showGeometryPoints);
    v.showVectors = s.getBool("ShowVectors", v.showVectors);
    v.showVectorsPoints = s.getBool("ShowVectorsPoints", v.showVectorsPoints);
    v.showBitmap = s.getBool("ShowBitmap", v.showBitmap);
    v.showBitmapTranslucent = s.getBool("ShowBitmapTranslucent", v.showBitmapTranslucent);
    v.showCadZeroPoint = s.getBool("ShowCadZeroPoint", v.showCadZeroPoint);
    v.showSegment = s.getBool("ShowSegment", v.showSegment);
    v.showSegmentTranslucent = s.getBool("ShowSegmentTranslucent", v.showSegmentTranslucent);
    v.show3DSupportTabs = s.getBool("Show3DSupportTabs", state.before7_2 ? v.showGeometryRendered : true);
    v.show3DSupportTabsAsWireframe = s.getBool("Show3DSupportTabsAsWireframe", v.show3DSupportTabsAsWireframe);
    v.showWorkpieceZeroPoint = s.getBool("ShowWorkpieceZeroPoint", s.getBool("ShowOriginOrientator", true));
    v.showSubsegments = s.getBool("ShowSubsegments", true);
    v.showSubsegmentTranslucent = s.getBool("ShowSubsegmentTranslucent", false);
    v.showToolpathPoints = s.getBool("ShowToolpathPoints", false);
    v.showToolpathArrows = s.getBool("ShowToolpathArrows", false);
    v.showToolpathRapid = s.getBool("ShowToolpathRapid", true);
    return v;
}

} // namespace

void writeView(ISettings& settings, const Part& part, int partIndex, int viewIndex, const ViewWriteOptions& options)
{
    const Drawing_Scene* scene = part.scene(viewIndex);
    const SceneViewSettings view = scene ? scene->viewSettings() : SceneViewSettings();
    settings.beginGroup(viewSectionName(partIndex, viewIndex));
    writeViewKeys(settings, view);
    if (options.defaultProject) {
        settings.setBool("ShowSubsegments", view.showSubsegments);
        settings.setBool("ShowSubsegmentTranslucent", view.showSubsegmentTranslucent);
    } else if (scene) {
        for (std::size_t k = 0; k < scene->operationDrawingCount(); ++k) {
            const Drawing_OperationBase* drawing = scene->operationDrawing(k);
            if (!drawing)
                continue;
            settings.beginGroup(viewOperationSectionName(partIndex, viewIndex, static_cast<int>(k)));
            if (isGeometryDrawing(*drawing)) {
                settings.setBool("ShowSubsegments", drawing->isSegmentVisible());
                settings.setBool("ShowSubsegmentTranslucent", drawing->isSegmentTranslucent());
            }
            if (options.savedToolpaths)
                settings.setBool("ShowToolpaths", drawing->isToolpathVisible());
            settings.endGroup();
        }
    }
    settings.endGroup();
}

int readView(ISettings& settings, const SectionReadState& state, Part& part, int partIndex, int viewIndex,
             bool savedToolpaths)
{
    const int sectionView = state.defaultProject ? 0 : viewIndex;
    Drawing_Scene* scene = part.scene(viewIndex);
    settings.beginGroup(viewSectionName(partIndex, sectionView));
    SceneViewSettings view = readViewKeys(settings, state, part.useRotationAxis());
    if (!state.defaultProject) {
        bool allShowPoints = true;
        for (int k = 0; k < part.numberOfOperations(); ++k) {
            settings.beginGroup(viewOperationSectionName(partIndex, sectionView, k));
            Drawing_OperationBase* drawing =
                scene && static_cast<std::size_t>(k) < scene->operationDrawingCount() ? scene->operationDrawing(k) : nullptr;
            if (drawing && isGeometryDrawing(*drawing)) {
                drawing->setSegmentVisible(settings.getBool("ShowSubsegments", true));
                drawing->setSegmentTranslucent(settings.getBool("ShowSubsegmentTranslucent", false));
            }
            if (drawing && savedToolpaths)
                drawing->setToolpathVisible(settings.getBool("ShowToolpaths", false));
            allShowPoints = allShowPoints && settings.getBool("ShowPoints", false);
            settings.endGroup();
        }
        // Older files kept toolpath points per operation: shown in the view when every
        // operation showed them.
        if (state.before8_0 && allShowPoints)
            view.showToolpathPoints = true;
    }
    settings.endGroup();
    if (scene)
        scene->setViewSettings(view);
    return 0;
}

} // namespace kelvora
