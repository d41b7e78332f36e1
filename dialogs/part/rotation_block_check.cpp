#include "dialogs/part/rotation_block_check.h"

#include <cmath>

namespace {

bool isMultipleOf(double angle, double step)
{
    return std::fmod(angle, step) == 0.0;
}

} // namespace

int rotationBlockMessageCode(const RotationBlockCheck& c)
{
    double delta[3];
    bool changed = false;
    for (int a = 0; a < 3; ++a) {
        delta[a] = c.newDeg[a] - c.oldDeg[a];
        changed = changed || c.newDeg[a] != c.oldDeg[a];
    }
    const bool rotary = c.rotationAxis && (c.otherChange || changed);
    if (!changed && !rotary)
        return 0;
    if (!c.customBlock && !c.customAreas)
        return 0;
    if (rotary)
        return c.customBlock ? 12 : 13;
    if (c.freeformAreas)
        return !isMultipleOf(delta[0], 180.0) || !isMultipleOf(delta[1], 180.0) || !isMultipleOf(delta[2], 90.0) ? 10
                                                                                                                 : 0;
    for (double d : delta)
        if (!isMultipleOf(d, 90.0))
            return c.customBlock ? 9 : 11;
    return 0;
}
