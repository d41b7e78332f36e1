#pragma once
// One printed page as header, body and footer, the body a grid of running text lines and
// tab-stop columns; shared by the project report and the view image print. It starts new pages
// by itself when a text no longer fits and draws the footer and header around the break.

#include <QFont>
#include <QRect>
#include <QString>

#include <string>
#include <vector>

class QPainter;
class QPrinter;

namespace kelvora {

class PrintLayout {
public:
    // Neither is owned; the painter's owner begins it on the printer before the first draw and
    // ends it after the last one (the layout draws neither the first header nor the last footer).
    PrintLayout(QPrinter* printer, QPainter* painter);

    // Resolution and paint rectangle from the printer; no tab stops, page 1, no header or footer,
    // "Arial" 8 pt text and bold 8 pt header and footer fonts.
    void reset();
    // height in inches; the header text is drawn as it stands.
    void setHeader(const std::string& text, double heightInches, bool underlined);
    // height in inches; a numbered text holds one "%d" that the page number replaces.
    void setFooter(const std::string& text, double heightInches, bool line, bool numbered);
    void setLineHeight(double inches) { m_lineHeight = inches; }
    // Kept in ascending order; an equal value goes after the stops equal to it.
    void addTabStop(double inches);
    void clearTabStops() { m_tabStops.clear(); }

    // Inches from the body's left edge: 0 below column 1, the stop of a listed column, else the
    // body's width in whole inches.
    double tabStop(int column) const;
    int columnX(int column) const;
    // Pixels from the body's top; lines count over the whole job, not per page.
    int lineY(int line) const;

    // Draws text at (column, line) in the body, breaking the page first when its reserved height
    // does not fit; returns the lines reserved (more than 1 only with wrap, for a text wider than
    // the room to the body's right edge).
    int drawText(const QString& text, int column, int line, bool wrap);
    int drawText(const std::string& text, int column, int line);
    void drawHeader();
    void drawFooter();

    QRect bodyRect() const { return m_bodyArea; }
    // The body ends height pixels below its top; the footer follows directly.
    void setBodyHeight(int pixels);
    // The largest rectangle at (0, 0) with rect's aspect ratio that fits the body.
    void fitIntoBody(QRect& rect) const;
    // Height of text's bounding rectangle in font on the printer.
    int textHeight(const QFont& font, const QString& text) const;

    int resolution() const { return m_resolution; }
    QPrinter* printer() const { return m_printer; }
    int pageNumber() const { return m_pageNumber; }
    QRect headerArea() const { return m_headerArea; }
    QRect footerArea() const { return m_footerArea; }

private:
    void readPaintRect();
    void computeAreas();
    QString pageText(const std::string& text, bool numbered) const;

    QPrinter* m_printer;
    QPainter* m_painter;
    int m_resolution = 0;
    QRect m_paintRect;
    QRect m_headerArea;
    QRect m_bodyArea;
    QRect m_footerArea;
    int m_pageNumber = 1;
    bool m_headerEnabled = false;
    bool m_footerEnabled = false;
    bool m_headerUnderlined = false;
    bool m_footerLine = false;
    bool m_headerNumbered = false;
    bool m_footerNumbered = false;
    std::string m_headerText;
    std::string m_footerText;
    QFont m_textFont;
    QFont m_headerFont;
    QFont m_footerFont;
    int m_headerHeight = 0;
    int m_footerHeight = 0;
    std::vector<double> m_tabStops;
    double m_lineHeight = 0.0;
    int m_firstLineOfPage = 0;
};

} // namespace kelvora
