#pragma once
// The user's preferences as one plain value: folders, language, units, NC output channel,
// view colours, wizard sizes, graphics, interface scale, mouse and 3D mouse. The application
// context owns the live instance; dialogs, import and migration copy it around freely.

#include "foundation/core/com_port_settings.h"
#include "foundation/core/feed_units.h"
#include "foundation/core/rgba.h"
#include "foundation/preferences/folder_history.h"
#include "foundation/settings/stored_keys.h"

#include <QString>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kelvora {

class ISettings;
class ProductVersion;

// Button number -> function number of the 3D mouse (0 "None", 1 previous view, ...).
using SpaceMouseButtonMap = std::map<int, int>;

class Preferences {
public:
    // The fifteen view colours, in stored order.
    enum class ColorRole {
        Background,
        Title,
        Orientator,
        WorkingArea,
        GeometryWireframe,
        GeometryRendered,
        GeometryPoints,
        VectorData,
        Selection,
        Hovering,
        Segment,
        OriginOrientator,
        CadZeropoint,
        PartSimulation,
        SupportTabs,
    };
    static constexpr int colorCount = 15;
    // The colour sets that cycle over four items, in stored order.
    enum class ColorSetRole { ZGridRendered, ZGrid, Toolpath, ToolpathReduced, Subsegment };
    static constexpr int colorSetCount = 5;
    static constexpr int colorSetSize = 4;

    // Fills the folder histories, then the defaults for the unit. Ends modified.
    explicit Preferences(bool inch);
    Preferences(const Preferences&) = default;
    // Copies every value; the target keeps its own modified flag.
    Preferences& operator=(const Preferences&) = default;
    ~Preferences();

    // Equal values; the modified flag is not compared.
    friend bool operator==(const Preferences&, const Preferences&) = default;

    // Everything but CheckForUpdatesOnExit and the folder histories back to the defaults.
    void setDefaults(bool inch);
    void setDefaultColors();

    bool isModified() const { return m_modified.set; }
    void setModified(bool modified) { m_modified.set = modified; }

    // ---- persistence (preferences_io.cpp) ----

    // Reads group/Preferences. An empty group means the running release and its layout;
    // otherwise source is the release that wrote the group. Clears the modified flag.
    void load(ISettings& store, const std::string& group, const ProductVersion* source);
    // Writes the running release's Preferences group. keepLocations leaves the stored
    // folders and language alone (import and migration). Clears the modified flag.
    void save(ISettings& store, bool keepLocations);
    // The steps of load and save, each in the group the caller opened.
    void loadNcOutput(ISettings& store);
    void loadGraphics(ISettings& store);
    void loadColors(ISettings& store);
    void loadSpaceMouseButtons(ISettings& store);
    void saveColors(ISettings& store) const;
    void saveSpaceMouseButtons(ISettings& store) const;

    // Straight from the user store, for code that runs before or beside the live instance.
    static double readExtraScaleFactor();
    static bool useNativeFileDialog();
    static bool useNativeFolderDialog();
    static bool useNativeColorDialog();
    static QString storedLanguage();
    static void storeLanguage(const QString& code);

    // ---- general ----

    bool rememberLastDirectory() const { return m_rememberLastDirectory; }
    void setRememberLastDirectory(bool remember);
    std::string language() const { return m_language; }
    void setLanguage(const std::string& code);
    static std::string defaultLanguage() { return "en"; }
    bool checkForUpdatesOnExit() const { return m_checkForUpdatesOnExit; }
    void setCheckForUpdatesOnExit(bool check);

    // ---- units ----

    bool isInch() const { return m_inch; }
    int distanceUnitIndex() const { return m_inch ? 1 : 0; }
    // Adapts untouched wizard margins to the new unit.
    void setDistanceUnit(bool inch);
    // Switches the unit for a while (geometry loads) without touching margins or the flag.
    void setDistanceUnitQuietly(bool inch);
    double distanceFactor() const { return m_distanceFactor; }
    double toDisplayDistance(double mm) const;
    double fromDisplayDistance(double value) const;
    // Negative decimals give 2 (texts) or 3 (edits); inch adds 2.
    int distanceTextDecimals(int decimals) const;
    int distanceEditDecimals(int decimals) const;
    double defaultBlockMargin() const;

    bool feedrateUsePostProc() const { return m_feedrateUsePostProc; }
    FeedDistanceUnit feedrateDistUnit() const { return m_feedrateDistUnit; }
    TimeUnit feedrateTimeUnit() const { return m_feedrateTimeUnit; }
    // The numbers are stored as given; the dialog offers only known ones.
    void setFeedrateUnits(bool usePostProc, int distUnit, int timeUnit);

