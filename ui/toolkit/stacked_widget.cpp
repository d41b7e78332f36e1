#include "ui/toolkit/stacked_widget.h"

#include "ui/toolkit/tab_bar_style.h"

#include <QStyle>
#include <QTabBar>

#include <algorithm>

void StackedWidget::addPage(QWidget* page, int id)
{
    m_pages[id] = page;
    page->setProperty("id", id);
    addWidget(page);
}

void StackedWidget::setCurrentId(int id)
{
    if (QWidget* page = m_pages.value(id))
        setCurrentWidget(page);
}

void StackedWidget::setCurrentByTitle(const QString& title)
{
    for (int i = 0; i < count(); ++i)
        if (widget(i)->windowTitle() == title) {
            setCurrentIndex(i);
            return;
        }
}

void StackedWidget::deleteAllPages()
{
    for (int i = count() - 1; i >= 0; --i) {
        QWidget* page = widget(i);
        removeWidget(page);
        delete page;
    }
    m_pages.clear();
}

TabWidget::TabWidget(QWidget* parent) : QTabWidget(parent), m_style(std::make_unique<TabBarStyle>())
{
    tabBar()->setStyle(m_style.get());
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(true);
}

// The tab bar is a child and is destroyed by QWidget after this; it must not keep a style
// that is gone.
QSize TabWidget::withRoomForTabs(QSize size) const
{
    // Qt bounds the bar's share of the hint while scroll buttons are allowed.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    size.setWidth(std::max(size.width(), tabBar()->sizeHint().width() + 2 * frame));
    return size;
}

QSize TabWidget::sizeHint() const
{
    return withRoomForTabs(QTabWidget::sizeHint());
}

QSize TabWidget::minimumSizeHint() const
{
    return withRoomForTabs(QTabWidget::minimumSizeHint());
}

TabWidget::~TabWidget()
{
    tabBar()->setStyle(nullptr);
}
