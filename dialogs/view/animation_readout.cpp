/*
 * Turns a tool position and the unit factors into the texts of a three-value read-out.
 * animationPosition puts the values in order, and the captions and both text functions rely on
 * that order: three lengths in linear mode, or a length, Z and an angle in rotary mode. The
 * functions keep no state, so the same rotary flag and axes must be passed to all of them for
 * captions and values to agree.
 */
#include "dialogs/view/animation_readout.h"

#include "drivers/post_processor.h"
#include "ui/toolkit/txt.h"

#include <cmath>

namespace kelvora {

namespace {

// Fixed notation; a value that rounds to zero shows no minus sign.
QString fixed(double value, int decimals)
{
    // With 2 decimals the threshold is 0.005, so -0.004 prints as 0.00 and not as -0.00.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    return QString::number(value, 'f', decimals);
}

} // namespace

// Above 1 the factor shows as a fraction, so 25.4 gives 1/25.4; below 1 its reciprocal shows, so
// 0.001 gives 1000. Exactly 1 gives no text. The factor must be positive, as the last case divides
// by it.
QString animationFactorText(double factor)
{
    if (factor == 1.0)
        return {};
    if (factor > 1.0)
        return QStringLiteral("1/") + QString::number(factor, 'g', 6);
    return QString::number(1.0 / factor, 'g', 6);
}

QString animationNcUnitsText(const std::array<double, 4>& factors, bool rotary, int ncDistanceUnit, int ncAngleUnit)
{
    const double fx = factors[0];
    const double fy = factors[1];
    const double fz = factors[2];
    const double fa = factors[3];
    QString text;
    // In rotary mode the Y factor is left out of the comparison, because the third value is an
    // angle with its own factor, fa.
    const bool oneFactor = fx == fz && (fx == fy || rotary);
    // The cases run from one shared factor to pairs and separate axes, comparing exactly. Linear
    // factors 10, 10 and 5 give "XY:1/10 Z:1/5"; the same in rotary mode gives "X:1/10 Z:1/5".
    if (oneFactor)
        text = animationFactorText(fx);
    else if (fx == fy || rotary)
        text = (rotary ? QStringLiteral("X:") : QStringLiteral("XY:")) + animationFactorText(fx) + QStringLiteral(" Z:")
               + animationFactorText(fz);
    else if (fx == fz)
        text = QStringLiteral("XZ:") + animationFactorText(fx) + QStringLiteral(" Y:") + animationFactorText(fy);
    else if (fy != fz)
        text = QStringLiteral("X:") + animationFactorText(fx) + QStringLiteral(" Y:") + animationFactorText(fy)
               + QStringLiteral(" Z:") + animationFactorText(fz);
    else
        text = QStringLiteral("X:") + animationFactorText(fx) + QStringLiteral(" YZ:") + animationFactorText(fz);
    // A shared factor of 1 leaves the text empty, and the unit name then starts without a leading
    // space.
    if (!text.isEmpty())
        text += QLatin1Char(' ');
    text += ::Txt::getDistanceUnitNameByCode(ncDistanceUnit);
    if (rotary) {
        // Where Qt reads & in a caption as a shortcut mark, the doubled form shows a single
        // ampersand.
        text += QStringLiteral(" && ");
        // The angle is labelled only when the lengths before it carry axis letters too.
        if (!oneFactor)
            text += QStringLiteral("A:");
        text += animationFactorText(fa) + QLatin1Char(' ') + ::Txt::getAngleUnitAbbreviation(ncAngleUnit);
    }
    return text;
}

std::array<QString, 3> animationCaptions(const AnimationAxes& axes)
{
    const QString first = axes.axisAlongY ? QStringLiteral("Y") : QStringLiteral("X");
    if (axes.rotary)
        return {first, QStringLiteral("Z"), axes.axisIsB ? QStringLiteral("B") : QStringLiteral("A")};
    return {first, axes.axisAlongY ? QStringLiteral("X") : QStringLiteral("Y"), QStringLiteral("Z")};
}

std::array<double, 3> animationPosition(double x, double y, double z, const std::array<double, 4>& offsets, bool rotary,
                                        int turns, double aCorrection)
{
    // Here y is an angle in degrees and moves to the third place, using offsets[3] in place of
    // offsets[1]. With y = 30, no offset, 2 turns and a correction of 5 the result is 30 + 720 + 5
    // = 755.
    if (rotary)
        return {x + offsets[0], z + offsets[2], y + offsets[3] + 360.0 * turns + aCorrection};
    return {x + offsets[0], y + offsets[1], z + offsets[2]};
}

std::array<QString, 3> animationProgramUnitsTexts(const std::array<double, 3>& position, bool rotary, double unitFactor,
                                                  int decimals)
{
    // The rotary angle is not a length, so it skips unitFactor and keeps two decimals whatever
    // decimals says.
    return {fixed(position[0] * unitFactor, decimals), fixed(position[1] * unitFactor, decimals),
            rotary ? fixed(position[2], 2) : fixed(position[2] * unitFactor, decimals)};
}

std::array<QString, 3> animationNcUnitsTexts(const std::array<double, 3>& position, const AnimationAxes& axes,
                                             const PostProcessor& pp)
{
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    // The formatter follows the letter animationCaptions gives the same slot: with axisAlongY the
    // first value is formatted as Y and, in linear mode, the second as X.
    const QString first = q(axes.axisAlongY ? pp.formatYValue(position[0]) : pp.formatXValue(position[0]));
    QString second;
    QString third;
    if (axes.rotary) {
        second = q(pp.formatZValue(position[1]));
        third = q(axes.axisIsB ? pp.formatBValue(position[2]) : pp.formatAValue(position[2]));
    } else {
        second = q(axes.axisAlongY ? pp.formatXValue(position[1]) : pp.formatYValue(position[1]));
        third = q(pp.formatZValue(position[2]));
    }
    return {first, second, third};
}

} // namespace kelvora
