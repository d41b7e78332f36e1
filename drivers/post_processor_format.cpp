// The postprocessor's number formatting, rounding, rotary feed and axis order: its settings
// applied through the free functions of nc_number_format.h.

#include "drivers/post_processor.h"

#include "drivers/nc_number_format.h"
#include "foundation/math/numeric.h"
#include "foundation/text/string_utils.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kelvora {

// ---- Formats -------------------------------------------------------------------------------

void PostProcessor::setDecimalCharacter(char c)
{
    m_general.decimalCharacter = c;
    m_signedTemplate = signedFormatTemplate(c);
    m_plainTemplate = plainFormatTemplate(c);
    m_zeroText = zeroTextTemplate(c);
    updateAxisFormats();
}

std::string PostProcessor::buildAxisFormat(int positions, int decimals) const
{
    return fillFormatTemplate(m_coordinates.signAlways ? m_signedTemplate : m_plainTemplate, positions, decimals);
}

std::string PostProcessor::buildPlainFormat(int positions, int decimals) const
{
    return fillFormatTemplate(m_plainTemplate, positions, decimals);
}

void PostProcessor::updateAxisFormats()
{
    for (std::size_t i = 0; i < m_axes.size(); ++i) {
        m_axisFormats[i] = buildAxisFormat(m_axes[i].numberOfPositions, m_axes[i].numberOfDecimals);
        m_axisFormatValid[i] = parseNcNumberFormat(m_axisFormats[i], m_parsedAxisFormats[i]);
    }
}

void PostProcessor::updateUnitScales()
{
    m_distanceScale = m_coordinates.unit == CoordinateUnit::Inch ? 1.0 / 25.4 : 1.0;
    m_angleScale = m_coordinates.angleUnit == AngleUnit::Radian ? std::numbers::pi / 180.0 : 1.0;
}

std::string PostProcessor::feedrateFormat() const
{
    return buildPlainFormat(m_feedrate.numberOfPositions, m_feedrate.numberOfDecimals);
}

std::string PostProcessor::spindlespeedFormat() const
{
    return buildPlainFormat(m_spindlespeed.numberOfPositions, m_spindlespeed.numberOfDecimals);
}

std::string PostProcessor::laserPowerFormat() const
{
    return buildPlainFormat(m_laser.laserPowerNumberOfPositions, m_laser.laserPowerNumberOfDecimals);
}

std::string PostProcessor::rotaryFeedrateFormat() const
{
    switch (m_feedrate.rotaryMethod) {
    case RotaryFeedMethod::InverseTime:
        return buildPlainFormat(m_inverseTime.numberOfPositions, m_inverseTime.numberOfDecimals);
    case RotaryFeedMethod::Angular:
        return buildPlainFormat(m_angularFeedrate.numberOfPositions, m_angularFeedrate.numberOfDecimals);
    default: return buildPlainFormat(m_feedrate.numberOfPositions, m_feedrate.numberOfDecimals);
    }
}

std::string PostProcessor::displayFeedrateFormat(const FeedDisplayUnits& units) const
{
    return buildPlainFormat(1, feedrateDisplayDecimals(units));
}

int PostProcessor::feedrateDisplayDecimals(const FeedDisplayUnits& units) const
{
    double f = m_feedrate.factor;
    if (!units.usePostProcessorUnits) {
        f = f / feedUnitFactor(m_feedrate.distanceUnit, m_feedrate.timeUnit)
            * feedUnitFactor(units.distanceUnit, units.timeUnit);
    }
    int extra = 0;
    // A factor of 0, a negative one or a NaN from a driver file has no digit count.
    if (std::isfinite(f) && f > 0.0) {
        if (f > 1.0)
            extra = static_cast<int>(std::ceil(logBase(f, 10.0)));
        else if (f < 1.0)
            extra = -static_cast<int>(std::floor(logBase(1.0 / f, 10.0)));
    }
    const int decimals = m_feedrate.numberOfDecimals + extra;
    return decimals > 0 ? decimals : 0;
}

// ---- Formatting ----------------------------------------------------------------------------

void PostProcessor::appendAxisValue(std::string& out, int axis, double scaledValue) const
{
    const auto i = static_cast<std::size_t>(axis);
    if (!m_axisFormatValid[i])
        throw std::invalid_argument("invalid NC number format");
    appendNcAxisNumber(out, scaledValue, m_parsedAxisFormats[i], m_coordinates.skipTrailingZeros);
}

void PostProcessor::appendLetterValue(std::string& out, int letter, double value) const
{
    const double unitScale = letter < axisA ? m_distanceScale : m_angleScale;
    appendAxisValue(out, letter, value * m_axes[static_cast<std::size_t>(letter)].factor * unitScale);
}

