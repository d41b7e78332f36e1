/*
 * Finds the turn that lines a tab up with its rotation step.
 */
#include "views/edit/support_tab_rotation.h"

#include <cmath>

namespace kelvora {

double signedTabRotationStep(double stepDeg, int viewpoint)
{
    return viewpoint == 0 ? stepDeg : -stepDeg;
}

double tabRotationTurn(double angleDeg, double signedStepDeg)
{
    if (signedStepDeg == 0.0)
        return 0.0;
    const double size = std::fabs(signedStepDeg);
    const double target = signedStepDeg > 0.0 ? std::ceil(angleDeg / size) * size : std::floor(angleDeg / size) * size;
    double turn = target - angleDeg;
    // At 45 degrees with step 45 the target is 45 itself, so the turn of 0 becomes 45.
    if (std::fabs(turn) < 0.5)
        turn += signedStepDeg;
    return turn;
}

} // namespace kelvora
