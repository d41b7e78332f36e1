/*
 * Moves a vector operation's settings between the model and the stored keys by way of VectorKeys,
 * a plain struct that the key tables point into. Writing fills the struct from the operation and
 * puts out table after table, with selections, extra curves and settings sections in between.
 * Reading fills it from the file over defaults that depend on units, tool and older keys, then
 * applies it through the setters in an order that matters, as later steps ask the operation about
 * earlier ones. Lost curves, tabs, dog-bones and drillholes are added to the caller's counts and
 * returned as report bits.
 */
#include "projectfile/vector_operation_section.h"

#include "drivers/cutter.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "projectfile/placement_section.h"
#include "projectfile/section_read_state.h"
#include "projectfile/vector_tab_settings_section.h"
#include "vector/polyline.h"
#include "vector/vector_settings.h"

#include <algorithm>
#include <vector>

namespace kelvora {

namespace {

// Key prefixes of the four selection kinds.
const char* const kSelectPrefix[4] = {"Profile", "Pocket", "VCarve", "Drillhole"};

// A curve selection as its keys hold it; the key names carry the kind's prefix.
struct SelectionKeys {
    int method = 0;
    std::string curves;
    std::string layer;
};

const StoredKeys<SelectionKeys>& selectionMethodKeys()
{
    static const StoredKeys<SelectionKeys> keys = {{"Select", &SelectionKeys::method}};
    return keys;
}

// Only for a custom list of curves; chunked when long.
const StoredKeys<SelectionKeys>& selectionCurveKeys()
{
    static const StoredKeys<SelectionKeys> keys = {{"Selection", &SelectionKeys::curves, TextForm::Chunked}};
    return keys;
}

// Only for a selection by layer.
const StoredKeys<SelectionKeys>& selectionLayerKeys()
{
    static const StoredKeys<SelectionKeys> keys = {{"SelectedLayer", &SelectionKeys::layer}};
    return keys;
}

// The table with the kind's prefix in front of every key.
StoredKeys<SelectionKeys> withPrefix(const StoredKeys<SelectionKeys>& keys, int kind)
{
    // Works on a copy, because the table passed in is a shared static whose keys must stay without
    // a prefix. For kind 1 "Select" becomes "PocketSelect". The kind indexes kSelectPrefix
    // directly and so has to be 0 to 3.
    StoredKeys<SelectionKeys> prefixed = keys;
    for (StoredKey<SelectionKeys>& entry : prefixed)
        entry.key.insert(0, kSelectPrefix[kind]);
    return prefixed;
}

// The method is written for every selection, the curve list or the layer only when the method
// calls for it. The reader follows the same split, so a new method with data of its own needs a
// branch in both.
void writeSelection(ISettings& settings, const VectorOperation& operation, int kind)
{
    SelectionKeys k;
    k.method = operation.selectMethod(kind);
    writeStoredKeys(settings, withPrefix(selectionMethodKeys(), kind), k);
    if (k.method == VectorOperation::kSelectCustom) {
        k.curves = VectorOperation::customSelectionText(operation.customCurves(kind));
        writeStoredKeys(settings, withPrefix(selectionCurveKeys(), kind), k);
    }
    if (k.method == VectorOperation::kSelectLayer) {
        k.layer = operation.selectedLayer(kind);
        writeStoredKeys(settings, withPrefix(selectionLayerKeys(), kind), k);
    }
}

// Returns the number of listed curves that were not found.
int readSelection(ISettings& settings, VectorOperation& operation, int kind)
{
    SelectionKeys k;
    // The method has to be read first, since it decides which further key is looked up.
    readStoredKeys(settings, withPrefix(selectionMethodKeys(), kind), k, SelectionKeys());
    if (k.method == VectorOperation::kSelectCustom) {
        readStoredKeys(settings, withPrefix(selectionCurveKeys(), kind), k, SelectionKeys());
        // The custom case leaves here because the text both sets the selection and yields the
        // count of curves not found. The other methods have no list that could miss a curve and
        // return 0.
        return operation.setSelectionFromText(kind, k.curves);
    }
    if (k.method == VectorOperation::kSelectLayer)
        readStoredKeys(settings, withPrefix(selectionLayerKeys(), kind), k, SelectionKeys());
    // For methods other than the layer one k.layer is still empty at this point, so no layer name
    // is handed over with them.
    operation.setSelectionOfKind(kind, k.method, {}, k.layer);
    return 0;
}

void writeExtraCurves(ISettings& settings, const VectorOperation& operation, int kind)
{
    // A null pointer means there are no extra curves for this kind, and no key is written.
    if (const ExtraCurves* extra = operation.extraCurveSelection(kind))
        extra->writeTo(settings, kSelectPrefix[kind]);
}

void readExtraCurves(ISettings& settings, VectorOperation& operation, int kind)
{
    // Starts from a fresh object and hands it over in any case, so extra curves the operation had
    // before are replaced and not merged.
    ExtraCurves extra;
    extra.readFrom(settings, kSelectPrefix[kind]);
    operation.setExtraCurveSettings(kind, extra);
}

// The part's vector placement from the first operation of an older file that kept it per
// operation; later operations only check that theirs agrees.
int readOlderVectorPlacement(ISettings& settings, SectionReadState& state, Part& part)
{
    // One disagreement is enough: once it is noted, later operations skip the comparison and the
    // report bit isn't returned again.
    if (state.olderVectorSettingsDiffer)
        return 0;
    static const char* const keys[] = {"ScaleX",    "ScaleY",     "MirrorX",   "MirrorY",
                                       "zRotation", "TranslateX", "TranslateY"};
    // The values are kept and compared as stored text, not as numbers, so "1" and "1.0" count as
    // different.
    std::vector<std::string> values;
    for (const char* key : keys)
        values.push_back(settings.getString(key, std::string()));
    // Only the first operation changes the part. Its seven texts are remembered in state, so the
    // same state object must be passed for all operations that are to be compared.
    if (!state.olderVectorSettingsTaken) {
        readOlderVectorTransform(settings, part, part.vectorSettings());
        state.olderVectorSettingsTaken = true;
        state.olderVectorPlacement = values;
        return 0;
    }
    if (values == state.olderVectorPlacement)
        return 0;
    state.olderVectorSettingsDiffer = true;
    return report::VectorSettingsNotConverted;
}

// The file ends every field of a dog-bone record with ';' ("42;2;0;1;"); the operation's
// text separates the fields only. Records without the last ';' (earlier files) read as well.
std::string dogbonesFileText(const std::string& operationText)
{
    // Without this exit the loop would turn an empty text into a lone ";", which is a record that
    // doesn't exist.
    if (operationText.empty())
        return operationText;
    std::string text;
    std::size_t start = 0;
    // Closes one record per pass: "42;2;0;1|7;2;0;1" becomes "42;2;0;1;|7;2;0;1;". The last record
    // has no bar behind it and ends the loop after its ';' is added.
    while (true) {
        const std::size_t bar = operationText.find('|', start);
        text.append(operationText, start, bar == std::string::npos ? std::string::npos : bar - start);
        text += ';';
        if (bar == std::string::npos)
            return text;
        text += '|';
        start = bar + 1;
    }
}

// The reverse of dogbonesFileText: "42;2;0;1;|7;2;0;1;" becomes "42;2;0;1|7;2;0;1". At most one
// ';' is dropped per record, so a text that lacks the closing ones comes through unchanged.
std::string dogbonesOperationText(const std::string& fileText)
{
    std::string text;
    std::size_t start = 0;
    while (start <= fileText.size()) {
        // With no bar left, find returns npos and min turns it into the text length. The last
        // record then ends there, and start becomes length + 1, which stops the loop.
        const std::size_t bar = std::min(fileText.find('|', start), fileText.size());
        std::size_t end = bar;
        // The test against start keeps an empty record from looking at the character before it,
        // which for the first record would lie outside the text.
        if (end > start && fileText[end - 1] == ';')
            --end;
        if (start > 0)
            text += '|';
        text.append(fileText, start, end - start);
        start = bar + 1;
    }
    return text;
}

// The keys of a vector operation as they hold them (the selections and extra curves apart).
struct VectorKeys {
    // These initial values double as the values for absent keys wherever readVectorOperation sets
    // no default of its own. Changing one changes how files without that key are read. The
    // strategy, direction and order fields hold enum codes.
    int laserPassCount = 1;
    double freeMovementHeight = VectorOperation::defaultFreeMovementHeight(false);
    double machiningDepth = 0.0;
    bool projection = false;
    double projectionPrecision = 0.0;
    bool useStartDepth = false;
    double startDepth = 0.0;
    int profileStrategy = 0;
    int profileDirection = 0;
    int tabMethod = 0;
    std::string customTabs;
    int dogboneMethod = 0;
    std::string customDogbones;
    int pocketStrategy = 1;
    int pocketDirection = 0;
    int pocketOrder = 0;
    int pocketStepover = 50;
    double pocketAngle = 0.0;
    int vCarveDirection = 1;
    bool vCarveUseMaxDepth = true;
    int vCarveStepover = 5;
    double vCarveCurveDepth = 0.0;
    bool peckDrilling = false;
    double peckDepth = 0.0;
    double peckRetraction = 0.0;
    double drillTolerance = 0.0;
    bool useAllowance = false;
    double xyAllowance = 0.0;
    bool finishingProfile = false;
    int finishingDirection = 1;
    int plungeRate = VectorOperation::kDefaultPlungeRate;
    int blockBorderMethod = 1;
};

using V = VectorKeys;

// The tables in written order; the selections, extra curves and the tab and dog-bone
// settings sections stand between them.
const StoredKeys<V>& laserPassKeys()
{
    static const StoredKeys<V> keys = {{"LaserPassCount", &V::laserPassCount}};
    return keys;
}

const StoredKeys<V>& depthKeys()
{
    static const StoredKeys<V> keys = {
        {"FreeMovementHeight", &V::freeMovementHeight},
        {"MachiningDepth", &V::machiningDepth},
        {"UseProjection", &V::projection},
        {"ProjectionPrecision", &V::projectionPrecision},
        {"UseStartDepth", &V::useStartDepth},
        {"StartDepth", &V::startDepth},
    };
    return keys;
}

const StoredKeys<V>& profileKeys()
{
    static const StoredKeys<V> keys = {
        {"ProfileStrategy", &V::profileStrategy},
        {"ProfileDirection", &V::profileDirection},
        {"ProfileTabMethod", &V::tabMethod},
    };
    return keys;
}

// Only with the custom method (2).
const StoredKeys<V>& customTabKeys()
{
    static const StoredKeys<V> keys = {{"ProfileCustomTabs", &V::customTabs, TextForm::Chunked}};
    return keys;
}

const StoredKeys<V>& dogboneMethodKeys()
{
    static const StoredKeys<V> keys = {{"ProfileDogboneMethod", &V::dogboneMethod}};
    return keys;
}

// Only with the custom method (2).
const StoredKeys<V>& customDogboneKeys()
{
    static const StoredKeys<V> keys = {{"ProfileCustomDogbones", &V::customDogbones, TextForm::Chunked}};
    return keys;
}

const StoredKeys<V>& pocketKeys()
{
    static const StoredKeys<V> keys = {
        {"PocketStrategy", &V::pocketStrategy},   {"PocketDirection", &V::pocketDirection},
        {"PocketOrder", &V::pocketOrder},         {"PocketStepoverPercentage", &V::pocketStepover},
        {"ParallelPocketAngle", &V::pocketAngle},
    };
    return keys;
}

const StoredKeys<V>& vCarveKeys()
{
    static const StoredKeys<V> keys = {
        {"VCarveDirection", &V::vCarveDirection},
        {"VCarveUseMaxDepth", &V::vCarveUseMaxDepth},
        {"VCarveStepoverPercentage", &V::vCarveStepover},
        {"VCarveCurveDepth", &V::vCarveCurveDepth},
    };
    return keys;
}

const StoredKeys<V>& drillAndFinishKeys()
{
    static const StoredKeys<V> keys = {
        {"UsePeckDrilling", &V::peckDrilling},
        {"PeckDrillingDepth", &V::peckDepth},
        {"PeckDrillingRetractionLevel", &V::peckRetraction},
        {"DrillholeDiameterTolerance", &V::drillTolerance},
        {"UseAllowance", &V::useAllowance},
        {"XYAllowance", &V::xyAllowance},
        {"UseFinishingProfile", &V::finishingProfile},
        {"FinishingProfileDirection", &V::finishingDirection},
        {"PlungeRate", &V::plungeRate},
        {"BlockBorderMethod", &V::blockBorderMethod},
    };
    return keys;
}

// A choice's stored number outside its table reads as if the key were absent.
template <typename Choice>
Choice choiceOf(int stored, int absent)
{
    // The argument of value_or is worked out on every call, also when the stored code is valid.
    // The absent code must therefore be in the enum's table itself, or value() throws.
    return enumFromCode<Choice>(stored).value_or(enumFromCode<Choice>(absent).value());
}

VectorKeys vectorKeysOf(const VectorOperation& operation)
{
    // Some getters are the stored variants (start depth switch, profiling strategy): the file gets
    // the setting as stored in the operation.
    V k;
    k.laserPassCount = operation.laserPassCount();
    k.freeMovementHeight = operation.freeMovementHeight();
    k.machiningDepth = operation.machiningDepthZ();
    k.projection = operation.projectOnGeometry();
    k.projectionPrecision = operation.projectionPrecision();
    k.useStartDepth = operation.storedUseStartDepth();
    k.startDepth = operation.startDepth();
    k.profileStrategy = enumCode(operation.storedProfilingStrategy());
    k.profileDirection = enumCode(operation.profilingDirection());
    k.tabMethod = operation.profilingTabsMethod();
    k.customTabs = operation.customTabsText();
    k.dogboneMethod = operation.profilingDogbonesMethod();
    // The conversion to the file's record form happens only here, and the way back only where the
    // reader applies the custom dog-bones.
    k.customDogbones = dogbonesFileText(operation.customDogbonesText());
    k.pocketStrategy = enumCode(operation.pocketingStrategy());
    k.pocketDirection = enumCode(operation.pocketingDirection());
    k.pocketOrder = enumCode(operation.pocketingOrder());
    k.pocketStepover = operation.pocketStepoverPercentage();
    k.pocketAngle = operation.parallelPocketAngle();
    k.vCarveDirection = enumCode(operation.vCarveDirection());
    k.vCarveUseMaxDepth = operation.vCarveUseMaxDepth();
    k.vCarveStepover = operation.vCarveStepoverPercentage();
    k.vCarveCurveDepth = operation.vCarveCurveDepth();
    k.peckDrilling = operation.usePeckDrilling();
    k.peckDepth = operation.peckDrillingDepth();
    k.peckRetraction = operation.peckDrillingRetractionLevel();
    k.drillTolerance = operation.drillholeDiameterTolerance();
    k.useAllowance = operation.useAllowance();
    k.xyAllowance = operation.xyAllowance();
    k.finishingProfile = operation.useFinishingProfile();
    k.finishingDirection = enumCode(operation.finishingProfileDirection());
    k.plungeRate = operation.plungeRate();
    k.blockBorderMethod = operation.blockBorderMethod();
    return k;
}

} // namespace

// The writer and the reader both take the section name from here. It continues the operation's own
// section name, so each operation gets a tab section of its own.
std::string tabSettingsSectionName(const std::string& operationSection)
{
    return operationSection + " ProfileCustomTabSettings";
}

std::string dogboneSettingsSectionName(const std::string& operationSection)
{
    return operationSection + " ProfileCustomDogboneSettings";
}

void writeVectorOperation(ISettings& settings, const VectorOperation& operation, const std::string& section,
                          bool defaultProject)
{
    const VectorKeys k = vectorKeysOf(operation);
    // The reader goes through this table for every tool; where the key wasn't written it gets the
    // default of 1 pass.
    if (operation.usesLaser())
        writeStoredKeys(settings, laserPassKeys(), k);
    writeStoredKeys(settings, depthKeys(), k);

    writeSelection(settings, operation, VectorOperation::kProfile);
    writeStoredKeys(settings, profileKeys(), k);
    // The custom list is written for method 2 only. With another method the reader leaves the text
    // unused, so nothing is lost by omitting it.
    if (k.tabMethod == 2)
        writeStoredKeys(settings, customTabKeys(), k);
    // The default project gets no settings sections, and the reader doesn't look for them there.
    // Both sides test the same flag and have to be changed together.
    if (!defaultProject && operation.hasCustomTabs()) {
        settings.beginGroup(tabSettingsSectionName(section));
        writeTabSettings(settings, operation.tabSettings());
        settings.endGroup();
    }
    writeStoredKeys(settings, dogboneMethodKeys(), k);
    if (k.dogboneMethod == 2)
        writeStoredKeys(settings, customDogboneKeys(), k);
    if (!defaultProject && operation.hasCustomDogbones()) {
        settings.beginGroup(dogboneSettingsSectionName(section));
        writeDogboneSettings(settings, operation.dogboneSettings());
        settings.endGroup();
    }
    writeExtraCurves(settings, operation, VectorOperation::kProfile);

    writeSelection(settings, operation, VectorOperation::kPocket);
    writeStoredKeys(settings, pocketKeys(), k);
    writeExtraCurves(settings, operation, VectorOperation::kPocket);

    writeSelection(settings, operation, VectorOperation::kVCarve);
    writeStoredKeys(settings, vCarveKeys(), k);
    writeExtraCurves(settings, operation, VectorOperation::kVCarve);

    writeSelection(settings, operation, VectorOperation::kDrill);
    writeStoredKeys(settings, drillAndFinishKeys(), k);
}

// Runs in three stages: collect all values in k, apply them by kind (profile, pocket, V-carve,
// drill), then build the report bits and rebuild what depends on the settings. The operation must
// already belong to a part, which is dereferenced at once, and should have its cutter, as defaults
// are derived from it.
int readVectorOperation(ISettings& settings, SectionReadState& state, VectorOperation& operation,
                        const std::string& section, bool defaultProject, VectorReadCounts& counts)
{
    Part& part = *operation.part();
    const KvProject* project = part.project();
    const bool inch = usesInchUnits();
    const bool laser = operation.usesLaser();
    const bool olderLayout = state.vectorRotationZAbsent;

    // Kept unchanged beside k, because choiceOf needs the default codes again when a stored code
    // isn't in its table.
    V defaults;
    defaults.freeMovementHeight = VectorOperation::defaultFreeMovementHeight(inch);
    defaults.machiningDepth = laser ? 0.0 : VectorOperation::defaultMachiningDepthZ(inch);
    const Cutter* cutter = operation.cutter();
    // A flute diameter of 9 gives a precision of 1; without a cutter it is 0.
    defaults.projectionPrecision = cutter ? cutter->getFluteDiameter() / 9.0 : 0.0;
    defaults.drillTolerance = VectorOperation::defaultDrillholeTolerance(inch);
    // The older yes-or-no key only supplies the default. A file with PocketReversed set and no
    // PocketOrder reads as order 1, while a stored PocketOrder wins over it.
    defaults.pocketOrder = settings.getBool("PocketReversed", false) ? 1 : 0;
    V k = defaults;
    for (const StoredKeys<V>* keys :
         {&laserPassKeys(), &depthKeys(), &profileKeys(), &customTabKeys(), &dogboneMethodKeys(), &customDogboneKeys(),
          &pocketKeys(), &vCarveKeys(), &drillAndFinishKeys()})
        readStoredKeys(settings, *keys, k, defaults);
    // Has to follow the table loop, as it overwrites what the loop stored for these three values.
    // If an older key is missing too, the default applies again.
    if (olderLayout) {
        // Files that placed the vector data per operation named three of the keys otherwise.
        k.projection = settings.getBool("RelativeToPart", defaults.projection);
        k.freeMovementHeight = settings.getDouble("zLevelPenUp", defaults.freeMovementHeight);
        k.machiningDepth = settings.getDouble("zLevelPenDown", defaults.machiningDepth);
    }

    operation.setLaserPassCount(k.laserPassCount);
    bool project3D = k.projection;
    // Projection is switched off if the project has no geometry data to project on, unless the
    // project reports its data as missing; then the stored choice is kept. An operation without a
    // project keeps it as well.
    if (project3D && project && !project->isGeometryDataPresent() && !project->isProjectDataMissing())
        project3D = false;
    operation.setProjectOnGeometry(project3D);
    operation.setProjectionPrecision(k.projectionPrecision);
    operation.setStartDepth(k.useStartDepth, k.startDepth);
    operation.setFreeMovementHeight(k.freeMovementHeight);
    double depth = k.machiningDepth;
    // Makes the depth relative to the top of the material: a stored 12 with the top at 10 and a
    // translation of 5 becomes 12 - 15 = -3. It asks the operation and not k, so the projection
    // setting must have been applied before.
    if (olderLayout && !operation.usesProjection()) // an absolute Z then
        depth -= part.materialBlock().topZ() + part.translationZ();
    operation.setMachiningDepthZ(depth);

    readExtraCurves(settings, operation, VectorOperation::kProfile);
    // Added to the count, not assigned, so one counts object can collect over several operations.
    counts.curvesNotFound[VectorOperation::kProfile] += readSelection(settings, operation, VectorOperation::kProfile);
    operation.setProfilingStrategy(choiceOf<ProfilingSide>(k.profileStrategy, defaults.profileStrategy));
    operation.setProfilingDirection(choiceOf<ProfilingDirection>(k.profileDirection, defaults.profileDirection));
    // Method 2 is set through its text, which also tells how many tabs couldn't be added; the
    // other methods carry no list.
    if (k.tabMethod == 2)
        counts.tabsNotAdded += operation.setCustomTabsFromText(k.customTabs);
    else
        operation.setProfilingTabsMethod(k.tabMethod, nullptr);
    if (!defaultProject) {
        // Reading starts from the default tab settings, not from those the operation holds at the
        // moment.
        ProfilingTabSettings tabs = ProfilingTabSettings::defaultTabSettings();
        settings.beginGroup(tabSettingsSectionName(section));
        readTabSettings(settings, tabs);
        settings.endGroup();
        operation.setTabSettings(tabs, false);
    }
    // Looks at the strategy set a few steps above, so that call must stay ahead of this one. For
    // profiling on the curve or a part with a rotation axis the stored dog-bone method is ignored
    // and nothing is counted as lost.
    if (operation.storedProfilingStrategy() != ProfilingSide::OnCurve && !part.useRotationAxis()) {
        if (k.dogboneMethod == 2)
            counts.dogbonesNotAdded += operation.setCustomDogbonesFromText(dogbonesOperationText(k.customDogbones));
        else
            operation.setProfilingDogbonesMethod(k.dogboneMethod, nullptr);
    }
    // Stands outside the condition above: the dog-bone settings are taken over even when the
    // method itself was ignored.
    if (!defaultProject) {
        DogboneSettings dogbones = DogboneSettings::defaultDogboneSettings();
        settings.beginGroup(dogboneSettingsSectionName(section));
        readDogboneSettings(settings, dogbones);
        settings.endGroup();
        operation.setDogboneSettings(dogbones, false);
    }

    readExtraCurves(settings, operation, VectorOperation::kPocket);
    counts.curvesNotFound[VectorOperation::kPocket] += readSelection(settings, operation, VectorOperation::kPocket);
    operation.setPocketingStrategy(choiceOf<PocketingStrategy>(k.pocketStrategy, defaults.pocketStrategy));
    operation.setPocketingDirection(choiceOf<CuttingDirection>(k.pocketDirection, defaults.pocketDirection));
    operation.setPocketingOrder(choiceOf<PocketOrder>(k.pocketOrder, defaults.pocketOrder));
    operation.setPocketStepoverPercentage(k.pocketStepover);
    operation.setParallelPocketAngle(k.pocketAngle);

    readExtraCurves(settings, operation, VectorOperation::kVCarve);
    counts.curvesNotFound[VectorOperation::kVCarve] += readSelection(settings, operation, VectorOperation::kVCarve);
    operation.setVCarveDirection(choiceOf<CuttingDirection>(k.vCarveDirection, defaults.vCarveDirection));
    operation.setVCarveUseMaxDepth(k.vCarveUseMaxDepth);
    operation.setVCarveStepoverPercentage(k.vCarveStepover);
    operation.setVCarveCurveDepth(k.vCarveCurveDepth);

    // Set ahead of the selection, so the file's tolerance is in place when removeNonDrillholes
    // runs. No extra curves are read for drilling, just as none are written.
    operation.setDrillholeDiameterTolerance(k.drillTolerance);
    const int drillNotFound = readSelection(settings, operation, VectorOperation::kDrill);
    counts.curvesNotFound[VectorOperation::kDrill] += drillNotFound;
    // Only a custom list is filtered. The method is asked from the operation, since it was read
    // inside readSelection and isn't part of k.
    if (operation.selectMethod(VectorOperation::kDrill) == VectorOperation::kSelectCustom)
        counts.drillholesRemoved += operation.removeNonDrillholes();
    operation.setUsePeckDrilling(k.peckDrilling);
    operation.setPeckDrillingDepth(k.peckDepth);
    operation.setPeckDrillingRetractionLevel(k.peckRetraction);
    operation.setUseAllowance(k.useAllowance);
    operation.setXYAllowance(k.xyAllowance);
    operation.setUseFinishingProfile(k.finishingProfile);
    operation.setFinishingProfileDirection(
        choiceOf<ProfilingDirection>(k.finishingDirection, defaults.finishingDirection));

    int result = 0;
    int notFound = 0;
    // Sums over all kinds: 2 profile curves and 1 pocket curve not found make 3 and set a single
    // bit. As the counts may come in with earlier losses, the bit can also stand for a previous
    // operation.
    for (int n : counts.curvesNotFound)
        notFound += n;
    if (notFound > 0)
        result |= report::CurvesNotFound;
    if (counts.tabsNotAdded > 0)
        result |= report::VectorTabsNotAdded;
    if (counts.dogbonesNotAdded > 0)
        result |= report::DogbonesNotAdded;
    if (counts.drillholesRemoved > 0)
        result |= report::DrillholesRemoved;

    operation.setPlungeRate(k.plungeRate);
    operation.setBlockBorderMethod(k.blockBorderMethod);
    // May change the part's vector placement, so it has to come before the working curves are
    // rebuilt.
    if (olderLayout)
        result |= readOlderVectorPlacement(settings, state, part);

    // These three calls come last, after every setter, so that curves, drillhole classes and boxes
    // reflect the settings just read. A new setting that affects them belongs above this point.
    operation.rebuildAllWorkingCurves();
    operation.classifyDrillholes();
    operation.updateBoxes();
    return result;
}

} // namespace kelvora
