/*
 * Holds the state and bookkeeping common to machining operations: speeds, collision switches,
 * layer and ramp options, Z-grids, and the strategy object that holds the toolpath. A setter
 * compares the new value with the old, stores it, records a bit through markChanged, and then
 * makes as much stale as the parameter affects: the toolpath, the cutter grid or the operation
 * grid as well. Cutter events arrive through the observer link and enter the same invalidation
 * chain, which ends by notifying the part. Queries reach the machine through part and project, so
 * they have to cope with either being absent. The free functions at the end fit a requested step
 * to a width or an angle.
 */
#include "model/operation/operation_base.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/core/whole_units.h"
#include "foundation/math/angles.h"
#include "foundation/math/numeric.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/drawing_scene.h"
#include "model/part/part.h"
#include "model/operation/strategy_factory.h"
#include "toolpath/core/type_root.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

OperationBase::OperationBase(int type, Part* part, Cutter* cutter) : m_part(part), m_type(type)
{
    // The cutter has to be attached before the speeds are set, because setDefaultSpeeds reads
    // m_cutter for automatic speeds and for the spindle limit.
    attachCutter(cutter);
    setDefaultSpeeds();
    m_useRoughingRamping = false;
    m_roughingRampingAngle = 5.0;
    m_freeMovementHeight = defaultFreeMovementHeight(false);
    m_alwaysStayLow = false;
    m_useSort = true;
    m_checkForShaftCollision = true;
    m_checkForColletCollision = false;
    m_checkForMotorCollision = false;
    m_plungeRate = kDefaultPlungeRate;
    // The grids below are handed this raw pointer, so the settings must exist first. They are also
    // declared before the grids in the class, which makes them outlive the grids on destruction.
    m_zGridSettings = std::make_unique<ZGridSettings>();
    m_operationZGrid = std::make_unique<OperationZGrid>(m_zGridSettings.get(), false);
    m_interZGrid = std::make_unique<InterZGrid>(m_zGridSettings.get(), false);
    // The second pair is the strip pipeline's: a cutter-wide band of CAD rows and one column of
    // tip heights, cleared before every strip.
    m_secondOperationZGrid = std::make_unique<OperationZGrid>(m_zGridSettings.get(), true);
    m_secondInterZGrid = std::make_unique<InterZGrid>(m_zGridSettings.get(), true);
    m_cutterZGrid = std::make_unique<CutterZGrid>();
}

std::unique_ptr<toolpath::TypeRoot> OperationBase::createToolpathRoot(OperationBase& operation)
{
    return createStrategyRoot(operation);
}

OperationBase::~OperationBase()
{
    // Unregisters from the cutter, which would otherwise keep a pointer to a destroyed observer.
    detachCutter();
}

// Registers with the new cutter but does not unregister from a previous one, so a caller replacing
// a cutter must call detachCutter first.
void OperationBase::attachCutter(Cutter* cutter)
{
    m_cutter = cutter;
    if (m_cutter)
        m_cutter->addObserver(this);
}

void OperationBase::detachCutter()
{
    if (m_cutter)
        m_cutter->removeObserver(this);
    m_cutter = nullptr;
}

bool OperationBase::usesLaser() const
{
    return m_cutter && m_cutter->isLaser();
}

bool OperationBase::usesRotationAxis() const
{
    return m_part && m_part->useRotationAxis();
}

// Null when the operation has no part or the part has no project. Callers test the result and fall
// back to behaviour without machine limits.
MillingMachine* OperationBase::millingMachine() const
{
    KvProject* owner = m_part ? m_part->project() : nullptr;
    return owner ? owner->millingMachine() : nullptr;
}

// Speeds do not enter the grids or the toolpath, so a change sets the bit and the modified flag
// without invalidating a calculation.
int OperationBase::setSpeeds(double feedrate, int spindlespeed)
{
    if (feedrate < 0.0)
        feedrate = 0.0;
    if (spindlespeed < 0)
        spindlespeed = 0;
    if (feedrate != m_feedrate || spindlespeed != m_spindlespeed) {
        m_feedrate = feedrate;
        m_spindlespeed = spindlespeed;
        markChanged(changed::kSpeeds);
    }
    return spindlespeed;
}

