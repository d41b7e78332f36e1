// Construction, defaults, setters and unit helpers of the preferences. Folders live in
// preferences_folders.cpp, the store in preferences_io.cpp.

#include "foundation/preferences/preferences.h"

#include "foundation/core/constants.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/text/numtext.h"

#include <algorithm>
#include <cassert>

namespace kelvora {

namespace {

constexpr double kMmPerInch = 25.4;
// 1 / 25.4, written out so that toDisplayDistance multiplies instead of dividing.
constexpr double kInchPerMm = 0.03937007874015748;

// setDefaultColors copies by position and color() looks up by the role's number, so a new role
// needs its entry at the same place here.
constexpr std::array<std::uint32_t, Preferences::colorCount> kDefaultColors = {
    0xFFFFFF, // background
    0x000000, // title
    0x40E040, // orientator
    0x0080A0, // working area
    0x404040, // geometry wireframe
    0x78B4E6, // geometry rendered
    0x000000, // geometry points
    0x000000, // vector data
    0x007DFF, // selection
    0xFF00FF, // hovering
    0xFF8000, // segment
    0x3860E0, // origin orientator
    0x969696, // CAD zero point
    0xFF8040, // part simulation
    0xAAAA99, // support tabs
};

// The outer order is that of ColorSetRole, the inner one the item index that colorOfSet wraps.
constexpr std::array<std::array<std::uint32_t, Preferences::colorSetSize>, Preferences::colorSetCount>
    kDefaultColorSets = {{
        {0xFFFF00, 0xE0E000, 0xC0C000, 0xA0A000}, // Z-grid rendered
        {0x0000FF, 0x0000E0, 0x0000C0, 0x0000A0}, // Z-grid
        {0xF82900, 0xD82900, 0xB82900, 0x982900}, // toolpath
        {0xFF00FF, 0xE000E0, 0xC000C0, 0xA000A0}, // toolpath reduced
        {0x00FF00, 0x00D800, 0x00B000, 0x008800}, // subsegment
    }};

} // namespace

Preferences::Preferences(bool inch)
{
    // Done here because setDefaults leaves the histories alone.
    initFolderHistories();
    // The unit must differ from the one asked for so that setDefaults sets the factor anew.
    m_inch = !inch;
    setDefaults(inch);
}

Preferences::~Preferences() = default;

// Most members are written directly rather than through change(), so the flag is raised once at
// the end, whether or not a value differed.
void Preferences::setDefaults(bool inch)
{
    m_rememberLastDirectory = false;
    setDefaultLocations();
    setLanguage(defaultLanguage());
    // Must come before setDefaultWizardFloatingSize below, which picks the margins by the unit set
    // here.
    setDistanceUnit(inch);
    m_feedrateUsePostProc = true;
    m_feedrateDistUnit = FeedDistanceUnit::Millimetre;
    m_feedrateTimeUnit = TimeUnit::Second;
    setDefaultColors();
    m_useDataDirForNc = true;
    m_ncOutputDevice = "None";
    m_ncOutputMachineName.clear();
    m_ncExtProgramLocation.clear();
    m_comPort = ComPortSettings{};
    m_wizardBlockSizeMethod = 0;
    // These two zeros last only until setDefaultWizardFloatingSize fills in the unit's margins;
    // the fixed sizes stay 0.
    m_wizardFloatingSizeX = 0;
    m_wizardFloatingSizeY = 0;
    m_wizardFixedSizeX = 0;
    m_wizardFixedSizeY = 0;
    m_quickDynamicDrawing = true;
    m_dynamicDrawingValue = 1000000;
    m_sampleBuffers = 4;
    m_simulationDrawMode = true;
    m_drawingLineWidth = 1.0;
    m_extraScaleFactor = 1.0;
    m_zoomingDirectionReversed = false;
    m_wheelZoomSpeed = 1.0;
    m_rotationLockZAxis = false;
    m_spaceMouseSpeed = 1.0;
    m_navigationMode = 0;
    m_usePanning = true;
    m_useRotation = true;
    m_buttons = defaultSpaceMouseButtons();
    setDefaultWizardFloatingSize();
    markModified();
}

void Preferences::setDefaultColors()
{
    // Writes past change(), so the modified flag stays as it was; setDefaults raises it itself.
    for (int i = 0; i < colorCount; ++i)
        m_colors[i] = Rgba::fromRgb(kDefaultColors[i]);
    for (int s = 0; s < colorSetCount; ++s)
        for (int i = 0; i < colorSetSize; ++i)
            m_colorSets[s][i] = Rgba::fromRgb(kDefaultColorSets[s][i]);
}

// ---- general ----

void Preferences::setRememberLastDirectory(bool remember)
{
    change(m_rememberLastDirectory, remember);
}

void Preferences::setLanguage(const std::string& code)
{
    change(m_language, code);
}

void Preferences::setCheckForUpdatesOnExit(bool check)
{
    change(m_checkForUpdatesOnExit, check);
}

// ---- units ----

void Preferences::setDistanceUnit(bool inch)
{
    if (inch != m_inch) {
        // The unit switches before the margins adapt, because adaptWizardFloatingSize takes
        // !m_inch for the unit just left.
        m_inch = inch;
        adaptWizardFloatingSize();
        markModified();
    }
    // Outside the condition, so the factor matches the unit even when the unit did not change.
    m_distanceFactor = m_inch ? 1.0 / kMmPerInch : 1.0;
}

// A temporary switch should also be undone through this method: setDistanceUnit would mark the
// object modified and could adapt the margins.
void Preferences::setDistanceUnitQuietly(bool inch)
{
    m_inch = inch;
    m_distanceFactor = m_inch ? 1.0 / kMmPerInch : 1.0;
}

double Preferences::toDisplayDistance(double mm) const
{
    return m_inch ? mm * kInchPerMm : mm;
}

double Preferences::fromDisplayDistance(double value) const
{
    return m_inch ? value * kMmPerInch : value;
}

int Preferences::distanceTextDecimals(int decimals) const
{
    // An inch is 25.4 times as long as a millimetre, so inch texts need more decimals for a
    // similar resolution: -1 gives 2 in millimetres and 4 in inches, and 3 gives 3 and 5.
    return (decimals < 0 ? 2 : decimals) + (m_inch ? 2 : 0);
}

int Preferences::distanceEditDecimals(int decimals) const
{
    // One decimal more than the texts by default: -1 gives 3 in millimetres and 5 in inches.
    return (decimals < 0 ? 3 : decimals) + (m_inch ? 2 : 0);
}

double Preferences::defaultBlockMargin() const
{
    // Millimetres in both cases, 12.7 being half an inch; the same pair as
    // defaultWizardFloatingSizeY.
    return m_inch ? 12.7 : 10.0;
}

void Preferences::setFeedrateUnits(bool usePostProc, int distUnit, int timeUnit)
{
    change(m_feedrateUsePostProc, usePostProc);
    // The casts give both arguments of change() the same type, which its single template parameter
    // requires. They do not check the number.
    change(m_feedrateDistUnit, static_cast<FeedDistanceUnit>(distUnit));
    change(m_feedrateTimeUnit, static_cast<TimeUnit>(timeUnit));
}

// ---- NC output ----

void Preferences::setNcOutputDevice(const std::string& device)
{
    change(m_ncOutputDevice, device);
}

void Preferences::setNcOutputMachineName(const std::string& name)
{
    change(m_ncOutputMachineName, name);
}

void Preferences::setNcExternalProgramLocation(const std::filesystem::path& path)
{
    change(m_ncExtProgramLocation, path);
}

void Preferences::setUseDataDirForNc(bool use)
{
    change(m_useDataDirForNc, use);
}

void Preferences::setComPortSettings(const ComPortSettings& settings)
{
    change(m_comPort, settings);
}

// ---- wizard ----

void Preferences::setWizardBlockSizeMethod(int method)
{
    change(m_wizardBlockSizeMethod, method);
}

void Preferences::setWizardFixedSizeX(double mm)
{
    change(m_wizardFixedSizeX, mm);
}

void Preferences::setWizardFixedSizeY(double mm)
{
    change(m_wizardFixedSizeY, mm);
}

void Preferences::setWizardFloatingSizeX(double mm)
{
    change(m_wizardFloatingSizeX, mm);
}

void Preferences::setWizardFloatingSizeY(double mm)
{
    change(m_wizardFloatingSizeY, mm);
}

// Only margins still at the other unit's default follow the unit; the user's own stay.
void Preferences::adaptWizardFloatingSize()
{
    // The comparison is exact and each axis is judged alone. Going from millimetres to inches,
    // margins of 25 and 15 become 25.4 and 15. A margin the user typed as exactly 25 counts as
    // untouched too.
    if (m_wizardFloatingSizeX == defaultWizardFloatingSizeX(!m_inch))
        m_wizardFloatingSizeX = defaultWizardFloatingSizeX(m_inch);
    if (m_wizardFloatingSizeY == defaultWizardFloatingSizeY(!m_inch))
        m_wizardFloatingSizeY = defaultWizardFloatingSizeY(m_inch);
}

void Preferences::setDefaultWizardFloatingSize()
{
    // Replaces the user's own margins as well, unlike adaptWizardFloatingSize, and leaves the
    // modified flag to the caller.
    m_wizardFloatingSizeX = defaultWizardFloatingSizeX(m_inch);
    m_wizardFloatingSizeY = defaultWizardFloatingSizeY(m_inch);
}

// ---- graphics, user interface, mouse ----

void Preferences::setDynamicDrawing(bool quick, int value)
{
    change(m_quickDynamicDrawing, quick);
    change(m_dynamicDrawingValue, value);
}

void Preferences::setSampleBuffers(int count)
{
    change(m_sampleBuffers, count);
}

void Preferences::setSimulationDrawMode(bool buffered)
{
    change(m_simulationDrawMode, buffered);
}

// A value outside the range stores the default 1.0, not the nearest bound.
void Preferences::setRangeChecked(double& member, double value, double low, double high)
{
    // Setting the present value again changes nothing and does not raise the flag.
    if (value == member)
        return;
    // Both bounds are allowed. A wheel speed of 5.0 stores 1.0, and so does NaN, since it fails
    // both comparisons. The flag is raised even if the member already held 1.0.
    member = (value >= low && value <= high) ? value : 1.0;
    markModified();
}

void Preferences::setExtraScaleFactor(double factor)
{
    setRangeChecked(m_extraScaleFactor, factor, 0.5, 2.0);
}

void Preferences::setZoomingDirectionReversed(bool reversed)
{
    change(m_zoomingDirectionReversed, reversed);
}

void Preferences::setWheelZoomSpeed(double speed)
{
    // The bounds are reciprocal, so the wheel can be slowed by the same factor as it can be sped
    // up.
    setRangeChecked(m_wheelZoomSpeed, speed, 1.0 / 3.0, 3.0);
}

void Preferences::setRotationLockZAxis(bool lock)
{
    change(m_rotationLockZAxis, lock);
}

void Preferences::setSpaceMouseSpeed(double speed)
{
    setRangeChecked(m_spaceMouseSpeed, speed, 0.1, 10.0);
}

void Preferences::setNavigationMode(int mode)
{
    change(m_navigationMode, mode);
}

void Preferences::setUsePanning(bool use)
{
    change(m_usePanning, use);
}

void Preferences::setUseRotation(bool use)
{
    change(m_useRotation, use);
}

// ---- colours ----

void Preferences::setColor(ColorRole role, const Rgba& color)
{
    change(m_colors[static_cast<int>(role)], color);
}

Rgba Preferences::colorOfSet(ColorSetRole set, int index) const
{
    // The mask equals a remainder by four only because colorSetSize is 4; another size needs
    // another way to wrap. Index 5 gives entry 1, and -1 gives entry 3.
    return m_colorSets[static_cast<int>(set)][index & 3];
}

void Preferences::setColorOfSet(ColorSetRole set, const Rgba& color, int index)
{
    // Unlike colorOfSet, the setter does not wrap: index 4 is a caller's mistake here, not another
    // name for entry 0.
    assert(index >= 0 && index < colorSetSize);
    change(m_colorSets[static_cast<int>(set)][index], color);
}

// ---- free helpers ----

double defaultWizardFloatingSizeX(bool inch)
{
    // adaptWizardFloatingSize recognises untouched margins by these very values, so after a change
    // here, margins still holding the former number count as the user's own.
    return inch ? 25.4 : 25.0;
}

double defaultWizardFloatingSizeY(bool inch)
{
    return inch ? 12.7 : 10.0;
}

SpaceMouseButtonMap defaultSpaceMouseButtons()
{
    // Pairs of button and function number, for buttons 1 to 12; no function is given to two
    // buttons.
    return {{1, 17}, {2, 12}, {3, 5}, {4, 9}, {5, 7}, {6, 4}, {7, 6}, {8, 8}, {9, 15}, {10, 16}, {11, 10}, {12, 11}};
}

std::vector<std::string> availableLanguageCodes()
{
    return {languageCodes.begin(), languageCodes.end()};
}

QString languageDisplayName(const QString& code)
{
    // The string_view argument selects the overload for plain text; passing the QString on would
    // call this function again. An unknown code yields no value and so an empty QString.
    const auto name = kelvora::languageDisplayName(std::string_view(code.toStdString()));
    return name ? QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size())) : QString();
}

QString languageCodeOfName(const QString& name)
{
    // Converts to UTF-8 for the lookup and back for the result, with an empty QString when the
    // name is not found.
    const auto code = languageCodeForName(name.toStdString());
    return code ? QString::fromUtf8(code->data(), static_cast<qsizetype>(code->size())) : QString();
}

std::string formatDistance(double mm)
{
    // Fetched once, so the null test and the calls below use the same pointer.
    const Preferences* preferences = activePreferences();
    if (!preferences)
        return numtext::fixed(mm, 2);
    // The -1 asks for the default decimals of texts. Value and decimals come from the same object,
    // so they agree on the unit: 25.4 gives "25.40" or "1.0000".
    return numtext::fixed(preferences->toDisplayDistance(mm), preferences->distanceTextDecimals(-1));
}

} // namespace kelvora
