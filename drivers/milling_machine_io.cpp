// The machine driver file: the machine's keys below the shared driver frame, their defaults
// for missing keys, the keys older releases wrote, and the link to the postprocessor by name.

#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"

#include "foundation/settings/isettings.h"

namespace kelvora {

namespace {

const std::string mainSection = "Kelvora Machine";

// Releases up to this one stored feed rates in the postprocessor's feed unit and had no
// tool changer key.
constexpr ProductVersion lastFeedInPostUnits{7, 1};
// Before this release Has5thAxis meant a manual tilt of the 4th axis.
constexpr ProductVersion firstAutomatic5thAxis{8, 0};

} // namespace

void MillingMachine::write(ISettings& settings)
{
    writeFrameStart(settings, mainSection);
    settings.setString("Name", m_name);
    // Without any postprocessor (the library was empty when the machine was read) the name
    // from the file is kept, so that the link is not lost with the next save.
    settings.setString("PostProcessor",
                       m_postProcessor ? m_postProcessor->getName() : m_missingPostProcessorName);
    settings.setDouble("WorkingAreaXSize", m_v.workingAreaXSize);
    settings.setDouble("WorkingAreaYSize", m_v.workingAreaYSize);
    settings.setDouble("WorkingAreaZSize", m_v.workingAreaZSize);
    settings.setDouble("ColletDiameter", m_v.colletDiameter);
    settings.setBool("MotorDefined", m_v.motorDefined);
    settings.setDouble("MotorDiameter", m_v.motorDiameter);
    settings.setDouble("ToolholderHeight", m_v.toolholderHeight);
    settings.setDouble("MinimumFeedrate", m_v.minimumFeedrate);
    settings.setDouble("DefaultFeedrate", m_v.defaultFeedrate);
    settings.setDouble("MaximumFeedrate", m_v.maximumFeedrate);
    settings.setInt("MinimumSpindlespeed", m_v.minimumSpindlespeed);
    settings.setInt("DefaultSpindlespeed", m_v.defaultSpindlespeed);
    settings.setInt("MaximumSpindlespeed", m_v.maximumSpindlespeed);
    settings.setBool("HasAutoToolChanger", m_v.hasAutoToolChanger);
    settings.setInt("NumberOfTools", m_v.numberOfTools);
    settings.setBool("HasRotationAxis", m_v.hasRotationAxis);
    settings.setDouble("AxisCentreLevel", m_v.axisCentreLevel);
    settings.setInt("MaxDegreesPerMinute", m_v.maxDegreesPerMinute);
    settings.setBool("RotationAxisExceeds360", m_v.rotationAxisExceeds360);
    settings.setBool("StartsFileWithA0", m_v.startsFileWithA0);
    settings.setBool("SubdivideLargeAngles", m_v.subdivideLargeAngles);
    settings.setBool("NeedsWriteYZeroAtStart", m_v.needsWriteYZeroAtStart);
    settings.setBool("RotationAxisSwapYX", m_v.rotationAxisSwapYX);
    settings.setBool("RotationAxisSwapBA", m_v.rotationAxisSwapBA);
    settings.setBool("Has5thAxis", m_v.has5thAxis);
    settings.setBool("Is5thAxisManual", m_v.is5thAxisManual);
    settings.setDouble("Dist5thTo4thAxis", m_v.dist5thTo4thAxis);
    settings.setDouble("MillingTimeCorrectionFactor", m_v.millingTimeCorrectionFactor);
    settings.setBool("OptimizeCurvesAtConstantZ", m_v.optimizeCurvesAtConstantZ);
    settings.setBool("AllowRapidPeckDrillUp", m_v.allowRapidPeckDrillUp);
    settings.setBool("HasLaser", m_v.hasLaser);
    settings.setBool("LaserCombined", m_v.hasLaser && m_v.laserCombined);
    settings.setDouble("LaserCombiXOffset", m_v.laserCombiOffset.x);
    settings.setDouble("LaserCombiYOffset", m_v.laserCombiOffset.y);
    settings.setInt("LaserDefaultSpindlespeed", m_v.laserDefaultSpindlespeed);
    settings.setInt("LaserMaximumSpindlespeed", m_v.laserMaximumSpindlespeed);
    settings.setBool("HasHotWire", m_v.hasHotWire);
    settings.setBool("HotWireCombined", m_v.hasHotWire && m_v.hotWireCombined);
    settings.setDouble("HotWireCombiXOffset", m_v.hotWireCombiOffset.x);
    settings.endGroup();
}

void MillingMachine::read(ISettings& settings, const Library_PostProcessor* postProcessors)
{
    const Values d;
    readFrameStart(settings, mainSection);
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

    m_v.workingAreaXSize = readFiniteDouble(settings, "WorkingAreaXSize", d.workingAreaXSize);
    m_v.workingAreaYSize = readFiniteDouble(settings, "WorkingAreaYSize", d.workingAreaYSize);
    m_v.workingAreaZSize = readFiniteDouble(settings, "WorkingAreaZSize", d.workingAreaZSize);
    const double colletRadius = readFiniteDouble(settings, "ColletRadius", d.colletDiameter / 2.0);
    m_v.colletDiameter = readFiniteDouble(settings, "ColletDiameter", colletRadius * 2.0);
    m_v.motorDefined = settings.getBool("MotorDefined", d.motorDefined);
    m_v.motorDiameter = readFiniteDouble(settings, "MotorDiameter", d.motorDiameter);
    m_v.toolholderHeight = readFiniteDouble(settings, "ToolholderHeight", d.toolholderHeight);
    m_v.minimumFeedrate = readFiniteDouble(settings, "MinimumFeedrate", d.minimumFeedrate);
    m_v.defaultFeedrate = readFiniteDouble(settings, "DefaultFeedrate", d.defaultFeedrate);
    m_v.maximumFeedrate = readFiniteDouble(settings, "MaximumFeedrate", d.maximumFeedrate);
    const bool oldFeedUnits = m_version <= lastFeedInPostUnits;
    // Without any postprocessor the unit of such a file is unknown; the values stay as read.
    if (oldFeedUnits && m_postProcessor) {
        m_v.minimumFeedrate = m_postProcessor->feedToMmPerSecond(m_v.minimumFeedrate);
        m_v.defaultFeedrate = m_postProcessor->feedToMmPerSecond(m_v.defaultFeedrate);
        m_v.maximumFeedrate = m_postProcessor->feedToMmPerSecond(m_v.maximumFeedrate);
    }
    m_v.minimumSpindlespeed = settings.getInt("MinimumSpindlespeed", d.minimumSpindlespeed);
    m_v.defaultSpindlespeed = settings.getInt("DefaultSpindlespeed", d.defaultSpindlespeed);
    m_v.maximumSpindlespeed = settings.getInt("MaximumSpindlespeed", d.maximumSpindlespeed);

    m_v.numberOfTools = settings.getInt("NumberOfTools", d.numberOfTools);
    m_v.hasAutoToolChanger = settings.getBool("HasAutoToolChanger", oldFeedUnits && m_v.numberOfTools > 1);

    m_v.hasRotationAxis = settings.getBool("HasRotationAxis", d.hasRotationAxis);
    m_v.axisCentreLevel = readFiniteDouble(settings, "AxisCentreLevel", d.axisCentreLevel);
    m_v.maxDegreesPerMinute = settings.getInt("MaxDegreesPerMinute", d.maxDegreesPerMinute);
    m_v.rotationAxisExceeds360 = settings.getBool("RotationAxisExceeds360", d.rotationAxisExceeds360);
    m_v.startsFileWithA0 = settings.getBool("StartsFileWithA0", d.startsFileWithA0);
    m_v.subdivideLargeAngles = settings.getBool("SubdivideLargeAngles", d.subdivideLargeAngles);
    m_v.needsWriteYZeroAtStart = settings.getBool("NeedsWriteYZeroAtStart", d.needsWriteYZeroAtStart);
    m_v.rotationAxisSwapYX = settings.getBool("RotationAxisSwapYX", d.rotationAxisSwapYX);
    m_v.rotationAxisSwapBA =
        settings.getBool("RotationAxisSwapBA", d.rotationAxisSwapBA) && m_v.rotationAxisSwapYX;

    m_v.has5thAxis = settings.getBool("Has5thAxis", d.has5thAxis);
    m_v.is5thAxisManual = settings.getBool("Is5thAxisManual", d.is5thAxisManual);
    if (m_version < firstAutomatic5thAxis) {
        const bool automatic = settings.getBool("HasAutomatic5thAxis", false);
        m_v.is5thAxisManual = m_v.has5thAxis;
        m_v.has5thAxis = m_v.has5thAxis || automatic;
    }
    m_v.dist5thTo4thAxis = readFiniteDouble(settings, "Dist5thTo4thAxis", d.dist5thTo4thAxis);
    m_v.millingTimeCorrectionFactor = readFiniteDouble(settings, "MillingTimeCorrectionFactor", 1.0);
    // Files from before the option existed did not strip curves.
    m_v.optimizeCurvesAtConstantZ = settings.getBool("OptimizeCurvesAtConstantZ", false);
    m_v.allowRapidPeckDrillUp = settings.getBool("AllowRapidPeckDrillUp", d.allowRapidPeckDrillUp);
    m_v.hasLaser = settings.getBool("HasLaser", d.hasLaser);
    m_v.laserCombined = settings.getBool("LaserCombined", d.laserCombined);
    m_v.laserCombiOffset.x = readFiniteDouble(settings, "LaserCombiXOffset", 0.0);
    m_v.laserCombiOffset.y = readFiniteDouble(settings, "LaserCombiYOffset", 0.0);
    m_v.laserMinimumSpindlespeed = 1;
    m_v.laserDefaultSpindlespeed = settings.getInt("LaserDefaultSpindlespeed", d.laserDefaultSpindlespeed);
    m_v.laserMaximumSpindlespeed = settings.getInt("LaserMaximumSpindlespeed", d.laserMaximumSpindlespeed);
    m_v.hasHotWire = settings.getBool("HasHotWire", d.hasHotWire);
    m_v.hotWireCombined = settings.getBool("HotWireCombined", false);
    m_v.hotWireCombiOffset.x = readFiniteDouble(settings, "HotWireCombiXOffset", 0.0);
    m_v.hotWireCombiOffset.y = readFiniteDouble(settings, "HotWireCombiYOffset", 0.0);

    m_modified = false;
    settings.endGroup();
}

} // namespace kelvora
