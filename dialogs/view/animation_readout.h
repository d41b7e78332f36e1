#pragma once
// The pure parts of the toolpath animation's read-out: the NC-program units text built from
// the postprocessor's axis factors, the three axis captions and the three values of the tool
// position, so that they can be checked without a window.

#include <QString>

#include <array>

namespace kelvora {

class PostProcessor;

// What the read-out depends on besides the movement.
struct AnimationAxes {
    bool rotary = false;     // the part machines with the rotation axis
    bool axisAlongY = false; // the machine's rotation axis lies along Y
    bool axisIsB = false;    // ... and is output as B
};

// A factor as its unit text: 1 gives "", f > 1 "1/f", f < 1 "1/f" inverted (6 significant digits).
QString animationFactorText(double factor);
// The text inside the parentheses of the NC-program units radio, from the X, Y, Z and A factors,
// the NC distance unit (0 mm, 1 inch) and angle unit (0 degrees, 1 radians). "&&" stands for
// one ampersand on a button.
QString animationNcUnitsText(const std::array<double, 4>& factors, bool rotary, int ncDistanceUnit, int ncAngleUnit);
// The three captions over the values.
std::array<QString, 3> animationCaptions(const AnimationAxes& axes);

// The tool position as the read-out shows it: x, y, z of the movement plus the part offsets
// (X, Y, Z mm and A degrees); on a rotary part the angle (carried in y) gains the whole turns
// and the correction.
std::array<double, 3> animationPosition(double x, double y, double z, const std::array<double, 4>& offsets, bool rotary,
                                        int turns, double aCorrection);

// The three values in program units: distances times unitFactor with the given decimals, a
// rotary angle unscaled with 2 decimals.
std::array<QString, 3> animationProgramUnitsTexts(const std::array<double, 3>& position, bool rotary, double unitFactor,
                                                  int decimals);
// The three values as the postprocessor writes them into the NC program.
std::array<QString, 3> animationNcUnitsTexts(const std::array<double, 3>& position, const AnimationAxes& axes,
                                             const PostProcessor& postProcessor);

} // namespace kelvora
