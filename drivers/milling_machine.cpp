/*
 * Holds the settings of one milling machine and tells observers when they change. Setters compare
 * first and return early when nothing differs, so setting the same value again neither marks the
 * driver for saving nor notifies. Most changes go through changed(), while a few set only the
 * modified flag. Options that depend on a rotation axis, 5th axis, laser or hot wire are stored on
 * their own, and the query methods combine them with the flag of that equipment. The postprocessor
 * is a pointer the machine does not own.
 */
#include "drivers/milling_machine.h"

#include "drivers/post_processor.h"
#include "foundation/core/program_state.h"

#include <algorithm>

namespace kelvora {

// The string is built on the first call, so other code may ask for it even during static
// initialisation; defaultFileName relies on this when it appends the extension.
const std::string& MillingMachine::fileExtension()
{
    static const std::string extension = ".mch";
    return extension;
}

const std::string& MillingMachine::defaultFileName()
{
    static const std::string name = "nameless-machine" + fileExtension();
    return name;
}

MillingMachine::MillingMachine()
{
    setDefaults();
    // setDefaults leaves this false, but a newly built machine starts with true although its
    // pointer is still null. Calling setDefaults later gives false.
    m_postProcessorFound = true;
}

// The bases are built afresh, so the copy does not take over the source's observers; copyFrom then
// brings the name, comment lines, postprocessor and settings.
MillingMachine::MillingMachine(const MillingMachine& other) : ToolBase(), Observable()
{
    copyFrom(other);
}

MillingMachine::~MillingMachine() = default;

// The comment lines are left alone and observers are not notified.
void MillingMachine::setDefaults()
{
    m_name = defaultMachineName();
    m_postProcessor = nullptr;
    m_postProcessorFound = false;
    m_v = Values{};
    m_modified = true;
}

void MillingMachine::copyFrom(const ToolBase& other)
{
    // A driver of another kind makes this cast throw std::bad_cast before a member has been
    // touched.
    const auto& o = dynamic_cast<const MillingMachine&>(other);
    m_name = o.m_name;
    m_commentLines = o.m_commentLines;
    m_postProcessor = o.m_postProcessor;
    m_postProcessorFound = o.m_postProcessorFound;
    m_v = o.m_v;
    // A copy counts as unsaved even when its source was not. The flag is set directly, so
    // observers hear nothing of the copy.
    m_modified = true;
}

void MillingMachine::addCreationComment(std::string /*kind*/)
{
    ToolBase::addCreationComment("Machine");
}

void MillingMachine::addCopyComment(const std::string& sourceName, std::string /*kind*/)
{
    ToolBase::addCopyComment(sourceName, "Machine");
}

void MillingMachine::changed()
{
    // The flag goes first, so an observer that asks during the notification already finds the
    // machine modified.
    m_modified = true;
    notifyObservers();
}

// ---- Postprocessor ----------------------------------------------------------------------

void MillingMachine::setPostProcessor(PostProcessor* postProcessor)
{
    const bool differs = postProcessor != m_postProcessor;
    if (differs)
        m_postProcessor = postProcessor;
    // This runs even when the pointer stays the same: passing null to a new machine turns the flag
    // from true to false without a notification.
    m_postProcessorFound = postProcessor != nullptr;
    if (differs)
        changed();
}

// ---- Working area and collision sizes ---------------------------------------------------

double MillingMachine::getWorkingAreaXSize(bool rotaryFrame) const
{
    // In the rotary frame, an axis along Y exchanges the two sizes: a table of 300 by 200 reports
    // 200 for X here and 300 for Y in getWorkingAreaYSize. Without such an axis the argument has
    // no effect.
    return rotaryFrame && isRotationAxisAlongY() ? m_v.workingAreaYSize : m_v.workingAreaXSize;
}

double MillingMachine::getWorkingAreaYSize(bool rotaryFrame) const
{
    return rotaryFrame && isRotationAxisAlongY() ? m_v.workingAreaXSize : m_v.workingAreaYSize;
}

void MillingMachine::setWorkingArea(double x, double y, double z)
{
    if (x == m_v.workingAreaXSize && y == m_v.workingAreaYSize && z == m_v.workingAreaZSize)
        return;
    m_v.workingAreaXSize = x;
    m_v.workingAreaYSize = y;
    m_v.workingAreaZSize = z;
    changed();
}

void MillingMachine::setColletDiameter(double diameter)
{
    if (diameter == m_v.colletDiameter)
        return;
    m_v.colletDiameter = diameter;
    changed();
}

void MillingMachine::setMotor(bool defined, double diameter, double toolholderHeight)
{
    if (defined == m_v.motorDefined) {
        // While the motor stays undefined, new sizes are ignored and the old ones kept. The call
        // that switches it off still stores the sizes it is given.
        if (!defined)
            return;
        if (diameter == m_v.motorDiameter && toolholderHeight == m_v.toolholderHeight)
            return;
    }
    m_v.motorDefined = defined;
    m_v.motorDiameter = diameter;
    m_v.toolholderHeight = toolholderHeight;
    changed();
}

// ---- Feeds and speeds -------------------------------------------------------------------

int MillingMachine::getMinimumSpindlespeed(bool laser) const
{
    return laser ? m_v.laserMinimumSpindlespeed : m_v.minimumSpindlespeed;
}

int MillingMachine::getDefaultSpindlespeed(bool laser) const
{
    return laser ? m_v.laserDefaultSpindlespeed : m_v.defaultSpindlespeed;
}

int MillingMachine::getMaximumSpindlespeed(bool laser) const
{
    return laser ? m_v.laserMaximumSpindlespeed : m_v.maximumSpindlespeed;
}

void MillingMachine::setFeedrates(double minimum, double defaultValue, double maximum)
{
    // The limits must be in order before the default is clamped: 500, 50, 100 becomes the range
    // 100 to 500 with the default 100. The comparison with the stored values comes last, so a call
    // that ends in the same three values changes nothing.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    if (defaultValue < minimum)
        defaultValue = minimum;
    if (defaultValue > maximum)
        defaultValue = maximum;
    if (minimum == m_v.minimumFeedrate && defaultValue == m_v.defaultFeedrate && maximum == m_v.maximumFeedrate)
        return;
    m_v.minimumFeedrate = minimum;
    m_v.defaultFeedrate = defaultValue;
    m_v.maximumFeedrate = maximum;
    changed();
}

namespace {

// Orders the range and clamps the default into it; true when the stored triple changes.
bool storeSpeedTriple(int minimum, int defaultValue, int maximum, int& storedMin, int& storedDefault, int& storedMax)
{
    // For 24000, 30000, 5000 this gives the range 5000 to 24000 and the default 24000. The results
    // go straight into the caller's fields through the references, and the caller reports the
    // change.
    const int lowest = std::min(minimum, maximum);
    const int highest = std::max(minimum, maximum);
    const int clamped = std::min(std::max(defaultValue, lowest), highest);
    if (lowest == storedMin && clamped == storedDefault && highest == storedMax)
        return false;
    storedMin = lowest;
    storedDefault = clamped;
    storedMax = highest;
    return true;
}

} // namespace

void MillingMachine::setSpindlespeeds(int minimum, int defaultValue, int maximum)
{
    if (storeSpeedTriple(minimum, defaultValue, maximum, m_v.minimumSpindlespeed, m_v.defaultSpindlespeed,
                         m_v.maximumSpindlespeed))
        changed();
}

void MillingMachine::setLaserSpindlespeeds(int minimum, int defaultValue, int maximum)
{
    if (storeSpeedTriple(minimum, defaultValue, maximum, m_v.laserMinimumSpindlespeed, m_v.laserDefaultSpindlespeed,
                         m_v.laserMaximumSpindlespeed))
        changed();
}

// ---- Tool changer -----------------------------------------------------------------------

void MillingMachine::setHasAutoToolChanger(bool has)
{
    if (has == m_v.hasAutoToolChanger)
        return;
    m_v.hasAutoToolChanger = has;
    // Observers are not notified of the tool changer settings; the change only marks the machine
    // for saving.
    m_modified = true;
}

void MillingMachine::setNumberOfTools(int number)
{
    if (number == m_v.numberOfTools)
        return;
    m_v.numberOfTools = number;
    m_modified = true;
}

// ---- Rotation axis and 5th axis ---------------------------------------------------------

bool MillingMachine::isRotationAxisAlongY() const
{
    // The swap flag outlives the axis: switching the axis off makes this false, and switching it
    // on again brings the earlier direction back.
    return m_v.hasRotationAxis && m_v.rotationAxisSwapYX;
}

bool MillingMachine::isRotationAxisB() const
{
    return m_v.hasRotationAxis && m_v.rotationAxisSwapYX && m_v.rotationAxisSwapBA;
}

bool MillingMachine::usesSubdivideLargeAngles() const
{
    return m_v.hasRotationAxis && m_v.subdivideLargeAngles;
}

bool MillingMachine::needsWriteYZeroAtStart() const
{
    return m_v.hasRotationAxis && m_v.needsWriteYZeroAtStart;
}

bool MillingMachine::hasRotaryMethod() const
{
    // A machine read with an empty postprocessor library has no postprocessor to ask.
    return m_v.hasRotationAxis && m_postProcessor != nullptr
           && m_postProcessor->rotaryMethod() != RotaryFeedMethod::None;
}

bool MillingMachine::hasAutomatic5thAxis() const
{
    return m_v.has5thAxis && !m_v.is5thAxisManual;
}

bool MillingMachine::hasManual5thAxis() const
{
    return m_v.has5thAxis && m_v.is5thAxisManual;
}

double MillingMachine::getManual5thAxisDistance() const
{
    // The stored distance may be nonzero for an automatic or absent 5th axis, so callers get 0 in
    // those cases.
    return hasManual5thAxis() ? m_v.dist5thTo4thAxis : 0.0;
}

void MillingMachine::setRotationAxis(bool has, double axisCentreLevel)
{
    if (has != m_v.hasRotationAxis) {
        m_v.hasRotationAxis = has;
        changed();
    }
    // The level is taken only while the axis is present; with has false the old one stays.
    // Switching on from level 0 with level 40 notifies twice, the first time with level 0 still in
    // place.
    if (m_v.hasRotationAxis && axisCentreLevel != m_v.axisCentreLevel) {
        m_v.axisCentreLevel = axisCentreLevel;
        changed();
    }
}

void MillingMachine::setMaxDegreesPerMinute(int degreesPerMinute)
{
    if (degreesPerMinute == m_v.maxDegreesPerMinute)
        return;
    m_v.maxDegreesPerMinute = degreesPerMinute;
    m_modified = true;
}

void MillingMachine::setRotationAxisExceeds360(bool exceeds, bool startsWithA0)
{
    if (exceeds == m_v.rotationAxisExceeds360 && startsWithA0 == m_v.startsFileWithA0)
        return;
    // Taken before the assignment below, which would make the two values equal.
    const bool exceedsChanged = exceeds != m_v.rotationAxisExceeds360;
    m_v.rotationAxisExceeds360 = exceeds;
    // The A0 start is kept only together with angles beyond 360, so exceeds false clears it. A
    // change of this option alone does not notify.
    m_v.startsFileWithA0 = exceeds && startsWithA0;
    m_modified = true;
    if (exceedsChanged)
        notifyObservers();
}

void MillingMachine::setSubdivideLargeAngles(bool subdivide)
{
    if (subdivide == m_v.subdivideLargeAngles)
        return;
    m_v.subdivideLargeAngles = subdivide;
    changed();
}

void MillingMachine::setNeedsWriteYZeroAtStart(bool needs)
{
    if (needs == m_v.needsWriteYZeroAtStart)
        return;
    m_v.needsWriteYZeroAtStart = needs;
    changed();
}

void MillingMachine::setRotationAxisSwap(bool yx, bool ba)
{
    if (yx == m_v.rotationAxisSwapYX && ba == m_v.rotationAxisSwapBA)
        return;
    m_v.rotationAxisSwapYX = yx;
    // BA needs YX: asking for false, true stores false for both, in line with isRotationAxisB,
    // which requires both flags.
    m_v.rotationAxisSwapBA = ba && yx;
    changed();
}

void MillingMachine::set5thAxis(bool has, bool manual, double distance)
{
    // Changes are gathered so that up to three new values cause one notification. Kind and
    // distance are stored even without a 5th axis.
    bool any = false;
    if (has != m_v.has5thAxis) {
        m_v.has5thAxis = has;
        any = true;
    }
    if (manual != m_v.is5thAxisManual) {
        m_v.is5thAxisManual = manual;
        any = true;
    }
    if (distance != m_v.dist5thTo4thAxis) {
        m_v.dist5thTo4thAxis = distance;
        any = true;
    }
    if (any)
        changed();
}

// ---- Advanced ---------------------------------------------------------------------------

void MillingMachine::setMillingTimeCorrectionFactor(double factor)
{
    if (factor == m_v.millingTimeCorrectionFactor)
        return;
    m_v.millingTimeCorrectionFactor = factor;
    changed();
}

void MillingMachine::setOptimizeCurvesAtConstantZ(bool optimize)
{
    if (optimize == m_v.optimizeCurvesAtConstantZ)
        return;
    m_v.optimizeCurvesAtConstantZ = optimize;
    changed();
}

void MillingMachine::setAllowRapidPeckDrillUp(bool allow)
{
    if (allow == m_v.allowRapidPeckDrillUp)
        return;
    m_v.allowRapidPeckDrillUp = allow;
    changed();
}

// ---- Laser and hot wire -----------------------------------------------------------------

bool MillingMachine::isLaserCombined() const
{
    return m_v.hasLaser && m_v.laserCombined;
}

bool MillingMachine::isHotWireCombined() const
{
    return m_v.hasHotWire && m_v.hotWireCombined;
}

void MillingMachine::setHasLaser(bool has)
{
    if (has == m_v.hasLaser)
        return;
    // The combined flag and offset stay stored when the laser goes; isLaserCombined hides them
    // until it returns.
    m_v.hasLaser = has;
    changed();
}

void MillingMachine::setLaserCombined(bool combined, double xOffset, double yOffset)
{
    if (combined == m_v.laserCombined && xOffset == m_v.laserCombiOffset.x && yOffset == m_v.laserCombiOffset.y)
        return;
    m_v.laserCombined = combined;
    m_v.laserCombiOffset = Point2D{xOffset, yOffset};
    changed();
}

void MillingMachine::setHasHotWire(bool has)
{
    if (has == m_v.hasHotWire)
        return;
    m_v.hasHotWire = has;
    changed();
}

void MillingMachine::setHotWireCombined(bool combined, double xOffset)
{
    if (combined == m_v.hotWireCombined && xOffset == m_v.hotWireCombiOffset.x)
        return;
    m_v.hotWireCombined = combined;
    // Y is fixed at 0 for the hot wire, which is why the comparison above looks at X alone.
    m_v.hotWireCombiOffset = Point2D{xOffset, 0.0};
    changed();
}

} // namespace kelvora
