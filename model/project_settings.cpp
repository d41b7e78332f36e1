// The project-wide settings: what each setter does besides storing the value, the project's
// turned-off messages, and reading and writing them under their keys.

#include "model/project_settings.h"

#include "foundation/settings/isettings.h"
#include "geometry/geometry.h"
#include "model/kv_project.h"
#include "model/operation_base.h"
#include "model/part.h"

#include <string_view>

namespace kelvora {

namespace {

// Stores value in field; false (nothing stored) when they are equal already.
template <typename T>
bool assign(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

struct FlagKey {
    const char* key;
    bool ProjectSettings::*field; // its default is the key's default
    bool (KvProject::*get)() const;
    void (KvProject::*set)(bool);
};

// In the order they are written; WizardType follows PreserveCurveDirection.
constexpr FlagKey kDataFlags[] = {
    {"FlipNormals", &ProjectSettings::flipNormals, &KvProject::flipNormals, &KvProject::setFlipNormals},
    {"SkipBackfaces", &ProjectSettings::skipBackfaces, &KvProject::skipBackfaces, &KvProject::setSkipBackfaces},
    {"UseVectorDataZValues", &ProjectSettings::useVectorDataZValues, &KvProject::useVectorDataZValues,
     &KvProject::setUseVectorDataZValues},
    {"IsUseVectorDataZValuesSet", &ProjectSettings::isUseVectorDataZValuesSet, &KvProject::isUseVectorDataZValuesSet,
     &KvProject::setIsUseVectorDataZValuesSet},
    {"UsesPrewrappedVectorDataForRotational", &ProjectSettings::usesPrewrappedVectorDataForRotational,
     &KvProject::usesPrewrappedVectorDataForRotational, &KvProject::setUsesPrewrappedVectorDataForRotational},
    {"PreserveCurveDirection", &ProjectSettings::preserveCurveDirection, &KvProject::preserveCurveDirection,
     &KvProject::setPreserveCurveDirection},
};

constexpr FlagKey kPlacementFlags[] = {
    {"UseTranslationForOperationSegment", &ProjectSettings::useTranslationForOperationSegment,
     &KvProject::useTranslationForOperationSegment, &KvProject::setUseTranslationForOperationSegment},
    {"UseTranslationForPartSegment", &ProjectSettings::useTranslationForPartSegment,
     &KvProject::useTranslationForPartSegment, &KvProject::setUseTranslationForPartSegment},
    {"UseTranslationForGeometrySupports", &ProjectSettings::useTranslationForGeometrySupports,
     &KvProject::useTranslationForGeometrySupports, &KvProject::setUseTranslationForGeometrySupports},
    {"UseTranslationForCentre", &ProjectSettings::useTranslationForCentre, &KvProject::useTranslationForCentre,
     &KvProject::setUseTranslationForCentre},
    {"UseTranslationForAmbient", &ProjectSettings::useTranslationForAmbient, &KvProject::useTranslationForAmbient,
     &KvProject::setUseTranslationForAmbient},
    {"UseTranslationForVectorSelection", &ProjectSettings::useTranslationForVectorSelection,
     &KvProject::useTranslationForVectorSelection, &KvProject::setUseTranslationForVectorSelection},
    {"UseTranslationForVectorSupports", &ProjectSettings::useTranslationForVectorSupports,
     &KvProject::useTranslationForVectorSupports, &KvProject::setUseTranslationForVectorSupports},
    {"UseDimensionScalingForGeometry", &ProjectSettings::useDimensionScalingForGeometry,
     &KvProject::useDimensionScalingForGeometry, &KvProject::setUseDimensionScalingForGeometry},
    {"UseDimensionScalingForVector", &ProjectSettings::useDimensionScalingForVector,
     &KvProject::useDimensionScalingForVector, &KvProject::setUseDimensionScalingForVector},
    {"UseDimensionScalingForBitmap", &ProjectSettings::useDimensionScalingForBitmap,
     &KvProject::useDimensionScalingForBitmap, &KvProject::setUseDimensionScalingForBitmap},
    {"SavedToolpaths", nullptr, &KvProject::hasSavedToolpaths, &KvProject::setSavedToolpaths},
    {"ShowNotesOnOpen", &ProjectSettings::showNotesOnOpen, &KvProject::showNotesOnOpen,
     &KvProject::setShowNotesOnOpen},
};

constexpr const char* kWizardTypeKey = "WizardType";
constexpr const char* kAlwaysShowKey = "AlwaysShowFlagsTurnedOff";

void writeFlags(const KvProject& project, ISettings& store, const auto& flags)
{
    for (const FlagKey& flag : flags)
        store.setBool(flag.key, (project.*flag.get)());
}

void readFlags(KvProject& project, ISettings& store, const auto& flags)
{
    const ProjectSettings defaults;
    for (const FlagKey& flag : flags)
        (project.*flag.set)(store.getBool(flag.key, flag.field ? defaults.*flag.field : false));
}

} // namespace

void KvProject::invalidateAllPartGrids()
{
    for (Part* part : parts())
        part->invalidateAllGrids(false);
}

void KvProject::setFlipNormals(bool on)
{
    if (!assign(m_settings.flipNormals, on))
        return;
    for (int i = 0; i < m_geometryCollection.count(); ++i) {
        Geometry* geometry = m_geometryCollection.get(i);
        geometry->invert();
        updateOnGraphicsCard(geometry);
    }
    refreshGeometryDrawings();
    setModified();
    invalidateAllPartGrids();
}

void KvProject::setSkipBackfaces(bool on)
{
    if (!assign(m_settings.skipBackfaces, on))
        return;
    setModified();
    invalidateAllPartGrids();
    notifyPartsOfDataChange(OperationBase::kGeometry, kDataSettingChanged, false);
}

void KvProject::setUseVectorDataZValues(bool on)
{
    if (!assign(m_settings.useVectorDataZValues, on))
        return;
    setModified();
    invalidateAllPartGrids();
    notifyPartsOfDataChange(OperationBase::kVector, kDataSettingChanged, false);
}

void KvProject::setUsesPrewrappedVectorDataForRotational(bool on)
{
    if (!assign(m_settings.usesPrewrappedVectorDataForRotational, on))
        return;
    setModified();
    invalidateAllPartGrids();
    notifyPartsOfDataChange(OperationBase::kVector, kDataSettingChanged, false);
}

#define KELVORA_MARKING_SETTER(Setter, Field, Type) \
    void KvProject::Setter(Type value)               \
    {                                                \
        if (assign(m_settings.Field, value))         \
            setModified();                           \
    }

KELVORA_MARKING_SETTER(setIsUseVectorDataZValuesSet, isUseVectorDataZValuesSet, bool)
KELVORA_MARKING_SETTER(setPreserveCurveDirection, preserveCurveDirection, bool)
KELVORA_MARKING_SETTER(setWizardType, wizardType, int)
KELVORA_MARKING_SETTER(setShowNotesOnOpen, showNotesOnOpen, bool)
KELVORA_MARKING_SETTER(setUseTranslationForOperationSegment, useTranslationForOperationSegment, bool)
KELVORA_MARKING_SETTER(setUseTranslationForPartSegment, useTranslationForPartSegment, bool)
KELVORA_MARKING_SETTER(setUseTranslationForGeometrySupports, useTranslationForGeometrySupports, bool)
KELVORA_MARKING_SETTER(setUseTranslationForCentre, useTranslationForCentre, bool)
KELVORA_MARKING_SETTER(setUseTranslationForAmbient, useTranslationForAmbient, bool)
KELVORA_MARKING_SETTER(setUseTranslationForVectorSelection, useTranslationForVectorSelection, bool)
KELVORA_MARKING_SETTER(setUseTranslationForVectorSupports, useTranslationForVectorSupports, bool)
KELVORA_MARKING_SETTER(setUseDimensionScalingForGeometry, useDimensionScalingForGeometry, bool)
KELVORA_MARKING_SETTER(setUseDimensionScalingForVector, useDimensionScalingForVector, bool)
KELVORA_MARKING_SETTER(setUseDimensionScalingForBitmap, useDimensionScalingForBitmap, bool)

#undef KELVORA_MARKING_SETTER

void KvProject::flattenVectorDataIfZValuesUnused()
{
    if (!m_settings.useVectorDataZValues)
        m_vectorDataCollection.flattenZ();
}

void KvProject::setAlwaysShowFlag(const std::string& key, bool on)
{
    if (on == isAlwaysShowFlagOn(key))
        return;
    if (on)
        m_alwaysShowFlagsTurnedOff.erase(key);
    else
        m_alwaysShowFlagsTurnedOff.insert(key);
    setModified();
}

void KvProject::restoreAlwaysShowFlags()
{
    if (m_alwaysShowFlagsTurnedOff.empty())
        return;
    m_alwaysShowFlagsTurnedOff.clear();
    setModified();
}

void writeProjectSettings(const KvProject& project, ISettings& store)
{
    writeFlags(project, store, kDataFlags);
    store.setInt(kWizardTypeKey, project.wizardType());
    writeFlags(project, store, kPlacementFlags);
    const std::set<std::string>& off = project.alwaysShowFlagsTurnedOff();
    if (off.empty())
        return;
    std::string joined;
    for (const std::string& key : off)
        joined += (joined.empty() ? "" : ",") + key;
    store.setString(kAlwaysShowKey, joined);
}

void readProjectSettings(KvProject& project, ISettings& store)
{
    readFlags(project, store, kDataFlags);
    project.setWizardType(store.getInt(kWizardTypeKey, ProjectSettings{}.wizardType));
    readFlags(project, store, kPlacementFlags);
    const std::string joined = store.getString(kAlwaysShowKey, std::string());
    std::string_view rest = joined;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view key = rest.substr(0, comma);
        if (!key.empty())
            project.setAlwaysShowFlag(std::string(key), false);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
}

} // namespace kelvora
