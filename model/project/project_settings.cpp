// The project-wide settings: what each setter does besides storing the value, the project's
// turned-off messages, and reading and writing them under their keys.

#include "model/project/project_settings.h"

#include "foundation/settings/isettings.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "vector/vector_data.h"

#include <iterator>
#include <span>
#include <string_view>

namespace kelvora {

namespace {

// Stores value in field; false (nothing stored) when they are equal already.
template <typename T>
bool assign(T& field, T value)
{
    // The setters rely on this result to skip their side effects, so storing an equal value
    // neither marks the project modified nor discards any grid.
    if (field == value)
        return false;
    field = value;
    return true;
}

// Ties a stored key to its default and to the project's accessors. Going through get and set
// rather than the settings struct means that a value read from the store has the same effects as
// one set by a command.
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

// All ten setters here only store and mark, so reading this group invalidates no grids.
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
};
constexpr std::size_t kPlacementFlagCount = std::size(kPlacementFlags);

constexpr const char* kWizardTypeKey = "WizardType";
constexpr const char* kAlwaysShowKey = "AlwaysShowFlagsTurnedOff";
constexpr const char* kShowNotesKey = "ShowNotesOnOpen";
constexpr const char* kSavedToolpathsKey = "SavedToolpaths";

void writeFlags(const KvProject& project, ISettings& store, const auto& flags)
{
    for (const FlagKey& flag : flags)
        store.setBool(flag.key, (project.*flag.get)());
}

void readFlags(KvProject& project, ISettings& store, const auto& flags)
{
    // Defaults come from a fresh ProjectSettings, not from the project's present values, so a
    // missing key resets its flag instead of leaving it as it was.
    const ProjectSettings defaults;
    // Each value passes through its setter, so one that differs from the current value marks the
    // project modified.
    for (const FlagKey& flag : flags)
        (project.*flag.set)(store.getBool(flag.key, defaults.*flag.field));
}

} // namespace

// Shared by the setters whose value influences the grids; a new setting of that kind has to call
// it too.
void KvProject::invalidateAllPartGrids()
{
    for (Part* part : parts())
        part->invalidateAllGrids(false);
}