    // ---- NC output ----

    std::string ncOutputDevice() const { return m_ncOutputDevice; }
    void setNcOutputDevice(const std::string& device);
    std::string ncOutputMachineName() const { return m_ncOutputMachineName; }
    void setNcOutputMachineName(const std::string& name);
    std::filesystem::path ncExternalProgramLocation() const { return m_ncExtProgramLocation; }
    void setNcExternalProgramLocation(const std::filesystem::path& path);
    bool useDataDirForNc() const { return m_useDataDirForNc; }
    void setUseDataDirForNc(bool use);
    const ComPortSettings& comPortSettings() const { return m_comPort; }
    void setComPortSettings(const ComPortSettings& settings);

    // ---- wizard block sizes (mm) ----

    int wizardBlockSizeMethod() const { return m_wizardBlockSizeMethod; }
    void setWizardBlockSizeMethod(int method);
    double wizardFixedSizeX() const { return m_wizardFixedSizeX; }
    double wizardFixedSizeY() const { return m_wizardFixedSizeY; }
    void setWizardFixedSizeX(double mm);
    void setWizardFixedSizeY(double mm);
    double wizardFloatingSizeX() const { return m_wizardFloatingSizeX; }
    double wizardFloatingSizeY() const { return m_wizardFloatingSizeY; }
    void setWizardFloatingSizeX(double mm);
    void setWizardFloatingSizeY(double mm);
    void adaptWizardFloatingSize();
    void setDefaultWizardFloatingSize();

    // ---- graphics and user interface ----

    bool quickDynamicDrawing() const { return m_quickDynamicDrawing; }
    int dynamicDrawingValue() const { return m_dynamicDrawingValue; }
    void setDynamicDrawing(bool quick, int value);
    int sampleBuffers() const { return m_sampleBuffers; }
    void setSampleBuffers(int count);
    bool simulationDrawMode() const { return m_simulationDrawMode; }
    void setSimulationDrawMode(bool buffered);
    double drawingLineWidth() const { return m_drawingLineWidth; }
    double extraScaleFactor() const { return m_extraScaleFactor; }
    // 0.5 to 2.0; a value outside stores 1.0.
    void setExtraScaleFactor(double factor);

    // ---- mouse and 3D mouse ----

    bool isZoomingDirectionReversed() const { return m_zoomingDirectionReversed; }
    void setZoomingDirectionReversed(bool reversed);
    double wheelZoomSpeed() const { return m_wheelZoomSpeed; }
    // 1/3 to 3; a value outside stores 1.0.
    void setWheelZoomSpeed(double speed);
    bool rotationLockZAxis() const { return m_rotationLockZAxis; }
    void setRotationLockZAxis(bool lock);
    double spaceMouseSpeed() const { return m_spaceMouseSpeed; }
    // 0.1 to 10; a value outside stores 1.0.
    void setSpaceMouseSpeed(double speed);
    int navigationMode() const { return m_navigationMode; }
    void setNavigationMode(int mode);
    bool usePanning() const { return m_usePanning; }
    void setUsePanning(bool use);
    bool useRotation() const { return m_useRotation; }
    void setUseRotation(bool use);
    SpaceMouseButtonMap spaceMouseButtons() const { return m_buttons; }
    // Replaces the whole map; leaves the modified flag alone.
    void setSpaceMouseButtons(const SpaceMouseButtonMap& buttons) { m_buttons = buttons; }

    // ---- colours ----

    Rgba color(ColorRole role) const { return m_colors[static_cast<int>(role)]; }
    void setColor(ColorRole role, const Rgba& color);
    // Entry index & 3, so the colours repeat every four items.
    Rgba colorOfSet(ColorSetRole set, int index) const;
    // index must be 0 to 3.
    void setColorOfSet(ColorSetRole set, const Rgba& color, int index);

