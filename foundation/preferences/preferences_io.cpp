// Loading and saving the preferences in the user settings store, under
// <version>/Preferences, including the layouts that older releases wrote.

#include "foundation/preferences/preferences.h"

#include "foundation/core/constants.h"
#include "foundation/core/product_version.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/user_settings.h"
#include "foundation/text/path_utils.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace kelvora {

namespace {

constexpr int kStringChunkLength = 6400;

constexpr std::array<const char*, Preferences::colorCount> kColorKeys = {
    "ColorBackground",       "ColorTitle",        "ColorOrientator",     "ColorWorkingArea",
    "ColorGeometryWireframe", "ColorGeometryRendered", "ColorGeometryPoints", "ColorVectorData",
    "ColorSelection",        "ColorHovering",     "ColorSegment",        "ColorOriginOrientator",
    "ColorCadZeropoint",     "ColorPartSimulation", "Color3DSupportTabs",
};

// In the order the keys are visited for each entry number; indexed like ColorSetRole.
constexpr std::array<const char*, Preferences::colorSetCount> kColorSetKeyPrefixes = {
    "ColorZGridRendered", "ColorZGrid", "ColorToolpath", "ColorToolpathReduced", "ColorSubsegment",
};
constexpr std::array<Preferences::ColorSetRole, Preferences::colorSetCount> kColorSetVisitOrder = {
    Preferences::ColorSetRole::ZGrid,    Preferences::ColorSetRole::ZGridRendered,
    Preferences::ColorSetRole::Toolpath, Preferences::ColorSetRole::ToolpathReduced,
    Preferences::ColorSetRole::Subsegment,
};

constexpr std::string_view kButtonKeyPrefix = "Button";

std::string buttonKey(int button)
{
    return std::string(kButtonKeyPrefix) + std::to_string(button);
}

// The button number of a key "Button<n>" with n written as save writes it; 0 for any other key.
int buttonNumberOfKey(std::string_view key)
{
    if (key.substr(0, kButtonKeyPrefix.size()) != kButtonKeyPrefix)
        return 0;
    const std::string_view digits = key.substr(kButtonKeyPrefix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number <= 0)
        return 0;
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
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

Rgba readColor(ISettings& store, const std::string& key, const Rgba& current)
{
    const int stored = store.getInt(key, static_cast<int>(current.rgb()));
    return Rgba::fromRgb(static_cast<std::uint32_t>(stored));
}

void writeColor(ISettings& store, const std::string& key, const Rgba& color)
{
    store.setInt(key, static_cast<std::int32_t>(color.rgb()));
}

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

bool isKnownLanguage(const std::string& code)
{
    return std::find(languageCodes.begin(), languageCodes.end(), code) != languageCodes.end();
}

bool isKnownOutputDevice(const std::string& device)
{
    return std::find(ncOutputDeviceNames.begin(), ncOutputDeviceNames.end(), device) !=
           ncOutputDeviceNames.end();
}

} // namespace

// ---- load ----

void Preferences::load(ISettings& store, const std::string& group, const ProductVersion* source)
{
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
    std::filesystem::path lastDataLocation = readPath(store, "LastDataLocation", m_dataLocation);
    m_driversLocation = readPath(store, "DriversLocation", m_driversLocation);
    m_ncFileLocation = readPath(store, "NCFileLocation", m_ncFileLocation);
    m_supportsLocation = readPath(store, "SupportsLocation", m_supportsLocation);
    m_wizardsLocation = readPath(store, "WizardsLocation", m_wizardsLocation);
    m_scriptsLocation = readPath(store, "ScriptsLocation", m_scriptsLocation);
    repairForeignFolderLocations();
    if (!lastDataLocation.is_absolute())
        lastDataLocation = m_dataLocation;
    repairSubfolderLocations();
    store.endGroup();

    store.beginGroup("General");
    m_language = store.getString("Language", m_language);
    if (!isKnownLanguage(m_language))
        m_language = defaultLanguage();
    m_rememberLastDirectory = store.getBool("RememberLastDirectory", m_rememberLastDirectory);
    m_checkForUpdatesOnExit = store.getBool("CheckForUpdatesOnExit", m_checkForUpdatesOnExit);
    if (olderThan72)
        setDistanceUnit(store.getInt("Unit", distanceUnitIndex()) == 1);
    store.endGroup();

    store.beginGroup("Units");
    setDistanceUnit(store.getInt("DistanceUnit", distanceUnitIndex()) == 1);
    m_feedrateUsePostProc = store.getBool("FeedrateUsePostProc", m_feedrateUsePostProc);
    m_feedrateDistUnit = store.getInt("FeedrateDistUnit", m_feedrateDistUnit);
    m_feedrateTimeUnit = store.getInt("FeedrateTimeUnit", m_feedrateTimeUnit);
    store.endGroup();

    // Releases before 7.1 kept the NC output keys in "General".
    store.beginGroup(olderThan71 ? "General" : "NCOutput");
    loadNcOutput(store);
    store.endGroup();

    applyFolderHistoriesAfterLoad(QString::fromStdString(toUtf8String(lastDataLocation)));

    store.beginGroup("Colors");
    loadColors(store);
    store.endGroup();

    store.beginGroup("Wizard");
    m_wizardBlockSizeMethod = store.getInt("WizardBlockSizeMethod", m_wizardBlockSizeMethod);
    m_wizardFloatingSizeX = store.getDouble("WizardFloatingSizeX", m_wizardFloatingSizeX);
    m_wizardFloatingSizeY = store.getDouble("WizardFloatingSizeY", m_wizardFloatingSizeY);
    m_wizardFixedSizeX = store.getDouble("WizardFixedSizeX", m_wizardFixedSizeX);
    m_wizardFixedSizeY = store.getDouble("WizardFixedSizeY", m_wizardFixedSizeY);
    store.endGroup();

    store.beginGroup("Advanced");
    if (olderThan71) {
        loadGraphics(store);
    } else {
        store.beginGroup("Graphics");
        loadGraphics(store);
        store.endGroup();
    }

    store.beginGroup("UserInterface");
    m_extraScaleFactor = store.getDoubleInRange("ExtraScaleFactor", m_extraScaleFactor, 0.5, 2.0);
    store.endGroup();

    store.beginGroup("Mouse");
    const bool olderReversed = store.getBool("WheelZoomDirectionReversed", m_zoomingDirectionReversed);
    m_zoomingDirectionReversed = store.getBool("ZoomingDirectionReversed", olderReversed);
    m_wheelZoomSpeed = store.getDoubleInRange("WheelZoomSpeed", m_wheelZoomSpeed, 1.0 / 3.0, 3.0);
    m_rotationLockZAxis = store.getBool("RotationLockZAxis", m_rotationLockZAxis);
    store.endGroup();

    store.beginGroup("SpaceMouse");
    m_navigationMode = store.getInt("NavigationMode", m_navigationMode);
    m_spaceMouseSpeed = store.getDoubleInRange("Speed", m_spaceMouseSpeed, 0.1, 10.0);
    m_usePanning = store.getBool("UsePanning", m_usePanning);
    m_useRotation = store.getBool("UseRotation", m_useRotation);
    loadSpaceMouseButtons(store);
    store.endGroup();

    store.endGroup(); // Advanced
    store.endGroup(); // Preferences
    store.endGroup(); // version
    m_modified.set = false;
}

void Preferences::loadNcOutput(ISettings& store)
{
    m_useDataDirForNc = store.getBool("UseDataDirForNC", m_useDataDirForNc);
    const std::filesystem::path olderProgram = readPath(store, "ProgramLocation", m_ncExtProgramLocation);
    m_ncExtProgramLocation = readPath(store, "NCExtProgramLocation", olderProgram);

    m_ncOutputDevice = store.getString("NCOutputDevice", m_ncOutputDevice);
    if (m_ncOutputDevice == "Use Printer driver")
        m_ncOutputDevice = "Printer driver";
    if (!isKnownOutputDevice(m_ncOutputDevice))
        m_ncOutputDevice = "None";
    m_ncOutputMachineName = store.getString("NCOutputMachineName", m_ncOutputMachineName);

    // Stored as ints; the port fields keep the low 8 bits.
    const auto byteField = [&store](const char* key, std::uint8_t current) {
        return static_cast<std::uint8_t>(store.getInt(key, current) & 0xFF);
    };
    m_comPort.baudRate = static_cast<std::uint32_t>(
        store.getInt("COM BaudRate", static_cast<int>(m_comPort.baudRate)));
    m_comPort.flowControl = byteField("COM FlowControl", m_comPort.flowControl);
    m_comPort.byteSize = byteField("COM ByteSize", m_comPort.byteSize);
    m_comPort.parity = byteField("COM Parity", m_comPort.parity);
    m_comPort.stopBits = byteField("COM StopBits", m_comPort.stopBits);
}

void Preferences::loadGraphics(ISettings& store)
{
    m_quickDynamicDrawing = store.getBool("QuickDynamicDrawing", m_quickDynamicDrawing);
    m_dynamicDrawingValue = store.getInt("DynamicDrawingValue", m_dynamicDrawingValue);
    m_sampleBuffers = store.getInt("SampleBuffers", m_sampleBuffers);
    m_simulationDrawMode = store.getInt("SimulationDrawMode", m_simulationDrawMode ? 1 : 0) == 1;
    // Moved to the nearest bound; a NaN has none and keeps the current width.
    const double width = store.getDouble("DrawingLineWidth", m_drawingLineWidth);
    if (!std::isnan(width))
        m_drawingLineWidth = std::clamp(width, 1.0, 9.0);
}

void Preferences::loadColors(ISettings& store)
{
    for (int i = 0; i < colorCount; ++i)
        m_colors[i] = readColor(store, kColorKeys[i], m_colors[i]);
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
    m_buttons = defaultSpaceMouseButtons();
    if (store.getInt(buttonKey(1), -1) >= 0) {
        for (const int button : storedButtonNumbers(store)) {
            const int function = store.getInt(buttonKey(button), -1);
            if (function != -1)
                m_buttons[button] = function;
        }
    }
    store.endGroup();
}

// ---- save ----

void Preferences::save(ISettings& store, bool keepLocations)
{
    store.beginGroup(ProductVersion::current().toString());
    store.beginGroup("Preferences");

    if (!keepLocations) {
        store.beginGroup("File Locations");
        writeString(store, "LastDataLocation", currentDataFolder().toStdString());
        writePath(store, "DataLocation", m_dataLocation);
        writePath(store, "DriversLocation", m_driversLocation);
        writePath(store, "NCFileLocation", m_useDataDirForNc ? m_dataLocation : m_ncFileLocation);
        writePath(store, "SupportsLocation", m_supportsLocation);
        writePath(store, "WizardsLocation", m_wizardsLocation);
        writePath(store, "ScriptsLocation", m_scriptsLocation);
        store.endGroup();
    }

    store.beginGroup("General");
    if (!keepLocations)
        writeString(store, "Language", m_language);
    store.setBool("CheckForUpdatesOnExit", m_checkForUpdatesOnExit);
    store.setBool("RememberLastDirectory", m_rememberLastDirectory);
    store.endGroup();

    store.beginGroup("Units");
    store.setInt("DistanceUnit", distanceUnitIndex());
    store.setBool("FeedrateUsePostProc", m_feedrateUsePostProc);
    store.setInt("FeedrateDistUnit", m_feedrateDistUnit);
    store.setInt("FeedrateTimeUnit", m_feedrateTimeUnit);
    store.endGroup();

    store.beginGroup("NCOutput");
    store.setBool("UseDataDirForNC", m_useDataDirForNc);
    writePath(store, "NCExtProgramLocation", m_ncExtProgramLocation);
    writeString(store, "NCOutputDevice", m_ncOutputDevice);
    writeString(store, "NCOutputMachineName", m_ncOutputMachineName);
    store.setInt("COM BaudRate", static_cast<std::int32_t>(m_comPort.baudRate));
    store.setInt("COM FlowControl", m_comPort.flowControl);
    store.setInt("COM ByteSize", m_comPort.byteSize);
    store.setInt("COM Parity", m_comPort.parity);
    store.setInt("COM StopBits", m_comPort.stopBits);
    store.endGroup();

    store.beginGroup("Colors");
    saveColors(store);
    store.endGroup();

    store.beginGroup("Wizard");
    store.setInt("WizardBlockSizeMethod", m_wizardBlockSizeMethod);
    store.setDouble("WizardFloatingSizeX", m_wizardFloatingSizeX);
    store.setDouble("WizardFloatingSizeY", m_wizardFloatingSizeY);
    store.setDouble("WizardFixedSizeX", m_wizardFixedSizeX);
    store.setDouble("WizardFixedSizeY", m_wizardFixedSizeY);
    store.endGroup();

    store.beginGroup("Advanced");
    store.beginGroup("Graphics");
    store.setBool("QuickDynamicDrawing", m_quickDynamicDrawing);
    store.setInt("DynamicDrawingValue", m_dynamicDrawingValue);
    store.setInt("SampleBuffers", m_sampleBuffers);
    store.setInt("SimulationDrawMode", m_simulationDrawMode ? 1 : 0);
    store.setDouble("DrawingLineWidth", m_drawingLineWidth);
    store.endGroup();

    store.beginGroup("UserInterface");
    store.setDouble("ExtraScaleFactor", m_extraScaleFactor);
    store.endGroup();

    store.beginGroup("Mouse");
    store.setBool("ZoomingDirectionReversed", m_zoomingDirectionReversed);
    store.setDouble("WheelZoomSpeed", m_wheelZoomSpeed);
    store.setBool("RotationLockZAxis", m_rotationLockZAxis);
    store.endGroup();

    store.beginGroup("SpaceMouse");
    store.setInt("NavigationMode", m_navigationMode);
    store.setDouble("Speed", m_spaceMouseSpeed);
    store.setBool("UsePanning", m_usePanning);
    store.setBool("UseRotation", m_useRotation);
    saveSpaceMouseButtons(store);
    store.endGroup();

    store.endGroup(); // Advanced
    store.endGroup(); // Preferences
    store.endGroup(); // version
    m_modified.set = false;
}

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
    for (const auto& [button, function] : m_buttons)
        store.setInt(buttonKey(button), function);
    store.endGroup();
}

// ---- straight from the user store ----

double Preferences::readExtraScaleFactor()
{
    UserPreferences settings;
    return settings.value("Advanced/UserInterface/ExtraScaleFactor", 1.0).toDouble();
}

bool Preferences::useNativeFileDialog()
{
    UserPreferences settings;
    return settings.value("Advanced/UserInterface/UseNativeFileDialog", true).toBool();
}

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

QString Preferences::storedLanguage()
{
    UserPreferences settings;
    return settings.value("General/Language", QStringLiteral("en")).toString();
}

void Preferences::storeLanguage(const QString& code)
{
    UserPreferences settings;
    settings.setValue("General/Language", code);
}

} // namespace kelvora