// A cutter with automatic speeds takes precedence over the machine's defaults. With neither
// available the current values stay, though the spindle speed still passes through the clamp.
int OperationBase::setDefaultSpeeds()
{
    const MillingMachine* machine = millingMachine();
    const bool laser = usesLaser();
    double feed = m_feedrate;
    int speed = m_spindlespeed;
    if (m_cutter && m_cutter->getUseAutoSpeeds()) {
        feed = m_cutter->getAutoFeedrate();
        // The automatic feedrate comes from the cutter alone, so it is brought into the machine's
        // range here; the spindle speed gets the same treatment in clampSpindlespeed.
        if (machine)
            feed = clampToRange(feed, machine->getMinimumFeedrate(), machine->getMaximumFeedrate());
        speed = m_cutter->getAutoSpindlespeed();
    } else if (machine) {
        feed = machine->getDefaultFeedrate();
        speed = machine->getDefaultSpindlespeed(laser);
    }
    return setSpeeds(feed, clampSpindlespeed(speed));
}

// The order of the two limits decides conflicts: a request of 30000 with a cutter maximum of 10000
// and a machine minimum of 12000 is first lowered to 10000 and then raised to 12000.
int OperationBase::clampSpindlespeed(int speed, const Cutter* cutter) const
{
    if (!cutter)
        cutter = m_cutter;
    if (cutter && speed > cutter->getMaximumSpindlespeed())
        speed = cutter->getMaximumSpindlespeed();
    if (const MillingMachine* machine = millingMachine()) {
        const bool laser = cutter && cutter->isLaser();
        speed = clampInt(speed, machine->getMinimumSpindlespeed(laser), machine->getMaximumSpindlespeed(laser));
    }
    return speed;
}

// Without a machine or a post-processor the feedrate counts as unused, and validateSpeeds then
// skips its feedrate checks.
bool OperationBase::isFeedrateUsed() const
{
    const MillingMachine* machine = millingMachine();
    const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
    return post && post->isFeedrateUsed();
}

bool OperationBase::isSpindlespeedUsed() const
{
    const MillingMachine* machine = millingMachine();
    const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
    if (!post || !post->isSpindlespeedUsed())
        return false;
    // A hot wire does not spin, so its spindle speed is neither used nor validated.
    if (m_cutter && m_cutter->isHotWire())
        return false;
    // The combination of a bitmap operation and a laser is excluded too; a laser on other
    // operation types still uses the value.
    return !(isBitmapOperation() && usesLaser());
}

// Feedrate errors come first and hide spindle errors: 5 for a feedrate that is not positive, 7 for
// one outside the machine's range. The spindle codes are 6 for not positive, 10 for a cutter the
// machine cannot turn slowly enough, 8 for outside the machine's range and 9 for above the
// cutter's maximum.
int OperationBase::validateSpeeds() const
{
    const MillingMachine* machine = millingMachine();
    int result = 0;
    if (isFeedrateUsed()) {
        if (m_feedrate <= 0.0)
            result = 5;
        else if (machine && !isBetween(m_feedrate, machine->getMinimumFeedrate(), machine->getMaximumFeedrate(), 1e-6))
            result = 7;
    }
    if (!isSpindlespeedUsed() || result != 0)
        return result;
    if (m_spindlespeed <= 0)
        return 6;
    if (!machine || !m_cutter)
        return 0;
    const bool laser = usesLaser();
    const int minimum = machine->getMinimumSpindlespeed(laser);
    const int maximum = machine->getMaximumSpindlespeed(laser);
    // Tested before the speed itself, since no speed can satisfy both limits. With a machine range
    // of 12000 to 24000 and a cutter maximum of 10000 the result is 10, whatever positive speed is
    // set.
    if (m_cutter->getMaximumSpindlespeed() < minimum)
        return 10;
    if (m_spindlespeed < minimum || m_spindlespeed > maximum)
        return 8;
    if (m_spindlespeed > m_cutter->getMaximumSpindlespeed())
        return 9;
    return 0;
}

// Drops the toolpath but keeps the grids, which do not depend on the plunge rate.
void OperationBase::setPlungeRate(int percent)
{
    if (percent == m_plungeRate)
        return;
    m_plungeRate = percent;
    markChanged(changed::kPlungeRate);
    invalidateToolpaths();
}

void OperationBase::setFreeMovementHeight(double height)
{
    // Negative heights are ignored rather than clamped, and a difference of up to 1e-6 counts as
    // no change, so rounding noise does not discard a toolpath.
    if (std::fabs(height - m_freeMovementHeight) <= 1e-6 || height < 0.0)
        return;
    m_freeMovementHeight = height;
    markChanged(changed::kFreeMovementHeight);
    invalidateToolpaths();
}

void OperationBase::setUseSort(bool on)
{
    if (on == m_useSort)
        return;
    m_useSort = on;
    markChanged(changed::kSort);
    parametersChanged(false);
}

