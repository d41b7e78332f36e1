/*
 * Composes a tip's HTML at construction and hands it to QToolTip on request. The title becomes a
 * heading, heading and body go into a table cell beside the icon, and newlines turn into breaks
 * last. show() reuses the finished string and only works out the position. The icon comes from the
 * application style, so a QApplication must exist before the first tip is made.
 */
#include "ui/toolkit/tool_tip.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QPixmap>
#include <QRect>
#include <QStyle>
#include <QToolTip>
#include <QWidget>

ToolTip::ToolTip(QWidget* widget, const QString& title, const QString& body)
    : m_title(title), m_body(body), m_widget(widget)
{
    initialize();
}

void ToolTip::initialize()
{
    informationIconHtml();
    updateHtml();
}

void ToolTip::updateHtml()
{
    // The default goes into m_title itself, so a tip object has a heading even without a title;
    // richText called directly with an empty title gives none.
    if (m_title.isEmpty())
        m_title = tr("Tip");
    m_html = richText(m_title, m_body);
}

QString ToolTip::titleHtml(const QString& title)
{
    if (title.isEmpty())
        return {};
    return QStringLiteral("<h1 style='color: #003999; font-size: large; font-weight: bold; margin-bottom: 5px;'>")
           + title + QStringLiteral("</h1>");
}

QString ToolTip::iconTable(const QString& content)
{
    return QStringLiteral("<table style='margin-top: 2px; margin-bottom: 2px;'><tr><td valign='top' width=\"26\" "
                          "style='padding: 5px;'>")
           + informationIconHtml() + QStringLiteral("</td><td width=\"100%\" style='padding: 3px;'>") + content
           + QStringLiteral("</td></tr></table>");
}

QString ToolTip::richText(const QString& title, const QString& body)
{
    QString html = iconTable(titleHtml(title) + body);
    // Runs over the finished table, so newlines in the title are converted as well as those in the
    // body. The fixed markup and the base64 data hold none.
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

const QString& ToolTip::informationIconHtml()
{
    // The lambda runs at the first call only; later calls return the same string, even after the
    // application style changes.
    static const QString element = [] {
        const QPixmap pixmap = QApplication::style()
                                   ->standardIcon(QStyle::SP_MessageBoxInformation)
                                   .pixmap(64, 64, QIcon::Normal, QIcon::Off);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pixmap.save(&buffer, "PNG");
        // A 64-pixel image shown at 16 x 16 stays sharp on high-density screens.
        return QStringLiteral("<img width=\"16\" height=\"16\" src=\"data:image/png;base64,")
               + QString::fromLatin1(bytes.toBase64()) + QStringLiteral("\">");
    }();
    return element;
}

void ToolTip::show(QWidget* widget)
{
    m_widget = widget;
    m_displayTime = 6000;
    // For a widget at global (100, 200) the tip goes to (110, 210), its assumed box ends at (350,
    // 330), and the fallback (105, 205) lies just outside that box.
    const QPoint tip = widget->mapToGlobal(QPoint(10, 10));
    const QPoint fallback = widget->mapToGlobal(QPoint(5, 5));
    // A cursor inside the tip would hide it at once: move the cursor out of its way.
    const QRect tipBox(tip, QPoint(tip.x() + 240, tip.y() + 120));
    if (tipBox.contains(QCursor::pos()))
        QCursor::setPos(fallback);
    m_position = tip;
    QToolTip::showText(m_position, m_html, widget, QRect(), m_displayTime);
}