void KvProject::setFlipNormals(bool on)
{
    // invert turns the geometry over from its present state, so this early return is essential:
    // without it, setting the same value twice would turn the triangles back while the flag stayed
    // put.
    if (!assign(m_settings.flipNormals, on))
        return;
    // The stored geometry itself is changed, so each graphics card copy is updated right after its
    // inversion, and the drawings are refreshed once, after the loop.
    for (int i = 0; i < m_geometryCollection->count(); ++i) {
        Geometry* geometry = m_geometryCollection->get(i);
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
    // Grids are discarded before the parts are told, so a part reacting to the notice does not
    // find the old grids still marked as good. The notice names geometry as the kind of data
    // concerned.
    notifyPartsOfDataChange(OperationBase::kGeometry, kDataSettingChanged, false);
}

void KvProject::setUseVectorDataZValues(bool on)
{
    if (!assign(m_settings.useVectorDataZValues, on))
        return;
    setModified();
    invalidateAllPartGrids();
    // Same sequence as for back faces, but the notice is about vector data.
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

// Generates setters for values that need no grid invalidation and no notice to the parts. A
// setting that affects calculated data needs a written-out setter like those above.
#define KELVORA_MARKING_SETTER(Setter, Field, Type)                                                                    \
    void KvProject::Setter(Type value)                                                                                 \
    {                                                                                                                  \
        if (assign(m_settings.Field, value))                                                                           \
            setModified();                                                                                             \
    }

// Records only that the question was answered; the answer itself is set by
// setUseVectorDataZValues, which does invalidate the grids.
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
    // setUseVectorDataZValues does not make this call itself, so switching Z values off and
    // flattening the data are separate steps.
    if (!m_settings.useVectorDataZValues)
        m_vectorDataCollection->flattenZ();
}

void KvProject::setAlwaysShowFlag(const std::string& key, bool on)
{
    // Comparing with the current state first keeps the project unmodified when nothing changes.
    if (on == isAlwaysShowFlagOn(key))
        return;
    // The set holds the keys that are off, so turning a message on removes its key and turning it
    // off adds it.
    if (on)
        m_alwaysShowFlagsTurnedOff.erase(key);
    else
        m_alwaysShowFlagsTurnedOff.insert(key);
    setModified();
}

void KvProject::restoreAlwaysShowFlags()
{
    // An empty set means that no message is turned off, so there is nothing to restore and no
    // reason to mark the project.
    if (m_alwaysShowFlagsTurnedOff.empty())
        return;
    m_alwaysShowFlagsTurnedOff.clear();
    setModified();
}

namespace {

// The index is the wizard type and the text is what gets stored, so the order must match the type
// numbers and a changed text no longer matches projects stored with the old one. Types 0 and 1
// share "none".
const char* const kWizardNames[] = {
    "none",         "none",         "Basic Geometry", "Two sides, manual", "Two or more sides, auto", "Rotary",
    "Basic Vector", "Basic Bitmap", "Inlay"};

} // namespace

std::string wizardTypeName(int type)
{
    // Types outside 0 to 8 are written as "none" instead of reading past the array; 5 gives
    // "Rotary".
    if (type < 0 || type >= static_cast<int>(std::size(kWizardNames)))
        return kWizardNames[0];
    return kWizardNames[type];
}

int wizardTypeFromName(const std::string& name)
{
    // A second accepted spelling for type 2, which is itself written as "Basic Geometry".
    if (name == "Basic 3D")
        return 2;
    // Starts at 2 because "none" stands for both 0 and 1. It falls through to 0, so type 1 is
    // written as "none" and comes back as 0.
    for (int type = 2; type < static_cast<int>(std::size(kWizardNames)); ++type)
        if (name == kWizardNames[type])
            return type;
    return 0;
}

void writeGeometryDataFlags(const KvProject& project, ISettings& store)
{
    // The split at 2 depends on the order of kDataFlags: entries 0 and 1 are the geometry flags.
    // An entry inserted among them would push SkipBackfaces into the vector group, so both writers
    // and both readers must be adapted together.
    writeFlags(project, store, std::span(kDataFlags).first(2));
}

void readGeometryDataFlags(KvProject& project, ISettings& store)
{
    // A stored FlipNormals that differs from the project's value inverts the geometry already in
    // the collection, so it matters whether this runs before or after geometry is added.
    readFlags(project, store, std::span(kDataFlags).first(2));
}

void writeVectorDataFlags(const KvProject& project, ISettings& store)
{
    // Takes everything from index 2 to the end, so an entry appended to kDataFlags is written here
    // without further change.
    writeFlags(project, store, std::span(kDataFlags).subspan(2));
}

void readVectorDataFlags(KvProject& project, ISettings& store)
{
    readFlags(project, store, std::span(kDataFlags).subspan(2));
}

void writeWizardType(const KvProject& project, ISettings& store)
{
    store.setString(kWizardTypeKey, wizardTypeName(project.wizardType()));
}

void readWizardType(KvProject& project, ISettings& store)
{
    // A missing key gives an empty string, which matches no wizard name and so sets type 0.
    project.setWizardType(wizardTypeFromName(store.getString(kWizardTypeKey, std::string())));
}

void writePlacementFlags(const KvProject& project, ISettings& store)
{
    writeFlags(project, store, std::span(kPlacementFlags).first(kPlacementFlagCount));
}

void readPlacementFlags(KvProject& project, ISettings& store)
{
    readFlags(project, store, std::span(kPlacementFlags).first(kPlacementFlagCount));
}

void writeShowNotesOnOpen(const KvProject& project, ISettings& store)
{
    store.setBool(kShowNotesKey, project.showNotesOnOpen());
}

void readShowNotesOnOpen(KvProject& project, ISettings& store)
{
    project.setShowNotesOnOpen(store.getBool(kShowNotesKey, ProjectSettings{}.showNotesOnOpen));
}

void writeSavedToolpaths(const KvProject& project, ISettings& store)
{
    store.setBool(kSavedToolpathsKey, project.hasSavedToolpaths());
}

void readSavedToolpaths(KvProject& project, ISettings& store, bool olderKey)
{
    // Only the key differs between the two forms; a missing key reads as false in both.
    project.setSavedToolpaths(store.getBool(olderKey ? "SaveToolpaths" : kSavedToolpathsKey, false));
}

void writeAlwaysShowFlags(const KvProject& project, ISettings& store)
{
    // std::set iterates in sorted order, so the same keys give the same text whatever order they
    // were turned off in.
    const std::set<std::string>& off = project.alwaysShowFlagsTurnedOff();
    if (off.empty())
        return;
    std::string joined;
    // The separator goes before every key but the first, so "a" and "b" give "a,b" with no
    // trailing comma. The comma divides the keys on reading, so a key must not contain one.
    for (const std::string& key : off)
        joined += (joined.empty() ? "" : ",") + key;
    store.setString(kAlwaysShowKey, joined);
}

void readAlwaysShowFlags(KvProject& project, ISettings& store)
{
    const std::string joined = store.getString(kAlwaysShowKey, std::string(), true);
    // The view points into joined, which therefore has to stay alive and unchanged until the loop
    // ends.
    std::string_view rest = joined;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // Without a comma the length is npos and substr takes the whole rest, which is how the
        // last key is read.
        const std::string_view key = rest.substr(0, comma);
        // Empty pieces are skipped, so "a,,b" turns off a and b only. Keys that are already off
        // change nothing.
        if (!key.empty())
            project.setAlwaysShowFlag(std::string(key), false);
        // Steps past the comma, or empties the view after the last key to end the loop: "a,b"
        // leaves "b", then nothing.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
}

} // namespace kelvora
