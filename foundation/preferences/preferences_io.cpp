// Loading and saving the preferences in the user settings store, under
// <version>/Preferences, including the layouts that older releases wrote.

#include "foundation/preferences/preferences.h"

#include "foundation/core/constants.h"
#include "foundation/core/product_version.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/stored_keys.h"
#include "foundation/settings/user_settings.h"
#include "foundation/text/path_utils.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kelvora {

namespace {

// Moves the preferences between the members and nested groups of a settings store. Plain values go
// through the key tables of storedGroups, which loading and saving share, while values that need a
// conversion, a repair or an older key are handled by hand. Loading passes the current member as
// the default, so a missing key normally leaves the member as it was. The groups form a stack:
// each beginGroup needs its endGroup, and the helpers rely on the caller having opened the right
// group. Saving uses the current layout only, and both directions end by clearing the modified
// mark.
constexpr int kStringChunkLength = 6400;

// The position links a key to its slot in m_colors, so reordering the list would give stored
// colors to other slots. A list that is too short still compiles and leaves null pointers at the
// end.
constexpr std::array<const char*, Preferences::colorCount> kColorKeys = {
    "ColorBackground",        "ColorTitle",
    "ColorOrientator",        "ColorWorkingArea",
    "ColorGeometryWireframe", "ColorGeometryRendered",
    "ColorGeometryPoints",    "ColorVectorData",
    "ColorSelection",         "ColorHovering",
    "ColorSegment",           "ColorOriginOrientator",
    "ColorCadZeropoint",      "ColorPartSimulation",
    "Color3DSupportTabs",
};

// In the order the keys are visited for each entry number; indexed like ColorSetRole.
constexpr std::array<const char*, Preferences::colorSetCount> kColorSetKeyPrefixes = {
    "ColorZGridRendered", "ColorZGrid", "ColorToolpath", "ColorToolpathReduced", "ColorSubsegment",
};
// Holds roles, not positions: the loops turn each role into its number to pick both the key prefix
// and the row of m_colorSets. The order here can therefore change without moving a color to
// another key.
constexpr std::array<Preferences::ColorSetRole, Preferences::colorSetCount> kColorSetVisitOrder = {
    Preferences::ColorSetRole::ZGrid,      Preferences::ColorSetRole::ZGridRendered,
    Preferences::ColorSetRole::Toolpath,   Preferences::ColorSetRole::ToolpathReduced,
    Preferences::ColorSetRole::Subsegment,
};

constexpr std::string_view kButtonKeyPrefix = "Button";
// Clamped on loading, unlike the ranged keys of the tables, which fall back to the default.
const std::string drawingLineWidthKey = "DrawingLineWidth";

std::string buttonKey(int button)
{
    return std::string(kButtonKeyPrefix) + std::to_string(button);
}

// The button number of a key "Button<n>" with n written as save writes it; 0 for any other key.
int buttonNumberOfKey(std::string_view key)
{
    // A key shorter than the prefix is rejected here as well, since substr then returns just the
    // shorter text. That makes the later substr past the prefix valid.
    if (key.substr(0, kButtonKeyPrefix.size()) != kButtonKeyPrefix)
        return 0;
    const std::string_view digits = key.substr(kButtonKeyPrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Rejects numbers too large for an int, trailing text as in "Button3x", and zero or negative
    // numbers.
    if (error != std::errc() || end != digits.data() + digits.size() || number <= 0)
        return 0;
    // Writing the number back catches leading zeros: "Button07" parses as 7, but "7" differs from
    // "07", so the key is ignored. Otherwise the caller would look up "Button7", which is a
    // different key.
    return std::to_string(number) == digits ? number : 0;
}

// The button numbers stored in the open "Buttons" group. Only the user store can list its
// keys; any other store is asked for the buttons of the default map.
std::vector<int> storedButtonNumbers(ISettings& store)
{
    std::vector<int> numbers;
    if (auto* settings = dynamic_cast<Settings*>(&store)) {
        for (const QString& key : settings->qsettings().childKeys())
            if (const int n = buttonNumberOfKey(key.toStdString()); n > 0)
                numbers.push_back(n);
    } else {
        for (const auto& entry : defaultSpaceMouseButtons())
            numbers.push_back(entry.first);
    }
    // Sorted as numbers, so button 2 comes before button 10, which an alphabetical key list would
    // reverse.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

Rgba readColor(ISettings& store, const std::string& key, const Rgba& current)
{
    // The packed color travels as a signed int. A value with the top bit set turns negative,
    // 0xFF000000 becoming -16777216, and the cast below restores the same bits.
    const int stored = store.getInt(key, static_cast<int>(current.rgb()));
    return Rgba::fromRgb(static_cast<std::uint32_t>(stored));
}

void writeColor(ISettings& store, const std::string& key, const Rgba& color)
{
    store.setInt(key, static_cast<std::int32_t>(color.rgb()));
}

// The current path is the default in UTF-8 form, so a missing key gives the same path back after
// the round trip through text.
std::filesystem::path readPath(ISettings& store, const std::string& key, const std::filesystem::path& current)
{
    return toPath(store.getString(key, toUtf8String(current)));
}

void writeString(ISettings& store, const std::string& key, const std::string& value)
{
    store.setString(key, value, false, kStringChunkLength);
}

void writePath(ISettings& store, const std::string& key, const std::filesystem::path& path)
{
    writeString(store, key, toUtf8String(path));
}

// The comparison is exact, so a code in different case counts as unknown.
bool isKnownLanguage(const std::string& code)
{
    return std::find(languageCodes.begin(), languageCodes.end(), code) != languageCodes.end();
}

bool isKnownOutputDevice(const std::string& device)
{
    return std::find(ncOutputDeviceNames.begin(), ncOutputDeviceNames.end(), device) != ncOutputDeviceNames.end();
}

} // namespace

// All members have the same type and are filled by position in storedGroups. Reordering them here
// without reordering the table there would compile and send keys to the wrong group.
struct Preferences::StoredGroups {
    StoredKeys<Preferences> general;
    StoredKeys<Preferences> units;
    StoredKeys<Preferences> comPort;
    StoredKeys<Preferences> wizard;
    StoredKeys<Preferences> graphics;
    StoredKeys<Preferences> userInterface;
    StoredKeys<Preferences> mouse;
    StoredKeys<Preferences> spaceMouse;
};

// The table is built on the first call and shared by all Preferences objects. It holds member
// pointers and functions that take the object as an argument, so no entry is tied to one instance.
const Preferences::StoredGroups& Preferences::storedGroups()
{
    using P = Preferences;
    using Int = FieldAccess<P, std::int32_t>;
    // The port fields are stored as ints and keep their low 8 bits.
    const auto portByte = [](const char* key, auto get, auto set) { return StoredKey<P>(key, Int{get, set}); };
    // The lists follow the member order of StoredGroups, from general to spaceMouse. A key added
    // to one of them is both loaded and saved with no further code. For the port bytes the mask
    // means that a stored 264 is read as 8 and -1 as 255.
    static const StoredGroups groups{
        {{"CheckForUpdatesOnExit", &P::m_checkForUpdatesOnExit},
         {"RememberLastDirectory", &P::m_rememberLastDirectory}},
        {{"FeedrateUsePostProc", &P::m_feedrateUsePostProc},
         // Taken as stored, like the other enumerations of the preferences.
         {"FeedrateDistUnit", enumField<&P::m_feedrateDistUnit>()},
         {"FeedrateTimeUnit", enumField<&P::m_feedrateTimeUnit>()}},
        {{"COM BaudRate", Int{[](const P& p) { return static_cast<std::int32_t>(p.m_comPort.baudRate); },
                              [](P& p, std::int32_t v) { p.m_comPort.baudRate = static_cast<std::uint32_t>(v); }}},
         portByte(
             "COM FlowControl", [](const P& p) { return std::int32_t{p.m_comPort.flowControl}; },
             [](P& p, std::int32_t v) { p.m_comPort.flowControl = static_cast<std::uint8_t>(v & 0xFF); }),
         portByte(
             "COM ByteSize", [](const P& p) { return std::int32_t{p.m_comPort.byteSize}; },
             [](P& p, std::int32_t v) { p.m_comPort.byteSize = static_cast<std::uint8_t>(v & 0xFF); }),
         portByte(
             "COM Parity", [](const P& p) { return std::int32_t{p.m_comPort.parity}; },
             [](P& p, std::int32_t v) { p.m_comPort.parity = static_cast<std::uint8_t>(v & 0xFF); }),
         portByte(
             "COM StopBits", [](const P& p) { return std::int32_t{p.m_comPort.stopBits}; },
             [](P& p, std::int32_t v) { p.m_comPort.stopBits = static_cast<std::uint8_t>(v & 0xFF); })},
        {{"WizardBlockSizeMethod", &P::m_wizardBlockSizeMethod},
         {"WizardFloatingSizeX", &P::m_wizardFloatingSizeX},
         {"WizardFloatingSizeY", &P::m_wizardFloatingSizeY},
         {"WizardFixedSizeX", &P::m_wizardFixedSizeX},
         {"WizardFixedSizeY", &P::m_wizardFixedSizeY}},
        {{"QuickDynamicDrawing", &P::m_quickDynamicDrawing},
         {"DynamicDrawingValue", &P::m_dynamicDrawingValue},
         {"SampleBuffers", &P::m_sampleBuffers},
         // Stored as 1 (buffered) or 0; every other number reads as 0.
         {"SimulationDrawMode", Int{[](const P& p) { return p.m_simulationDrawMode ? 1 : 0; },
                                    [](P& p, std::int32_t v) { p.m_simulationDrawMode = v == 1; }}}},
        {StoredKey<P>("ExtraScaleFactor", &P::m_extraScaleFactor).inRange(0.5, 2.0)},
        {StoredKey<P>("ZoomingDirectionReversed", &P::m_zoomingDirectionReversed).orOlder("WheelZoomDirectionReversed"),
         StoredKey<P>("WheelZoomSpeed", &P::m_wheelZoomSpeed).inRange(1.0 / 3.0, 3.0),
         {"RotationLockZAxis", &P::m_rotationLockZAxis}},
        {{"NavigationMode", &P::m_navigationMode},
         StoredKey<P>("Speed", &P::m_spaceMouseSpeed).inRange(0.1, 10.0),
         {"UsePanning", &P::m_usePanning},
         {"UseRotation", &P::m_useRotation}},
    };
    return groups;
}

// ---- load ----

void Preferences::load(ISettings& store, const std::string& group, const ProductVersion* source)
{
    // Both flags stay false when no group or no source version is given, and the store is then
    // read in the current layout. A source of 7.0 sets both, while 7.1 sets only the second.
    bool olderThan71 = false;
    bool olderThan72 = false;
    std::string versionGroup = group;
    if (group.empty()) {
        versionGroup = ProductVersion::current().toString();
    } else if (source) {
        olderThan71 = *source < ProductVersion(7, 1);
        olderThan72 = *source < ProductVersion(7, 2);
    }

    store.beginGroup(versionGroup);
    store.beginGroup("Preferences");

    store.beginGroup("File Locations");
    m_dataLocation = readPath(store, "DataLocation", m_dataLocation);
    // Read after DataLocation, because the data folder just loaded is the default when no last
    // folder was stored.
    std::filesystem::path lastDataLocation = readPath(store, "LastDataLocation", m_dataLocation);
    m_driversLocation = readPath(store, "DriversLocation", m_driversLocation);
    m_ncFileLocation = readPath(store, "NCFileLocation", m_ncFileLocation);
    m_supportsLocation = readPath(store, "SupportsLocation", m_supportsLocation);
    m_wizardsLocation = readPath(store, "WizardsLocation", m_wizardsLocation);
    m_scriptsLocation = readPath(store, "ScriptsLocation", m_scriptsLocation);
    // Has to come before the check for missing subfolders: a relative path could exist by chance
    // below the folder the program was started in and would then be kept.
    repairForeignFolderLocations();
    // This local is not a member, so the repair above does not reach it. It falls back to the data
    // folder, which is absolute or already replaced by the documents folder at this point.
    if (!lastDataLocation.is_absolute())
        lastDataLocation = m_dataLocation;
    repairSubfolderLocations();
    store.endGroup();

    store.beginGroup("General");
    m_language = store.getString("Language", m_language);
    // An unknown code would otherwise end up in the folder and file names that localizedFile
    // builds.
    if (!isKnownLanguage(m_language))
        m_language = defaultLanguage();
    const StoredGroups& groups = storedGroups();
    readStoredKeys(store, groups.general, *this, *this);
    // The older key is read before the "Units" group, where the unit it sets serves as the default
    // for "DistanceUnit". An older value thus survives when the newer key is missing, and the
    // newer key wins when both exist.
    if (olderThan72)
        setDistanceUnit(store.getInt("Unit", distanceUnitIndex()) == 1);
    store.endGroup();

    store.beginGroup("Units");
    // Only a stored 1 selects the unit that true stands for; every other number selects the other
    // one.
    setDistanceUnit(store.getInt("DistanceUnit", distanceUnitIndex()) == 1);
    readStoredKeys(store, groups.units, *this, *this);
    store.endGroup();

    // Releases before 7.1 kept the NC output keys in "General".
    store.beginGroup(olderThan71 ? "General" : "NCOutput");
    loadNcOutput(store);
    store.endGroup();

    // Must follow the "General" and "NCOutput" groups, since it depends on m_rememberLastDirectory
    // and m_useDataDirForNc, as well as on the repaired folders.
    applyFolderHistoriesAfterLoad(QString::fromStdString(toUtf8String(lastDataLocation)));

    store.beginGroup("Colors");
    loadColors(store);
    store.endGroup();

    store.beginGroup("Wizard");
    readStoredKeys(store, groups.wizard, *this, *this);
    store.endGroup();

    store.beginGroup("Advanced");
    // Before 7.1 the graphics keys lay directly in "Advanced". The three groups after this are
    // read the same way for every version.
    if (olderThan71) {
        loadGraphics(store);
    } else {
        store.beginGroup("Graphics");
        loadGraphics(store);
        store.endGroup();
    }

    store.beginGroup("UserInterface");
    readStoredKeys(store, groups.userInterface, *this, *this);
    store.endGroup();

    store.beginGroup("Mouse");
    readStoredKeys(store, groups.mouse, *this, *this);
    store.endGroup();

    store.beginGroup("SpaceMouse");
    readStoredKeys(store, groups.spaceMouse, *this, *this);
    loadSpaceMouseButtons(store);
    store.endGroup();

    store.endGroup(); // Advanced
    store.endGroup(); // Preferences
    store.endGroup(); // version
    // Cleared last, so that a mark set by the repairs or setters during loading does not count as
    // a change by the user.
    m_modified.set = false;
}

// Reads from whichever group the caller has opened, "General" or "NCOutput", which lets one
// function serve both layouts.
void Preferences::loadNcOutput(ISettings& store)
{
    m_useDataDirForNc = store.getBool("UseDataDirForNC", m_useDataDirForNc);
    // The value of the older key becomes the default for the newer one. If both are stored,
    // NCExtProgramLocation wins; if neither is, the current path stays.
    const std::filesystem::path olderProgram = readPath(store, "ProgramLocation", m_ncExtProgramLocation);
    m_ncExtProgramLocation = readPath(store, "NCExtProgramLocation", olderProgram);

    m_ncOutputDevice = store.getString("NCOutputDevice", m_ncOutputDevice);
    // The former name is translated before the check below, so the check sees the name used now.
    if (m_ncOutputDevice == "Use Printer driver")
        m_ncOutputDevice = "Printer driver";
    // Any name outside the list turns into "None", so a device that is not known here is not kept
    // and the next save writes "None".
    if (!isKnownOutputDevice(m_ncOutputDevice))
        m_ncOutputDevice = "None";
    m_ncOutputMachineName = store.getString("NCOutputMachineName", m_ncOutputMachineName);

    readStoredKeys(store, storedGroups().comPort, *this, *this);
}

// Opens no group itself, because the keys lie in "Advanced" or in "Advanced/Graphics" depending on
// the version.
void Preferences::loadGraphics(ISettings& store)
{
    readStoredKeys(store, storedGroups().graphics, *this, *this);
    // Moved to the nearest bound; a NaN has none and keeps the current width.
    const double width = store.getDouble(drawingLineWidthKey, m_drawingLineWidth);
    // std::clamp would pass a NaN through, as every comparison with it is false. For other values,
    // 12 becomes 9 and 0.2 becomes 1.
    if (!std::isnan(width))
        m_drawingLineWidth = std::clamp(width, 1.0, 9.0);
}

void Preferences::loadColors(ISettings& store)
{
    for (int i = 0; i < colorCount; ++i)
        m_colors[i] = readColor(store, kColorKeys[i], m_colors[i]);
    // Keys count from 1 and the array from 0, so entry 0 of a set is stored under its prefix
    // followed by 1.
    for (int entry = 0; entry < colorSetSize; ++entry) {
        for (const ColorSetRole set : kColorSetVisitOrder) {
            const int s = static_cast<int>(set);
            const std::string key = kColorSetKeyPrefixes[s] + std::to_string(entry + 1);
            m_colorSets[s][entry] = readColor(store, key, m_colorSets[s][entry]);
        }
    }
}

// Every stored button is read back, also those the user added beyond the default map.
void Preferences::loadSpaceMouseButtons(ISettings& store)
{
    store.beginGroup("Buttons");
    // Starts from the default map rather than the current one, so buttons assigned before this
    // load do not linger.
    m_buttons = defaultSpaceMouseButtons();
    // Button 1 tells whether a map was stored at all. If it is missing or negative, no other
    // button is read and the default map stays complete.
    if (store.getInt(buttonKey(1), -1) >= 0) {
        for (const int button : storedButtonNumbers(store)) {
            const int function = store.getInt(buttonKey(button), -1);
            // -1 doubles as the default for a missing key, so a button without a stored function
            // keeps its default entry. This matters for stores that cannot list their keys, where
            // the default buttons are merely tried.
            if (function != -1)
                m_buttons[button] = function;
        }
    }
    store.endGroup();
}

// ---- save ----

void Preferences::save(ISettings& store, bool keepLocations)
{
    // Writes under the running version whatever group the values were loaded from, so loading an
    // older group and saving brings the settings into the current layout.
    store.beginGroup(ProductVersion::current().toString());
    store.beginGroup("Preferences");

    // With keepLocations the folders and, further down, the language are left in the store as they
    // are; everything else is written.
    if (!keepLocations) {
        store.beginGroup("File Locations");
        // Takes the current entry of the data history, which can differ from m_dataLocation;
        // loading offers it to the history again if the last directory is to be remembered.
        writeString(store, "LastDataLocation", currentDataFolder().toStdString());
        writePath(store, "DataLocation", m_dataLocation);
        writePath(store, "DriversLocation", m_driversLocation);
        // When NC files share the data folder, that folder is stored here too, and the separate
        // m_ncFileLocation is not written.
        writePath(store, "NCFileLocation", m_useDataDirForNc ? m_dataLocation : m_ncFileLocation);
        writePath(store, "SupportsLocation", m_supportsLocation);
        writePath(store, "WizardsLocation", m_wizardsLocation);
        writePath(store, "ScriptsLocation", m_scriptsLocation);
        store.endGroup();
    }

    const StoredGroups& groups = storedGroups();
    store.beginGroup("General");
    if (!keepLocations)
        writeString(store, "Language", m_language);
    writeStoredKeys(store, groups.general, *this);
    store.endGroup();

    store.beginGroup("Units");
    // Only the newer key is written. The "Unit" key in "General" is read for versions before 7.2
    // but not saved.
    store.setInt("DistanceUnit", distanceUnitIndex());
    writeStoredKeys(store, groups.units, *this);
    store.endGroup();

    store.beginGroup("NCOutput");
    store.setBool("UseDataDirForNC", m_useDataDirForNc);
    writePath(store, "NCExtProgramLocation", m_ncExtProgramLocation);
    writeString(store, "NCOutputDevice", m_ncOutputDevice);
    writeString(store, "NCOutputMachineName", m_ncOutputMachineName);
    writeStoredKeys(store, groups.comPort, *this);
    store.endGroup();

    store.beginGroup("Colors");
    saveColors(store);
    store.endGroup();

    store.beginGroup("Wizard");
    writeStoredKeys(store, groups.wizard, *this);
    store.endGroup();

    store.beginGroup("Advanced");
    store.beginGroup("Graphics");
    writeStoredKeys(store, groups.graphics, *this);
    // Written outside the table because loading clamps this value instead of rejecting it, so it
    // has no entry among the graphics keys.
    store.setDouble(drawingLineWidthKey, m_drawingLineWidth);
    store.endGroup();

    store.beginGroup("UserInterface");
    writeStoredKeys(store, groups.userInterface, *this);
    store.endGroup();

    store.beginGroup("Mouse");
    writeStoredKeys(store, groups.mouse, *this);
    store.endGroup();

    store.beginGroup("SpaceMouse");
    writeStoredKeys(store, groups.spaceMouse, *this);
    saveSpaceMouseButtons(store);
    store.endGroup();

    store.endGroup(); // Advanced
    store.endGroup(); // Preferences
    store.endGroup(); // version
    m_modified.set = false;
}

// Has to build the same keys as loadColors, with the same prefixes and the same numbering from 1.
void Preferences::saveColors(ISettings& store) const
{
    for (int i = 0; i < colorCount; ++i)
        writeColor(store, kColorKeys[i], m_colors[i]);
    for (int entry = 0; entry < colorSetSize; ++entry) {
        for (const ColorSetRole set : kColorSetVisitOrder) {
            const int s = static_cast<int>(set);
            writeColor(store, kColorSetKeyPrefixes[s] + std::to_string(entry + 1), m_colorSets[s][entry]);
        }
    }
}

void Preferences::saveSpaceMouseButtons(ISettings& store) const
{
    store.beginGroup("Buttons");
    store.remove("");
    // Writes the whole map, including entries equal to the defaults, since loading needs a stored
    // button 1 before it looks at the others.
    for (const auto& [button, function] : m_buttons)
        store.setInt(buttonKey(button), function);
    store.endGroup();
}

// ---- straight from the user store ----

double Preferences::readExtraScaleFactor()
{
    // Asks the store directly, so the factor is available without loading a Preferences object.
    // Without a stored value it is 1.0; the range from the key table is not applied here.
    UserPreferences settings;
    return settings.value("Advanced/UserInterface/ExtraScaleFactor", 1.0).toDouble();
}

bool Preferences::useNativeFileDialog()
{
    UserPreferences settings;
    return settings.value("Advanced/UserInterface/UseNativeFileDialog", true).toBool();
}

// The choice for file dialogs is the default for folder dialogs. If native file dialogs are off
// and nothing is stored for folders, both are off; a stored folder value overrides this.
bool Preferences::useNativeFolderDialog()
{
    UserPreferences settings;
    const bool fileDialog = settings.value("Advanced/UserInterface/UseNativeFileDialog", true).toBool();
    return settings.value("Advanced/UserInterface/UseNativeFolderDialog", fileDialog).toBool();
}

bool Preferences::useNativeColorDialog()
{
    UserPreferences settings;
    return settings.value("Advanced/UserInterface/UseNativeColorDialog", true).toBool();
}

// Returns the code as stored, without the check against the known languages that loading makes.
QString Preferences::storedLanguage()
{
    UserPreferences settings;
    return settings.value("General/Language", QStringLiteral("en")).toString();
}

// Changes the stored value alone; m_language keeps its value until the preferences are loaded
// again, and a save before that writes the old code unless keepLocations is set.
void Preferences::storeLanguage(const QString& code)
{
    UserPreferences settings;
    settings.setValue("General/Language", code);
}

} // namespace kelvora
