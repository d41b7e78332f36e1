/*
 * Builds one line of text about a screen from the geometry, both DPI values and the pixel ratio Qt
 * reports during the call; a stored result does not follow later changes.
 */
#include "help/describe_screen.h"

#include <QScreen>

namespace kelvora {

QString describeScreen(const QScreen* screen)
{
    if (!screen)
        return QStringLiteral("none");
    const QRect g = screen->geometry();
    return QStringLiteral("%1: %2 x %3 at (%4, %5), logical DPI %6, physical DPI %7, pixel ratio %8")
        .arg(screen->name())
        .arg(g.width())
        .arg(g.height())
        .arg(g.x())
        .arg(g.y())
        .arg(screen->logicalDotsPerInch())
        .arg(screen->physicalDotsPerInch())
        .arg(screen->devicePixelRatio());
}

} // namespace kelvora
