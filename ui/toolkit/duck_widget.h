#pragma once
// A pane with a title bar and a small arrow button that folds its content in or out. The
// owner (a splitter) reacts to visibilityChanged; dragging the splitter turns the arrow.

#include <QWidget>

class Label;
class QFrame;
class QToolButton;
class QVBoxLayout;

class DuckWidget : public QWidget {
    Q_OBJECT

public:
    // Qt::NoArrow for a state hides the button in that state.
    DuckWidget(QWidget* parent, QWidget* content, const QString& title, Qt::ArrowType arrowOpen,
               Qt::ArrowType arrowClosed);

    void setTitle(const QString& title);
    // Only the arrow and the state; the content is not hidden here.
    virtual void setOpen(bool open);
    bool isOpen() const { return m_open; }
    QToolButton* button() const { return m_button; }
    QFrame* titleBar() const { return m_titleBar; }

signals:
    void visibilityChanged(bool open);

public slots:
    void onButtonClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVBoxLayout* m_layout;
    QFrame* m_titleBar;
    Label* m_title;
    QToolButton* m_button;
    Qt::ArrowType m_arrowOpen;
    Qt::ArrowType m_arrowClosed;
    QWidget* m_content;
    bool m_open = true;
};