    Rgba backgroundColor() const { return color(ColorRole::Background); }
    Rgba titleColor() const { return color(ColorRole::Title); }
    Rgba orientatorColor() const { return color(ColorRole::Orientator); }
    Rgba workingAreaColor() const { return color(ColorRole::WorkingArea); }
    Rgba geometryWireframeColor() const { return color(ColorRole::GeometryWireframe); }
    Rgba geometryRenderedColor() const { return color(ColorRole::GeometryRendered); }
    Rgba geometryPointsColor() const { return color(ColorRole::GeometryPoints); }
    Rgba vectorDataColor() const { return color(ColorRole::VectorData); }
    Rgba selectionColor() const { return color(ColorRole::Selection); }
    Rgba hoveringColor() const { return color(ColorRole::Hovering); }
    Rgba segmentColor() const { return color(ColorRole::Segment); }
    Rgba originOrientatorColor() const { return color(ColorRole::OriginOrientator); }
    Rgba cadZeropointColor() const { return color(ColorRole::CadZeropoint); }
    Rgba partSimulationColor() const { return color(ColorRole::PartSimulation); }
    Rgba supportTabsColor() const { return color(ColorRole::SupportTabs); }
    void setBackgroundColor(const Rgba& c) { setColor(ColorRole::Background, c); }
    void setTitleColor(const Rgba& c) { setColor(ColorRole::Title, c); }
    void setOrientatorColor(const Rgba& c) { setColor(ColorRole::Orientator, c); }
    void setWorkingAreaColor(const Rgba& c) { setColor(ColorRole::WorkingArea, c); }
    void setGeometryWireframeColor(const Rgba& c) { setColor(ColorRole::GeometryWireframe, c); }
    void setGeometryRenderedColor(const Rgba& c) { setColor(ColorRole::GeometryRendered, c); }
    void setGeometryPointsColor(const Rgba& c) { setColor(ColorRole::GeometryPoints, c); }
    void setVectorDataColor(const Rgba& c) { setColor(ColorRole::VectorData, c); }
    void setSelectionColor(const Rgba& c) { setColor(ColorRole::Selection, c); }
    void setHoveringColor(const Rgba& c) { setColor(ColorRole::Hovering, c); }
    void setSegmentColor(const Rgba& c) { setColor(ColorRole::Segment, c); }
    void setOriginOrientatorColor(const Rgba& c) { setColor(ColorRole::OriginOrientator, c); }
    void setCadZeropointColor(const Rgba& c) { setColor(ColorRole::CadZeropoint, c); }
    void setPartSimulationColor(const Rgba& c) { setColor(ColorRole::PartSimulation, c); }
    void setSupportTabsColor(const Rgba& c) { setColor(ColorRole::SupportTabs, c); }

    Rgba zGridRenderedColor(int index) const { return colorOfSet(ColorSetRole::ZGridRendered, index); }
    Rgba zGridColor(int index) const { return colorOfSet(ColorSetRole::ZGrid, index); }
    Rgba toolpathColor(int index) const { return colorOfSet(ColorSetRole::Toolpath, index); }
    Rgba toolpathReducedColor(int index) const { return colorOfSet(ColorSetRole::ToolpathReduced, index); }
    Rgba subsegmentColor(int index) const { return colorOfSet(ColorSetRole::Subsegment, index); }
    void setZGridRenderedColor(const Rgba& c, int index) { setColorOfSet(ColorSetRole::ZGridRendered, c, index); }
    void setZGridColor(const Rgba& c, int index) { setColorOfSet(ColorSetRole::ZGrid, c, index); }
    void setToolpathColor(const Rgba& c, int index) { setColorOfSet(ColorSetRole::Toolpath, c, index); }
    void setToolpathReducedColor(const Rgba& c, int index) { setColorOfSet(ColorSetRole::ToolpathReduced, c, index); }
    void setSubsegmentColor(const Rgba& c, int index) { setColorOfSet(ColorSetRole::Subsegment, c, index); }

    // ---- folders, folder histories, language files (preferences_folders.cpp) ----

    std::filesystem::path dataLocation() const { return m_dataLocation; }
    std::filesystem::path driversLocation() const { return m_driversLocation; }
    std::filesystem::path supportsLocation() const { return m_supportsLocation; }
    std::filesystem::path wizardsLocation() const { return m_wizardsLocation; }
    std::filesystem::path scriptsLocation() const { return m_scriptsLocation; }
    std::filesystem::path ncFileLocation() const { return m_ncFileLocation; }
    void setDataLocation(const std::filesystem::path& path);
    void setNcFileLocation(const std::filesystem::path& path);
    void setDriversLocation(const std::filesystem::path& path);
    // Supports, wizards and scripts back below the shared data folder.
    void resetSubfolderLocations();
    // Supports, wizards and scripts folders that no longer exist go back to their defaults.
    void repairSubfolderLocations();
    // Folders that are not absolute paths of this system (texts from Windows settings) go
    // back to their defaults.
    void repairForeignFolderLocations();