// The switch feeds cutterDiameterX and cutterDiameterY, so the tabs are updated and both the
// operation grid and the cutter grid become stale.
void OperationBase::setCheckForShaftCollision(bool on)
{
    if (on == m_checkForShaftCollision)
        return;
    m_checkForShaftCollision = on;
    markChanged(changed::kShaftCollision);
    if (m_part)
        m_part->updateRegularTabs();
    invalidateGrids(true);
}

void OperationBase::setCheckForColletCollision(bool on)
{
    if (on == m_checkForColletCollision)
        return;
    m_checkForColletCollision = on;
    markChanged(changed::kColletCollision);
    invalidateGrids(true);
}

void OperationBase::setCheckForMotorCollision(bool on)
{
    if (on == m_checkForMotorCollision)
        return;
    m_checkForMotorCollision = on;
    markChanged(changed::kMotorCollision);
    invalidateGrids(true);
}

// A cutting length beyond the flute length brings the wider shaft into the cut, so the check then
// applies even with the switch off.
bool OperationBase::isShaftCollisionChecked() const
{
    return m_cutter && !m_cutter->isSpecial() && m_cutter->isShaftWiderThanFlute()
           && (m_checkForShaftCollision || m_cutter->getCuttingLength() > m_cutter->getFluteLength());
}

// The collet can reach the material once the depth is at least the free length: a depth of 30 with
// a free length of 25 qualifies, a depth of 20 does not.
bool OperationBase::isColletCollisionPossible() const
{
    return isColletCollisionChecked() && m_cutter && machiningDepth() >= m_cutter->getFreeLength();
}

// The motor check builds on the collet check: with the collet switch off, the motor switch has no
// effect.
bool OperationBase::isMotorCollisionChecked() const
{
    const MillingMachine* machine = millingMachine();
    return m_checkForMotorCollision && !usesLaser() && isColletCollisionChecked() && machine
           && machine->getMotorDefined();
}

bool OperationBase::isMotorCollisionPossible() const
{
    if (!isMotorCollisionChecked() || !m_part)
        return false;
    const MillingMachine* machine = millingMachine();
    return m_part->materialBlock().heightZ() + ballHeight()
           >= machine->getToolholderHeight() + m_cutter->getFreeLength();
}

bool OperationBase::isAnyCollisionChecked() const
{
    return isShaftCollisionChecked() || isColletCollisionPossible() || isMotorCollisionPossible();
}

// Method 1 uses the stored height; other methods take the virtual default, which in this class is
// the cutter's maximum layer depth.
double OperationBase::roughingLayerHeight() const
{
    return m_roughingLayerMethod == 1 ? m_roughingLayerHeight : defaultRoughingLayerHeight();
}

// A value outside 1 to 45 degrees is replaced by 5 rather than clamped to the nearest limit, so 50
// gives 5, not 45.
double OperationBase::roughingRampingAngle() const
{
    return m_roughingRampingAngle >= 1.0 && m_roughingRampingAngle <= 45.0 ? m_roughingRampingAngle : 5.0;
}

// Bits accumulate until clearChangedParameters resets the mask, so several edits can be examined
// together.
void OperationBase::markChanged(std::uint64_t bits)
{
    m_changedParameters |= bits;
    setModified();
}

void OperationBase::invalidateToolpaths()
{
    if (m_toolpathRoot)
        m_toolpathRoot->clearCalculated();
}

// Middle step of the invalidation chain: drops the toolpath, marks the cutter grid stale on
// request and tells the part. The operation grid is left alone; invalidateGrids covers that and
// then calls this.
void OperationBase::parametersChanged(bool updateCutterGrid)
{
    if (updateCutterGrid)
        m_cutterZGrid->setDirty();
    invalidateToolpaths();
    if (m_part)
        m_part->onOperationChanged(this);
}

bool OperationBase::isToolpathCalculated(bool requireMovements) const
{
    if (!m_toolpathRoot || !m_toolpathRoot->isCalculated())
        return false;
    return !requireMovements || m_toolpathRoot->movementCount() > 0;
}

bool OperationBase::isZGridCalculated() const
{
    return !m_operationZGrid->isDirty();
}

// A stale grid matters only if it is displayed and the operation depends on it, which for a vector
// operation means projecting on geometry. A stale toolpath matters whenever it is displayed.
bool OperationBase::needsCalculationForView(int view) const
{
    const Drawing_OperationBase* drawing = m_part ? m_part->drawingInView(this, view) : nullptr;
    if (!drawing || !drawing->isVisible())
        return false;
    const bool gridShown = drawing->isZGridVisible() || drawing->isRenderedGridVisible();
    const auto* vector = asVectorOperation();
    const bool gridMatters = !vector || m_part->projectsOnGeometry(vector);
    if (gridShown && gridMatters && !isZGridCalculated())
        return true;
    return drawing->isToolpathVisible() && !isToolpathCalculated(false);
}

