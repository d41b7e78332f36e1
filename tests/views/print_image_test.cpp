// The view image print under Xvfb: a block in the four views of layout 1, rendered off screen
// through the views' shared context and printed to PDF, then turned into a picture by poppler's
// pdftoppm. The page is A4 with 1-inch margins at 300 dpi: the body starts 1 inch in and 0.25
// inch lower (the header) and is as wide as Qt's printable rectangle (about 1880 pixels), so the
// 800 x 600 arrangement prints that wide and three quarters of it high.

#include "views/print/print_image.h"

#include "geometry/geometry.h"
#include "model/placement_fixture.h"
#include "view_fixture.h"

#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

QString artefactPath(const char* name)
{
    const QString dir = QString::fromStdString(kelvora::test::buildPath("artefacts"));
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// Darker than the picture's near-white background anywhere in the column range at row y: the
// frame is one printer pixel wide, a third of a pixel at 100 dpi, so it shows light grey.
bool darkBetween(const QImage& page, int x0, int x1, int y)
{
    for (int x = std::max(0, x0); x <= std::min(page.width() - 1, x1); ++x)
        if (qGray(page.pixel(x, y)) < 240)
            return true;
    return false;
}

bool darkRowBetween(const QImage& page, int y0, int y1, int x)
{
    for (int y = std::max(0, y0); y <= std::min(page.height() - 1, y1); ++y)
        if (qGray(page.pixel(x, y)) < 240)
            return true;
    return false;
}

class PrintImageTest : public test::ViewFixture {};

TEST_F(PrintImageTest, LayoutOnePrintsFourFramedViewsInTheirQuarters)
{
    project->addGeometry(test::loadStlGeometry(test::boxFacets(Box3D::fromValues(0, 0, -10, 40, 20, 0)), "block"));
    part->updateBoundings(true);
    part->setWindowLayout(1);
    for (int view = 0; view < 4; ++view) {
        scene(view).setName("View " + std::to_string(view));
        scene(view).camera().setViewport(QRect(0, 0, 400, 300));
    }
    ASSERT_TRUE(GLBaseWindow::makeShareContextCurrent());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(25.4, 25.4, 25.4, 25.4), QPageLayout::Millimeter);
    const QString pdf = QString::fromStdString(test::makeTempDir("print_image") + "/views.pdf");
    printer.setOutputFileName(pdf);
    PrintImage print(&printer, project.get());
    ASSERT_TRUE(print.print()) << print.errorText().toStdString();

    // The picture itself, with the block drawn in every quarter.
    const int w = printer.pageLayout().paintRectPixels(300).width();
    const int h = int(w * 0.75);
    const QImage& picture = print.image();
    ASSERT_EQ(picture.size(), QSize(w, h));
    const QRgb background = picture.pixel(2, 2);
    for (const QRect& quarter : {QRect(0, 0, w / 2, h / 2), QRect(w / 2, 0, w / 2, h / 2),
                                 QRect(0, h / 2, w / 2, h / 2), QRect(w / 2, h / 2, w / 2, h / 2)}) {
        int drawn = 0;
        for (int y = quarter.top() + 20; y < quarter.bottom() - 20; y += 8)
            for (int x = quarter.left() + 20; x < quarter.right() - 20; x += 8)
                drawn += picture.pixel(x, y) != background;
        EXPECT_GT(drawn, 20) << "quarter at " << quarter.x() << ", " << quarter.y();
    }

    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString stem = artefactPath("print_image_layout1");
    QProcess convert;
    convert.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                               QStringLiteral("-singlefile"), pdf, stem});
    ASSERT_TRUE(convert.waitForFinished(60000));
    const QImage page(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // At 100 dpi a printer pixel is 1/3: the picture starts at (100, 125).
    const int left = 100, top = 125, midX = 100 + w / 6, midY = 125 + h / 6, right = 100 + w / 3, bottom = 125 + h / 3;
    for (int y : {top + 60, bottom - 60})
        for (int x : {left, midX, right})
            EXPECT_TRUE(darkBetween(page, x - 2, x + 2, y)) << "vertical frame line near x " << x << ", y " << y;
    for (int x : {left + 60, right - 60})
        for (int y : {top, midY, bottom})
            EXPECT_TRUE(darkRowBetween(page, y - 2, y + 2, x)) << "horizontal frame line near y " << y << ", x " << x;
}

// A picture larger than any framebuffer the driver gives (100 inches at 1200 dpi) is refused with
// its reason, and nothing is printed: no blank page passes for the image.
TEST_F(PrintImageTest, APictureTheGraphicsCardCannotHoldPrintsNothing)
{
    project->addGeometry(test::loadStlGeometry(test::boxFacets(Box3D::fromValues(0, 0, -10, 40, 20, 0)), "block"));
    part->updateBoundings(true);
    ASSERT_TRUE(GLBaseWindow::makeShareContextCurrent());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(1200);
    printer.setPageSize(QPageSize(QSizeF(100.0, 100.0), QPageSize::Inch));
    const QString pdf = QString::fromStdString(test::makeTempDir("print_image_huge") + "/views.pdf");
    printer.setOutputFileName(pdf);
    PrintImage print(&printer, project.get());
    EXPECT_FALSE(print.print());
    EXPECT_FALSE(print.errorText().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
} // namespace kelvora
