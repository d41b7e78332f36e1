#pragma once
// What the draw tools' guide lines show on the screen, read back from the view's front buffer:
// a line across the view through the pointer inverts every pixel of its row and column (XOR with
// white), follows the pointer, goes when the rubber band starts and when the pointer leaves. And
// what a drag step of an edit tool shows there before the view is redrawn.

#include "drawing/gl/gl_functions.h"
#include "views/gl_base_window.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <vector>

namespace kelvora::test {

// The shown picture's pixel at a device pixel (rows down).
inline QColor frontPixel(GLBaseWindow& view, const QPoint& p)
{
    view.makeCurrent();
    glFinish();
    unsigned char rgba[4] = {};
    glReadBuffer(GL_FRONT);
    glReadPixels(p.x(), view.devicePixelRect().height() - 1 - p.y(), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glReadBuffer(GL_BACK);
    return QColor(rgba[0], rgba[1], rgba[2]);
}

// What the screen shows of a rectangle of the view (device pixels, one per logical pixel on the
// test screen), once the drawing so far has reached it.
inline QImage screenPicture(GLBaseWindow& view, const QRect& r)
{
    view.makeCurrent();
    glFinish();
    const QPoint origin = view.mapToGlobal(QPoint(0, 0)) + r.topLeft();
    return view.screen()->grabWindow(0, origin.x(), origin.y(), r.width(), r.height()).toImage();
}

inline bool isInverted(const QColor& before, const QColor& after)
{
    return after.red() == 255 - before.red() && after.green() == 255 - before.green()
           && after.blue() == 255 - before.blue();
}

// Waits until the view has stopped repainting (a repaint wipes what the front buffer shows).
inline void settleView(GLBaseWindow& view)
{
    int frames = 0;
    const auto connection = QObject::connect(&view, &QOpenGLWindow::frameSwapped, [&frames] { ++frames; });
    for (int tries = 0; tries < 20; ++tries) {
        const int before = frames;
        QTest::qWait(150);
        if (frames == before)
            break;
    }
    QObject::disconnect(connection);
}

// A drag step of an edit tool as the screen shows it: pressed at from and dragged to middle (the
// view settled after each), then one more step to `to`, the region grabbed at once.
struct DragStepSeen {
    QImage beforeStep;
    QImage afterStep;
    int framesAfterStep = -1; // repaints the step led to
    QImage repainted;         // the same state, the whole view redrawn
};

inline DragStepSeen watchDragStep(GLBaseWindow& view, const QPoint& from, const QPoint& middle, const QPoint& to,
                                  const QRect& region)
{
    DragStepSeen seen;
    auto moveHeld = [&view](const QPoint& p) {
        QMouseEvent event(QEvent::MouseMove, QPointF(p), view.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    };
    settleView(view);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
    settleView(view);
    moveHeld(middle);
    settleView(view);
    seen.beforeStep = screenPicture(view, region);
    int frames = 0;
    const auto connection = QObject::connect(&view, &QOpenGLWindow::frameSwapped, [&frames] { ++frames; });
    moveHeld(to);
    seen.afterStep = screenPicture(view, region);
    QTest::qWait(300);
    QObject::disconnect(connection);
    seen.framesAfterStep = frames;
    view.update();
    settleView(view);
    seen.repainted = screenPicture(view, region);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
    settleView(view);
    return seen;
}

// The ends of the pointer's row and column, away from the pointer and the view's border.
inline std::vector<QPoint> guideLineSamples(const GLBaseWindow& view, const QPoint& at)
{
    const QRect r = view.devicePixelRect();
    return {{3, at.y()}, {r.width() - 4, at.y()}, {at.x(), 3}, {at.x(), r.height() - 4}};
}

struct GuideLinesSeen {
    bool shownAtFirst = false; // every sample of the first point's lines inverted
    bool followed = false;     // at the second point: its lines inverted, the first ones gone
    bool goneWhileDragging = false;
    bool goneAfterLeave = false;
};

// Hovers at first, then at second; drags from second to dragTo and releases; hovers at first
// again and leaves the view. Points in device pixels (the test screen has one per logical pixel).
inline GuideLinesSeen watchGuideLines(GLBaseWindow& view, const QPoint& first, const QPoint& second,
                                      const QPoint& dragTo)
{
    GuideLinesSeen seen;
    settleView(view);
    auto read = [&view](const std::vector<QPoint>& points) {
        std::vector<QColor> colours;
        for (const QPoint& p : points)
            colours.push_back(frontPixel(view, p));
        return colours;
    };
    auto allInverted = [](const std::vector<QColor>& a, const std::vector<QColor>& b) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!isInverted(a[i], b[i]))
                return false;
        return true;
    };
    const std::vector<QPoint> firstSamples = guideLineSamples(view, first);
    const std::vector<QPoint> secondSamples = guideLineSamples(view, second);
    const std::vector<QColor> firstBefore = read(firstSamples);
    const std::vector<QColor> secondBefore = read(secondSamples);
    QTest::mouseMove(&view, first);
    seen.shownAtFirst = allInverted(firstBefore, read(firstSamples));
    QTest::mouseMove(&view, second);
    seen.followed = allInverted(secondBefore, read(secondSamples)) && read(firstSamples) == firstBefore;
    // The left end of the press's row lies outside the rubber band.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseMove(&view, (second + dragTo) / 2);
    seen.goneWhileDragging = read({secondSamples[0]}) == std::vector<QColor>{secondBefore[0]};
    QTest::mouseMove(&view, dragTo);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, dragTo);
    settleView(view);
    const std::vector<QColor> afterDraw = read(firstSamples);
    QTest::mouseMove(&view, first);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&view, &leave);
    seen.goneAfterLeave = read(firstSamples) == afterDraw;
    return seen;
}

// The guide lines through one point as the screen shows them, against the same view repainted
// (which forgets the lines): pixels of the picture that differ away from the lines, pixels of
// the lines (but their crossing) that are not the picture inverted, and the picture's pixels that are not black.
struct GuideLinesOnScreen {
    int wrongAway = -1;
    int wrongOnLines = -1;
    int litInPicture = -1;
};

inline GuideLinesOnScreen watchGuideLinesOnScreen(GLBaseWindow& view, const QPoint& at)
{
    settleView(view);
    QTest::mouseMove(&view, at);
    const QRect r(QPoint(0, 0), view.devicePixelRect().size());
    const QImage shown = screenPicture(view, r);
    view.update();
    settleView(view);
    const QImage picture = screenPicture(view, r);
    GuideLinesOnScreen seen{0, 0, 0};
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            const QColor want = picture.pixelColor(x, y);
            const QColor got = shown.pixelColor(x, y);
            if (want.rgb() != qRgb(0, 0, 0))
                ++seen.litInPicture;
            // The crossing is inverted twice.
            if (x == at.x() && y == at.y())
                continue;
            if (x == at.x() || y == at.y())
                seen.wrongOnLines += isInverted(want, got) ? 0 : 1;
            else
                seen.wrongAway += got == want ? 0 : 1;
        }
    }
    return seen;
}

} // namespace kelvora::test
