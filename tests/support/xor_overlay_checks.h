#pragma once
// The edit views draw their outlines, rubber bands and guide lines with XOR over the picture, so
// what such a line changes is known without knowing what lies beneath: a pixel a line in colour c
// now covers differs from before by exactly c, and a line that turns from colour a to colour b
// differs by a XOR b. These helpers count the differences of two grabbed pictures.

#include <QColor>
#include <QImage>

#include <map>

namespace kelvora::test {

// RGB of the XOR of two colours.
inline unsigned xorOf(const QColor& a, const QColor& b)
{
    return (a.rgb() ^ b.rgb()) & 0xFFFFFFu;
}

// For every non-zero RGB difference (XOR) between the two pictures, how many pixels show it.
inline std::map<unsigned, int> xorDifferences(const QImage& before, const QImage& after)
{
    std::map<unsigned, int> counts;
    if (before.size() != after.size())
        return counts;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (const unsigned d = (before.pixel(x, y) ^ after.pixel(x, y)) & 0xFFFFFFu)
                ++counts[d];
    return counts;
}

} // namespace kelvora::test
