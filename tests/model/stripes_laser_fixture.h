#pragma once
// A laser bitmap operation over a picture of two black stripes with a long white gap between
// them, for the tests of what the laser trimming leaves out.

#include "model/bitmap_fixture.h"

#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kelvora::test {

// 10 black pixels, 40 white, 10 black over 30 x 2 mm: the gap runs from X 5 to X 25. Black burns
// at full power, white at none; with 1 mm of overscan the gap is opened 1 mm in from each end
// and its middle, from X 6 to X 24, is skipped.
inline constexpr double kGapStart = 5.0, kGapEnd = 25.0, kOverscan = 1.0;

struct StripesLaser : BitmapProject {
    BitmapOperation* op = nullptr;

    // height: the picture's height on the part, its pixels stretched along Y.
    explicit StripesLaser(StrategyType strategy, double height = 2.0)
        : BitmapProject("stripes_60x1.png"), height(height)
    {
        BitmapSettings& settings = part->bitmapSettings();
        settings.setSizeMethod(BitmapSettings::SizeCustom);
        settings.setSizeCustom(30.0, height, false);
        settings.setZDepths(0.0, 0.0);
        part->updateBoundings(true);
        op = part->addBitmapOperation(&laser);
        if (!op) {
            ADD_FAILURE() << "no bitmap operation";
            return;
        }
        op->setStrategy(strategy);
        op->setLaserPowers(0, 100);
        op->setLaserOverscan(kOverscan);
        op->setToolpathStepsizeDistance(0.5, 0.5);
    }

    // Whether the picture burns at (x, y): inside it and over a black stripe.
    bool black(double x, double y) const
    {
        return y > 0.0 && y < height && x > 0.0 && x < 30.0 && (x < kGapStart || x > kGapEnd);
    }
    // How far (x, y) lies from the nearest black pixel.
    double distanceToBlack(double x, double y) const
    {
        const double dy = std::max({0.0, -y, y - height});
        const double dx = std::max(0.0, std::min(x - kGapStart, kGapEnd - x));
        const double outside = std::max({0.0, -x, x - 30.0});
        return std::hypot(std::max(dx, outside), dy);
    }

    double height;
};

} // namespace kelvora::test
