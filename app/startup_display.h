#pragma once
// The display values that views, cursors and dialogs read: measured once from the primary
// screen before the application object exists (main's screen probe) and read-only after.

#include <QRect>
#include <QString>

namespace kelvora {

// What the screen probe found. Before the probe: autoScaleValue 1, both DPI values 0.
struct DisplayValues {
    double extraScaleFactor = 1.0;
    double autoScaleValue = 1.0;      // max(1, logical DPI / 96)
    double scaleFactorUsed = 1.0;     // max(1, autoScaleValue x extraScaleFactor)
    double effectiveExtraScale = 1.0; // scaleFactorUsed / autoScaleValue
    double devicePixelRatio = 1.0;
    double usedPixelRatio = 1.0; // scaleFactorUsed x device pixel ratio
    int logicalDpi = 0;
    int physicalDpi = 0;
    QRect primaryScreenGeometry;
    QString screenDescription;
};

// The derived values from a screen's logical DPI, its pixel ratio and the extra scale
// preference; the DPI values are truncated.
DisplayValues computeDisplayValues(double logicalDpi, double physicalDpi, double devicePixelRatio, double extraScale);
// The text for "QT_SCALE_FACTOR" ("%g" with 6 digits, e.g. "1.25"); empty when the scale is
// within 0.0001 of 1 and the environment must be left alone.
QString scaleFactorEnvironmentText(double scaleFactorUsed);

// Reads the extra scale preference, measures the primary screen through a temporary
// application object and sets "QT_SCALE_FACTOR" and "QT_AUTO_SCREEN_SCALE_FACTOR" when the
// interface must be scaled. Call before the application object exists.
void probeScreen();
// Replaces the values (the probe, and tests).
void setDisplayValues(const DisplayValues& values);

double extraScaleFactor();
double autoScaleValue();
double scaleFactorUsed();
double effectiveExtraScale();
double usedPixelRatio(); // converts logical to device pixels for picking, cursors and thumb wheels
QString screenDescriptionAtStart();

} // namespace kelvora
