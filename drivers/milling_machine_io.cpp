// The machine driver file: the machine's keys below the shared driver frame, their defaults
// for missing keys, the keys older releases wrote, and the link to the postprocessor by name.

#include "drivers/driver_file_options.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"

#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"

namespace kelvora {

namespace {

const std::string machineMainSection = "Kelvora Machine";

// Releases up to this one stored feed rates in the postprocessor's feed unit and had no
// tool changer key.
constexpr ProductVersion lastMachineFeedInPostUnits{7, 1};
// Before this release Has5thAxis meant a manual tilt of the 4th axis.
constexpr ProductVersion firstAutomatic5thAxis{8, 0};

} // namespace

// The machine's keys after Name and PostProcessor, in written order.
const StoredKeys<MillingMachine::Values>& MillingMachine::storedKeys()
{
    using V = Values;
    using Coordinate = FieldAccess<V, double>;
    static const StoredKeys<V> keys = {
        {"WorkingAreaXSize", &V::workingAreaXSize},
        {"WorkingAreaYSize", &V::workingAreaYSize},
        {"WorkingAreaZSize", &V::workingAreaZSize},
        {"ColletDiameter", &V::colletDiameter},
        {"MotorDefined", &V::motorDefined},
        {"MotorDiameter", &V::motorDiameter},
        {"ToolholderHeight", &V::toolholderHeight},
        {"MinimumFeedrate", &V::minimumFeedrate},
        {"DefaultFeedrate", &V::defaultFeedrate},
        {"MaximumFeedrate", &V::maximumFeedrate},
        {"MinimumSpindlespeed", &V::minimumSpindlespeed},
        {"DefaultSpindlespeed", &V::defaultSpindlespeed},
        {"MaximumSpindlespeed", &V::maximumSpindlespeed},
        {"HasAutoToolChanger", &V::hasAutoToolChanger},
        {"NumberOfTools", &V::numberOfTools},
        {"HasRotationAxis", &V::hasRotationAxis},
        {"AxisCentreLevel", &V::axisCentreLevel},
        {"MaxDegreesPerMinute", &V::maxDegreesPerMinute},
        {"RotationAxisExceeds360", &V::rotationAxisExceeds360},
        {"StartsFileWithA0", &V::startsFileWithA0},
        {"SubdivideLargeAngles", &V::subdivideLargeAngles},
        {"NeedsWriteYZeroAtStart", &V::needsWriteYZeroAtStart},
        {"RotationAxisSwapYX", &V::rotationAxisSwapYX},
        {"RotationAxisSwapBA", &V::rotationAxisSwapBA},
        {"Has5thAxis", &V::has5thAxis},
        {"Is5thAxisManual", &V::is5thAxisManual},
        {"Dist5thTo4thAxis", &V::dist5thTo4thAxis},
        {"MillingTimeCorrectionFactor", &V::millingTimeCorrectionFactor},
        {"OptimizeCurvesAtConstantZ", &V::optimizeCurvesAtConstantZ},
        {"AllowRapidPeckDrillUp", &V::allowRapidPeckDrillUp},
        {"HasLaser", &V::hasLaser},
        {"LaserCombined", &V::laserCombined},
        {"LaserCombiXOffset",
         Coordinate{[](const V& v) { return v.laserCombiOffset.x; }, [](V& v, double x) { v.laserCombiOffset.x = x; }}},
        {"LaserCombiYOffset",
         Coordinate{[](const V& v) { return v.laserCombiOffset.y; }, [](V& v, double y) { v.laserCombiOffset.y = y; }}},
        {"LaserDefaultSpindlespeed", &V::laserDefaultSpindlespeed},
        {"LaserMaximumSpindlespeed", &V::laserMaximumSpindlespeed},
        {"HasHotWire", &V::hasHotWire},
        {"HotWireCombined", &V::hotWireCombined},
        {"HotWireCombiXOffset", Coordinate{[](const V& v) { return v.hotWireCombiOffset.x; },
                                           [](V& v, double x) { v.hotWireCombiOffset.x = x; }}},
    };
    return keys;
}

void MillingMachine::write(ISettings& settings)
{
    writeFrameStart(settings, machineMainSection);
    settings.setString("Name", m_name);
    // Without any postprocessor (the library was empty when the machine was read) the name
    // from the file is kept, so that the link is not lost with the next save.
    settings.setString("PostProcessor", m_postProcessor ? m_postProcessor->getName() : m_missingPostProcessorName);
    // A combined tool is stored only together with the tool itself.
    Values written = m_v;
    written.laserCombined = m_v.hasLaser && m_v.laserCombined;
    written.hotWireCombined = m_v.hasHotWire && m_v.hotWireCombined;
    writeStoredKeys(settings, storedKeys(), written);
    settings.endGroup();
}

void MillingMachine::read(ISettings& settings, const Library_PostProcessor* postProcessors)
{
    readFrameStart(settings, machineMainSection);
    m_name = settings.getString("Name", std::string());

    const std::string postProcessorName = settings.getString("PostProcessor", std::string());
    PostProcessor* found =
        postProcessors ? static_cast<PostProcessor*>(postProcessors->findByName(postProcessorName, false)) : nullptr;
    if (found) {
        m_postProcessor = found;
        m_postProcessorFound = true;
    } else {
        m_postProcessorFound = false;
        m_postProcessor = postProcessors ? static_cast<PostProcessor*>(postProcessors->first()) : nullptr;
        m_missingPostProcessorName = postProcessorName;
    }

    // A new machine gives the defaults of missing keys, except where files from before an
    // option existed meant something else by its absence.
    Values d;
    d.colletDiameter = 2.0 * readFiniteDouble(settings, "ColletRadius", d.colletDiameter / 2.0);
    d.millingTimeCorrectionFactor = 1.0;
    d.optimizeCurvesAtConstantZ = false; // such files did not strip curves
    d.laserCombiOffset = {};
    d.hotWireCombined = false;
    d.hotWireCombiOffset = {};
    const StoredKeys<Values>& keys = storedKeys();
    readStoredKeys(settings, keys, m_v, d, driverFileOptions);

    const bool oldFeedUnits = m_version <= lastMachineFeedInPostUnits;
    // Without any postprocessor the unit of such a file is unknown; the values stay as read.
    if (oldFeedUnits && m_postProcessor) {
        m_v.minimumFeedrate = m_postProcessor->feedToMmPerSecond(m_v.minimumFeedrate);
        m_v.defaultFeedrate = m_postProcessor->feedToMmPerSecond(m_v.defaultFeedrate);
        m_v.maximumFeedrate = m_postProcessor->feedToMmPerSecond(m_v.maximumFeedrate);
    }
    // Files without a tool changer key had one when they named more than one tool.
    d.hasAutoToolChanger = oldFeedUnits && m_v.numberOfTools > 1;
    readStoredKey(settings, storedKeyOf(keys, &Values::hasAutoToolChanger), m_v, d);
    m_v.rotationAxisSwapBA = m_v.rotationAxisSwapBA && m_v.rotationAxisSwapYX;
    if (m_version < firstAutomatic5thAxis) {
        const bool automatic = settings.getBool("HasAutomatic5thAxis", false);
        m_v.is5thAxisManual = m_v.has5thAxis;
        m_v.has5thAxis = m_v.has5thAxis || automatic;
    }
    m_v.laserMinimumSpindlespeed = 1;
    // Read but never written.
    m_v.hotWireCombiOffset.y = readFiniteDouble(settings, "HotWireCombiYOffset", 0.0);

    m_modified = false;
    settings.endGroup();
}

} // namespace kelvora
