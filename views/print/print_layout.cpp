/*
 * Divides a page into header, body and footer in device pixels and places text in the body by line
 * number and tab-stop column. Inches are turned into pixels with the resolution read in reset(),
 * and computeAreas() derives the three areas again whenever the header or footer is set.
 * drawText() converts line and column to a position and, when the text would pass the body's end,
 * finishes the page and starts the next. Drawing needs an active painter; measuring and page
 * counting go on without one.
 */
#include "views/print/print_layout.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

QFont layoutPrintFont(bool bold)
{
    QFont font(QStringLiteral("Arial"), 8);
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

} // namespace

PrintLayout::PrintLayout(QPrinter* printer, QPainter* painter) : m_printer(printer), m_painter(painter)
{
    reset();
}

// Line height, header and footer texts and their heights are kept. Without a printer the
// resolution is 0 and the areas are empty.
void PrintLayout::reset()
{
    m_resolution = m_printer ? m_printer->resolution() : 0;
    m_tabStops.clear();
    m_pageNumber = 1;
    m_firstLineOfPage = 0;
    m_headerEnabled = false;
    m_footerEnabled = false;
    m_textFont = layoutPrintFont(false);
    m_headerFont = layoutPrintFont(true);
    m_footerFont = m_headerFont;
    readPaintRect();
    computeAreas();
}

void PrintLayout::readPaintRect()
{
    m_paintRect = m_printer ? m_printer->pageLayout().paintRectPixels(m_resolution) : QRect();
}

// Areas start at (0, 0), because only the paint rectangle's size is used. For a page 7000 pixels
// high with a header of 150 and a footer of 300, the header takes rows 0-149, the body 150-6699
// and the footer 6700-6999. This overwrites a body height set by setBodyHeight().
void PrintLayout::computeAreas()
{
    const int w = m_paintRect.width();
    const int h = m_paintRect.height();
    const int hh = m_headerEnabled ? m_headerHeight : 0;
    const int fh = m_footerEnabled ? m_footerHeight : 0;
    m_headerArea = QRect(QPoint(0, 0), QPoint(w - 1, hh - 1));
    m_bodyArea = QRect(QPoint(0, hh), QPoint(w - 1, h - 1 - fh));
    m_footerArea = QRect(QPoint(0, h - fh), QPoint(w - 1, h - 1));
}

// The paint rectangle is read again here, but the resolution is still the one from reset(). Call
// this before setBodyHeight(), whose result it discards.
void PrintLayout::setHeader(const std::string& text, double heightInches, bool underlined)
{
    m_headerText = text;
    m_headerHeight = int(m_resolution * heightInches);
    m_headerUnderlined = underlined;
    m_headerEnabled = true;
    m_headerNumbered = false;
    readPaintRect();
    computeAreas();
}

void PrintLayout::setFooter(const std::string& text, double heightInches, bool line, bool numbered)
{
    m_footerText = text;
    m_footerHeight = int(m_resolution * heightInches);
    m_footerLine = line;
    m_footerNumbered = numbered;
    m_footerEnabled = true;
    readPaintRect();
    computeAreas();
}

void PrintLayout::addTabStop(double inches)
{
    m_tabStops.insert(std::upper_bound(m_tabStops.begin(), m_tabStops.end(), inches), inches);
}

double PrintLayout::tabStop(int column) const
{
    if (column < 1)
        return 0.0;
    if (column <= int(m_tabStops.size()))
        return m_tabStops[std::size_t(column - 1)];
    // Integer division is intended to give whole inches: 4500 pixels at 600 dpi give 7.0.
    return m_resolution > 0 ? double(m_bodyArea.width() / m_resolution) : 0.0;
}

int PrintLayout::columnX(int column) const
{
    return int(tabStop(column) * m_resolution);
}

int PrintLayout::lineY(int line) const
{
    return int((line - m_firstLineOfPage) * m_resolution * m_lineHeight);
}

int PrintLayout::drawText(const std::string& text, int column, int line)
{
    return drawText(QString::fromStdString(text), column, line, false);
}

// The caller advances its line counter by the returned count, which includes lines reserved for
// wrapping. The count is returned even when the painter is inactive and nothing is drawn.
int PrintLayout::drawText(const QString& text, int column, int line, bool wrap)
{
    int x = m_bodyArea.left() + columnX(column);
    int y = m_bodyArea.top() + lineY(line);
    const int width = m_bodyArea.width() - columnX(column);
    int height = m_bodyArea.height() - lineY(line);
    int lines = 1;
    double needed = m_lineHeight;
    QTextOption option;
    if (wrap) {
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const double textWidth = QFontMetricsF(m_textFont, m_printer).horizontalAdvance(text);
        if (width > 0 && textWidth > width) {
            // The number of lines is estimated from the unwrapped width: a text of 2500 pixels in
            // 1000 pixels of room reserves 3 lines.
            lines = int(std::ceil(textWidth / width));
            needed = m_lineHeight * lines;
        }
    }
    // A text that ends exactly on the body's last row still fits. The check runs once, so a text
    // taller than a whole body gets a fresh page and is drawn from its top.
    if (y + int(m_resolution * needed) > m_bodyArea.bottom() + 1) {
        // The footer belongs to the page being finished and must be drawn before newPage() and
        // before the page number rises; the new header comes after both.
        if (m_footerEnabled)
            drawFooter();
        if (m_printer)
            m_printer->newPage();
        ++m_pageNumber;
        // Makes lineY() return 0 for this line, so the lines after it are placed relative to the
        // new page.
        m_firstLineOfPage = line;
        if (m_headerEnabled)
            drawHeader();
        y = m_bodyArea.top();
        height = m_bodyArea.height();
    }
    if (m_painter && m_painter->isActive()) {
        // Set after a possible page break, since header and footer use their own fonts and restore
        // whatever the painter had.
        m_painter->setFont(m_textFont);
        m_painter->drawText(QRectF(x, y, width, height), text, option);
    }
    return lines;
}