std::string PostProcessor::formatXValue(double mm) const
{
    std::string text;
    appendLetterValue(text, axisX, mm);
    return text;
}

std::string PostProcessor::formatYValue(double mm) const
{
    std::string text;
    appendLetterValue(text, axisY, mm);
    return text;
}

std::string PostProcessor::formatZValue(double mm) const
{
    std::string text;
    appendLetterValue(text, axisZ, mm);
    return text;
}

std::string PostProcessor::formatAValue(double degrees) const
{
    std::string text;
    appendLetterValue(text, axisA, degrees);
    return text;
}

std::string PostProcessor::formatBValue(double degrees) const
{
    std::string text;
    appendLetterValue(text, axisB, degrees);
    return text;
}

std::string PostProcessor::formatFeedrate(double mmPerSecond) const
{
    return formatFeedrate(mmPerSecond, feedrateFormat());
}

std::string PostProcessor::formatFeedrate(double mmPerSecond, const std::string& format) const
{
    return printNcNumber(feedFromMmPerSecond(mmPerSecond) * m_feedrate.factor, format);
}

std::string PostProcessor::formatDisplayFeedrate(double mmPerSecond, const FeedDisplayUnits& units) const
{
    return printNcNumber(feedToDisplayUnit(mmPerSecond, units), displayFeedrateFormat(units));
}

std::string PostProcessor::formatRotaryFeedrate(double value, const std::string& format) const
{
    double factor = m_feedrate.factor;
    if (m_feedrate.rotaryMethod == RotaryFeedMethod::InverseTime)
        factor = m_inverseTime.factor;
    else if (m_feedrate.rotaryMethod == RotaryFeedMethod::Angular)
        factor = m_angularFeedrate.factor;
    return printNcNumber(value * factor, format);
}

std::string PostProcessor::formatSpindlespeed(int rpm) const
{
    return formatSpindlespeed(rpm, spindlespeedFormat());
}

std::string PostProcessor::formatSpindlespeed(int rpm, const std::string& format) const
{
    return printNcNumber(rpm * m_spindlespeed.factor, format);
}

std::string PostProcessor::formatLaserPower(int power, const std::string& format) const
{
    return printNcNumber(power * m_laser.laserPowerFactor, format);
}

std::string PostProcessor::getInverseTimeCommand(bool on) const
{
    if (m_feedrate.rotaryMethod != RotaryFeedMethod::InverseTime)
        return {};
    return on ? m_inverseTime.onCommand : m_inverseTime.offCommand;
}

const std::string& PostProcessor::getRotaryFeedStartCommand() const
{
    return m_feedrate.rotaryMethod == RotaryFeedMethod::InverseTime ? m_inverseTime.startCommand
                                                                    : m_angularFeedrate.startCommand;
}

const std::string& PostProcessor::getRotaryFeedEndCommand() const
{
    return m_feedrate.rotaryMethod == RotaryFeedMethod::InverseTime ? m_inverseTime.endCommand
                                                                    : m_angularFeedrate.endCommand;
}

// ---- Rounding ------------------------------------------------------------------------------

double PostProcessor::roundToXResolution(double mm) const
{
    return roundTo(mm * m_distanceScale, m_axes[axisX].factor, m_axes[axisX].numberOfDecimals) / m_distanceScale;
}

double PostProcessor::roundToYResolution(double mm) const
{
    return roundTo(mm * m_distanceScale, m_axes[axisY].factor, m_axes[axisY].numberOfDecimals) / m_distanceScale;
}

double PostProcessor::roundToZResolution(double mm) const
{
    return roundTo(mm * m_distanceScale, m_axes[axisZ].factor, m_axes[axisZ].numberOfDecimals) / m_distanceScale;
}

double PostProcessor::roundToAResolution(double degrees) const
{
    return roundTo(degrees * m_angleScale, m_axes[axisA].factor, m_axes[axisA].numberOfDecimals) / m_angleScale;
}

double PostProcessor::roundFeedrate(double feed) const
{
    return roundTo(feed, m_feedrate.factor, m_feedrate.numberOfDecimals);
}

double PostProcessor::roundFeedrateMmPerSecond(double mmPerSecond) const
{
    return feedToMmPerSecond(roundFeedrate(feedFromMmPerSecond(mmPerSecond)));
}

double PostProcessor::roundInverseTimeFeedrate(double value) const
{
    return roundTo(value, m_inverseTime.factor, m_inverseTime.numberOfDecimals);
}

double PostProcessor::roundAngularFeedrate(double value) const
{
    return roundTo(value, m_angularFeedrate.factor, m_angularFeedrate.numberOfDecimals);
}