// True only for a finished calculation that produced nothing; a toolpath not yet calculated is not
// reported as empty.
bool OperationBase::isToolpathEmpty() const
{
    return isToolpathCalculated() && toolpathSize() == 0;
}

bool OperationBase::hasCalculationWarnings() const
{
    return isToolpathCalculated() && !calculationWarnings().empty();
}

// Appends at most one code: 0 when the holder actually made contact, otherwise 1 when the free
// length is shorter than the distance from the block's top to the grid bottom. Example: a top of
// 0, a bottom of -40 and a free length of 30 give code 1. Old codes are not removed here;
// resetCalculation clears them.
void OperationBase::collectCalculationWarnings()
{
    if (m_interZGrid->hasHolderContact()) {
        calculationWarnings().push_back(0);
    } else if (m_checkForColletCollision && m_cutter && m_part
               && m_cutter->getFreeLength() < m_part->materialBlock().topZ() - m_gridBottomZ) {
        calculationWarnings().push_back(1);
    }
}

void OperationBase::setToolpathRoot(std::unique_ptr<toolpath::TypeRoot> root)
{
    m_toolpathRoot = std::move(root);
}

// Between the two swaps the caller owns the operation's own grids, so it must keep its pointers
// alive until it swaps back. The grids passed in must not be null, because other methods
// dereference the members without a test.
void OperationBase::swapCalculationGrids(std::unique_ptr<OperationZGrid>& grid, std::unique_ptr<InterZGrid>& inter)
{
    m_operationZGrid.swap(grid);
    m_interZGrid.swap(inter);
}

void OperationBase::copyStartEndCommands(const OperationStartEndCommands& commands)
{
    m_startEndCommands.assign(commands);
}

void OperationBase::setMissingCutterName(const std::string& name)
{
    m_missingCutterName = name;
    std::uint64_t h = 0;
    for (char c : name) {
        // Going through signed char sign-extends bytes above 127 the same way on platforms where
        // plain char is unsigned, so a name hashes alike on both.
        const auto value = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
        // Shifting the running hash makes the result depend on character order. Overflow wraps
        // harmlessly in unsigned arithmetic, and an empty name leaves 0, the same value
        // clearMissingCutterName sets.
        h ^= value + 0x9e3779b9ULL + (h << 6) + (h >> 2);
    }
    m_missingCutterNameHash = h;
}

void OperationBase::clearMissingCutterName()
{
    m_missingCutterName.clear();
    m_missingCutterNameHash = 0;
}

bool OperationBase::isOperationGridSizeCurrent() const
{
    int nx = 0, ny = 0;
    getOperationGridSize(nx, ny);
    // Inverse milling enlarges the grid by two cells in both directions, so a 100 by 80 size is
    // compared as 102 by 82. additionalMemoryFor applies the same enlargement, and the two must
    // stay in step.
    if (isInverseMilling()) {
        nx += 2;
        ny += 2;
    }
    // Grid rows run along X, columns along Y.
    return nx == m_operationZGrid->getNumRows() && ny == m_operationZGrid->getNumColumns();
}

int OperationBase::angleStepsPerTurn() const
{
    const double step = angleStep();
    // Rounds up without letting floating-point noise add a step: a step of 7 degrees gives 51.43
    // and thus 52, while a quotient a hair above 50 stays 50. A step that is not positive gives 0.
    return step > 0.0 ? static_cast<int>(360.0 / step + 0.999999) : 0;
}

double OperationBase::areaMinA() const
{
    double minA = 0.0, maxA = 0.0;
    getAreaAngleRange(minA, maxA);
    return minA;
}

// Counts the operation grid, the intermediate grid and the movements. The second grid pair and the
// cutter grid are not included.
std::uint64_t OperationBase::allocatedGridAndToolpathMemory() const
{
    std::uint64_t bytes = m_operationZGrid->memorySize() + m_interZGrid->memorySize();
    if (m_toolpathRoot)
        bytes += m_toolpathRoot->movementMemory();
    return bytes;
}

