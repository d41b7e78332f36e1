#include "projectfile/segment_section.h"

#include "foundation/settings/isettings.h"
#include "model/kv_project.h"
#include "model/material_block.h"
#include "model/operation.h"
#include "model/operation_area.h"
#include "model/part.h"
#include "projectfile/section_read_state.h"
#include "vector/curve_recognition.h"
#include "vector/polyline.h"

#include <algorithm>
#include <string>

namespace kelvora {

namespace {

constexpr int kInlayWizard = 8;

void writeSegmentBox(ISettings& settings, const Box3D& box)
{
    settings.setDouble("SegmentMinimumX", box.minX);
    settings.setDouble("SegmentMinimumY", box.minY);
    settings.setDouble("SegmentMinimumZ", box.minZ);
    settings.setDouble("SegmentMaximumX", box.maxX);
    settings.setDouble("SegmentMaximumY", box.maxY);
    settings.setDouble("SegmentMaximumZ", box.maxZ);
}

Box3D readSegmentBox(ISettings& settings)
{
    Box3D box;
    box.setMinX(settings.getDouble("SegmentMinimumX", 0.0));
    box.setMaxX(settings.getDouble("SegmentMaximumX", 0.0));
    box.setMinY(settings.getDouble("SegmentMinimumY", 0.0));
    box.setMaxY(settings.getDouble("SegmentMaximumY", 0.0));
    box.setMinZ(settings.getDouble("SegmentMinimumZ", 0.0));
    box.setMaxZ(settings.getDouble("SegmentMaximumZ", 0.0));
    return box;
}

struct OlderSegment {
    int method = 0;
    Box3D box; // the values as stored, min not above max not enforced
    double minAngle = 0.0;
    double maxAngle = 360.0;
};

OlderSegment readOlderSegmentKeys(ISettings& settings, int methodDefault)
{
    OlderSegment s;
    s.method = settings.getInt("SegmentMethod", methodDefault);
    s.box.minX = settings.getDouble("SegmentMinimumX", 0.0);
    s.box.minY = settings.getDouble("SegmentMinimumY", 0.0);
    s.box.minZ = settings.getDouble("SegmentMinimumZ", 0.0);
    s.box.maxX = settings.getDouble("SegmentMaximumX", 0.0);
    s.box.maxY = settings.getDouble("SegmentMaximumY", 0.0);
    s.box.maxZ = settings.getDouble("SegmentMaximumZ", 0.0);
    s.minAngle = settings.getDouble("SegmentMinimumAngle", 0.0);
    s.maxAngle = settings.getDouble("SegmentMaximumAngle", 360.0);
    return s;
}

int readOlderMaterialBlock(ISettings& settings, SectionReadState& state, Part& part)
{
    const OlderSegment s = readOlderSegmentKeys(settings, MaterialBlock::AllCadData);
    const bool rotary = part.useRotationAxis();
    MaterialBlock block(rotary, rotary ? 1 : 0, true);
    if (s.method != MaterialBlock::CustomBoundaries && !part.hasActiveTabs()) {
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
            if (minZ > 0.0) {
                minR = minZ;
                maxR = maxZ;
            } else {
                state.blockConverted = true;
                state.convertedBlockMinZZero = minZ == 0.0;
                if (maxZ > 0.0)
                    maxR = std::max(maxZ, -minZ);
                else if (minZ < 0.0)
                    maxR = -minZ;
                else
                    maxR = 0.001;
            }
            if (s.minAngle != 0.0 || s.maxAngle != 360.0)
                state.blockConverted = true;
        }
        block.setCustom(true, s.box, minR, maxR);
    }
    part.setMaterialBlock(block, false); // stored values as they are, not snapped to the old block
    return state.blockConverted ? report::BlockConverted : 0;
}

void readFreeformPolygons(ISettings& settings, OperationArea& area)
{
    area.clearPolygons();
    const int count = settings.getInt("SegmentNumPolygons", 0);
    for (int n = 1; n <= count; ++n) {
        const std::string text = settings.getString("SegmentPolygon_" + std::to_string(n), "", true);
        area.addPolygonFromText(text);
    }
    area.finishPolygonImport();
}

void readOlderOperationArea(ISettings& settings, const SectionReadState& state, Part& part, Operation& operation)
{
    OlderSegment s = readOlderSegmentKeys(settings, OperationArea::Block);
    OperationArea area(part.materialBlock());
    bool custom = true;
    if (state.blockConverted && s.method != OperationArea::CustomRectangular) {
        if (state.convertedBlockMinZZero && s.method == OperationArea::Block) {
            area.setMethod(OperationArea::BlockAboveAxis, &operation);
            custom = false;
        } else {
            s.method = OperationArea::CustomRectangular;
        }
    } else if (!state.blockConverted && s.method != OperationArea::CustomRectangular && s.method != OperationArea::Freeform) {
        area.setMethod(s.method, &operation);
        custom = false;
    }
    if (custom) {
        if (part.useRotationAxis()) {
            area.setCustom(s.method, s.box, s.box.minZ, s.box.maxZ, s.minAngle, s.maxAngle);
        } else {
            area.setCustom(s.method, s.box, 0.0, 0.0, 0.0, 360.0);
            if (s.method == OperationArea::Freeform)
                readFreeformPolygons(settings, area);
        }
    }
    operation.setArea(area);
}

} // namespace