double PostProcessor::roundRotaryFeedrate(double value) const
{
    switch (m_feedrate.rotaryMethod) {
    case RotaryFeedMethod::InverseTime: return roundInverseTimeFeedrate(value);
    case RotaryFeedMethod::Angular: return roundAngularFeedrate(value);
    default: return 0.0;
    }
}

double PostProcessor::rotaryFeedrateResolution() const
{
    switch (m_feedrate.rotaryMethod) {
    case RotaryFeedMethod::InverseTime: return smallestStep(m_inverseTime.numberOfDecimals, m_inverseTime.factor);
    case RotaryFeedMethod::Angular: return smallestStep(m_angularFeedrate.numberOfDecimals, m_angularFeedrate.factor);
    default: return 0.0;
    }
}

// ---- Rotary feed -----------------------------------------------------------------------------

void PostProcessor::updateRotaryFeedFactors(int maxDegreesPerMinute)
{
    if (maxDegreesPerMinute > 0)
        m_maxDegreesPerSecond = maxDegreesPerMinute / 60.0;
    m_angularFeedFactor =
        secondsPerTimeUnit(m_angularFeedrate.movTimeUnit) / degreesPerAngleUnit(m_angularFeedrate.angleUnit);
    m_inverseTimeFactor = secondsPerTimeUnit(m_inverseTime.movTimeUnit);
}

double PostProcessor::inverseTimeFeedValue(double feed, double distance, double angle) const
{
    double t = rotaryMoveTime(feed, distance);
    if (angle / t > m_maxDegreesPerSecond)
        t = angle / m_maxDegreesPerSecond;
    return m_inverseTimeFactor / t;
}

double PostProcessor::angularFeedValue(double feed, double distance, double angle) const
{
    return limitedAngularSpeed(feed, distance, angle, m_maxDegreesPerSecond) * m_angularFeedFactor;
}

double PostProcessor::rotaryFeedValue(double feed, double distance, double angle) const
{
    switch (m_feedrate.rotaryMethod) {
    case RotaryFeedMethod::InverseTime: return inverseTimeFeedValue(feed, distance, angle);
    case RotaryFeedMethod::Angular: return angularFeedValue(feed, distance, angle);
    default: return 0.0;
    }
}

// ---- Axis defaults and order ---------------------------------------------------------------

void PostProcessor::parseXDefault(bool& isText, double& value, std::string& text) const
{
    parseAxisDefault(m_axes[axisX].valueDefault, isText, value, text);
}

void PostProcessor::parseYDefault(bool& isText, double& value, std::string& text) const
{
    parseAxisDefault(m_axes[axisY].valueDefault, isText, value, text);
}

void PostProcessor::parseZDefault(bool& isText, double& value, std::string& text) const
{
    parseAxisDefault(m_axes[axisZ].valueDefault, isText, value, text);
}

void PostProcessor::parseADefault(bool& isText, double& value, std::string& text) const
{
    parseAxisDefault(m_axes[axisA].valueDefault, isText, value, text);
}

void PostProcessor::parseBDefault(bool& isText, double& value, std::string& text) const
{
    parseAxisDefault(m_axes[axisB].valueDefault, isText, value, text);
}

void PostProcessor::setOrder(const std::string& order)
{
    const std::string upper = toUpperCopy(order);
    if (!isValidOrder(upper) || upper == m_order)
        return;
    m_order = upper;
    m_requiredAxes = requiredAxesOfOrder(m_order);
    m_modified = true;
}

bool PostProcessor::isAxisRequired(int axis) const
{
    return axis >= axisX && axis <= axisB && (m_requiredAxes & (1u << axis)) != 0;
}

bool PostProcessor::areAllAxesRequired(bool useA, bool useB) const
{
    return isAxisRequired(axisX) && isAxisRequired(axisY) && isAxisRequired(axisZ) && (isAxisRequired(axisA) || !useA)
           && (isAxisRequired(axisB) || !useB);
}

bool PostProcessor::checkAxisWords(bool useA, bool useB) const
{
    if (areAllAxesRequired(useA, useB))
        return true;
    const std::string& x = m_axes[axisX].valueStartCommand;
    const std::string& y = m_axes[axisY].valueStartCommand;
    const std::string& z = m_axes[axisZ].valueStartCommand;
    const std::string& a = m_axes[axisA].valueStartCommand;
    const std::string& b = m_axes[axisB].valueStartCommand;
    if (x.empty() || y.empty() || z.empty() || (useA && a.empty()) || (useB && b.empty()))
        return false;
    return x != y && x != z && (!useA || x != a) && (!useB || x != b);
}

} // namespace kelvora
