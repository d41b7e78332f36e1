/*
 * Moves material blocks and machining areas between the model and the settings store, with
 * SegmentKeys as the carrier that the key tables read and write. Both readers branch on
 * olderBlockForm: the current form restores the stored shape and radii, while the older form
 * derives radii from a box's Z range. A part's block has to be read before its operations' areas,
 * because each area is constructed from that block and the older area reader depends on the
 * conversion flags the block reader leaves in the shared state.
 */
#include "projectfile/segment_section.h"

#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "model/project/kv_project.h"
#include "model/part/bitmap_settings.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "projectfile/section_read_state.h"
#include "projectfile/stored_counts.h"
#include "vector/curve_recognition.h"
#include "vector/polyline.h"

#include <algorithm>
#include <string>

namespace kelvora {

namespace {

// The project wizard type for which readMaterialBlock looks at the wizard key.
constexpr int kInlayWizard = 8;

// The "Segment" keys as they hold a block or an area, the box as stored (minimum not above
// maximum is not enforced here).
struct SegmentKeys {
    // Methods of blocks and of areas share this field and the same key; the caller decides which
    // set of constants applies.
    int method = 0;
    int shape = 0;
    Box3D box;
    bool centredOnAxis = true;
    double minR = 0.0, maxR = 0.0;
    double minA = 0.0, maxA = 0.0;
    bool wizardCustom = false;
    // Number of polygon texts that follow, used only for freeform areas.
    int polygons = 0;
};

using S = SegmentKeys;

// Polygon n (from 1) of a freeform area, always in pieces.
std::string polygonKey(int n)
{
    return "SegmentPolygon_" + std::to_string(n);
}

// The box coordinates need getter and setter pairs because a member pointer of SegmentKeys cannot
// reach into the nested box. The setters assign the raw coordinate, so a stored minimum above its
// maximum survives until the caller decides what to do with it.
double boxMinX(const S& s)
{
    return s.box.minX;
}
double boxMinY(const S& s)
{
    return s.box.minY;
}
double boxMinZ(const S& s)
{
    return s.box.minZ;
}
double boxMaxX(const S& s)
{
    return s.box.maxX;
}
double boxMaxY(const S& s)
{
    return s.box.maxY;
}
double boxMaxZ(const S& s)
{
    return s.box.maxZ;
}
void setBoxMinX(S& s, double v)
{
    s.box.minX = v;
}
void setBoxMinY(S& s, double v)
{
    s.box.minY = v;
}
void setBoxMinZ(S& s, double v)
{
    s.box.minZ = v;
}
void setBoxMaxX(S& s, double v)
{
    s.box.maxX = v;
}
void setBoxMaxY(S& s, double v)
{
    s.box.maxY = v;
}
void setBoxMaxZ(S& s, double v)
{
    s.box.maxZ = v;
}

const StoredKeys<S>& segmentMethodKeys()
{
    static const StoredKeys<S> keys = {{"SegmentMethod", &S::method}};
    return keys;
}

const StoredKeys<S>& segmentShapeKeys()
{
    static const StoredKeys<S> keys = {{"SegmentShape", &S::shape}};
    return keys;
}

const StoredKeys<S>& boxKeys()
{
    using A = FieldAccess<S, double>;
    static const StoredKeys<S> keys = {
        {"SegmentMinimumX", A{boxMinX, setBoxMinX}}, {"SegmentMinimumY", A{boxMinY, setBoxMinY}},
        {"SegmentMinimumZ", A{boxMinZ, setBoxMinZ}}, {"SegmentMaximumX", A{boxMaxX, setBoxMaxX}},
        {"SegmentMaximumY", A{boxMaxY, setBoxMaxY}}, {"SegmentMaximumZ", A{boxMaxZ, setBoxMaxZ}},
    };
    return keys;
}

const StoredKeys<S>& centredKeys()
{
    static const StoredKeys<S> keys = {{"SegmentCenteredOnRotAxis", &S::centredOnAxis}};
    return keys;
}

const StoredKeys<S>& radiusKeys()
{
    static const StoredKeys<S> keys = {{"SegmentMinimumRadius", &S::minR}, {"SegmentMaximumRadius", &S::maxR}};
    return keys;
}

const StoredKeys<S>& angleKeys()
{
    static const StoredKeys<S> keys = {{"SegmentMinimumAngle", &S::minA}, {"SegmentMaximumAngle", &S::maxA}};
    return keys;
}

const StoredKeys<S>& wizardKeys()
{
    static const StoredKeys<S> keys = {{"SegmentWizardGeneratedCustom", &S::wizardCustom}};
    return keys;
}

const StoredKeys<S>& polygonCountKeys()
{
    static const StoredKeys<S> keys = {{"SegmentNumPolygons", &S::polygons}};
    return keys;
}

// Only the box table is walked, so the other fields of the temporary never reach the store.
void writeSegmentBox(ISettings& settings, const Box3D& box)
{
    SegmentKeys s;
    s.box = box;
    writeStoredKeys(settings, boxKeys(), s);
}

// Through the box's setters, which keep the minimum not above the maximum.
Box3D readSegmentBox(ISettings& settings)
{
    SegmentKeys s;
    readStoredKeys(settings, boxKeys(), s, SegmentKeys());
    Box3D box;
    // Reads into a raw box first and then copies through the setters, since the key table's own
    // accessors bypass them.
    box.setMinX(s.box.minX);
    box.setMaxX(s.box.maxX);
    box.setMinY(s.box.minY);
    box.setMaxY(s.box.maxY);
    box.setMinZ(s.box.minZ);
    box.setMaxZ(s.box.maxZ);
    return box;
}

// The older form's values: it has no shape, symmetry or radius, so the block reader must derive
// these.
struct OlderSegment {
    int method = 0;
    Box3D box; // the values as stored, min not above max not enforced
    double minAngle = 0.0;
    double maxAngle = 360.0;
};

// The caller supplies the method for a missing key, because blocks fall back to AllCadData and
// areas to Block. The maximum angle defaults to 360 so that absent angle keys mean a full turn;
// with the usual 0, readOlderMaterialBlock would take the block for a partial turn and report a
// conversion.
OlderSegment readOlderSegmentKeys(ISettings& settings, int methodDefault)
{
    SegmentKeys defaults;
    defaults.method = methodDefault;
    defaults.maxA = 360.0;
    SegmentKeys s;
    readStoredKeys(settings, segmentMethodKeys(), s, defaults);
    readStoredKeys(settings, boxKeys(), s, defaults);
    readStoredKeys(settings, angleKeys(), s, defaults);
    return {s.method, s.box, s.minA, s.maxA};
}

// Recomputes the block from its method where possible and otherwise takes the stored box, turning
// its Z range into radii on a part with a rotation axis. Sets the conversion flags that
// readOlderOperationArea consults later.
int readOlderMaterialBlock(ISettings& settings, SectionReadState& state, Part& part)
{
    const OlderSegment s = readOlderSegmentKeys(settings, MaterialBlock::AllCadData);
    const bool rotary = part.useRotationAxis();
    MaterialBlock block(rotary, rotary ? 1 : 0, true);
    // With active tabs even a computed method falls through to the stored box, so the block keeps
    // its stored size.
    if (s.method != MaterialBlock::CustomBoundaries && !part.hasActiveTabs()) {
        // An upper half is not kept for a turned part: the whole geometry replaces it, and the
        // zero flag later lets areas that covered the block become BlockAboveAxis.
        if (rotary && s.method == MaterialBlock::UpperHalf) {
            block.applyMethod(MaterialBlock::WholeGeometry, &part);
            state.blockConverted = true;
            state.convertedBlockMinZZero = true;
        } else {
            block.applyMethod(s.method, &part);
        }
    } else {
        double minR = 0.0, maxR = 0.0;
        if (rotary) {
            const double minZ = s.box.minZ, maxZ = s.box.maxZ;
            // A range entirely above the axis already reads as radii: Z 5 to 20 becomes radius 5
            // to 20 with no conversion flagged.
            if (minZ > 0.0) {
                minR = minZ;
                maxR = maxZ;
            } else {
                // A range that reaches the axis becomes a solid cylinder with minR 0, wide enough
                // for the farther side: Z -30 to 20 gives maxR 30, and Z -10 to 0 gives 10. If
                // neither end yields a positive radius, as with 0 to 0, 0.001 keeps the radius
                // above zero.
                state.blockConverted = true;
                state.convertedBlockMinZZero = minZ == 0.0;
                if (maxZ > 0.0)
                    maxR = std::max(maxZ, -minZ);
                else if (minZ < 0.0)
                    maxR = -minZ;
                else
                    maxR = 0.001;
            }
            // The block takes no angle range, so a partial turn is dropped and counts as a
            // conversion even when the radii carried over unchanged.
            if (s.minAngle != 0.0 || s.maxAngle != 360.0)
                state.blockConverted = true;
        }
        block.setCustom(true, s.box, minR, maxR);
    }
    part.setMaterialBlock(block, false); // stored values as they are, not snapped to the old block
    return state.blockConverted ? report::BlockConverted : 0;
}

// Replaces the area's polygons with the stored texts, in key order from 1.
void readFreeformPolygons(ISettings& settings, OperationArea& area)
{
    area.clearPolygons();
    SegmentKeys keys;
    readStoredKeys(settings, polygonCountKeys(), keys, SegmentKeys());
    // Keeps a damaged count from running the loop far past the keys an INI file holds.
    const int count = boundedByKeys(settings, keys.polygons);
    for (int n = 1; n <= count; ++n) {
        const std::string text = settings.getString(polygonKey(n), "", true);
        area.addPolygonFromText(text);
    }
    // Runs once after the last polygon, and also when the count was 0.
    area.finishPolygonImport();
}

// Chooses between a method computed from the block and the stored box. The part's translation and
// bitmap settings must already be in place, as the bitmap correction below uses them.
void readOlderOperationArea(ISettings& settings, const SectionReadState& state, Part& part, Operation& operation)
{
    OlderSegment s = readOlderSegmentKeys(settings, OperationArea::Block);
    OperationArea area(part.materialBlock());
    bool custom = true;
    // After a block conversion only a custom rectangle keeps its method. Block becomes
    // BlockAboveAxis if the old block started at zero; everything else, freeform included, turns
    // into a custom rectangle with the stored box.
    if (state.blockConverted && s.method != OperationArea::CustomRectangular) {
        if (state.convertedBlockMinZZero && s.method == OperationArea::Block) {
            area.setMethod(OperationArea::BlockAboveAxis, &operation);
            custom = false;
        } else {
            s.method = OperationArea::CustomRectangular;
        }
    } else if (!state.blockConverted && s.method != OperationArea::CustomRectangular
               && s.method != OperationArea::Freeform) {
        area.setMethod(s.method, &operation);
        custom = false;
    }
    if (custom) {
        if (part.useRotationAxis()) {
            // On a turned part the box's Z limits serve directly as the radius limits.
            area.setCustom(s.method, s.box, s.box.minZ, s.box.maxZ, s.minAngle, s.maxAngle);
        } else {
            area.setCustom(s.method, s.box, 0.0, 0.0, 0.0, 360.0);
            if (s.method == OperationArea::Freeform)
                readFreeformPolygons(settings, area);
        }
        // Bitmap operations before 7.0 kept their area in translated coordinates, its top at
        // the relief's highest depth.
        if (state.before7_0 && operation.isBitmapOperation()) {
            // The shift comes first, because the depth is taken from the top in untranslated
            // coordinates: a top of 12 with a Z translation of 10 becomes 2, and a depth of 3 then
            // lowers it to -1.
            const Point3D translation = part.translationPoint();
            area.translate(Point3D(-translation.x, -translation.y, -translation.z));
            const double depth = part.bitmapSettings().zDepthHigh();
            if (depth > 0.0)
                area.setUpperZ(area.topZ() - depth);
        }
    }
    operation.setArea(area);
}

} // namespace

// Writes the box for every method, although readMaterialBlock uses it only for the two custom
// ones.
void writeMaterialBlock(ISettings& settings, const Part& part)
{
    const MaterialBlock& block = part.materialBlock();
    SegmentKeys keys;
    keys.method = block.method();
    keys.shape = block.cylinderKind();
    keys.box = block.box();
    keys.centredOnAxis = block.isSymmetric();
    keys.minR = block.minR();
    keys.maxR = block.maxR();
    // Set unconditionally, since the key is written only when the part has the flag; absence
    // stands for false.
    keys.wizardCustom = true;
    writeStoredKeys(settings, segmentMethodKeys(), keys);
    writeStoredKeys(settings, segmentShapeKeys(), keys);
    writeStoredKeys(settings, boxKeys(), keys);
    // Other shapes leave these keys out, and the reader then falls back to a symmetric block with
    // zero radii.
    if (block.isCylindrical()) {
        writeStoredKeys(settings, centredKeys(), keys);
        writeStoredKeys(settings, radiusKeys(), keys);
    }
    if (part.isWizardGeneratedCustomBlock())
        writeStoredKeys(settings, wizardKeys(), keys);
}

// Dispatches to the older form or rebuilds the block from the current keys.
int readMaterialBlock(ISettings& settings, SectionReadState& state, Part& part)
{
    if (state.olderBlockForm)
        return readOlderMaterialBlock(settings, state, part);
    SegmentKeys defaults;
    defaults.method = MaterialBlock::AllCadData;
    SegmentKeys keys;
    readStoredKeys(settings, segmentShapeKeys(), keys, defaults);
    readStoredKeys(settings, segmentMethodKeys(), keys, defaults);
    int method = keys.method;
    // Before 8.0, active tabs force the stored box and radii to be used in place of a
    // recomputation from the geometry.
    if (state.before8_0 && method != MaterialBlock::CustomBoundaries && part.hasActiveTabs())
        method = MaterialBlock::CustomBoundaries;
    // Shape and symmetry must be known here, as the block takes both at construction.
    readStoredKeys(settings, centredKeys(), keys, defaults);
    MaterialBlock block(part.useRotationAxis(), keys.shape, keys.centredOnAxis);
    switch (method) {
    case MaterialBlock::CustomBoundaries:
    case MaterialBlock::CustomSizes: {
        const Box3D box = readSegmentBox(settings);
        readStoredKeys(settings, radiusKeys(), keys, defaults);
        block.setCustom(method == MaterialBlock::CustomBoundaries, box, keys.minR, keys.maxR);
        break;
    }
    case MaterialBlock::WholeGeometry:
    case MaterialBlock::UpperHalf:
    case MaterialBlock::AllCadData: block.applyMethod(method, &part); break;
    // An unknown method leaves the block as constructed.
    default: break;
    }
    part.setMaterialBlock(block, false); // stored values as they are, not snapped to the old block
    const KvProject* project = part.project();
    // The flag is only ever switched on here; a missing or false key leaves the part's value
    // alone.
    if (project && project->wizardType() == kInlayWizard) {
        readStoredKeys(settings, wizardKeys(), keys, defaults);
        if (keys.wizardCustom)
            part.setWizardGeneratedCustomBlock(true);
    }
    return 0;
}

// Box and method are written for every area, radii and angles only for cylindrical ones, and
// polygons only for freeform ones.
void writeOperationArea(ISettings& settings, const OperationArea& area)
{
    SegmentKeys keys;
    keys.method = area.selectedMethod();
    writeStoredKeys(settings, segmentMethodKeys(), keys);
    // A freeform area's box is the polygons' extent with the area's Z range. An area without
    // a box yet (a part without data) is written as the zero box new operations start with,
    // not as the sentinel limits of an empty box.
    Box3D box = Box3D::fromValues(area.minX(), area.minY(), area.minZ(), area.maxX(), area.maxY(), area.maxZ());
    if (box.minX > box.maxX || box.minY > box.maxY || box.minZ > box.maxZ)
        box = Box3D();
    writeSegmentBox(settings, box);
    if (area.isCylindrical()) {
        keys.minR = area.minR();
        keys.maxR = area.maxR();
        keys.minA = area.minA();
        keys.maxA = area.maxA();
        writeStoredKeys(settings, radiusKeys(), keys);
        writeStoredKeys(settings, angleKeys(), keys);
    }
    if (area.selectedMethod() != OperationArea::Freeform)
        return;
    const int count = static_cast<int>(area.polygons().size());
    keys.polygons = count;
    writeStoredKeys(settings, polygonCountKeys(), keys);
    for (int i = 0; i < count; ++i) {
        std::string text;
        const int points = polylineToText(area.polygons()[static_cast<std::size_t>(i)], text);
        // Numbering starts at 1 to match readFreeformPolygons: the third polygon goes to
        // "SegmentPolygon_3", its point count to "SegmentPolygon_3_NumPoints".
        const std::string key = polygonKey(i + 1);
        settings.setUInt64(key + "_NumPoints", static_cast<std::uint64_t>(points));
        settings.setString(key, text, true);
    }
}

// Computed methods are applied again to the part's present block; only custom rectangles and
// freeform areas take stored limits.
void readOperationArea(ISettings& settings, const SectionReadState& state, Part& part, Operation& operation)
{
    if (state.olderBlockForm) {
        readOlderOperationArea(settings, state, part, operation);
        return;
    }
    OperationArea area(part.materialBlock());
    SegmentKeys keys;
    readStoredKeys(settings, segmentMethodKeys(), keys, SegmentKeys());
    const int method = keys.method;
    if (method == OperationArea::BlockAboveAxis) {
        // Without a rotation axis there is nothing to be above, so the whole block is used.
        area.setMethod(part.useRotationAxis() ? OperationArea::BlockAboveAxis : OperationArea::Block, &operation);
    } else if (method == OperationArea::CustomRectangular || method == OperationArea::Freeform) {
        const Box3D box = readSegmentBox(settings);
        readStoredKeys(settings, radiusKeys(), keys, SegmentKeys());
        readStoredKeys(settings, angleKeys(), keys, SegmentKeys());
        area.setCustom(method, box, keys.minR, keys.maxR, keys.minA, keys.maxA);
        if (method == OperationArea::Freeform)
            readFreeformPolygons(settings, area);
    } else if (method >= 0 && method < OperationArea::BlockAboveAxis) {
        area.setMethod(method, &operation);
    }
    operation.setArea(area);
}

} // namespace kelvora