// Estimates the full need of the requested parts and subtracts what is already held. Two grids of
// 1000 by 500 cells need 8,000,000 bytes; with 3,000,000 allocated the result is 5,000,000.
std::uint64_t OperationBase::additionalMemoryFor(bool operationGrid, bool interGrid, bool toolpath) const
{
    int nx = 0, ny = 0;
    getOperationGridSize(nx, ny);
    if (isInverseMilling()) {
        nx += 2;
        ny += 2;
    }
    // Eight bytes per cell. Negative counts become 0 before the cast, which would turn them into
    // huge values, and the product is formed in 64 bits because 50000 by 50000 cells already
    // exceeds an int.
    const std::uint64_t grid =
        8ULL * static_cast<std::uint64_t>(std::max(nx, 0)) * static_cast<std::uint64_t>(std::max(ny, 0));
    std::uint64_t needed = 0;
    if (operationGrid)
        needed += grid;
    if (interGrid)
        needed += grid;
    if (toolpath && m_toolpathRoot)
        needed += m_toolpathRoot->estimatedMemoryUse(ny);
    const std::uint64_t allocated = allocatedGridAndToolpathMemory();
    // The comparison keeps the unsigned subtraction from wrapping when more is allocated than
    // needed.
    return needed > allocated ? needed - allocated : 0;
}

int OperationBase::toolpathMovementCount() const
{
    return m_toolpathRoot ? m_toolpathRoot->movementCount() : 0;
}

double OperationBase::defaultProjectionPrecision(const Cutter* cutter) const
{
    if (!cutter)
        cutter = m_cutter;
    return cutter ? cutter->getFluteDiameter() / 9.0 : 0.0;
}

// The start and end commands carry a modified flag of their own. isModified combines both, so both
// have to be cleared here.
void OperationBase::setUnmodified()
{
    clearOwnModified();
    m_startEndCommands.setUnmodified();
}

bool OperationBase::isModified() const
{
    return ownModifiedFlag() || m_startEndCommands.isModified();
}

bool OperationBase::isValid()
{
    // A status of -1 stands for not yet validated. Any other status is reused without checking
    // again.
    if (status() == -1)
        validate();
    return status() == 0;
}

double OperationBase::setDefaultFreeMovementHeight()
{
    m_freeMovementHeight = defaultFreeMovementHeight(usesInchUnits());
    return m_freeMovementHeight;
}

// Only a height still at the old unit's default follows the switch: 5.0 becomes 5.08 on changing
// to inches, while a chosen 7.0 stays. Exact comparison works because both values come from the
// same constant function.
void OperationBase::onDistanceUnitChanged()
{
    const bool inch = usesInchUnits();
    if (m_freeMovementHeight == defaultFreeMovementHeight(!inch))
        m_freeMovementHeight = defaultFreeMovementHeight(inch);
}

bool OperationBase::isContinuousRotation() const
{
    const MillingMachine* machine = millingMachine();
    return usesRotationAxis() && machine && machine->getRotationAxisExceeds360();
}

bool OperationBase::calculateMillingTime(std::int64_t& length, std::int64_t& time, std::int64_t& correctedTime,
                                         int repeatCount)
{
    const MillingMachine* machine = millingMachine();
    const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
    const double feed = m_feedrate;
    // Without a machine both limits equal the feedrate. Rapids then run at the feedrate, and feed
    // factors below 1 have no effect.
    const double minimumFeed = machine ? machine->getMinimumFeedrate() : feed;
    const double maximumFeed = machine ? machine->getMaximumFeedrate() : feed;
    const double correction = machine ? machine->getMillingTimeCorrectionFactor() : 1.0;

    double totalLength = 0.0;
    double totalTime = 0.0;
    bool hasMovements = false;
    if (m_toolpathRoot && !m_toolpathRoot->movements().movements().empty()) {
        hasMovements = true;
        const auto& moves = m_toolpathRoot->movements().movements();
        const bool continuous = isContinuousRotation();
        const bool rotary = usesRotationAxis();
        const double fullTurn = post ? post->roundToAResolution(360.0) : 360.0;
        for (std::size_t i = 1; i < moves.size(); ++i) {
            const toolpath::TCMovementBaseData& move = moves[i];
            // A step is measured from the preceding movement, which is why the loop starts at 1:
            // the first entry only supplies the starting point.
            const toolpath::TCMovementBaseData& previous = moves[i - 1];
            // a pure re-labelling of the A axis costs no time
            if (continuous && i > 1 && wrapAngle(move, previous, fullTurn) != 0.0)
                continue;
            double step = 0.0;
            // On a rotary part Y is an angle in degrees, so the path is measured as a spiral with
            // the angles in radians. When the angle barely changes, a straight distance is
            // sufficient.
            if (rotary && std::fabs(move.y() - previous.y()) > 1e-4)
                step = spiralLength(previous.x(), previous.y() * DEG_TO_RAD, previous.z(), move.x(),
                                    move.y() * DEG_TO_RAD, move.z());
            else
                step = vectorLength3D(move.x() - previous.x(), move.y() - previous.y(), move.z() - previous.z());
            totalLength += step;
            if (feed > 0.0) {
                // The divisor is the speed relative to the feedrate, and the sum is divided by the
                // feedrate after the loop. With a feedrate of 20 and a maximum of 60, a rapid of
                // 120 mm adds 120 / 3 = 40, which becomes 2 seconds. Other movements use their
                // feed factor but do not drop below the machine's minimum.
                const double divisor =
                    move.isRapid() ? maximumFeed / feed : std::max(minimumFeed / feed, move.feedFactor());
                totalTime += step / divisor;
            }
        }
    }
    const int repeats = repeatCount > 1 ? repeatCount : 1;
    // A feed rate of 0 (or less) gives no time rather than a division by it.
    const bool timeKnown = feed > 0.0;
    const double seconds = timeKnown ? totalTime / feed : 0.0;
    // The corrected time is rounded up before the repeats, as each pass takes it.
    m_estimatedMillingTime = wholeUnitsUp(double(wholeUnitsUp(correction * seconds)) * repeats);
    length = wholeUnitsUp(totalLength * repeats);
    time = wholeUnitsUp(seconds * repeats);
    correctedTime = m_estimatedMillingTime;
    // The outputs and the stored estimate are written even when this returns false; the length in
    // particular is still valid with a feedrate of 0.
    return hasMovements && timeKnown;
}

