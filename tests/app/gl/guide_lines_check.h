#pragma once
// What the draw tools' guide lines show on the screen, read back from the view's front buffer:
// a line across the view through the pointer inverts every pixel of its row and column (XOR with
// white), follows the pointer, goes when the rubber band starts and when the pointer leaves.

#include "drawing/gl/gl_functions.h"
#include "views/gl_base_window.h"

#include <QColor>
#include <QCoreApplication>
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

// The ends of the pointer's row and column, away from the pointer and the view's border.
inline std::vector<QPoint> guideLineSamples(const GLBaseWindow& view, const QPoint& at)
{
    const QRect r = view.devicePixelRect();
    return {{3, at.y()}, {r.width() - 4, at.y()}, {at.x(), 3}, {at.x(), r.height() - 4}};
}

struct GuideLinesSeen {
    bool shownAtFirst = false;   // every sample of the first point's lines inverted
    bool followed = false;       // at the second point: its lines inverted, the first ones gone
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

} // namespace kelvora::test
