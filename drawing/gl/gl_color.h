#pragma once
// Colour helpers of the drawings: components as ints or as 0..1 doubles, grey, mixing towards a
// target, inverse and mid-grey tests. Plain functions on QColor, no OpenGL calls.

#include <QColor>

#include <array>

namespace kelvora::gl {

inline int redOf(const QColor& c)
{
    return c.red();
}
inline int greenOf(const QColor& c)
{
    return c.green();
}
inline int blueOf(const QColor& c)
{
    return c.blue();
}
inline QRgb rgbOf(const QColor& c)
{
    return c.rgb();
}
inline double redF(const QColor& c)
{
    return c.red() / 255.0;
}
inline double greenF(const QColor& c)
{
    return c.green() / 255.0;
}
inline double blueF(const QColor& c)
{
    return c.blue() / 255.0;
}
void toGlColor(const QColor& c, float out[4], float alpha);

inline QColor colorFromRgb(QRgb rgb)
{
    return QColor::fromRgb(rgb);
}
inline QColor colorFromComponents(int r, int g, int b)
{
    return QColor(r, g, b, 255);
}
inline void copyColor(QColor& to, const QColor& from)
{
    to = from;
}
inline bool colorsDiffer(const QColor& a, const QColor& b)
{
    return a != b;
}

// All three components round(value * 255), alpha 255.
void setGrey(QColor& c, double value);
double brightness(const QColor& c);
// percent (clamped to 0..100) is the weight of the target; components round down.
QColor mixColor(const QColor& c, const QColor& target, double percent);
inline QColor lighter(const QColor& c, double percent)
{
    return mixColor(c, Qt::white, percent);
}
inline QColor darker(const QColor& c, double percent)
{
    return mixColor(c, Qt::black, percent);
}
QColor inverseColor(const QColor& c);
// Every component in 102..153: black or white text reads badly on it.
bool isMidGrey(const QColor& c);
// The start of the preference colour arrays.
inline std::array<QColor, 4> defaultColorList()
{
    return {};
}

} // namespace kelvora::gl