bool OperationBase::setCutter(Cutter* cutter, bool clamp)
{
    if (cutter == m_cutter)
        return false;
    // Kept because detachCutter clears m_cutter, while the size comparison further down still
    // needs the previous cutter.
    Cutter* old = m_cutter;
    detachCutter();
    attachCutter(cutter);
    double feed = m_feedrate;
    int speed = m_spindlespeed;
    if (cutter && cutter->getUseAutoSpeeds()) {
        feed = cutter->getAutoFeedrate();
        speed = cutter->getAutoSpindlespeed();
    } else if (clamp) {
        speed = clampSpindlespeed(speed);
    }
    setSpeeds(feed, speed);
    // A first cutter counts as a change of size. This branch also updates the part's tabs, which
    // the invalidation below does not do for a cutter of equal size.
    if (!old || (cutter && old->differsInCuttingSize(*cutter)))
        onCutterDiameterChanged();
    markChanged(changed::kCutter);
    invalidateGrids(true);
    return true;
}

double OperationBase::ballHeight(const Cutter* cutter) const
{
    if (!cutter)
        cutter = m_cutter;
    return cutter ? cutter->getBallHeight() : 0.0;
}

double OperationBase::cuttingWidth(bool) const
{
    return m_cutter ? m_cutter->getCuttingWidth() : 0.0;
}

double OperationBase::cutterLength() const
{
    if (!m_cutter)
        return 0.0;
    if (m_cutter->isSpecialNonLaser())
        return m_cutter->getSpecialCutterWidth();
    if (m_cutter->isSpecial())
        return m_cutter->getMaximumDiameter();
    return m_cutter->getFluteDiameter();
}

double OperationBase::clearanceDiameter(bool) const
{
    return 0.0;
}

double OperationBase::cutterDiameterX() const
{
    if (!m_cutter)
        return 0.0;
    return isShaftCollisionChecked() ? m_cutter->getMaximumDiameter() : m_cutter->getFluteDiameter();
}

// With flutesOnly set, the collision switch is ignored, but a shaft that enters the cut because
// the cutting length exceeds the flute length still counts. With it clear, the result matches
// cutterDiameterX.
double OperationBase::cutterDiameterY(bool flutesOnly) const
{
    if (!m_cutter)
        return 0.0;
    const bool shaftReaches =
        !m_cutter->isSpecial() && m_cutter->isShaftWiderThanFlute()
        && ((!flutesOnly && m_checkForShaftCollision) || m_cutter->getCuttingLength() > m_cutter->getFluteLength());
    return shaftReaches ? m_cutter->getMaximumDiameter() : m_cutter->getFluteDiameter();
}

double OperationBase::skinnedCuttingWidth() const
{
    return cuttingWidth(false);
}

double OperationBase::skinnedOuterDiameter() const
{
    return m_cutter ? m_cutter->getOuterDiameter() : 0.0;
}

double OperationBase::skinnedMinimumWidth() const
{
    return std::min(skinnedCuttingWidth(), skinnedOuterDiameter());
}

