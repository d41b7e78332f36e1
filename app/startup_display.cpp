/*
 * Measures the primary screen and keeps the result in one function-local static that the small
 * getters read. probeScreen takes the preference, measures, stores through setDisplayValues and
 * last exports the scale to the environment. Until then the getters return the defaults of
 * DisplayValues.
 */
#include "app/startup_display.h"

#include "foundation/preferences/preferences.h"
#include "help/describe_screen.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvora {

namespace {

DisplayValues& values()
{
    static DisplayValues v;
    return v;
}

} // namespace

DisplayValues computeDisplayValues(double logicalDpi, double physicalDpi, double devicePixelRatio, double extraScale)
{
    DisplayValues v;
    v.extraScaleFactor = extraScale;
    v.autoScaleValue = std::max(1.0, logicalDpi / 96.0);
    v.scaleFactorUsed = std::max(1.0, v.autoScaleValue * extraScale);
    // The extra scale left after the clamp: at 120 DPI with an extra scale of 0.5, auto is 1.25
    // and the product 0.625 is raised to 1, so this is 0.8 and not 0.5.
    v.effectiveExtraScale = v.scaleFactorUsed / v.autoScaleValue;
    v.devicePixelRatio = devicePixelRatio;
    v.usedPixelRatio = v.scaleFactorUsed * devicePixelRatio;
    v.logicalDpi = static_cast<int>(logicalDpi);
    v.physicalDpi = static_cast<int>(physicalDpi);
    return v;
}

QString scaleFactorEnvironmentText(double scaleFactorUsed)
{
    if (std::fabs(scaleFactorUsed - 1.0) <= 0.0001)
        return {};
    return QString::number(scaleFactorUsed, 'g', 6);
}

void probeScreen()
{
    const double extra = Preferences::readExtraScaleFactor();
    DisplayValues v;
    {
        // The probe lives in this block only: Qt allows one application object at a time, and the
        // screen pointer dies with it, so everything needed is copied into v before the block
        // ends.
        int argc = 0;
        QApplication probe(argc, nullptr);
        const QScreen* screen = QApplication::primaryScreen();
        if (screen) {
            v = computeDisplayValues(screen->logicalDotsPerInch(), screen->physicalDotsPerInch(),
                                     screen->devicePixelRatio(), extra);
            v.primaryScreenGeometry = screen->geometry();
            v.screenDescription = describeScreen(screen);
        } else {
            v = computeDisplayValues(96.0, 96.0, 1.0, extra);
        }
    }
    setDisplayValues(v);
    const QString scale = scaleFactorEnvironmentText(v.scaleFactorUsed);
    if (!scale.isEmpty()) {
        // Qt reads these variables while an application object starts, so they act on the next one
        // and not on the probe.
        qputenv("QT_SCALE_FACTOR", scale.toUtf8());
        qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0");
    }
}

void setDisplayValues(const DisplayValues& v)
{
    values() = v;
}

double extraScaleFactor()
{
    return values().extraScaleFactor;
}
double autoScaleValue()
{
    return values().autoScaleValue;
}
double scaleFactorUsed()
{
    return values().scaleFactorUsed;
}
double effectiveExtraScale()
{
    return values().effectiveExtraScale;
}
double usedPixelRatio()
{
    return values().usedPixelRatio;
}
QString screenDescriptionAtStart()
{
    return values().screenDescription;
}

} // namespace kelvora
