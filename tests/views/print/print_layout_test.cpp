// The page layout on a PDF printer of a known page: US Letter (8.5 x 11 inches) with 1-inch
// margins at 300 dots per inch, so the printable rectangle is 1950 x 2700 pixels. Expected positions are
// worked out here from those figures.

#include "views/print/print_layout.h"

#include "support/test_env.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

constexpr int kDpi = 300;
constexpr int kPaintWidth = 1950;  // (8.5 - 2) inches
constexpr int kPaintHeight = 2700; // (11 - 2) inches

class PrintLayoutTest : public ::testing::Test {
protected:
    PrintLayoutTest()
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(test::makeTempDir("print_layout") + "/page.pdf"));
        printer.setResolution(kDpi);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
        layout = std::make_unique<PrintLayout>(&printer, &painter);
    }

    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    std::unique_ptr<PrintLayout> layout;
};

TEST_F(PrintLayoutTest, WithoutHeaderAndFooterTheBodyIsThePrintableRectangle)
{
    EXPECT_EQ(layout->bodyRect(), QRect(0, 0, kPaintWidth, kPaintHeight));
    EXPECT_TRUE(layout->headerArea().isEmpty());
    EXPECT_TRUE(layout->footerArea().isEmpty());
}

TEST_F(PrintLayoutTest, HeaderAndFooterTakeTheirHeightsFromTheBody)
{
    layout->setHeader("head", 0.25, true);
    layout->setFooter("page %d", 0.5, true, true);
    EXPECT_EQ(layout->headerArea(), QRect(QPoint(0, 0), QPoint(kPaintWidth - 1, 74)));
    EXPECT_EQ(layout->bodyRect(), QRect(QPoint(0, 75), QPoint(kPaintWidth - 1, kPaintHeight - 1 - 150)));
    EXPECT_EQ(layout->footerArea(), QRect(QPoint(0, kPaintHeight - 150), QPoint(kPaintWidth - 1, kPaintHeight - 1)));

    layout->setBodyHeight(1000);
    EXPECT_EQ(layout->bodyRect().bottom(), 75 + 1000 - 1);
    EXPECT_EQ(layout->footerArea().top(), 75 + 1000);
    EXPECT_EQ(layout->footerArea().height(), 150);
}

TEST_F(PrintLayoutTest, ColumnsFollowTheTabStopsAndBeyondThemTheLastWholeInch)
{
    for (double stop : {3.0, 0.33, 0.66, 3.0, 0.33})
        layout->addTabStop(stop);
    struct Case {
        int column;
        double inches;
    };
    // 1950 pixels are 6.5 inches: past the stops a column stands at 6 inches.
    for (const Case& c : {Case{-1, 0.0}, Case{0, 0.0}, Case{1, 0.33}, Case{2, 0.33}, Case{3, 0.66}, Case{4, 3.0},
                          Case{5, 3.0}, Case{6, 6.0}, Case{9, 6.0}}) {
        SCOPED_TRACE(c.column);
        EXPECT_DOUBLE_EQ(layout->tabStop(c.column), c.inches);
        EXPECT_EQ(layout->columnX(c.column), int(c.inches * kDpi));
    }
}

// A line height of 0.1 inch is 30 pixels: a body of 90 pixels holds lines 0 to 2 exactly.
TEST_F(PrintLayoutTest, ATextBreaksThePageOnlyWhenItsHeightPassesTheBodyBottom)
{
    struct Case {
        const char* name;
        int bodyHeight;
        int line;
        int pageAfter;
    };
    for (const Case& c : {Case{"ends on the bottom + 1", 90, 2, 1}, Case{"one pixel more", 89, 2, 2},
                          Case{"first line of a full body", 30, 0, 1}}) {
        SCOPED_TRACE(c.name);
        PrintLayout fresh(&printer, &painter);
        fresh.setLineHeight(0.1);
        fresh.setBodyHeight(c.bodyHeight);
        EXPECT_EQ(fresh.drawText(QStringLiteral("x"), 0, c.line, false), 1);
        EXPECT_EQ(fresh.pageNumber(), c.pageAfter);
    }
}

TEST_F(PrintLayoutTest, AfterABreakLinesCountFromTheLineThatBrokeIt)
{
    ASSERT_TRUE(painter.begin(&printer));
    layout->setLineHeight(0.1);
    layout->setBodyHeight(90);
    layout->drawText(QStringLiteral("first"), 0, 0, false);
    layout->drawText(QStringLiteral("breaks"), 0, 7, false);
    EXPECT_EQ(layout->pageNumber(), 2);
    EXPECT_EQ(layout->lineY(7), 0);
    EXPECT_EQ(layout->lineY(9), 60);
    painter.end();
}

TEST_F(PrintLayoutTest, OnlyAWrappedTextWiderThanItsRoomReservesMoreLines)
{
    ASSERT_TRUE(painter.begin(&printer));
    layout->setLineHeight(0.13);
    layout->addTabStop(3.0);
    // From column 1 (3 inches) the room is 1950 - 900 pixels; a text of twice that width takes
    // two lines when wrapped and one line (drawn over several) when not.
    const QFont font(QStringLiteral("Arial"), 8);
    QString text;
    while (QFontMetricsF(font, &printer).horizontalAdvance(text) <= 1.5 * (kPaintWidth - 900))
        text += QStringLiteral("word ");
    EXPECT_EQ(layout->drawText(text, 1, 0, true), 2);
    EXPECT_EQ(layout->drawText(text, 1, 2, false), 1);
    EXPECT_EQ(layout->drawText(QStringLiteral("short"), 1, 3, true), 1);
    painter.end();
}

TEST_F(PrintLayoutTest, FittingKeepsTheAspectRatioInsideTheBody)
{
    layout->setBodyHeight(1000);
    struct Case {
        QSize in;
        QRect out;
    };
    // The body is 1950 x 1000 (aspect 0.513).
    for (const Case& c : {Case{{400, 100}, QRect(0, 0, 1950, 487)}, Case{{100, 400}, QRect(0, 0, 250, 1000)},
                          Case{{200, 200}, QRect(0, 0, 1000, 1000)}}) {
        QRect r(QPoint(0, 0), c.in);
        layout->fitIntoBody(r);
        EXPECT_EQ(r, c.out) << c.in.width() << " x " << c.in.height();
    }
}

} // namespace
} // namespace kelvora
