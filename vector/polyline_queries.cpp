#include "vector/polyline.h"

#include <cfloat>
#include <cmath>

namespace kelvora {

int Polyline::nearestPointIndex(double x, double y, double* maxDistance, bool useMax) const
{
    double d = useMax && maxDistance ? *maxDistance : DBL_MAX;
    int result = -1;
    for (int i = 0; i < count(); ++i) {
        double distance = 0.0;
        if (m_points[static_cast<std::size_t>(i)]->isNearXY(x, y, d, &distance)) {
            result = i;
            d = distance;
        }
    }
    if (maxDistance)
        *maxDistance = d;
    return result;
}

} // namespace kelvora