Box3D& OperationBase::getDisplayBox(Box3D& box) const
{
    getAreaBox(box);
    if (box.isValid() && usesRotationAxis()) {
        // A turning part sweeps a circle around the axis, so Y and Z both extend to the greatest
        // distance in Z: a range of -5 to 12 becomes -12 to 12 in both. X is unchanged.
        const double m = std::max(std::fabs(box.minZ), std::fabs(box.maxZ));
        box.minY = box.minZ = -m;
        box.maxY = box.maxZ = m;
    }
    return box;
}

bool OperationBase::isColletCollisionChecked() const
{
    return m_checkForColletCollision && !(m_cutter && m_cutter->isSpecialNonLaser());
}

void OperationBase::copyFrom(const ProjectItem& other)
{
    // Forwards to the virtual overload, so that a derived class's own copy runs even when the
    // caller holds a ProjectItem. Other items share just the base part.
    if (auto* operation = dynamic_cast<const OperationBase*>(&other))
        copyFrom(*operation);
    else
        ProjectItem::copyFrom(other);
}

void OperationBase::copyParametersFrom(const OperationBase& source)
{
    // The qualified call bypasses virtual dispatch, so just the common parameters are copied even
    // if a derived class overrides copyFrom.
    OperationBase::copyFrom(source);
}

// Assigns the fields directly instead of using the setters, so no parameter bits are set here and
// no grid or toolpath is invalidated. The part, the type, the grids, the toolpath and the changed
// mask keep their own values.
void OperationBase::copyFrom(const OperationBase& other)
{
    if (&other == this)
        return;
    ProjectItem::copyFrom(other);
    // The cutter is exchanged through detach and attach, since assigning the pointer alone would
    // leave the observer registered with the wrong cutter.
    if (other.m_cutter != m_cutter) {
        detachCutter();
        attachCutter(other.m_cutter);
    }
    m_plungeRate = other.m_plungeRate;
    m_feedrate = other.m_feedrate;
    m_spindlespeed = other.m_spindlespeed;
    m_roughingRampingAngle = other.m_roughingRampingAngle;
    m_alwaysStayLow = other.m_alwaysStayLow;
    m_useSort = other.m_useSort;
    m_useRoughingLayers = other.m_useRoughingLayers;
    m_roughingLayerMethod = other.m_roughingLayerMethod;
    m_roughingLayerHeight = other.m_roughingLayerHeight;
    m_useRoughingRamping = other.m_useRoughingRamping;
    m_freeMovementHeight = other.m_freeMovementHeight;
    m_checkForShaftCollision = other.m_checkForShaftCollision;
    m_checkForColletCollision = other.m_checkForColletCollision;
    m_checkForMotorCollision = other.m_checkForMotorCollision;
    // The chain link is held in this object, so the unlinking below has to follow the assignment.
    m_startEndCommands.assign(other.m_startEndCommands);
    // a copy is never in a chain
    setChainedOperation(nullptr);
}

// An empty name gives 1 and hides speed errors. The code is stored as the status that isValid
// reads afterwards.
int OperationBase::validate()
{
    const int code = name().empty() ? 1 : validateSpeeds();
    setStatus(code);
    return code;
}

std::vector<ItemWarning> OperationBase::getWarnings() const
{
    std::vector<ItemWarning> warnings;
    const MillingMachine* machine = millingMachine();
    if (!machine || !m_part)
        return warnings;
    Box3D box;
    getAreaBox(box);
    const bool rotary = usesRotationAxis();
    // A box exactly as large as the working area still fits. Y is skipped on a rotary part, where
    // it is not a linear travel.
    const bool tooBig = box.sizeZ() > machine->getWorkingAreaZSize() || box.sizeX() > machine->getWorkingAreaXSize(true)
                        || (!rotary && box.sizeY() > machine->getWorkingAreaYSize(true));
    if (tooBig) {
        const KvProject* owner = m_part->project();
        warnings.push_back({16, owner ? owner->partIndex(m_part) : -1, m_part->indexOfOperation(this), true,
                            "OperToolpathsWontFitInMachine"});
    }
    return warnings;
}

int OperationBase::toolpathSize() const
{
    return toolpathMovementCount();
}

// The widest invalidation: the operation grid becomes stale in addition to everything
// parametersChanged covers.
void OperationBase::invalidateGrids(bool updateCutterGrid)
{
    m_operationZGrid->setDirty(true);
    parametersChanged(updateCutterGrid);
}

double OperationBase::defaultRoughingLayerHeight() const
{
    return m_cutter ? m_cutter->getMaximumLayerDepth() : 0.0;
}

