/*
 * Saves and loads a part's bitmap size, resolution, position and depths through one table of key
 * names. Writing uses the current names, while reading takes the current or the older ones as
 * BitmapKeys says. The reader first sets the sizes and factors, then the resolution and size
 * method, then projection, panning and depths, and finishes with update(). Several of these steps
 * read back what an earlier one has set, so their order matters.
 */
#include "projectfile/bitmap_settings_section.h"

#include "foundation/settings/isettings.h"
#include "geometry/bitmap_data.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "projectfile/section_read_state.h"

#include <string>

namespace kelvora {

namespace {

// Stands in for the bitmap's own resolution when the project has no bitmap loaded.
constexpr int kDefaultDpi = 96;

// Current and older name of one key.
struct BitmapKey {
    const char* current;
    const char* older;
    const char* name(BitmapKeys keys) const { return keys == BitmapKeys::Current ? current : older; }
};

// These names are the file format: after a change to one, existing files no longer match it and
// the reader falls back to its default. Equal names in both columns mean that the key is the same
// in both forms.
constexpr BitmapKey kKeepAspectRatio{"BitmapKeepAspectRatio", "KeepAspectRatio"};
constexpr BitmapKey kDimensionsType{"BitmapDimensionsType", "BitmapDimensionsType"};
constexpr BitmapKey kSizeX{"BitmapSizeX", "xBitmapSize"};
constexpr BitmapKey kSizeY{"BitmapSizeY", "yBitmapSize"};
constexpr BitmapKey kFactorX{"BitmapPrecisionFactorX", "xPrecisionFactor"};
constexpr BitmapKey kFactorY{"BitmapPrecisionFactorY", "yPrecisionFactor"};
constexpr BitmapKey kFactorOperation{"BitmapPrecisionFactorOperation", "BitmapPrecisionFactorOperation"};
constexpr BitmapKey kFactorDistance{"BitmapPrecisionFactorToolpathDistance", "BitmapPrecisionFactorToolpathDistance"};
constexpr BitmapKey kDpi{"BitmapDPI", "BitmapDPI"};
constexpr BitmapKey kProjection{"BitmapUseProjection", "RelativeToPart"};
constexpr BitmapKey kPanX{"BitmapPanX", "xTranslation"};
constexpr BitmapKey kPanY{"BitmapPanY", "yTranslation"};
constexpr BitmapKey kZWhite{"BitmapZLevelWhite", "zLevelWhite"};
constexpr BitmapKey kZBlack{"BitmapZLevelBlack", "zLevelBlack"};

// True when the project has geometry or its project data is missing, false without a project. The
// reader keeps a stored projection only when this is true.
bool geometryOrTypeDataMissing(const KvProject* project)
{
    return project && (project->isGeometryDataPresent() || project->isProjectDataMissing());
}

} // namespace

void writeBitmapSettings(ISettings& settings, const Part& part)
{
    const BitmapSettings& bitmap = part.bitmapSettings();
    const KvProject* project = part.project();
    settings.setInt(kDimensionsType.current, bitmap.sizeMethod());
    settings.setBool(kKeepAspectRatio.current, bitmap.keepAspectRatio());
    settings.setInt(kFactorX.current, bitmap.precisionFactorX());
    settings.setInt(kFactorY.current, bitmap.precisionFactorY());
    const bool byFactor = bitmap.sizeMethod() == BitmapSettings::SizeFromPrecisionFactor;
    // The operation name belongs to the precision-factor method only; for the others an empty text
    // is stored.
    settings.setString(kFactorOperation.current, byFactor ? bitmap.precisionFactorOperationName() : std::string());
    settings.setDouble(kFactorDistance.current, bitmap.precisionFactorToolpathDistance());
    settings.setDouble(kSizeX.current, bitmap.sizeX());
    settings.setDouble(kSizeY.current, bitmap.sizeY());
    // The resolution is left out for a part that owns default operations, and also when project
    // data is missing unless the size method is the custom one. The reader then uses the bitmap's
    // resolution or 96.
    const bool typeDataPresent = project && !project->isProjectDataMissing();
    if (!part.ownsDefaultOperations() && (typeDataPresent || bitmap.sizeMethod() == BitmapSettings::SizeFromCustomDpi))
        settings.setInt(kDpi.current, bitmap.dpi());
    settings.setDouble(kPanX.current, bitmap.panningX());
    settings.setDouble(kPanY.current, bitmap.panningY());
    settings.setBool(kProjection.current, bitmap.projectOnGeometry(true));
    settings.setDouble(kZWhite.current, bitmap.zDepthWhite());
    settings.setDouble(kZBlack.current, bitmap.zDepthBlack());
}

void readBitmapSettings(ISettings& store, const SectionReadState& state, const Part& part, BitmapSettings& settings,
                        BitmapKeys keys, BitmapOperation* operation)
{
    const KvProject* project = part.project();
    // Taken before anything is set, because the check for older resolutions below needs the method
    // the record had on entry.
    const int methodBefore = settings.sizeMethod();
    settings.setKeepAspectRatio(store.getBool(kKeepAspectRatio.name(keys), true));
    int method = store.getInt(kDimensionsType.name(keys), BitmapSettings::SizeFromFileDpi);
    const double sizeX = store.getDouble(kSizeX.name(keys), 0.0);
    const double sizeY = store.getDouble(kSizeY.name(keys), 0.0);
    int factorX = store.getInt(kFactorX.name(keys), 1);
    int factorY = store.getInt(kFactorY.name(keys), 1);
    const std::string operationName = store.getString(kFactorOperation.name(keys), std::string());
    const double distance = store.getDouble(kFactorDistance.name(keys), 1.0);
    // Files from before 7.1 with this method are read as precision factor 1 in both directions,
    // whatever factors they hold.
    if (state.before7_1 && method == BitmapSettings::SizeAsStored) {
        method = BitmapSettings::SizeFromPrecisionFactor;
        factorX = factorY = 1;
    }
    BitmapOperation* precisionOperation = method == BitmapSettings::SizeFromPrecisionFactor ? operation : nullptr;
    settings.setSizeCustom(sizeX, sizeY, true);
    settings.setPrecisionFactors(factorX, factorY, precisionOperation, operationName, distance, true);

    if (project && project->isDefaultProject()) {
        settings.setSizeMethod(method);
    } else {
        const BitmapData* bitmap = project ? project->bitmapData() : nullptr;
        const int defaultDpi = bitmap ? bitmap->dpi() : kDefaultDpi;
        int dpi = store.getInt(kDpi.name(keys), defaultDpi);
        // A resolution of zero or less is no usable value. With the aspect ratio kept, the default
        // takes its place, otherwise -1 does. This reads the aspect setting back, so it must have
        // been set before.
        if (dpi <= 0)
            dpi = settings.keepAspectRatio() ? defaultDpi : -1;
        settings.setCustomDpi(dpi, true);
        // In the older form, a resolution that differs from the default overrides the stored
        // method. With a bitmap of 96 dpi and a stored 200, a record that came in with
        // SizeFromFileDpi ends up with SizeFromCustomDpi.
        if (keys == BitmapKeys::Older && dpi != defaultDpi && methodBefore == BitmapSettings::SizeFromFileDpi)
            method = BitmapSettings::SizeFromCustomDpi;
        settings.setSizeMethod(method);
    }

    bool projection = store.getBool(kProjection.name(keys), false);
    if (projection && !geometryOrTypeDataMissing(project))
        projection = false;
    // Has to come before the conversion of older depths, which asks settings for the projection.
    settings.setProjectOnGeometry(projection);

    double panX = store.getDouble(kPanX.name(keys), 0.0);
    double panY = store.getDouble(kPanY.name(keys), 0.0);
    double white = store.getDouble(kZWhite.name(keys), BitmapSettings::unitDefaultZDepthWhite(usesInchUnits()));
    double black = store.getDouble(kZBlack.name(keys), 0.0);
    if (keys == BitmapKeys::Older) {
        // Older files stored the position in translated coordinates and the depths as Z.
        const Point3D translation = part.translationPoint();
        // A stored position of 120 with a translation of 100 becomes 20.
        panX -= translation.x;
        panY -= translation.y;
        if (!settings.projectOnGeometry()) {
            // The depths become relative to the top of the block: with maxZ 10 and translation 5
            // the top is 15, and a stored Z of 12 becomes -3. With projection on, they stay as
            // stored.
            const double top = part.materialBlock().maxZ() + translation.z;
            white -= top;
            black -= top;
            // Both depths at the top would leave no difference between white and black, so white
            // gets the default for the unit in use.
            if (white == 0.0 && black == 0.0)
                white = BitmapSettings::unitDefaultZDepthWhite(usesInchUnits());
        }
    }
    settings.setPanning(panX, panY);
    settings.setZDepths(white, black);
    settings.update();
}

} // namespace kelvora
