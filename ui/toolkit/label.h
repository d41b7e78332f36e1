#pragma once
// The captions beside input controls: a click toggles the check buttons a caption belongs to,
// a caption follows its control's enabled state (with its own colours, or hidden while
// disabled), and its text can be hidden and restored. Read-outs of numbers and units stand
// on this base.

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QSet>

#include <vector>

class QAbstractButton;
class QFrame;

namespace kelvora {
class PostProcessor;
} // namespace kelvora

class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    explicit Label(const QString& text, QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // While the text is hidden a new text is kept for later.
    virtual void setText(const QString& text);
    virtual void appendText(const QString& text);
    // With hide-when-disabled the label also disappears; with colours set it takes the
    // enabled or the grey disabled colour.
    virtual void setEnabled(bool enabled);

    void setTextHidden(bool hide);
    bool isTextHidden() const;
    void setColour(const QColor& colour);
    void setHideWhenDisabled() { m_hideWhenDisabled = true; }

    void addButton(QAbstractButton* button);
    void removeButton(QAbstractButton* button);

signals:
    // A click on a picture label (no text, no buttons).
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSet<QAbstractButton*> m_buttons; // not owned
    QString m_savedText;
    QColor m_enabledColour;
    QColor m_disabledColour{128, 128, 128, 255};
    bool m_coloursSet = false;
    bool m_hideWhenDisabled = false;
};

// A picture beside a radio button or check box: a resource drawn at most width x height pixels;
// a resource not drawn yet leaves the label empty.
Label* pictureLabel(QWidget* parent, const char* objectName, const QString& resource, int width, int height);

// Toggles (in the order added) the check buttons whose caption it is.
class LabelForCheckControl : public Label {
    Q_OBJECT

public:
    using Label::Label;

    void addButton(QAbstractButton* button);
    int buttonCount() const { return static_cast<int>(m_buttons.size()); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::vector<QPointer<QAbstractButton>> m_buttons;
};

class LabelInt : public Label {
    Q_OBJECT

public:
    using Label::Label;
    void setValue(int value);
};

class LabelDouble : public Label {
    Q_OBJECT

public:
    using Label::Label;
    virtual void setDecimals(int decimals) { m_decimals = decimals; }
    // prefix + value with the decimals (trailing zeros kept) + suffix.
    virtual void setValue(double value);
    void setPrefix(const QString& prefix) { m_prefix = prefix; }
    void setSuffix(const QString& suffix) { m_suffix = suffix; }
    int decimals() const { return m_decimals; }

private:
    int m_decimals = 2;
    QString m_prefix;
    QString m_suffix;
};

// A distance given in mm, shown in the user's unit (2 decimals in mm, 4 in inch by default).
class LabelDoubleDistance : public LabelDouble {
    Q_OBJECT

public:
    explicit LabelDoubleDistance(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    // Takes a precision: negative for the default.
    void setDecimals(int precision) override;
    void setValue(double mm) override;

private:
    double m_mm = 0.0;
    int m_precision = -1;
    bool m_inch = false;
};

// Always shows the name of the user's distance unit, whatever text it is given.
class LabelDistanceUnit : public Label {
    Q_OBJECT

public:
    explicit LabelDistanceUnit(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    void setText(const QString& text) override;
};

// A file path compacted to the label's width; held down by the mouse it shows the whole path.
class LabelCompactPath : public Label {
    Q_OBJECT

public:
    using Label::Label;
    // Stores the cleaned path and shows it compacted.
    void setText(const QString& text) override;
    void setPath(const QString& path) { setText(path); }
    void refreshCompactPath();
    const QString& fullPath() const { return m_fullPath; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_fullPath;
    Qt::Alignment m_savedAlignment;
};

// The feed rate unit of a postprocessor ("mm/min"); without one the text stays as it is.
class LabelFeedrateUnit : public Label {
    Q_OBJECT

public:
    using Label::Label;
    void setPostProcessor(const kelvora::PostProcessor* postProcessor);
    void refresh();

private:
    const kelvora::PostProcessor* m_postProcessor = nullptr; // not owned
};

// An information icon whose tool tip becomes a rich tip with a title.
class LabelTooltipIcon : public Label {
    Q_OBJECT

public:
    using Label::Label;
    void applyRichToolTip(const QString& title);
};

// Gives every LabelTooltipIcon inside the widget its rich tip with the title.
void setTooltipIconTitles(QWidget* widget, const QString& title);

void setTextColour(QWidget* widget, const QColor& colour);
void setBoldFont(QWidget* widget);
void setFontPointSize(QWidget* widget, double size);
void setSmallLeftMargin(QWidget* widget);
void setSmallRightMargin(QWidget* widget);
// The boxed look of the coordinate read-outs.
void applyCoordStyle(QFrame* frame);
