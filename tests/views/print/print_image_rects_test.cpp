// Where the view image print puts each view of a layout, and how large the arrangement is on
// screen: the tables worked out by hand for a 1000 x 600 picture (odd sizes where a division
// truncates).

#include "views/print/print_image.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvora {
namespace {

QRect box(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool empty(const QRect& r)
{
    return r.right() == r.left() - 1 && r.bottom() == r.top() - 1;
}

TEST(PrintImageRects, EachLayoutPutsItsViewsWhereTheTableSays)
{
    struct Case {
        int layout;
        int width;
        int height;
        std::array<QRect, 4> views; // an empty QRect() marks an unused view
    };
    const Case cases[] = {
        {0, 1000, 600, {box(0, 0, 999, 599), QRect(), QRect(), QRect()}},
        // View 0 top right, 1 top left, 2 bottom left, 3 bottom right.
        {1, 1000, 600, {box(500, 0, 999, 299), box(0, 0, 499, 299), box(0, 300, 499, 599), box(500, 300, 999, 599)}},
        // An odd width leaves the last pixel column to no view.
        {1, 1001, 601, {box(500, 0, 999, 299), box(0, 0, 499, 299), box(0, 300, 499, 599), box(500, 300, 999, 599)}},
        {2, 1000, 600, {box(250, 0, 999, 599), box(0, 0, 249, 199), box(0, 200, 249, 399), box(0, 400, 249, 599)}},
        {3, 1000, 600, {box(0, 0, 499, 599), box(500, 0, 999, 599), QRect(), QRect()}},
        {4, 1000, 600, {box(0, 0, 999, 299), box(0, 300, 999, 599), QRect(), QRect()}},
        {5, 1000, 600, {box(0, 0, 332, 599), box(333, 0, 665, 599), box(666, 0, 998, 599), QRect()}},
        {6, 1000, 600, {box(0, 0, 999, 199), box(0, 200, 999, 399), box(0, 400, 999, 599), QRect()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "layout " << c.layout << ", " << c.width << " x " << c.height);
        const std::array<QRect, 4> rects = PrintImage::viewRects(c.layout, c.width, c.height);
        for (std::size_t i = 0; i < 4; ++i) {
            if (c.views[i].isNull())
                EXPECT_TRUE(empty(rects[i])) << "view " << i;
            else
                EXPECT_EQ(rects[i], c.views[i]) << "view " << i;
        }
    }
    for (const std::array<QRect, 4>& rects : {PrintImage::viewRects(1, -1, 600), PrintImage::viewRects(0, 800, -2)})
        for (const QRect& r : rects)
            EXPECT_TRUE(empty(r));
}

TEST(PrintImageRects, TheArrangementOnScreenAddsTheViewsItShows)
{
    const std::array<QSize, 4> views = {QSize(400, 300), QSize(200, 100), QSize(50, 70), QSize(30, 250)};
    struct Case {
        int layout;
        QSize size;
    };
    for (const Case& c : {Case{0, {400, 300}}, Case{1, {600, 550}}, Case{2, {600, 300}}, Case{3, {600, 300}},
                          Case{4, {400, 400}}, Case{5, {650, 300}}, Case{6, {400, 470}}})
        EXPECT_EQ(PrintImage::layoutSize(c.layout, views), c.size) << "layout " << c.layout;
}

} // namespace
} // namespace kelvora
