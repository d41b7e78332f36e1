#pragma once
// A window's pixels as the screen shows them (the X server's picture, not the window's buffer)
// and how far two pictures differ: a stale or cleared view shows on screen, not in its buffer.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QWindow>

namespace kelvora::test {

inline QImage onScreen(const QWindow& window)
{
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), window.width(), window.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Colours closer than this (summed over the channels) count as the same: the screen's picture
// may be dithered or rounded.
inline bool sameColour(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) <= 24;
}

// The share of shown's pixels that differ from drawn's (1 when their sizes differ or shown is
// empty). Both in Format_RGB32.
inline double differingShare(const QImage& shown, const QImage& drawn)
{
    if (shown.size() != drawn.size() || shown.isNull())
        return 1.0;
    long long differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            differing += sameColour(a[x], b[x]) ? 0 : 1;
    }
    return double(differing) / (double(shown.width()) * double(shown.height()));
}

} // namespace kelvora::test