// On page 12 "Page %d" becomes "Page 12". Just the first marker is replaced, and a text without
// one is returned unchanged.
QString PrintLayout::pageText(const std::string& text, bool numbered) const
{
    QString result = QString::fromStdString(text);
    // Only the page number's own marker is filled: the text is a catalogue text, never a format
    // handed to printf.
    if (numbered) {
        const qsizetype at = result.indexOf(QStringLiteral("%d"));
        if (at >= 0)
            result.replace(at, 2, QString::number(m_pageNumber));
    }
    return result;
}

void PrintLayout::drawHeader()
{
    if (!m_painter || !m_painter->isActive())
        return;
    const QString text = pageText(m_headerText, m_headerNumbered);
    const QPen pen = m_painter->pen();
    const QFont font = m_painter->font();
    m_painter->setPen(QPen(QColor(0, 0, 0)));
    m_painter->setFont(m_headerFont);
    m_painter->drawText(m_headerArea, Qt::TextExpandTabs, text);
    if (m_headerUnderlined) {
        const int y = m_headerArea.top() + textHeight(m_headerFont, text);
        // QRect's right edge is inclusive, so one is added to span the full width.
        m_painter->drawLine(m_headerArea.left(), y, m_headerArea.right() + 1, y);
    }
    m_painter->setPen(pen);
    m_painter->setFont(font);
}

void PrintLayout::drawFooter()
{
    if (!m_painter || !m_painter->isActive())
        return;
    const QString text = pageText(m_footerText, m_footerNumbered);
    const QPen pen = m_painter->pen();
    const QFont font = m_painter->font();
    m_painter->setPen(QPen(QColor(0, 0, 0)));
    m_painter->setFont(m_footerFont);
    // Text is anchored to the bottom of the area. Breaking anywhere lets a long file path without
    // spaces wrap rather than run past the edge.
    QTextOption option(Qt::AlignBottom);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(96);
    m_painter->drawText(QRectF(m_footerArea), text, option);
    if (m_footerLine) {
        const int y = m_footerArea.bottom() - textHeight(m_footerFont, text);
        m_painter->drawLine(m_footerArea.left(), y, m_footerArea.right() + 1, y);
    }
    m_painter->setPen(pen);
    m_painter->setFont(font);
}

// With the body's top at 150, a height of 3000 puts its last row at 3149 and a footer of 300
// pixels at 3150-3449. The footer keeps its height, which is read before its area is replaced.
void PrintLayout::setBodyHeight(int pixels)
{
    m_bodyArea.setBottom(m_bodyArea.top() + pixels - 1);
    const int fh = m_footerArea.height();
    m_footerArea = QRect(QPoint(m_footerArea.left(), m_bodyArea.bottom() + 1),
                         QPoint(m_footerArea.right(), m_bodyArea.bottom() + fh));
}

// Enlarges as well as shrinks, and discards the rectangle's position. An empty width leaves it
// unchanged, which also avoids dividing by zero.
void PrintLayout::fitIntoBody(QRect& rect) const
{
    if (rect.width() <= 0 || m_bodyArea.width() <= 0)
        return;
    const double a = double(rect.height()) / rect.width();
    const double b = double(m_bodyArea.height()) / m_bodyArea.width();
    // The body is relatively taller, so width is the limit: 1000 x 500 in a body of 4500 x 6550
    // becomes 4500 x 2250. Otherwise height is the limit, and 1000 x 2000 becomes 3275 x 6550.
    if (b > a)
        rect = QRect(QPoint(0, 0), QPoint(m_bodyArea.width() - 1, int(m_bodyArea.width() * a) - 1));
    else
        rect = QRect(QPoint(0, 0), QPoint(int(m_bodyArea.height() / a) - 1, m_bodyArea.height() - 1));
}

// Measured with the printer as the paint device, so the result is in printer pixels like the
// areas.
int PrintLayout::textHeight(const QFont& font, const QString& text) const
{
    const QRect r = QFontMetrics(font, m_printer).boundingRect(text);
    return r.bottom() - r.top() + 1;
}

} // namespace kelvora
