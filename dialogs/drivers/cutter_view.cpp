/*
 * Paints a cutter's side view column by column from a height grid calculated for that cutter.
 * paintEvent asks renderPixmap for a picture in device pixels, which holds the outline, a cross
 * for invalid dimensions, or nothing when there is no cutter or a special one. The widget keeps a
 * bare pointer to a cutter that others may change, so setCutter has to be called again after such
 * a change to get a repaint.
 */
#include "dialogs/drivers/cutter_view.h"

#include "drivers/cutter.h"
#include "grid/cutter_zgrid.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// An odd width has a true middle column, so both halves mirror exactly: 28 becomes 27, and 0 or
// less becomes 1.
int makeOdd(int value)
{
    if (value % 2 == 0)
        --value;
    return std::max(value, 1);
}

// Draws the outline into a W x H picture (device pixels) with top margin M.
void drawOutline(QPainter& painter, const Cutter& cutter, int W, int H, int M)
{
    const double availableHeight = H - M - 2;
    const double availableWidth = W - 2;
    const double diameter = cutter.isMultipleDiameter() ? cutter.getMaximumDiameter() : cutter.getOuterDiameter();
    const double freeLength = cutter.getFreeLength();
    if (diameter <= 0 || freeLength <= 0 || availableHeight <= 0 || availableWidth <= 0)
        return;
    // The tighter direction sets the scale. A 75 x 200 picture with margin 6 leaves 73 x 192; a
    // cutter 6 mm wide and 40 mm long has ratio 6.67 against 2.63, so height limits, k is 4.8 and
    // N is 27.
    const bool heightLimits = freeLength / diameter >= availableHeight / availableWidth;
    const double k = heightLimits ? availableHeight / freeLength : availableWidth / diameter;
    const int N = makeOdd(static_cast<int>(std::floor(k * diameter)));

    CutterZGrid grid;
    if (grid.calculate(cutter, N, N, diameter / N, diameter / N, false) != GridResult::Done)
        return;
    // Rounding N has changed the scale, so lengths use the final one: 27 / 6 = 4.5 pixels per mm,
    // not 4.8.
    const double pixelsPerMm = N / diameter;
    grid.multiply(pixelsPerMm);

    const int total = heightLimits ? static_cast<int>(std::floor(freeLength * pixelsPerMm + 0.5))
                                   : static_cast<int>(freeLength * pixelsPerMm);
    const int cutting = static_cast<int>(std::floor(cutter.getCuttingLength() * pixelsPerMm + 0.5));
    const int tip = static_cast<int>(std::floor(cutter.getTipHeight() * pixelsPerMm + 0.5));
    const bool cuttingBelowTip = cutter.isCuttingLengthShorterThanTip();
    const bool reducedShank = cutter.isFluteWiderThanShaft();
    const int shankLength = reducedShank ? static_cast<int>(cutter.getFreeShaftLength() * pixelsPerMm) : 0;
    const int shankWidth =
        reducedShank ? makeOdd(static_cast<int>(std::floor(cutter.getShaftDiameter() * pixelsPerMm))) : 0;

    const int cx = W / 2;
    const int n = N / 2;
    // First rows of the cutting part and of the tip, counted from the picture's top: 20 mm of
    // cutting length on that 40 mm cutter gives 6 + 180 - 90 = 96.
    const int yc = M + total - cutting;
    const int yt = M + total - tip;
    const auto column = [&](int xl, int xr, int from, int to, const QColor& colour) {
        if (to < from)
            return;
        painter.setPen(QPen(colour, 1));
        painter.drawLine(xl, from, xl, to);
        if (xr != xl)
            painter.drawLine(xr, from, xr, to);
    };
    int halfWidth = -1;
    for (int i = 0; i <= n; ++i) {
        const int xl = cx - n + i;
        const int xr = cx + n - i;
        const double g = grid.get(n, i);
        if (g == NO_VALUE || !std::isfinite(g))
            continue;
        // The negated profile height rounded to pixels: -4.2 gives 4, so the column ends 4 rows
        // above the lowest one.
        const int o = static_cast<int>(std::floor(0.5 - g));
        const int y2 = M - 1 + total - o;
        if (y2 < 0)
            continue;
        // Here yt lies above yc, which leaves a band of tip above the cutting length that gets its
        // own colour.
        if (cuttingBelowTip) {
            if (o <= cutting && yc <= y2) {
                column(xl, xr, 0, yt - 1, CutterView::shaftColour());
                column(xl, xr, yt, yc - 1, CutterView::tipAboveCutColour());
                column(xl, xr, yc, y2, CutterView::cuttingColour());
            } else if (o <= tip && yt <= y2) {
                column(xl, xr, 0, yt - 1, CutterView::shaftColour());
                column(xl, xr, yt, y2, CutterView::tipAboveCutColour());
            } else {
                column(xl, xr, 0, y2, CutterView::shaftColour());
            }
        } else if (o <= cutting && yc <= y2) {
            column(xl, xr, 0, yc - 1, CutterView::shaftColour());
            column(xl, xr, yc, y2, CutterView::cuttingColour());
        } else {
            column(xl, xr, 0, y2, CutterView::shaftColour());
        }
        // The loop runs from the outside in, so the first column drawn gives the greatest half
        // width.
        if (halfWidth < 0)
            halfWidth = xr - cx;
        // Painted after the other bands, to cover them beside the thinner shaft.
        if (reducedShank && n - i > shankWidth / 2 && M + shankLength >= 0)
            column(xl, xr, 0, M + shankLength, CutterView::reducedShankColour());
    }
    if (halfWidth < 0)
        halfWidth = 0;
    const int d = std::min(M + halfWidth, cx);
    painter.setPen(QPen(CutterView::topLineColour(), 1));
    painter.drawLine(cx - d, M - 1, cx + d, M - 1);
}

} // namespace

CutterView::CutterView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cutterView"));
}

void CutterView::setCutter(const Cutter* cutter, bool valid)
{
    m_cutter = cutter;
    m_valid = valid;
    update();
}

QPixmap CutterView::renderPixmap(double scale) const
{
    // The width rounds up and the height follows from it to keep the proportions: 75 x 200 at
    // scale 1.5 gives 113 x 301.
    const int W = static_cast<int>(std::ceil(scale * width()));
    const int H = width() > 0 ? static_cast<int>(std::lround(double(W) * height() / width())) : 0;
    // A pixmap of zero size cannot be painted on, hence at least one pixel each way.
    QPixmap pixmap(std::max(W, 1), std::max(H, 1));
    pixmap.fill(Qt::transparent);
    if (!m_cutter || m_cutter->isSpecial() || W <= 0 || H <= 0)
        return pixmap;
    QPainter painter(&pixmap);
    if (!m_valid) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(crossColour(), 1));
        painter.drawLine(0, 0, W - 1, H - 1);
        painter.drawLine(0, H - 1, W - 1, 0);
        return pixmap;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawOutline(painter, *m_cutter, W, H, static_cast<int>(std::floor(6 * scale)));
    return pixmap;
}

void CutterView::paintEvent(QPaintEvent* /*event*/)
{
    if (!m_cutter || m_cutter->isSpecial())
        return;
    // The device pixel ratio stands for the program's display scale: one picture pixel per
    // device pixel keeps the outline's columns sharp.
    const QPixmap picture = renderPixmap(devicePixelRatioF());
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, width(), height()), picture);
}

} // namespace kelvora
