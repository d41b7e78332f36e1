#include "projectfile/vector_tab_settings_section.h"

#include "foundation/settings/isettings.h"
#include "model/dogbones.h"
#include "model/profiling_tabs.h"

namespace kelvora {

namespace {

const char* const kTabGroup = "VectorTabSettings";
const char* const kDogboneGroup = "VectorDogboneSettings";

} // namespace

void writeTabSettings(ISettings& settings, const ProfilingTabSettings& tabs)
{
    settings.setInt("LengthMethod", tabs.lengthMethod);
    settings.setInt("HeightMethod", tabs.heightMethod);
    settings.setInt("DistanceMethod", tabs.distanceMethod);
    settings.setDouble("LengthCutterDiaPerc", tabs.lengthPercent);
    settings.setDouble("HeightMatHeightPerc", tabs.heightPercent);
    settings.setDouble("DistanceCutterDiaPerc", tabs.distancePercent);
    settings.setDouble("LengthFixed", tabs.lengthFixed);
    settings.setDouble("HeightFixed", tabs.heightFixed);
    settings.setDouble("DistanceFixed", tabs.distanceFixed);
    settings.setBool("UseMinimumNr", tabs.useMinimumCount);
    settings.setBool("UseMaximumNr", tabs.useMaximumCount);
    settings.setInt("MinimumNr", tabs.minimumCount);
    settings.setInt("MaximumNr", tabs.maximumCount);
    settings.setBool("IncludeXExtremes", tabs.includeXExtremes);
    settings.setBool("IncludeYExtremes", tabs.includeYExtremes);
}

void readTabSettings(ISettings& settings, ProfilingTabSettings& tabs)
{
    const ProfilingTabSettings d = ProfilingTabSettings::defaultTabSettings();
    tabs.lengthMethod = settings.getInt("LengthMethod", d.lengthMethod);
    tabs.heightMethod = settings.getInt("HeightMethod", d.heightMethod);
    tabs.distanceMethod = settings.getInt("DistanceMethod", d.distanceMethod);
    tabs.lengthPercent = settings.getDouble("LengthCutterDiaPerc", d.lengthPercent);
    tabs.heightPercent = settings.getDouble("HeightMatHeightPerc", d.heightPercent);
    tabs.distancePercent = settings.getDouble("DistanceCutterDiaPerc", d.distancePercent);
    tabs.lengthFixed = settings.getDouble("LengthFixed", d.lengthFixed);
    tabs.heightFixed = settings.getDouble("HeightFixed", d.heightFixed);
    tabs.distanceFixed = settings.getDouble("DistanceFixed", d.distanceFixed);
    tabs.useMinimumCount = settings.getBool("UseMinimumNr", d.useMinimumCount);
    tabs.useMaximumCount = settings.getBool("UseMaximumNr", d.useMaximumCount);
    tabs.minimumCount = settings.getInt("MinimumNr", d.minimumCount);
    tabs.maximumCount = settings.getInt("MaximumNr", d.maximumCount);
    tabs.includeXExtremes = settings.getBool("IncludeXExtremes", d.includeXExtremes);
    tabs.includeYExtremes = settings.getBool("IncludeYExtremes", d.includeYExtremes);
}

void writeDogboneSettings(ISettings& settings, const DogboneSettings& dogbones)
{
    settings.setInt("BoneType", dogbones.boneType);
    settings.setInt("SlotSizeMethod", dogbones.slotSizeMethod);
    settings.setDouble("SlotSize", dogbones.effectiveSlotSize());
    settings.setInt("SlotSizeTolerance", dogbones.slotSizeTolerance);
    settings.setDouble("SlotMinAngle", dogbones.slotMinAngle);
    settings.setDouble("SlotMaxAngle", dogbones.slotMaxAngle);
}

void readDogboneSettings(ISettings& settings, DogboneSettings& dogbones)
{
    const DogboneSettings d = DogboneSettings::defaultDogboneSettings();
    const int boneType = settings.getInt("BoneType", d.boneType);
    const int method = settings.getInt("SlotSizeMethod", d.slotSizeMethod);
    const double size = settings.getDouble("SlotSize", d.effectiveSlotSize());
    const int tolerance = settings.getInt("SlotSizeTolerance", d.slotSizeTolerance);
    const double minAngle = settings.getDouble("SlotMinAngle", d.slotMinAngle);
    const double maxAngle = settings.getDouble("SlotMaxAngle", d.slotMaxAngle);
    dogbones.setBoneType(boneType);
    dogbones.setSlotSize(method, size, tolerance);
    dogbones.setSlotAngles(minAngle, maxAngle);
}

void writeDefaultTabAndDogboneSettings(ISettings& settings)
{
    settings.beginGroup(kTabGroup);
    writeTabSettings(settings, ProfilingTabSettings::defaultTabSettings());
    settings.endGroup();
    settings.beginGroup(kDogboneGroup);
    writeDogboneSettings(settings, DogboneSettings::defaultDogboneSettings());
    settings.endGroup();
}

void readDefaultTabAndDogboneSettings(ISettings& settings)
{
    settings.beginGroup(kTabGroup);
    ProfilingTabSettings tabs = ProfilingTabSettings::defaultTabSettings();
    readTabSettings(settings, tabs);
    ProfilingTabSettings::setDefaultTabSettings(tabs);
    settings.endGroup();
    settings.beginGroup(kDogboneGroup);
    DogboneSettings dogbones = DogboneSettings::defaultDogboneSettings();
    readDogboneSettings(settings, dogbones);
    DogboneSettings::setDefaultDogboneSettings(dogbones);
    settings.endGroup();
}

} // namespace kelvora
