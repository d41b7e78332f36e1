/*
 * Stores and restores the tab and dog-bone settings through two key tables, which the write and
 * read functions share so that both directions use the same names. The four functions for a single
 * record work in whatever group the caller has open. The two functions for the program-wide
 * defaults open their own groups and then use those four. Those defaults are also the fallback for
 * absent keys, so reading them back builds on the values in force at that moment.
 */
#include "projectfile/vector_tab_settings_section.h"

#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "model/vector/dogbones.h"
#include "model/vector/profiling_tabs.h"

namespace kelvora {

namespace {

const char* const kTabGroup = "VectorTabSettings";
const char* const kDogboneGroup = "VectorDogboneSettings";

using Tabs = ProfilingTabSettings;

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The key strings are the stored format: after a rename, a value saved under the former name would
// no longer be found.
const StoredKeys<Tabs>& tabKeys()
{
    static const StoredKeys<Tabs> keys = {
        {"LengthMethod", &Tabs::lengthMethod},
        {"HeightMethod", &Tabs::heightMethod},
        {"DistanceMethod", &Tabs::distanceMethod},
        {"LengthCutterDiaPerc", &Tabs::lengthPercent},
        {"HeightMatHeightPerc", &Tabs::heightPercent},
        {"DistanceCutterDiaPerc", &Tabs::distancePercent},
        {"LengthFixed", &Tabs::lengthFixed},
        {"HeightFixed", &Tabs::heightFixed},
        {"DistanceFixed", &Tabs::distanceFixed},
        {"UseMinimumNr", &Tabs::useMinimumCount},
        {"UseMaximumNr", &Tabs::useMaximumCount},
        {"MinimumNr", &Tabs::minimumCount},
        {"MaximumNr", &Tabs::maximumCount},
        {"IncludeXExtremes", &Tabs::includeXExtremes},
        {"IncludeYExtremes", &Tabs::includeYExtremes},
    };
    return keys;
}

// The slot size counts only with a size method: without one it is stored as 0.
double storedSlotSize(const DogboneSettings& dogbones)
{
    return dogbones.effectiveSlotSize();
}

// Takes the number unchecked; it lands in the temporary record of readDogboneSettings, which
// passes it on with its method and tolerance.
void setStoredSlotSize(DogboneSettings& dogbones, double size)
{
    dogbones.slotSize = size;
}

const StoredKeys<DogboneSettings>& dogboneKeys()
{
    using Bones = DogboneSettings;
    static const StoredKeys<Bones> keys = {
        {"BoneType", &Bones::boneType},
        {"SlotSizeMethod", &Bones::slotSizeMethod},
        {"SlotSize", FieldAccess<Bones, double>{storedSlotSize, setStoredSlotSize}},
        {"SlotSizeTolerance", &Bones::slotSizeTolerance},
        {"SlotMinAngle", &Bones::slotMinAngle},
        {"SlotMaxAngle", &Bones::slotMaxAngle},
    };
    return keys;
}

} // namespace

void writeTabSettings(ISettings& settings, const ProfilingTabSettings& tabs)
{
    writeStoredKeys(settings, tabKeys(), tabs);
}

void readTabSettings(ISettings& settings, ProfilingTabSettings& tabs)
{
    readStoredKeys(settings, tabKeys(), tabs, ProfilingTabSettings::defaultTabSettings());
}

void writeDogboneSettings(ISettings& settings, const DogboneSettings& dogbones)
{
    writeStoredKeys(settings, dogboneKeys(), dogbones);
}

void readDogboneSettings(ISettings& settings, DogboneSettings& dogbones)
{
    // A separate record is needed because the setters take related values together: the size with
    // its method and tolerance, the minimum angle with the maximum.
    DogboneSettings stored;
    readStoredKeys(settings, dogboneKeys(), stored, DogboneSettings::defaultDogboneSettings());
    // Through the setters, which keep the angles in radians too.
    dogbones.setBoneType(stored.boneType);
    dogbones.setSlotSize(stored.slotSizeMethod, stored.slotSize, stored.slotSizeTolerance);
    dogbones.setSlotAngles(stored.slotMinAngle, stored.slotMaxAngle);
}

void writeDefaultTabAndDogboneSettings(ISettings& settings)
{
    settings.beginGroup(kTabGroup);
    writeTabSettings(settings, ProfilingTabSettings::defaultTabSettings());
    // Closed before the next group opens, otherwise the dog-bone group would be nested inside the
    // tab group.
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
    // Installed only after the whole group is read, because readTabSettings takes the current
    // defaults for absent keys. A group that lacks a key therefore leaves that default unchanged.
    ProfilingTabSettings::setDefaultTabSettings(tabs);
    settings.endGroup();
    settings.beginGroup(kDogboneGroup);
    DogboneSettings dogbones = DogboneSettings::defaultDogboneSettings();
    readDogboneSettings(settings, dogbones);
    DogboneSettings::setDefaultDogboneSettings(dogbones);
    settings.endGroup();
}

} // namespace kelvora
