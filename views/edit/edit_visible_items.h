#pragma once
// What the view of a set-graphically dialog shows, kept per kind of dialog in the user's
// settings: the defaults of each kind, reading and writing the keys, and taking the choice from
// and to the dialog's own scene.

#include <QString>

class QSettings;

namespace kelvora {

class Drawing_ViewScene;

struct EditVisibleItems {
    bool cadZeroPoint = false;
    bool geoRendered = false;
    bool geoShowDownward = false;
    bool geoWireframe = false;
    bool geoRemoveHidden = false;
    bool geoPoints = false;
    bool bitmap = false;
    bool bitmapTranslucent = false;
    bool vectors = false;
    bool vectorsPoints = false;
    bool partZeroPoint = false;
    bool partSegment = false;
    bool partSegmentTranslucent = false;
    bool partSupportTabs = false;
    bool partSupportTabsAsWireframe = false;
    // Only the vector-operation editors show toolpaths.
    bool toolpathPoints = false;
    bool toolpathArrows = false;
    bool toolpathRapid = false;

    bool operator==(const EditVisibleItems&) const = default;
};

// The defaults of a controller's group under "Settings/VisibleItems/" ("PartSegment",
// "OperationSegment", "OperationSetCentre", "VectorCurveSelection", "VectorCurveTabs",
// "VectorDogBones", "FreeformOperationSegment", "PartGeoSupportTab"); all false for another name.
EditVisibleItems editVisibleItemDefaults(const QString& group);
// True for the groups of the vector-operation editors, which also keep the toolpath keys.
bool editGroupHasToolpathItems(const QString& group);

// settings stand on the controller's group; a missing key takes its default.
EditVisibleItems readEditVisibleItems(const QSettings& settings, const EditVisibleItems& defaults, bool withToolpath);
void writeEditVisibleItems(QSettings& settings, const EditVisibleItems& items, bool withToolpath);

EditVisibleItems sceneVisibleItems(const Drawing_ViewScene& scene);
// Downward faces stay off on a part turned about the rotation axis.
void applyEditVisibleItems(Drawing_ViewScene& scene, const EditVisibleItems& items, bool rotationAxis,
                           bool withToolpath);

} // namespace kelvora