void OperationBase::setAlwaysStayLow(bool on)
{
    if (on == m_alwaysStayLow)
        return;
    m_alwaysStayLow = on;
    markChanged(changed::kAlwaysStayLow);
    parametersChanged(false);
}

// Frees the working data and the toolpath but leaves the operation grid, so resetCalculation can
// decide whether to reuse it.
void OperationBase::clearCalculatedData()
{
    m_interZGrid->release();
    m_secondInterZGrid->release();
    m_secondOperationZGrid->clear();
    m_secondOperationZGrid->setDirty(true);
    if (m_toolpathRoot)
        m_toolpathRoot->clear();
}

void OperationBase::resetCalculation(bool keepZGrid, bool keepToolpaths)
{
    clearCalculatedData();
    // A request to keep the grid is honoured only while its dimensions still match; otherwise its
    // values would belong to different cells.
    if (!(keepZGrid && isOperationGridSizeCurrent()))
        m_operationZGrid->releaseValues();
    if (!keepToolpaths && m_toolpathRoot)
        m_toolpathRoot->resetResult();
    calculationWarnings().clear();
}

// Shrinks d so that an odd number of steps fills the cutting width: a width of 6 and d of 1 give 6
// / 7 = 0.857. The two methods below do the same with the outer and the maximum diameter.
double OperationBase::cutterOffsetDistance(double d) const
{
    const bool ignoreSkin = m_cutter && m_cutter->isHotWireOrHorizontal();
    return fittedDistance(cuttingWidth(false), d, 0.0, ignoreSkin, false);
}

double OperationBase::outerDistance(double d) const
{
    return fittedDistance(m_cutter ? m_cutter->getOuterDiameter() : 0.0, d, 0.0, false, false);
}

double OperationBase::fluteDistance(double d) const
{
    return fittedDistance(m_cutter ? m_cutter->getMaximumDiameter() : 0.0, d, 0.0, false, false);
}

void OperationBase::onCutterDiameterChanged()
{
    if (m_part)
        m_part->updateRegularTabs();
    invalidateGrids(true);
}

// The operation grid is kept; only the cutter grid and the toolpath have to be made again.
void OperationBase::onCutterShapeChanged()
{
    parametersChanged(true);
}

void OperationBase::onCutterFreeLengthChanged()
{
    // The free length enters the collet and motor tests, and the motor test itself requires the
    // collet check, so one condition covers both.
    if (isColletCollisionChecked())
        invalidateGrids(true);
}

void OperationBase::onCutterCuttingLengthChanged()
{
    // The cutting length matters for roughing layers and for deciding whether a wider shaft enters
    // the cut. In other cases the results stay valid.
    if (m_useRoughingLayers || (m_cutter && m_cutter->isShaftWiderThanFlute()))
        parametersChanged(true);
}

int fitStepCount(double step, double width, bool exact)
{
    // The small terms stop an exact multiple from counting an extra step: width 6 and step 1 give
    // 5.99999, so c is 5. Exact mode returns 6, the other mode 7, the next odd number, which has a
    // middle step. The result is at least 1 for a width of 0 or more, so fittedDistance can divide
    // by it.
    const int c = static_cast<int>(width / (step + 1e-6) - 1e-7);
    if (exact)
        return c + 1;
    return c % 2 == 0 ? c + 1 : c + 2;
}

double fittedDistance(double width, double step, double skin, bool ignoreSkin, bool exact)
{
    const double w = ignoreSkin ? width : width + 2.0 * skin;
    // With a skin of 0 or more the width is divided even when it is smaller than the step: width 3
    // and step 5 give one step of 3. A negative skin with a width no larger than the step takes
    // the smaller of the two instead.
    if (skin >= 0.0 || w > step)
        return w / fitStepCount(step, w, exact);
    return std::min(width, step);
}

// Both arguments must be positive. The quotient is rounded up as in angleStepsPerTurn, so
// fittedAngleStep yields equal steps that fill the total: 360 at 7 degrees gives 52 steps of about
// 6.923.
int angleStepCount(double step, double total)
{
    return static_cast<int>(total / step + 0.999999);
}

double fittedAngleStep(double step, double total)
{
    return total / angleStepCount(step, total);
}

ICalcPart* OperationBase::calcPart() const
{
    return m_part;
}

bool OperationBase::isZGridDirty() const
{
    return m_operationZGrid->isDirty();
}

void OperationBase::hideResultDrawings()
{
    if (m_part)
        m_part->hideCalculatedDrawings(this);
}

} // namespace kelvora
