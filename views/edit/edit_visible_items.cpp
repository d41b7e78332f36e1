/*
 * Carries a set of view switches between the user's settings, the struct EditVisibleItems and a
 * dialog's scene. On the way in, the group's name gives the defaults, readEditVisibleItems lays
 * the stored keys over them and applyEditVisibleItems sets the scene; on the way out,
 * sceneVisibleItems collects the scene's state and writeEditVisibleItems stores it. Reading and
 * writing walk the same key tables, so a key cannot be bound to different members in the two
 * directions. A switch added to the struct needs a table row and a line in both scene functions.
 */
#include "views/edit/edit_visible_items.h"

#include "drawing/data/drawing_bitmap.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/data/drawing_segment.h"
#include "drawing/data/drawing_vector_data.h"
#include "drawing/scene/drawing_orientator.h"
#include "drawing/scene/drawing_view_scene.h"

#include <QSettings>

#include <array>
#include <utility>

namespace kelvora {

namespace {

using Member = bool EditVisibleItems::*;

// In reading order; the toolpath keys come last.
constexpr std::array<std::pair<const char*, Member>, 15> kItemKeys{{
    {"ShowCadZeroPoint", &EditVisibleItems::cadZeroPoint},
    {"ShowGeoRendered", &EditVisibleItems::geoRendered},
    {"ShowGeoShowDownward", &EditVisibleItems::geoShowDownward},
    {"ShowGeoWireframe", &EditVisibleItems::geoWireframe},
    {"ShowGeoRemoveHidden", &EditVisibleItems::geoRemoveHidden},
    {"ShowGeoPoints", &EditVisibleItems::geoPoints},
    {"ShowBitmap", &EditVisibleItems::bitmap},
    {"ShowBitmapTranslucent", &EditVisibleItems::bitmapTranslucent},
    {"ShowVectors", &EditVisibleItems::vectors},
    {"ShowVectorsPoints", &EditVisibleItems::vectorsPoints},
    {"ShowPartZeroPoint", &EditVisibleItems::partZeroPoint},
    {"ShowPartSegment", &EditVisibleItems::partSegment},
    {"ShowPartSegmentTranslucent", &EditVisibleItems::partSegmentTranslucent},
    {"ShowPartSupportTabs", &EditVisibleItems::partSupportTabs},
    {"ShowPartSupportTabsAsWireframe", &EditVisibleItems::partSupportTabsAsWireframe},
}};

// Kept apart from the table above so that withToolpath can leave these keys out. The array size
// must match the rows: a larger one would add an entry with a null name and a null member pointer,
// which the loops would then use.
constexpr std::array<std::pair<const char*, Member>, 3> kToolpathKeys{{
    {"ShowOperToolpathPoints", &EditVisibleItems::toolpathPoints},
    {"ShowOperToolpathArrows", &EditVisibleItems::toolpathArrows},
    {"ShowOperToolpathRapid", &EditVisibleItems::toolpathRapid},
}};

} // namespace

// The names are compared exactly, including case. Each name listed here must also be among the
// known groups in editVisibleItemDefaults, or its defaults would stay all false.
bool editGroupHasToolpathItems(const QString& group)
{
    return group == QLatin1String("VectorCurveSelection") || group == QLatin1String("VectorCurveTabs")
           || group == QLatin1String("VectorDogBones");
}

EditVisibleItems editVisibleItemDefaults(const QString& group)
{
    EditVisibleItems d;
    static const char* const known[] = {
        "PartSegment",     "OperationSegment", "OperationSetCentre",       "VectorCurveSelection",
        "VectorCurveTabs", "VectorDogBones",   "FreeformOperationSegment", "PartGeoSupportTab"};
    bool isKnown = false;
    for (const char* name : known)
        isKnown = isKnown || group == QLatin1String(name);
    // An unknown name leaves before any switch is turned on.
    if (!isKnown)
        return d;
    // For example, "VectorCurveTabs" gets arrows and rapid moves on and the scene's vectors off,
    // while "PartSegment" gets the vectors on and both toolpath switches off. Toolpath points stay
    // off for every group.
    const bool vectorEditor = editGroupHasToolpathItems(group);
    d.geoRendered = true;
    d.bitmap = true;
    d.bitmapTranslucent = true;
    // The vector editors draw the curves themselves.
    d.vectors = !vectorEditor;
    d.partZeroPoint = true;
    // The block editor edits the segment it would otherwise show.
    d.partSegment = group != QLatin1String("PartSegment");
    // The support tabs are off by default in the group named after them and on in the other known
    // ones.
    d.partSupportTabs = group != QLatin1String("PartGeoSupportTab");
    d.toolpathArrows = vectorEditor;
    d.toolpathRapid = vectorEditor;
    return d;
}

EditVisibleItems readEditVisibleItems(const QSettings& settings, const EditVisibleItems& defaults, bool withToolpath)
{
    // Starting from a copy of the defaults gives the toolpath members a defined value even when
    // their keys are not read.
    EditVisibleItems items = defaults;
    // Each key falls back on its own, so a group with a few stored keys mixes them with defaults.
    // QVariant turns the texts "0" and "false" into false and other non-empty text into true.
    for (const auto& [key, member] : kItemKeys)
        items.*member = settings.value(QLatin1String(key), defaults.*member).toBool();
    if (withToolpath) {
        for (const auto& [key, member] : kToolpathKeys)
            items.*member = settings.value(QLatin1String(key), defaults.*member).toBool();
    }
    return items;
}

void writeEditVisibleItems(QSettings& settings, const EditVisibleItems& items, bool withToolpath)
{
    // Values equal to the defaults are written too; from then on the stored key wins, even if a
    // default changes later.
    for (const auto& [key, member] : kItemKeys)
        settings.setValue(QLatin1String(key), items.*member);
    // Without withToolpath, toolpath keys already in the settings stay as they are.
    if (withToolpath) {
        for (const auto& [key, member] : kToolpathKeys)
            settings.setValue(QLatin1String(key), items.*member);
    }
}

EditVisibleItems sceneVisibleItems(const Drawing_ViewScene& scene)
{
    EditVisibleItems items;
    const Drawing_GeometryCollection& geometry = scene.geometryCollectionDrawing();
    // The tabs use the same drawing class as the part's geometry, but only their visibility and
    // wireframe switch are kept. The geometry has no visibility entry; its rendered, wireframe and
    // points switches are kept one by one.
    const Drawing_GeometryCollection& tabs = scene.supportTabsDrawing();
    items.cadZeroPoint = scene.cadZeroPoint().isVisible();
    items.geoRendered = geometry.showRendered();
    items.geoShowDownward = geometry.showDownwardFaces();
    items.geoWireframe = geometry.showWireframe();
    items.geoRemoveHidden = geometry.removeHiddenLines();
    items.geoPoints = geometry.showPoints();
    items.bitmap = scene.bitmap().isVisible();
    items.bitmapTranslucent = scene.bitmap().isTranslucent();
    items.vectors = scene.vectorData().isVisible();
    items.vectorsPoints = scene.vectorData().showPoints();
    items.partZeroPoint = scene.workpieceZeroPoint().isVisible();
    items.partSegment = scene.partSegment().isVisible();
    items.partSegmentTranslucent = scene.partSegment().isTranslucent();
    items.partSupportTabs = tabs.isVisible();
    items.partSupportTabsAsWireframe = tabs.showWireframe();
    // Read for every kind of dialog, as there is no withToolpath here; the caller decides when
    // writing whether they are stored.
    items.toolpathPoints = scene.showToolpathPoints();
    items.toolpathArrows = scene.showToolpathArrows();
    items.toolpathRapid = scene.showToolpathRapid();
    return items;
}

void applyEditVisibleItems(Drawing_ViewScene& scene, const EditVisibleItems& items, bool rotationAxis,
                           bool withToolpath)
{
    Drawing_GeometryCollection& geometry = scene.geometryCollectionDrawing();
    Drawing_GeometryCollection& tabs = scene.supportTabsDrawing();
    scene.cadZeroPoint().setVisible(items.cadZeroPoint);
    geometry.setShowRendered(items.geoRendered);
    // The rotation axis masks the scene's switch only; items is not changed, so the caller's
    // choice survives in it.
    geometry.setShowDownwardFaces(items.geoShowDownward && !rotationAxis);
    geometry.setShowWireframe(items.geoWireframe);
    geometry.setRemoveHiddenLines(items.geoRemoveHidden);
    geometry.setShowPoints(items.geoPoints);
    scene.bitmap().setVisible(items.bitmap);
    scene.bitmap().setTranslucent(items.bitmapTranslucent);
    scene.vectorData().setVisible(items.vectors);
    scene.vectorData().setShowPoints(items.vectorsPoints);
    scene.workpieceZeroPoint().setVisible(items.partZeroPoint);
    scene.partSegment().setVisible(items.partSegment);
    scene.partSegment().setTranslucent(items.partSegmentTranslucent);
    tabs.setVisible(items.partSupportTabs);
    tabs.setShowWireframe(items.partSupportTabsAsWireframe);
    // When off, the scene keeps its current toolpath switches instead of taking the values in
    // items.
    if (withToolpath) {
        scene.setShowToolpathPoints(items.toolpathPoints);
        scene.setShowToolpathArrows(items.toolpathArrows);
        scene.setShowToolpathRapid(items.toolpathRapid);
    }
}

} // namespace kelvora
