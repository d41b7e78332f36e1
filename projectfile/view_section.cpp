/*
 * Saves and restores how each view of a part is displayed. Writing takes the settings from the
 * view's scene and puts them in one section, with a nested section per operation drawing outside
 * the default project. Reading builds a complete settings record first, adjusts it for older
 * files, and hands it to the scene at the end, while the state of single drawings is set directly
 * along the way. Both directions share the key tables, and nested sections are matched by the
 * operation's index.
 */
#include "projectfile/view_section.h"

#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "model/part/drawing_scene.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "projectfile/section_read_state.h"

#include <cmath>
#include <limits>

namespace kelvora {

namespace {

// The value of type() that marks a drawing whose segment visibility is stored in its operation
// section; other drawings have no such keys.
constexpr int kGeometryOperation = 1;
// Of a view's operation section, written only with saved toolpaths.
const char* const kShowToolpathsKey = "ShowToolpaths";

// A view's width or height in pixels: a stored double truncated, NaN and huge values 0.
int pixels(double value)
{
    // The test is negated so that NaN, which fails any comparison, also ends as 0. The upper bound
    // matters because converting a double beyond the int range is undefined. So 640.9 gives 640,
    // while -5 and 3e9 give 0.
    if (!(value > 0.0) || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

// A drawing without an operation counts as not being geometry, so the callers need no null check
// of their own.
bool isGeometryDrawing(const Drawing_OperationBase& drawing)
{
    return drawing.operation() && drawing.operation()->type() == kGeometryOperation;
}

using View = SceneViewSettings;

double storedWidth(const View& v)
{
    return v.width;
}

void setStoredWidth(View& v, double value)
{
    v.width = pixels(value);
}

double storedHeight(const View& v)
{
    return v.height;
}

void setStoredHeight(View& v, double value)
{
    v.height = pixels(value);
}

// The keys of a view section, in written order.
const StoredKeys<View>& viewKeys()
{
    // Width and Height go through accessors so that a number read from a file passes pixels()
    // before it becomes an int; the other fields are bound directly.
    static const StoredKeys<View> keys = {
        StoredKey<View>("Width", FieldAccess<View, double>{storedWidth, setStoredWidth})
            .written(NumberForm::WholeNumber),
        StoredKey<View>("Height", FieldAccess<View, double>{storedHeight, setStoredHeight})
            .written(NumberForm::WholeNumber),
        {"RotationX", &View::rotationX},
        {"RotationY", &View::rotationY},
        {"RotationZ", &View::rotationZ},
        {"PanningX", &View::panningX},
        {"PanningY", &View::panningY},
        {"Zooming", &View::zooming},
        {"Name", &View::name},
        {"ShowName", &View::showName},
        {"ShowOrientator", &View::showOrientator},
        {"UseFog", &View::useFog},
        {"ShowWorkingArea", &View::showWorkingArea},
        {"ShowGeometryWireframe", &View::showGeometryWireframe},
        {"RemoveHiddenLines", &View::removeHiddenLines},
        {"ShowGeometryRendered", &View::showGeometryRendered},
        {"ShowDownwardFaces", &View::showDownwardFaces},
        {"ShowGeometryPoints", &View::showGeometryPoints},
        {"ShowVectors", &View::showVectors},
        {"ShowVectorsPoints", &View::showVectorsPoints},
        {"ShowBitmap", &View::showBitmap},
        {"ShowBitmapTranslucent", &View::showBitmapTranslucent},
        {"ShowCadZeroPoint", &View::showCadZeroPoint},
        {"ShowSegment", &View::showSegment},
        {"ShowSegmentTranslucent", &View::showSegmentTranslucent},
        {"Show3DSupportTabs", &View::show3DSupportTabs},
        {"Show3DSupportTabsAsWireframe", &View::show3DSupportTabsAsWireframe},
        StoredKey<View>("ShowWorkpieceZeroPoint", &View::showWorkpieceZeroPoint).orOlder("ShowOriginOrientator"),
        {"ShowToolpathPoints", &View::showToolpathPoints},
        {"ShowToolpathArrows", &View::showToolpathArrows},
        {"ShowToolpathRapid", &View::showToolpathRapid},
    };
    return keys;
}

// The area display of the operations: in the view section only for the default project,
// otherwise per operation.
const StoredKeys<View>& subsegmentKeys()
{
    // The order is fixed: subsegmentsKey() and subsegmentTranslucentKey() pick their names by
    // position 0 and 1. A new key belongs at the end.
    static const StoredKeys<View> keys = {
        {"ShowSubsegments", &View::showSubsegments},
        {"ShowSubsegmentTranslucent", &View::showSubsegmentTranslucent},
    };
    return keys;
}

// The name comes from the table so that the operation sections and the default project's view
// section cannot drift apart in spelling.
const std::string& subsegmentsKey()
{
    return subsegmentKeys()[0].key;
}

const std::string& subsegmentTranslucentKey()
{
    return subsegmentKeys()[1].key;
}

// Reads the view's own keys from the group the caller has opened, then applies the rules that
// depend on the part or on the file's age.
SceneViewSettings readViewKeys(ISettings& s, const SectionReadState& state, bool usesRotationAxis)
{
    const View defaults;
    View v;
    readStoredKeys(s, viewKeys(), v, defaults);
    readStoredKeys(s, subsegmentKeys(), v, defaults);
    // Downward faces mean nothing on a part turned about the rotation axis.
    v.showDownwardFaces = v.showDownwardFaces && !usesRotationAxis;
    // Before the tabs had a switch of their own they were drawn with the rendered geometry.
    const StoredKey<View>& tabs = storedKeyOf(viewKeys(), &View::show3DSupportTabs);
    // Must follow the reading of the keys, since it copies showGeometryRendered. An older file
    // with rendered geometry on and no tab key gets tabs on; if the key is there, its value
    // stands.
    if (state.before7_2 && !s.contains(tabs.key))
        v.show3DSupportTabs = v.showGeometryRendered;
    return v;
}

} // namespace

void writeView(ISettings& settings, const Part& part, int partIndex, int viewIndex, const ViewWriteOptions& options)
{
    // Null when the part has no scene for this view; the section is then filled from a fresh
    // record and gets no operation sections.
    const Drawing_Scene* scene = part.scene(viewIndex);
    const SceneViewSettings view = scene ? scene->viewSettings() : SceneViewSettings();
    settings.beginGroup(viewSectionName(partIndex, viewIndex));
    writeStoredKeys(settings, viewKeys(), view);
    if (options.defaultProject) {
        writeStoredKeys(settings, subsegmentKeys(), view);
    } else if (scene) {
        for (std::size_t k = 0; k < scene->operationDrawingCount(); ++k) {
            const Drawing_OperationBase* drawing = scene->operationDrawing(k);
            // A missing drawing is skipped but still uses up its index. With drawings 0 and 2
            // present, the sections are numbered 0 and 2, which is where readView looks for them.
            if (!drawing)
                continue;
            settings.beginGroup(viewOperationSectionName(partIndex, viewIndex, static_cast<int>(k)));
            if (isGeometryDrawing(*drawing)) {
                settings.setBool(subsegmentsKey(), drawing->isSegmentVisible());
                settings.setBool(subsegmentTranslucentKey(), drawing->isSegmentTranslucent());
            }
            if (options.savedToolpaths)
                settings.setBool(kShowToolpathsKey, drawing->isToolpathVisible());
            settings.endGroup();
        }
    }
    settings.endGroup();
}

int readView(ISettings& settings, const SectionReadState& state, Part& part, int partIndex, int viewIndex,
             bool savedToolpaths)
{
    // Only the section index is redirected, not the scene: in the default project, view 3 takes
    // its values from section 0 and still applies them to scene 3.
    const int sectionView = state.defaultProject ? 0 : viewIndex;
    Drawing_Scene* scene = part.scene(viewIndex);
    settings.beginGroup(viewSectionName(partIndex, sectionView));
    SceneViewSettings view = readViewKeys(settings, state, part.useRotationAxis());
    if (!state.defaultProject) {
        bool allShowPoints = true;
        // Runs over the part's operations rather than the scene's drawings, because the older
        // point keys must be looked at even when there is no scene or it holds fewer drawings.
        for (int k = 0; k < part.numberOfOperations(); ++k) {
            settings.beginGroup(viewOperationSectionName(partIndex, sectionView, k));
            Drawing_OperationBase* drawing = scene && static_cast<std::size_t>(k) < scene->operationDrawingCount()
                                                 ? scene->operationDrawing(k)
                                                 : nullptr;
            if (drawing && isGeometryDrawing(*drawing)) {
                // An absent key sets the default of a fresh view, not the state the drawing had
                // before.
                drawing->setSegmentVisible(settings.getBool(subsegmentsKey(), View().showSubsegments));
                drawing->setSegmentTranslucent(
                    settings.getBool(subsegmentTranslucentKey(), View().showSubsegmentTranslucent));
            }
            if (drawing && savedToolpaths)
                drawing->setToolpathVisible(settings.getBool(kShowToolpathsKey, false));
            // An absent key counts as false, so a single operation without it decides the result:
            // true, absent, true gives false.
            allShowPoints = allShowPoints && settings.getBool("ShowPoints", false);
            settings.endGroup();
        }
        // Older files kept toolpath points per operation: shown in the view when every
        // operation showed them.
        if (state.before8_0 && allShowPoints)
            view.showToolpathPoints = true;
    }
    settings.endGroup();
    // The settings go in as one record after all adjustments. Without a scene they are dropped,
    // though the sections have been read.
    if (scene)
        scene->setViewSettings(view);
    return 0;
}

} // namespace kelvora
