#pragma once
// The project-wide settings that are plain values: how imported geometry and vector data are
// read, which stored coordinates follow a part's translation and where dimension scaling
// applies. The project holds them and does what a change means; the store reads and writes them.

#include <string>
#include <type_traits>

namespace kelvora {

class ISettings;
class KvProject;

struct ProjectSettings {
    bool flipNormals = false;  // the geometry's triangles are turned inside out on load
    bool skipBackfaces = true; // back faces are left out of grids and drawings
    bool useVectorDataZValues = false;
    bool isUseVectorDataZValuesSet = false;             // the user has answered, so nobody asks again
    bool usesPrewrappedVectorDataForRotational = false; // as stored; see KvProject
    bool preserveCurveDirection = false;
    int wizardType = 0; // the wizard that built the project
    // Whether the part's translation applies to each kind of stored coordinate.
    bool useTranslationForOperationSegment = true;
    bool useTranslationForPartSegment = true;
    bool useTranslationForGeometrySupports = true;
    bool useTranslationForCentre = true;
    bool useTranslationForAmbient = true;
    bool useTranslationForVectorSelection = true;
    bool useTranslationForVectorSupports = true;
    bool useDimensionScalingForGeometry = false;
    bool useDimensionScalingForVector = false;
    bool useDimensionScalingForBitmap = false;
    bool showNotesOnOpen = false;
};
static_assert(std::is_trivially_copyable_v<ProjectSettings>);

// The keys of the project section, one writer and one reader per key group, so that the project
// file can place each group where its layout asks. Each reads a missing key as its default.
// WizardType is stored by name (wizardTypeName); unknown names read as 0.
std::string wizardTypeName(int type);
int wizardTypeFromName(const std::string& name);
void writeWizardType(const KvProject& project, ISettings& store);
void readWizardType(KvProject& project, ISettings& store);
// FlipNormals, SkipBackfaces.
void writeGeometryDataFlags(const KvProject& project, ISettings& store);
void readGeometryDataFlags(KvProject& project, ISettings& store);
// UseVectorDataZValues, IsUseVectorDataZValuesSet, UsesPrewrappedVectorDataForRotational,
// PreserveCurveDirection.
void writeVectorDataFlags(const KvProject& project, ISettings& store);
void readVectorDataFlags(KvProject& project, ISettings& store);
// The seven UseTranslationFor and three UseDimensionScalingFor flags.
void writePlacementFlags(const KvProject& project, ISettings& store);
void readPlacementFlags(KvProject& project, ISettings& store);
void writeShowNotesOnOpen(const KvProject& project, ISettings& store);
void readShowNotesOnOpen(KvProject& project, ISettings& store);
void writeSavedToolpaths(const KvProject& project, ISettings& store);
// olderKey reads "SaveToolpaths", the name files before 7.0 used.
void readSavedToolpaths(KvProject& project, ISettings& store, bool olderKey);
// "AlwaysShowFlagsTurnedOff": the turned-off message keys joined with ",", written only when
// there are any; read back (also in chunked form) and added to those the project has.
void writeAlwaysShowFlags(const KvProject& project, ISettings& store);
void readAlwaysShowFlags(KvProject& project, ISettings& store);

} // namespace kelvora
