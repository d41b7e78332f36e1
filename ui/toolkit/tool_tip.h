#pragma once
// Rich tool tips: an information icon beside a coloured title and a body, shown for a fixed
// time next to a widget.

#include <QObject>
#include <QPoint>
#include <QString>

class QWidget;

class ToolTip : public QObject {
    Q_OBJECT

public:
    // An empty title shows the default title "Tip".
    ToolTip(QWidget* widget, const QString& title, const QString& body);

    void show(QWidget* widget);

    const QString& html() const { return m_html; }
    int displayTime() const { return m_displayTime; }
    QPoint position() const { return m_position; }

    // The HTML of a rich tool tip; no heading for an empty title. Newlines become <br>.
    static QString richText(const QString& title, const QString& body);
    static QString titleHtml(const QString& title);
    static QString iconTable(const QString& content);
    // The information icon as an inline image element, built once per process.
    static const QString& informationIconHtml();

private:
    void initialize();
    void updateHtml();

    QString m_title;
    QString m_body;
    QWidget* m_widget = nullptr; // not owned
    QString m_html;
    int m_displayTime = 6000;
    QPoint m_position;
};