    FolderHistory& generalFolderHistory() { return m_generalHistory; }
    FolderHistory& dataFolderHistory() { return m_dataHistory; }
    FolderHistory& scriptsFolderHistory() { return m_scriptsHistory; }
    // The data history while NC files go to the data folder, else the NC history.
    FolderHistory& ncFolderHistory();
    void addDataFolder(const QString& path);
    void addDataFolder(const std::filesystem::path& path);
    QString currentDataFolder();
    QString currentNcFolder();
    QString currentScriptsFolder();

    // The help file of the preference's language when installed, else the English one.
    QString localizedFile(const QString& suffix) const;
    QString helpFile() const;
    QString helpCollectionFile() const;

private:
    // The flag belongs to the object, not to its value: assignment keeps the target's flag
    // and comparison ignores it.
    struct ModifiedFlag {
        bool set = true;
        ModifiedFlag() = default;
        ModifiedFlag(const ModifiedFlag&) = default;
        ModifiedFlag& operator=(const ModifiedFlag&) { return *this; }
        friend bool operator==(const ModifiedFlag&, const ModifiedFlag&) { return true; }
    };

    void markModified() { m_modified.set = true; }
    // Stores value and marks the object modified when it differs.
    template <typename T>
    void change(T& member, const T& value)
    {
        if (storeIfChanged(member, value))
            markModified();
    }
    // The plain keys of each settings group, in saved order (preferences_io.cpp).
    struct StoredGroups;
    static const StoredGroups& storedGroups();
    void setRangeChecked(double& member, double value, double low, double high);
    void initFolderHistories();
    // Data, drivers and NC folders, then the sub-folders.
    void setDefaultLocations();
    void applyFolderHistoriesAfterLoad(const QString& lastDataLocation);

    ModifiedFlag m_modified;
    std::filesystem::path m_dataLocation;
    std::filesystem::path m_driversLocation;
    std::filesystem::path m_supportsLocation;
    std::filesystem::path m_wizardsLocation;
    std::filesystem::path m_scriptsLocation;
    bool m_rememberLastDirectory = false;
    std::string m_language = "en";
    bool m_inch = false;
    double m_distanceFactor = 1.0;
    bool m_feedrateUsePostProc = true;
    FeedDistanceUnit m_feedrateDistUnit = FeedDistanceUnit::Millimetre;
    TimeUnit m_feedrateTimeUnit = TimeUnit::Second;
    bool m_checkForUpdatesOnExit = true;
    std::array<Rgba, colorCount> m_colors;
    std::array<std::array<Rgba, colorSetSize>, colorSetCount> m_colorSets;
    std::filesystem::path m_ncFileLocation;
    std::filesystem::path m_ncExtProgramLocation;
    std::string m_ncOutputMachineName;
    std::string m_ncOutputDevice = "None";
    bool m_useDataDirForNc = true;
    int m_wizardBlockSizeMethod = 0; // 0 floating margins, 1 fixed block size
    double m_wizardFloatingSizeX = 25;
    double m_wizardFloatingSizeY = 10;
    double m_wizardFixedSizeX = 0;
    double m_wizardFixedSizeY = 0;
    bool m_quickDynamicDrawing = true;
    int m_dynamicDrawingValue = 1000000; // entities drawn while a mouse button is held
    int m_sampleBuffers = 4;
    bool m_simulationDrawMode = true; // buffered (retained mode)
    double m_drawingLineWidth = 1.0;  // OpenGL line width, 1 to 9
    double m_extraScaleFactor = 1.0;
    bool m_zoomingDirectionReversed = false;
    double m_wheelZoomSpeed = 1.0;
    bool m_rotationLockZAxis = false;
    double m_spaceMouseSpeed = 1.0;
    int m_navigationMode = 0; // 0 object mode, 1 target camera mode
    bool m_usePanning = true;
    bool m_useRotation = true;
    SpaceMouseButtonMap m_buttons;
    ComPortSettings m_comPort;
    FolderHistory m_generalHistory;
    FolderHistory m_dataHistory;
    FolderHistory m_ncHistory;
    FolderHistory m_scriptsHistory;
};

// Wizard block margins (mm) of the unit: 25 / 10, or one inch / half an inch.
double defaultWizardFloatingSizeX(bool inch);
double defaultWizardFloatingSizeY(bool inch);
SpaceMouseButtonMap defaultSpaceMouseButtons();

std::vector<std::string> availableLanguageCodes();
// The language's own name; empty for an unknown code.
QString languageDisplayName(const QString& code);
// The code of an English or native language name; empty for an unknown name.
QString languageCodeOfName(const QString& name);

// A distance in mm as text in the user's unit of the active preferences (millimetres when
// there are none): "12.70" or "0.5000". Never depends on the process locale.
std::string formatDistance(double mm);

} // namespace kelvora
