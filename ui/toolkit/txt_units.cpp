// Unit names, unit choice tables and the number, distance, feed-rate, date and duration texts
// of the catalogue.

#include "ui/toolkit/txt.h"

#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/context_access.h"
#include "ui/toolkit/printf_text.h"

#include <cmath>

namespace {

bool userWorksInInch()
{
    const kelvora::Preferences* preferences = kelvora::activePreferences();
    return preferences && preferences->isInch();
}

Txt::UnitChoices& lengthChoices()
{
    static Txt::UnitChoices table;
    return table;
}

Txt::UnitChoices& angleChoices()
{
    static Txt::UnitChoices table;
    return table;
}

Txt::UnitChoices& timeChoices()
{
    static Txt::UnitChoices table;
    return table;
}

} // namespace

QString Txt::getDistanceUnitTextFor(bool inch)
{
    return inch ? tr("inch") : tr("mm");
}
QString Txt::getDistanceUnitText()
{
    return getDistanceUnitTextFor(userWorksInInch());
}
std::string Txt::getDistanceUnitName()
{
    return getDistanceUnitText().toStdString();
}

QString Txt::getDistanceUnitNameByCode(int code)
{
    switch (code) {
    case 0: return tr("mm", "distance units");
    case 1: return tr("inch", "distance units");
    default: return {};
    }
}

QString Txt::getLengthUnitName(int code)
{
    switch (code) {
    case 0: return tr("mm", "distance units");
    case 1: return tr("cm", "distance units");
    case 2: return tr("m", "distance units");
    case 3: return tr("inch", "distance units");
    case 4: return tr("feet", "distance units");
    default: return {};
    }
}

QString Txt::getTimeUnitName(int code)
{
    switch (code) {
    case 0: return tr("sec", "time units");
    case 1: return tr("min", "time units");
    case 2: return tr("hr", "time units");
    case 3: return tr("ms", "time units");
    default: return {};
    }
}

QString Txt::getAngleUnitName(int code)
{
    switch (code) {
    case 0: return tr("degree", "angle units");
    case 1: return tr("radian", "angle units");
    default: return {};
    }
}

QString Txt::getAngleUnitAbbreviation(int code)
{
    switch (code) {
    case 0: return tr("deg", "angle units");
    case 1: return tr("rad", "angle units");
    default: return {};
    }
}

QString Txt::getFeedrateUnitName(int lengthCode, int timeCode)
{
    return getLengthUnitName(lengthCode) + QLatin1Char('/') + getTimeUnitName(timeCode);
}

QString Txt::getPostProcessorFeedrateUnitName(const kelvora::PostProcessor& postProcessor)
{
    const kelvora::FeedDisplayUnits units = kelvora::displayFeedUnits();
    return getFeedrateUnitName(kelvora::enumCode(postProcessor.displayFeedDistanceUnit(units)),
                               kelvora::enumCode(postProcessor.displayFeedTimeUnit(units)));
}

QString Txt::getRpmName()
{
    return tr("rpm");
}

std::string Txt::getDistanceFormat(int decimals)
{
    const kelvora::Preferences* preferences = kelvora::activePreferences();
    const int n = preferences ? preferences->distanceTextDecimals(decimals) : (decimals < 0 ? 2 : decimals);
    return printftext::format(std::string("%%.%df"), n);
}

std::string Txt::formatDistance(double mm, int decimals)
{
    const kelvora::Preferences* preferences = kelvora::activePreferences();
    const double shown = preferences ? preferences->toDisplayDistance(mm) : mm;
    return printftext::format(getDistanceFormat(decimals), shown);
}

std::string Txt::formatDistanceWithUnit(double mm)
{
    return formatDistance(mm, -1) + " " + getDistanceUnitName();
}

std::string Txt::getAngleFormat()
{
    return printftext::format(std::string("%%.%df"), 2);
}
std::string Txt::formatAngleValue(double degrees)
{
    return printftext::format(getAngleFormat(), degrees);
}
std::string Txt::formatAngle(double degrees)
{
    return formatAngleValue(degrees) + getDegreeSign().toStdString();
}

QString Txt::formatFeedrate(const kelvora::MillingMachine& machine, double mmPerSecond, signed char roundDirection)
{
    const kelvora::PostProcessor* post = machine.getPostProcessor();
    const kelvora::FeedDisplayUnits units = kelvora::displayFeedUnits();
    double value = post ? post->feedToDisplayUnit(mmPerSecond, units) : mmPerSecond;
    const double tolerance = post ? post->feedToDisplayUnit(1e-6, units) : 1e-6;
    const int decimals = post ? post->feedrateDisplayDecimals(units) : 0;
    if (roundDirection != 0) {
        const double f = std::pow(10.0, decimals);
        const double rounded = std::floor(f * value + 0.5) / f;
        // Only a value off the decimals moves: a limit that prints exactly stays as it is.
        if (std::fabs(value - rounded) > tolerance)
            value = roundDirection > 0 ? std::ceil(f * value) / f : std::floor(f * value) / f;
    }
    return QString("%1").arg(value, 0, 'f', decimals);
}

QString Txt::formatFeedrateWithUnit(const kelvora::MillingMachine& machine, double mmPerSecond)
{
    const kelvora::PostProcessor* post = machine.getPostProcessor();
    QString text = formatFeedrate(machine, mmPerSecond, 0) + QLatin1Char(' ');
    if (post)
        text += getPostProcessorFeedrateUnitName(*post);
    return text;
}

QString Txt::formatUnsigned(unsigned value)
{
    return QString::number(value);
}
QString Txt::formatSpindleSpeed(unsigned rpm)
{
    return formatUnsigned(rpm) + QLatin1Char(' ') + getRpmName();
}

bool Txt::trimTrailingZeros(QString& text)
{
    if (!text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(',')))
        return false;
    bool removed = false;
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0"))) {
        text.chop(1);
        removed = true;
    }
    if (text.endsWith(QLatin1Char('.'))) {
        text += QLatin1Char('0');
        return true;
    }
    return removed;
}

QString Txt::formatDate(unsigned year, unsigned month, unsigned day)
{
    return QString("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QString Txt::formatDateOf(const YearMonthDay& date)
{
    return formatDate(date.year, date.month, date.day);
}

QString Txt::formatDuration(std::int64_t seconds)
{
    // Hours however many: days and years of machining are still read as hours.
    const long long hours = seconds / 3600;
    const int rest = int(seconds % 3600);
    const int minutes = rest / 60;
    if (hours != 0)
        return printftext::format(tr("%d hours and %d minutes"), hours, minutes);
    if (minutes != 0)
        return printftext::format(tr("%d minutes and %d seconds"), minutes, rest % 60);
    return printftext::format(tr("%d seconds"), rest % 60);
}

void Txt::initUnitChoices()
{
    lengthChoices().clear();
    for (int code : {0, 1, 2, 3, 4})
        lengthChoices().emplace_back(code, getLengthUnitName(code).toStdString());
    angleChoices().clear();
    for (int code : {0, 1})
        angleChoices().emplace_back(code, getAngleUnitName(code).toStdString());
    // Milliseconds come first although their code is 3.
    timeChoices().clear();
    for (int code : {3, 0, 1, 2})
        timeChoices().emplace_back(code, getTimeUnitName(code).toStdString());
}

const Txt::UnitChoices& Txt::lengthUnitChoices()
{
    return lengthChoices();
}
const Txt::UnitChoices& Txt::angleUnitChoices()
{
    return angleChoices();
}
const Txt::UnitChoices& Txt::timeUnitChoices()
{
    return timeChoices();
}
