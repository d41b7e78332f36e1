/*
 * Builds and copies cutters and changes their stored values, telling registered observers about
 * changes of lengths, diameters and shape. A setter compares first, then stores, sets m_modified
 * and notifies last, so a callback that reads the cutter finds the new value. setSpecialFrom hands
 * over to setLaser or setSpecial, and both go through setTypeAndDimensions to switch the type
 * before they write their own fields. One such call can therefore reach an observer several times,
 * the first times with some fields still old. Constructors, setDefaults and copyFrom write the
 * fields directly and notify nobody.
 */
#include "drivers/cutter.h"

#include "drivers/observer_cutter.h"
#include "foundation/core/program_state.h"

#include <algorithm>

namespace kelvora {

namespace {

// Gives a pointer into the vector, or null when the language has no entry; with duplicate codes
// the first entry wins. The pointer holds only until the vector changes.
const Cutter::LocalizedName* findLocalizedName(const std::vector<Cutter::LocalizedName>& names,
                                               const std::string& language)
{
    const auto it = std::find_if(names.begin(), names.end(),
                                 [&](const Cutter::LocalizedName& entry) { return entry.first == language; });
    return it == names.end() ? nullptr : &*it;
}

} // namespace

const std::string& Cutter::fileExtension()
{
    static const std::string extension = ".ctr";
    return extension;
}

const std::string& Cutter::defaultFileName()
{
    // Calling fileExtension() here makes sure its static string exists before this one is built
    // from it, whichever of the two is asked for first.
    static const std::string name = "nameless-cutter" + fileExtension();
    return name;
}

Cutter::Cutter()
{
    // With special false the kind has no effect: setDefaults stores Chainsaw as a neutral value in
    // any case.
    setDefaults(false, SpecialCutterKind::Chainsaw);
}

Cutter::Cutter(CutterType type, double fluteDiameter)
{
    setDefaults(false, SpecialCutterKind::Chainsaw);
    // Must follow setDefaults, because it compares with the fields as they stand. The defaults
    // leave multiple diameter off, so the shaft takes the flute diameter too: a flat cutter of 8
    // gets 8 for both. No observer can be registered yet, so the notifications reach nobody.
    setTypeAndDimensions(type, fluteDiameter, 0.0, 0.0);
}

Cutter::Cutter(SpecialCutterKind kind)
{
    setDefaults(true, kind);
}

// The base starts empty and copyFrom fills in name and comments, so the new cutter begins with no
// observers and is marked modified.
Cutter::Cutter(const Cutter& other) : ToolBase()
{
    copyFrom(other);
}

Cutter::~Cutter() = default;

std::string Cutter::getDisplayName() const
{
    const LocalizedName* entry = findLocalizedName(m_localizedNames, interfaceLanguage());
    // An entry whose text is empty counts as missing and falls back to Name.
    return entry && !entry->second.empty() ? entry->second : m_name;
}

void Cutter::setName(std::string name)
{
    // Compared before the base call below moves the text away. Without an entry for the current
    // language the other languages' names stay, since Name is what this language shows already.
    // The entry points into the vector and is not usable after clear().
    const LocalizedName* entry = findLocalizedName(m_localizedNames, interfaceLanguage());
    if (entry && entry->second != name) {
        m_localizedNames.clear();
        // The dropped names are a change of the file even when Name itself stays.
        m_modified = true;
    }
    ToolBase::setName(std::move(name));
}

void Cutter::addCreationComment(std::string /*kind*/)
{
    // The caller's kind is ignored, here and in addCopyComment: a cutter's comments use one fixed
    // word.
    ToolBase::addCreationComment("Cutter");
}

void Cutter::addCopyComment(const std::string& sourceName, std::string /*kind*/)
{
    ToolBase::addCopyComment(sourceName, "Cutter");
}

bool Cutter::hasName(const std::string& name) const
{
    if (m_name == name)
        return true;
    return std::any_of(m_localizedNames.begin(), m_localizedNames.end(),
                       [&](const LocalizedName& entry) { return entry.second == name; });
}

void Cutter::setLocalizedName(std::size_t index, std::string name)
{
    // at() throws before the flag is set, so a bad index leaves the cutter as it was. Observers
    // are not told of a new name.
    m_localizedNames.at(index).second = std::move(name);
    m_modified = true;
}

void Cutter::copyFrom(const ToolBase& other)
{
    // Throws std::bad_cast when other is not a cutter, before any field has changed.
    const Cutter& source = dynamic_cast<const Cutter&>(other);
    m_name = source.m_name;
    m_commentLines = source.m_commentLines;
    m_localizedNames = source.m_localizedNames;
    copyFields(source);
    m_modified = true;
}

// Holds the plain stored values only; copyFrom handles name, comments, localized names and the
// modified flag. A new stored field must be added here as well as in setDefaults, or copies
// silently keep their old value for it.
void Cutter::copyFields(const Cutter& other)
{
    m_type = other.m_type;
    m_numberInMachine = other.m_numberInMachine;
    m_maximumSpindlespeed = other.m_maximumSpindlespeed;
    m_freeLength = other.m_freeLength;
    m_shaftDiameter = other.m_shaftDiameter;
    m_slopeAngle = other.m_slopeAngle;
    m_fluteLength = other.m_fluteLength;
    m_fluteDiameter = other.m_fluteDiameter;
    m_cuttingLength = other.m_cuttingLength;
    m_tipDiameter = other.m_tipDiameter;
    m_cuttingAngle = other.m_cuttingAngle;
    m_isMultipleDiameter = other.m_isMultipleDiameter;
    m_useAutoSpeeds = other.m_useAutoSpeeds;
    m_autoFeedrate = other.m_autoFeedrate;
    m_autoSpindlespeed = other.m_autoSpindlespeed;
    m_specialCutterType = other.m_specialCutterType;
    m_specialCutterSwapYZ = other.m_specialCutterSwapYZ;
    m_specialCutterWidth = other.m_specialCutterWidth;
    m_laserNozzleTotalDiameter = other.m_laserNozzleTotalDiameter;
    m_laserNozzleSlopeHeight = other.m_laserNozzleSlopeHeight;
    m_laserNozzleTipDiameter = other.m_laserNozzleTipDiameter;
}

void Cutter::setDefaults(bool special, SpecialCutterKind kind)
{
    // Written directly because setName could drop the localized names, which are to survive a
    // reset.
    m_name = defaultCutterName();
    m_type = special ? CutterType::Special : CutterType::Flat;
    m_numberInMachine = 1;
    m_maximumSpindlespeed = 30000;
    m_freeLength = 50.0;
    m_shaftDiameter = 6.0;
    m_slopeAngle = 45.0;
    m_fluteLength = 50.0;
    m_fluteDiameter = 6.0;
    m_cuttingLength = 10.0;
    m_tipDiameter = 0.0;
    m_cuttingAngle = 45.0;
    m_isMultipleDiameter = false;
    m_useAutoSpeeds = false;
    m_autoFeedrate = 0.0;
    m_autoSpindlespeed = 0;
    m_specialCutterType = special ? kind : SpecialCutterKind::Chainsaw;
    m_specialCutterSwapYZ = false;
    m_specialCutterWidth = 0.0;
    m_laserNozzleTotalDiameter = 16.0;
    m_laserNozzleSlopeHeight = 6.0;
    m_laserNozzleTipDiameter = 4.0;

    if (special) {
        struct Preset {
            double diameter, cuttingLength, width, freeLength;
        };
        // These starting values remain when kind matches no case, which can happen because a file
        // may hold any int.
        Preset preset{6.0, 10.0, 0.0, 50.0};
        switch (kind) {
        case SpecialCutterKind::Chainsaw: preset = {70.0, 200.0, 10.0, 50.0}; break;
        case SpecialCutterKind::Disc: preset = {250.0, 125.0, 3.0, 50.0}; break;
        case SpecialCutterKind::RoundedDisc: preset = {100.0, 50.0, 20.0, 50.0}; break;
        case SpecialCutterKind::HotWire: preset = {0.25, 10.0, 0.25, 50.0}; break;
        case SpecialCutterKind::Laser: preset = {0.1, 10.0, 0.0, 30.0}; break;
        case SpecialCutterKind::HorCutter: preset = {6.0, 10.0, 6.0, 50.0}; break;
        }
        // Both diameters get the value, since multiple diameter is off and the two must then
        // agree. A disc becomes 250 wide with a cutting length of 125, half its diameter.
        m_shaftDiameter = preset.diameter;
        m_fluteDiameter = preset.diameter;
        m_cuttingLength = preset.cuttingLength;
        m_specialCutterWidth = preset.width;
        m_freeLength = preset.freeLength;
    }
    m_modified = true;
}

void Cutter::addObserver(Observer_Cutter* observer)
{
    m_observers.insert(observer);
}

void Cutter::removeObserver(Observer_Cutter* observer)
{
    m_observers.erase(observer);
}

// The second round takes a fresh copy, so an observer registered during the first round misses the
// specific call but does get onCutterChanged. The set is unordered: observers must not rely on
// being called in any sequence.
void Cutter::notify(void (Observer_Cutter::*specific)())
{
    // Observers register and unregister from inside their callbacks (an operation moving to
    // another cutter, a dialog page closing), so each loop runs over a copy of the set and
    // skips any observer that was removed meanwhile: it may already be gone.
    const auto callEach = [this](void (Observer_Cutter::*call)()) {
        const std::vector<Observer_Cutter*> snapshot(m_observers.begin(), m_observers.end());
        for (Observer_Cutter* observer : snapshot) {
            // Only the pointer's value is looked up, so the test is valid even when the observer
            // has been destroyed, provided it unregistered first.
            if (m_observers.contains(observer))
                (observer->*call)();
        }
    };
    callEach(specific);
    callEach(&Observer_Cutter::onCutterChanged);
}

// ---- Setters ----

void Cutter::setCuttingLength(double length)
{
    // Also ends recursion: an observer that sets the same length again from its callback returns
    // here.
    if (length == m_cuttingLength)
        return;
    m_cuttingLength = length;
    m_modified = true;
    notify(&Observer_Cutter::onCutterCuttingLengthChanged);
}

void Cutter::setFreeLength(double length)
{
    if (length == m_freeLength)
        return;
    m_freeLength = length;
    m_modified = true;
    notify(&Observer_Cutter::onCutterFreeLengthChanged);
}

void Cutter::setShaftDiameter(double diameter)
{
    if (diameter == m_shaftDiameter)
        return;
    m_shaftDiameter = diameter;
    // While one diameter serves both, the flute follows before anyone is notified: going from 6 to
    // 8 makes both 8. With multiple diameter on, the flute keeps its own value.
    if (!m_isMultipleDiameter)
        m_fluteDiameter = diameter;
    m_modified = true;
    notify(&Observer_Cutter::onCutterDiameterChanged);
}

void Cutter::setFluteLength(double length)
{
    if (length == m_fluteLength)
        return;
    m_fluteLength = length;
    m_modified = true;
    notify(&Observer_Cutter::onCutterShapeChanged);
}

void Cutter::setSlopeAngle(double angle)
{
    if (angle == m_slopeAngle)
        return;
    m_slopeAngle = angle;
    m_modified = true;
    notify(&Observer_Cutter::onCutterShapeChanged);
}

void Cutter::setMultipleDiameter(bool multiple)
{
    if (multiple == m_isMultipleDiameter)
        return;
    m_isMultipleDiameter = multiple;
    if (!multiple) {
        // With the flag off getFluteDiameter reads the shaft while getMaximumDiameter reads both
        // fields, so they have to agree. Shaft 6 and flute 10 both become 10. Switching on changes
        // no number.
        const double larger = std::max(m_shaftDiameter, m_fluteDiameter);
        m_shaftDiameter = larger;
        m_fluteDiameter = larger;
    }
    m_modified = true;
}

// This setter and the next four mark the cutter modified but call no observer, so whoever shows
// these values has to refresh by itself.
void Cutter::setMaximumSpindlespeed(int rpm)
{
    if (rpm == m_maximumSpindlespeed)
        return;
    m_maximumSpindlespeed = rpm;
    m_modified = true;
}

void Cutter::setNumberInMachine(int number)
{
    if (number == m_numberInMachine)
        return;
    m_numberInMachine = number;
    m_modified = true;
}

void Cutter::setUseAutoSpeeds(bool use)
{
    if (use == m_useAutoSpeeds)
        return;
    m_useAutoSpeeds = use;
    m_modified = true;
}

void Cutter::setAutoFeedrate(double feedrate)
{
    if (feedrate == m_autoFeedrate)
        return;
    m_autoFeedrate = feedrate;
    m_modified = true;
}

void Cutter::setAutoSpindlespeed(int rpm)
{
    if (rpm == m_autoSpindlespeed)
        return;
    m_autoSpindlespeed = rpm;
    m_modified = true;
}

void Cutter::setTypeAndDimensions(CutterType type, double fluteDiameter, double tipDiameter, double cuttingAngle)
{
    // Done before the comparisons, so a leftover value the type does not use never counts as a
    // change: a flat cutter passed tip 3 and angle 30 is compared as 0 and 45. The two tipped
    // conical types, and values outside the enum, keep both as given.
    switch (type) {
    case CutterType::Flat:
    case CutterType::BallNose:
    case CutterType::Special:
        tipDiameter = 0.0;
        cuttingAngle = 45.0;
        break;
    case CutterType::ConicalVBit: tipDiameter = 0.0; break;
    case CutterType::BallNoseFlatTip: cuttingAngle = 45.0; break;
    default: break;
    }

    // Each value is stored and announced on its own. Going from flat 6 to a conical flat tip of
    // 10, 2 and 30 degrees makes four notifications, and during the first the type is new while
    // diameter, tip and angle are still 6, 0 and 45.
    if (type != m_type) {
        m_type = type;
        m_modified = true;
        notify(&Observer_Cutter::onCutterShapeChanged);
    }
    if (fluteDiameter != m_fluteDiameter) {
        m_fluteDiameter = fluteDiameter;
        if (!m_isMultipleDiameter)
            m_shaftDiameter = fluteDiameter;
        m_modified = true;
        notify(&Observer_Cutter::onCutterDiameterChanged);
    }
    if (tipDiameter != m_tipDiameter) {
        m_tipDiameter = tipDiameter;
        m_modified = true;
        notify(&Observer_Cutter::onCutterShapeChanged);
    }
    if (cuttingAngle != m_cuttingAngle) {
        m_cuttingAngle = cuttingAngle;
        m_modified = true;
        notify(&Observer_Cutter::onCutterShapeChanged);
    }
    // Needs no notification: isHorizontalWithSwapYZ also tests the type, so it is already false
    // once the type is not special.
    if (m_type != CutterType::Special)
        m_specialCutterSwapYZ = false;
}

void Cutter::setSpecial(SpecialCutterKind kind, double diameter, double width, double cuttingLength, bool swapYZ)
{
    // Passing the current flute diameter switches the type without changing the size yet. The zero
    // angle does not arrive as such: for a special cutter it is replaced by 45.
    setTypeAndDimensions(CutterType::Special, getFluteDiameter(), 0.0, 0.0);
    // Width and swapYZ are settled before the comparison below, so repeating a hot wire call with
    // width 5 finds 100 stored and changes nothing.
    if (kind == SpecialCutterKind::HotWire || kind == SpecialCutterKind::HorCutter)
        width = 100.0;
    else
        swapYZ = false;

    // If only the type differed, setTypeAndDimensions has already marked and announced that.
    if (m_specialCutterType == kind && m_shaftDiameter == diameter && m_specialCutterWidth == width
        && m_cuttingLength == cuttingLength && m_specialCutterSwapYZ == swapYZ)
        return;
    m_shaftDiameter = diameter;
    m_fluteDiameter = diameter;
    m_specialCutterWidth = width;
    m_cuttingLength = cuttingLength;
    m_specialCutterType = kind;
    m_specialCutterSwapYZ = swapYZ;
    m_modified = true;
    // All fields are written before the first of these calls, so observers see a complete tool.
    // Each call ends with onCutterChanged, which therefore arrives twice.
    notify(&Observer_Cutter::onCutterShapeChanged);
    notify(&Observer_Cutter::onCutterDiameterChanged);
}

void Cutter::setLaser(double beamWidth, double beamLength, double nozzleTotalDiameter, double nozzleSlopeHeight,
                      double nozzleTipDiameter)
{
    setTypeAndDimensions(CutterType::Special, getFluteDiameter(), 0.0, 0.0);
    if (m_specialCutterType == SpecialCutterKind::Laser && m_shaftDiameter == beamWidth && m_fluteLength == beamLength
        && m_laserNozzleTotalDiameter == nozzleTotalDiameter && m_laserNozzleSlopeHeight == nozzleSlopeHeight
        && m_laserNozzleTipDiameter == nozzleTipDiameter)
        return;
    m_shaftDiameter = beamWidth;
    m_fluteDiameter = beamWidth;
    m_freeLength = beamLength;
    m_fluteLength = beamLength;
    m_cuttingLength = beamLength;
    // The nozzle sizes are stored as given and limited only in their getters. With 16 stored, a
    // beam of 20 reads as a nozzle of 20, and a narrower beam later brings the 16 back.
    m_laserNozzleTotalDiameter = nozzleTotalDiameter;
    m_laserNozzleSlopeHeight = nozzleSlopeHeight;
    m_laserNozzleTipDiameter = nozzleTipDiameter;
    m_specialCutterType = SpecialCutterKind::Laser;
    m_modified = true;
    notify(&Observer_Cutter::onCutterShapeChanged);
    notify(&Observer_Cutter::onCutterDiameterChanged);
}

void Cutter::setSpecialFrom(const Cutter& other)
{
    // Only other's special kind is tested, not its type, and this cutter becomes special whatever
    // other is; callers should pass a special cutter.
    if (other.m_specialCutterType == SpecialCutterKind::Laser) {
        // The nozzle getters return limited values, so those are what gets stored here: a tip of 4
        // under a beam of 5 arrives as 5. The free length serves as beam length.
        setLaser(other.m_shaftDiameter, other.m_freeLength, other.getLaserNozzleTotalDiameter(),
                 other.getLaserNozzleSlopeHeight(), other.getLaserNozzleTipDiameter());
    } else {
        setSpecial(other.m_specialCutterType, other.m_shaftDiameter, other.m_specialCutterWidth, other.m_cuttingLength,
                   other.m_specialCutterSwapYZ);
    }
}

} // namespace kelvora
