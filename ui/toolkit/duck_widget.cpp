#include "ui/toolkit/duck_widget.h"

#include "ui/toolkit/label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

DuckWidget::DuckWidget(QWidget* parent, QWidget* content, const QString& title, Qt::ArrowType arrowOpen,
                       Qt::ArrowType arrowClosed)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_titleBar(new QFrame(this)), m_title(new Label(m_titleBar)),
      m_button(new QToolButton(m_titleBar)), m_arrowOpen(arrowOpen), m_arrowClosed(arrowClosed), m_content(content)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_titleBar->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto* bar = new QHBoxLayout(m_titleBar);
    bar->setContentsMargins(2, 1, 2, 1);
    bar->addWidget(m_title);
    bar->addStretch();
    bar->addWidget(m_button);
    m_button->setAutoRaise(true);
    m_button->setFixedSize(15, 15);
    QSizePolicy barPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    barPolicy.setHorizontalStretch(1);
    m_titleBar->setSizePolicy(barPolicy);
    // A splitter may shrink the content to nothing.
    content->setParent(this);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    content->setMinimumHeight(0);
    m_layout->addWidget(m_titleBar);
    m_layout->addWidget(content);
    setTitle(title);
    setOpen(true);
    connect(m_button, &QToolButton::clicked, this, &DuckWidget::onButtonClick);
}

void DuckWidget::setTitle(const QString& title)
{
    m_title->setText(title);
}

void DuckWidget::setOpen(bool open)
{
    m_open = open;
    const Qt::ArrowType arrow = open ? m_arrowOpen : m_arrowClosed;
    m_button->setArrowType(arrow);
    m_button->setVisible(arrow != Qt::NoArrow);
}

void DuckWidget::onButtonClick()
{
    setOpen(!m_open);
    emit visibilityChanged(m_open);
}

void DuckWidget::showEvent(QShowEvent* event)
{
    const int height = m_titleBar->sizeHint().height();
    m_titleBar->setFixedHeight(height);
    setMinimumHeight(height + 1);
    QWidget::showEvent(event);
}

void DuckWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool open = event->size().height() > m_titleBar->height() + 1;
    if (open != m_open)
        setOpen(open);
}