void writeMaterialBlock(ISettings& settings, const Part& part)
{
    const MaterialBlock& block = part.materialBlock();
    settings.setInt("SegmentMethod", block.method());
    settings.setInt("SegmentShape", block.cylinderKind());
    writeSegmentBox(settings, block.box());
    if (block.isCylindrical()) {
        settings.setBool("SegmentCenteredOnRotAxis", block.isSymmetric());
        settings.setDouble("SegmentMinimumRadius", block.minR());
        settings.setDouble("SegmentMaximumRadius", block.maxR());
    }
    if (part.isWizardGeneratedCustomBlock())
        settings.setBool("SegmentWizardGeneratedCustom", true);
}

int readMaterialBlock(ISettings& settings, SectionReadState& state, Part& part)
{
    if (state.olderBlockForm)
        return readOlderMaterialBlock(settings, state, part);
    const int kind = settings.getInt("SegmentShape", 0);
    int method = settings.getInt("SegmentMethod", MaterialBlock::AllCadData);
    if (state.before8_0 && method != MaterialBlock::CustomBoundaries && part.hasActiveTabs())
        method = MaterialBlock::CustomBoundaries;
    const bool symmetric = settings.getBool("SegmentCenteredOnRotAxis", true);
    MaterialBlock block(part.useRotationAxis(), kind, symmetric);
    switch (method) {
    case MaterialBlock::CustomBoundaries:
    case MaterialBlock::CustomSizes: {
        const Box3D box = readSegmentBox(settings);
        const double minR = settings.getDouble("SegmentMinimumRadius", 0.0);
        const double maxR = settings.getDouble("SegmentMaximumRadius", 0.0);
        block.setCustom(method == MaterialBlock::CustomBoundaries, box, minR, maxR);
        break;
    }
    case MaterialBlock::WholeGeometry:
    case MaterialBlock::UpperHalf:
    case MaterialBlock::AllCadData: block.applyMethod(method, &part); break;
    default: break;
    }
    part.setMaterialBlock(block, false); // stored values as they are, not snapped to the old block
    const KvProject* project = part.project();
    if (project && project->wizardType() == kInlayWizard && settings.getBool("SegmentWizardGeneratedCustom", false))
        part.setWizardGeneratedCustomBlock(true);
    return 0;
}

void writeOperationArea(ISettings& settings, const OperationArea& area)
{
    settings.setInt("SegmentMethod", area.selectedMethod());
    // A freeform area's box is the polygons' extent with the area's Z range. An area without
    // a box yet (a part without data) is written as the zero box new operations start with,
    // not as the sentinel limits of an empty box.
    Box3D box = Box3D::fromValues(area.minX(), area.minY(), area.minZ(), area.maxX(), area.maxY(), area.maxZ());
    if (box.minX > box.maxX || box.minY > box.maxY || box.minZ > box.maxZ)
        box = Box3D();
    writeSegmentBox(settings, box);
    if (area.isCylindrical()) {
        settings.setDouble("SegmentMinimumRadius", area.minR());
        settings.setDouble("SegmentMaximumRadius", area.maxR());
        settings.setDouble("SegmentMinimumAngle", area.minA());
        settings.setDouble("SegmentMaximumAngle", area.maxA());
    }
    if (area.selectedMethod() != OperationArea::Freeform)
        return;
    const int count = static_cast<int>(area.polygons().size());
    settings.setInt("SegmentNumPolygons", count);
    for (int i = 0; i < count; ++i) {
        std::string text;
        const int points = polylineToText(area.polygons()[static_cast<std::size_t>(i)], text);
        const std::string key = "SegmentPolygon_" + std::to_string(i + 1);
        settings.setUInt64(key + "_NumPoints", static_cast<std::uint64_t>(points));
        settings.setString(key, text, true);
    }
}

void readOperationArea(ISettings& settings, const SectionReadState& state, Part& part, Operation& operation)
{
    if (state.olderBlockForm) {
        readOlderOperationArea(settings, state, part, operation);
        return;
    }
    OperationArea area(part.materialBlock());
    const int method = settings.getInt("SegmentMethod", OperationArea::Block);
    if (method == OperationArea::BlockAboveAxis) {
        area.setMethod(part.useRotationAxis() ? OperationArea::BlockAboveAxis : OperationArea::Block, &operation);
    } else if (method == OperationArea::CustomRectangular || method == OperationArea::Freeform) {
        const Box3D box = readSegmentBox(settings);
        const double minR = settings.getDouble("SegmentMinimumRadius", 0.0);
        const double maxR = settings.getDouble("SegmentMaximumRadius", 0.0);
        const double minA = settings.getDouble("SegmentMinimumAngle", 0.0);
        const double maxA = settings.getDouble("SegmentMaximumAngle", 0.0);
        area.setCustom(method, box, minR, maxR, minA, maxA);
        if (method == OperationArea::Freeform)
            readFreeformPolygons(settings, area);
    } else if (method >= 0 && method < OperationArea::BlockAboveAxis) {
        area.setMethod(method, &operation);
    }
    operation.setArea(area);
}

} // namespace kelvora
