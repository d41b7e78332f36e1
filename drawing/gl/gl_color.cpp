#include "drawing/gl/gl_color.h"

#include <algorithm>
#include <cmath>

namespace kelvora::gl {

void toGlColor(const QColor& c, float out[4], float alpha)
{
    out[0] = float(redF(c));
    out[1] = float(greenF(c));
    out[2] = float(blueF(c));
    out[3] = alpha;
}

void setGrey(QColor& c, double value)
{
    const int v = int(std::lround(value * 255.0));
    c = QColor(v, v, v, 255);
}

double brightness(const QColor& c)
{
    return (redF(c) + greenF(c) + blueF(c)) / 3.0;
}

QColor mixColor(const QColor& c, const QColor& target, double percent)
{
    percent = std::clamp(percent, 0.0, 100.0);
    if (percent == 0.0)
        return QColor(c.red(), c.green(), c.blue(), 255);
    if (percent == 100.0)
        return QColor(target.red(), target.green(), target.blue(), 255);
    // The weighted mean (a + t x) / (x + 1) with x = p / (100 - p), written so that whole
    // results such as 25 do not come out as 24.999... and round down one step.
    const auto mix = [percent](int a, int t) {
        return int(std::floor((a * (100.0 - percent) + t * percent) / 100.0 + 1e-9));
    };
    return QColor(mix(c.red(), target.red()), mix(c.green(), target.green()), mix(c.blue(), target.blue()), 255);
}

QColor inverseColor(const QColor& c)
{
    return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue(), 255);
}

bool isMidGrey(const QColor& c)
{
    const auto mid = [](int v) { return v >= 102 && v <= 153; };
    return mid(c.red()) && mid(c.green()) && mid(c.blue());
}

} // namespace kelvora::gl
