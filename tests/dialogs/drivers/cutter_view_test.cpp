// The cutter outline at scale 1 in its 75 x 200 view, checked pixel by pixel against the sizes
// worked out by hand from the cutter's dimensions; one picture per cutter kind is kept.

#include "dialogs/drivers/cutter_view.h"

#include "drivers/cutter.h"
#include "support/test_env.h"
#include "support/screenshot_checks.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <string>

namespace kelvora::test {
namespace {

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

bool transparent(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).alpha() == 0;
}

QImage render(const Cutter& cutter, bool valid = true)
{
    CutterView view;
    view.setFixedSize(75, 200);
    view.setCutter(&cutter, valid);
    return view.renderPixmap(1.0).toImage();
}

void savePicture(const Cutter& cutter, const std::string& name)
{
    CutterView view;
    view.setFixedSize(75, 200);
    view.setCutter(&cutter, true);
    const QString folder = QString::fromStdString(kelvora::test::buildPath("dialogs/artefacts"));
    QDir().mkpath(folder);
    // Twice the size on white, as a person would look at it.
    QImage picture(150, 400, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(QRect(0, 0, 150, 400), view.renderPixmap(2.0));
    painter.end();
    const QString path = folder + "/cutter_outline_" + QString::fromStdString(name) + ".png";
    ASSERT_TRUE(picture.save(path));
    EXPECT_TRUE(showsItsContent(view, path.toStdString()));
}

// Flat, diameter 6, free length 50, cutting length 10: the height limits (50 / 6 > 192 / 73),
// k = 192 / 50, N = floor(23.04) = 23, 23 / 6 pixels per mm, total height 192, cutting height
// 38; the outline spans columns 37 - 11 to 37 + 11 and rows 0 to 6 - 1 + 192 = 197, the cutting
// part from row 6 + 192 - 38 = 160; the black line on row 5 reaches 6 beyond: 20 to 54.
TEST(CutterView, FlatCutterIsDrawnToScale)
{
    Cutter cutter(CutterType::Flat, 6.0);
    cutter.setFreeLength(50);
    cutter.setCuttingLength(10);
    const QImage image = render(cutter);
    ASSERT_EQ(image.size(), QSize(75, 200));
    for (int x : {26, 37, 48}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(at(image, x, 0), CutterView::shaftColour());
        EXPECT_EQ(at(image, x, 159), CutterView::shaftColour());
        EXPECT_EQ(at(image, x, 160), CutterView::cuttingColour());
        EXPECT_EQ(at(image, x, 197), CutterView::cuttingColour());
        EXPECT_TRUE(transparent(image, x, 198));
    }
    EXPECT_TRUE(transparent(image, 25, 100));
    EXPECT_TRUE(transparent(image, 49, 100));
    EXPECT_EQ(at(image, 20, 5), CutterView::topLineColour());
    EXPECT_EQ(at(image, 54, 5), CutterView::topLineColour());
    EXPECT_TRUE(transparent(image, 19, 5));
    EXPECT_TRUE(transparent(image, 55, 5));
}

TEST(CutterView, PartsOfTheOutlineTakeTheirColours)
{
    // Ball nose 6 cut only 2 deep: the ball (3 high) shows light blue above the cutting part.
    // 23 / 6 pixels per mm: tip 12 and cutting 8 pixels high, so on the centre column grey ends
    // at row 6 + 192 - 12 - 1 = 185, light blue runs to 189 and red from 190.
    Cutter ball(CutterType::BallNose, 6.0);
    ball.setFreeLength(50);
    ball.setCuttingLength(2);
    QImage image = render(ball);
    EXPECT_EQ(at(image, 37, 185), CutterView::shaftColour());
    EXPECT_EQ(at(image, 37, 186), CutterView::tipAboveCutColour());
    EXPECT_EQ(at(image, 37, 189), CutterView::tipAboveCutColour());
    EXPECT_EQ(at(image, 37, 190), CutterView::cuttingColour());
    EXPECT_EQ(at(image, 37, 197), CutterView::cuttingColour());
    // The ball rises towards the edge: the outer column ends well above the tip.
    EXPECT_TRUE(transparent(image, 26, 197));

    // Flute 10 on a shaft of 6, flute length 20 of 50: 37 columns (floor(38.4) made odd) at 3.7
    // pixels per mm, the shaft 21 pixels wide (floor(22.2) made odd); the 8 column pairs
    // outside it are light yellow down to row 6 + floor(30 * 3.7) = 117.
    Cutter stepped(CutterType::Flat, 10.0);
    stepped.setMultipleDiameter(true);
    stepped.setShaftDiameter(6);
    stepped.setFreeLength(50);
    stepped.setFluteLength(20);
    stepped.setCuttingLength(15);
    image = render(stepped);
    EXPECT_EQ(at(image, 19, 50), CutterView::reducedShankColour());
    EXPECT_EQ(at(image, 26, 117), CutterView::reducedShankColour());
    EXPECT_EQ(at(image, 26, 118), CutterView::shaftColour());
    EXPECT_EQ(at(image, 27, 50), CutterView::shaftColour());
    EXPECT_EQ(at(image, 55, 50), CutterView::reducedShankColour());

    // A short wide cutter is limited by the width: N = 73, the line clipped to the view.
    Cutter wide(CutterType::Flat, 40.0);
    wide.setFreeLength(10);
    wide.setCuttingLength(5);
    image = render(wide);
    EXPECT_EQ(at(image, 1, 10), CutterView::shaftColour());
    EXPECT_EQ(at(image, 73, 10), CutterView::shaftColour());
    EXPECT_TRUE(transparent(image, 0, 10));
    EXPECT_EQ(at(image, 0, 5), CutterView::topLineColour());
    EXPECT_EQ(at(image, 74, 5), CutterView::topLineColour());
}

TEST(CutterView, InvalidCutterShowsACrossAndSpecialCuttersNothing)
{
    Cutter cutter(CutterType::Flat, 6.0);
    QImage image = render(cutter, false);
    EXPECT_GT(at(image, 0, 0).alpha(), 0);
    EXPECT_GT(at(image, 0, 0).red(), 200);
    EXPECT_GT(at(image, 74, 0).alpha(), 0);
    EXPECT_TRUE(transparent(image, 10, 100));
    EXPECT_TRUE(transparent(image, 37, 150));

    const Cutter special(SpecialCutterKind::Disc);
    image = render(special);
    bool any = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            any = any || !transparent(image, x, y);
    EXPECT_FALSE(any);
}

TEST(CutterView, OnePicturePerCutterKind)
{
    struct Kind {
        const char* name;
        CutterType type;
        double tip;
        double angle;
        double cutting;
    };
    const Kind kinds[] = {
        {"flat", CutterType::Flat, 0, 45, 15},
        {"vbit", CutterType::ConicalVBit, 0, 30, 8},
        {"conical_flat_tip", CutterType::ConicalFlatTip, 2, 30, 8},
        {"ball_nose", CutterType::BallNose, 0, 45, 15},
        {"ball_nose_flat_tip", CutterType::BallNoseFlatTip, 4, 45, 15},
        {"conical_ball_tip", CutterType::ConicalBallTip, 2, 20, 10},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Cutter cutter(k.type, 6.0);
        cutter.setTypeAndDimensions(k.type, 6.0, k.tip, k.angle);
        cutter.setFreeLength(30);
        cutter.setCuttingLength(k.cutting);
        savePicture(cutter, k.name);
    }
    Cutter stepped(CutterType::Flat, 10.0);
    stepped.setMultipleDiameter(true);
    stepped.setShaftDiameter(6);
    stepped.setFreeLength(50);
    stepped.setFluteLength(20);
    stepped.setCuttingLength(15);
    savePicture(stepped, "reduced_shank");
}

} // namespace
} // namespace kelvora::test
