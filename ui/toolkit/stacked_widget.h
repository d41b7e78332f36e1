#pragma once
// A stack whose pages are reached by id (the operation dialog's strategy widgets) or by
// window title (the preference pages); and the program's tab widget with compact tabs.

#include <QMap>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

#include <memory>

class TabBarStyle;

class StackedWidget : public QStackedWidget {
    Q_OBJECT

public:
    using QStackedWidget::QStackedWidget;

    // The page gets the dynamic property "id".
    void addPage(QWidget* page, int id);
    // An unknown id leaves the current page.
    void setCurrentId(int id);
    // The first page whose window title equals the title (case-sensitive).
    void setCurrentByTitle(const QString& title);
    void deleteAllPages();

private:
    QMap<int, QPointer<QWidget>> m_pages;
};

class TabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit TabWidget(QWidget* parent = nullptr);
    ~TabWidget() override;

    // Wide enough for every tab: a dialog of many pages shows them all without scroll arrows.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize withRoomForTabs(QSize size) const;

    std::unique_ptr<TabBarStyle> m_style;
};
