/*
 * Captions and read-outs here all write their text through Label::setText, so text hiding works
 * for numbers, units and paths too. Label derives its hidden state from two strings, the shown
 * text and the saved one, instead of a flag. The number labels format a value and pass it on. The
 * path label keeps the full path apart from the shown text and recomputes the short form on each
 * resize. The free functions at the end adjust one property of a widget and leave its layout
 * alone.
 */
#include "ui/toolkit/label.h"

#include "drivers/post_processor.h"
#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils_qt.h"
#include "ui/toolkit/text_fitting.h"
#include "ui/toolkit/tool_tip.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/txt.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QMouseEvent>

namespace {

// Toggles an enabled button as a click would, also telling its button group.
void toggleLikeClick(QAbstractButton* button)
{
    // The null test also covers a QPointer whose button has been destroyed.
    if (!button || !button->isEnabled())
        return;
    button->toggle();
    // toggle() emits toggled but not clicked, so the click signals of the button and of its group
    // are sent by hand. Handlers connected to either would otherwise miss a click on the caption.
    emit button->clicked(false);
    if (QButtonGroup* group = button->group())
        emit group->buttonClicked(button);
}

} // namespace

Label::Label(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

Label::Label(const QString& text, QWidget* parent, Qt::WindowFlags flags) : QLabel(text, parent, flags) {}

void Label::setText(const QString& text)
{
    if (isTextHidden())
        m_savedText = text;
    else
        QLabel::setText(text);
}

void Label::appendText(const QString& text)
{
    QLabel::setText(QLabel::text() + text);
}

void Label::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    if (m_hideWhenDisabled)
        setVisible(enabled);
    // Without setColour the palette stays untouched and the style's own disabled look applies.
    if (m_coloursSet) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, enabled ? m_enabledColour : m_disabledColour);
        // A disabled widget draws with the disabled colour group.
        p.setColor(QPalette::Disabled, QPalette::WindowText, enabled ? m_enabledColour : m_disabledColour);
        setPalette(p);
    }
}

// Hiding moves the shown text into m_savedText, and showing moves it back and empties the store. A
// second call with the same argument finds nothing to move, so it can't overwrite the saved text
// with an empty one.
void Label::setTextHidden(bool hide)
{
    if (hide) {
        if (!QLabel::text().isEmpty()) {
            m_savedText = QLabel::text();
            QLabel::setText({});
        }
    } else if (!m_savedText.isEmpty()) {
        QLabel::setText(m_savedText);
        m_savedText.clear();
    }
}

bool Label::isTextHidden() const
{
    return QLabel::text().isEmpty() && !m_savedText.isEmpty();
}

void Label::setColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
    m_enabledColour = colour;
    m_coloursSet = true;
}

void Label::addButton(QAbstractButton* button)
{
    m_buttons.insert(button);
}

void Label::removeButton(QAbstractButton* button)
{
    m_buttons.remove(button);
}

// The base handler is not called. A label with buttons stays silent itself even when they are all
// disabled, because the test looks at the set and not at what was toggled. QSet gives no fixed
// order, which is why LabelForCheckControl keeps a vector.
void Label::mouseReleaseEvent(QMouseEvent*)
{
    for (QAbstractButton* button : std::as_const(m_buttons))
        toggleLikeClick(button);
    if (m_buttons.isEmpty() && QLabel::text().isEmpty())
        emit clicked();
}

void LabelForCheckControl::addButton(QAbstractButton* button)
{
    m_buttons.emplace_back(button);
}

void LabelForCheckControl::mouseReleaseEvent(QMouseEvent*)
{
    for (const QPointer<QAbstractButton>& button : m_buttons)
        toggleLikeClick(button);
}

void LabelInt::setValue(int value)
{
    setText(QString::number(value));
}

void LabelDouble::setValue(double value)
{
    setText(m_prefix + QString::number(value, 'f', m_decimals) + m_suffix);
}

// The qualified call shows that no further override can run during construction. It also records
// the current unit in m_inch before the first value arrives.
LabelDoubleDistance::LabelDoubleDistance(QWidget* parent, Qt::WindowFlags flags) : LabelDouble(parent, flags)
{
    LabelDoubleDistance::setDecimals(-1);
}

void LabelDoubleDistance::setDecimals(int precision)
{
    const kelvora::Preferences& preferences = displayPreferences();
    // The requested precision is kept beside the resulting decimals, so that setValue can derive
    // them again when the unit changes.
    m_precision = precision;
    m_inch = preferences.isInch();
    LabelDouble::setDecimals(preferences.distanceTextDecimals(precision));
}

void LabelDoubleDistance::setValue(double mm)
{
    m_mm = mm;
    // The user may have switched units since the last call. The decimals must be renewed before
    // the base formats the number with them.
    if (displayPreferences().isInch() != m_inch)
        setDecimals(m_precision);
    LabelDouble::setValue(displayPreferences().toDisplayDistance(mm));
}

LabelDistanceUnit::LabelDistanceUnit(QWidget* parent, Qt::WindowFlags flags) : Label(parent, flags)
{
    LabelDistanceUnit::setText({});
}

void LabelDistanceUnit::setText(const QString&)
{
    Label::setText(Txt::getDistanceUnitText());
}

void LabelCompactPath::setText(const QString& text)
{
    // cleanPath drops doubled separators and resolves dots: "jobs//old/../part.nc" is stored as
    // "jobs/part.nc".
    m_fullPath = QDir::cleanPath(text);
    refreshCompactPath();
}

void LabelCompactPath::refreshCompactPath()
{
    // The call must name Label::setText. The override of this class would store the shortened text
    // as the full path.
    Label::setText(compactPath(width(), font(), m_fullPath));
}

void LabelCompactPath::mousePressEvent(QMouseEvent*)
{
    m_savedAlignment = alignment();
    // Right alignment keeps the end of a long path, with the file name, in view. The vertical part
    // of the alignment stays as it was, and the release restores the whole saved value.
    setAlignment(Qt::AlignRight | (m_savedAlignment & Qt::AlignVertical_Mask));
    Label::setText(kelvora::toNativeAbsolutePath(m_fullPath));
}

void LabelCompactPath::mouseReleaseEvent(QMouseEvent*)
{
    refreshCompactPath();
    setAlignment(m_savedAlignment);
}

void LabelCompactPath::resizeEvent(QResizeEvent* event)
{
    Label::resizeEvent(event);
    refreshCompactPath();
}

void LabelFeedrateUnit::setPostProcessor(const kelvora::PostProcessor* postProcessor)
{
    // The pointer is read again by each refresh, so the postprocessor must outlive the label or be
    // replaced by null first.
    m_postProcessor = postProcessor;
    refresh();
}

void LabelFeedrateUnit::refresh()
{
    if (m_postProcessor)
        setText(Txt::getPostProcessorFeedrateUnitName(*m_postProcessor));
}

void LabelTooltipIcon::applyRichToolTip(const QString& title)
{
    // The title is combined with the tip set at this moment, so the plain tip has to be in place
    // before the call.
    setToolTip(ToolTip::richText(title, toolTip()));
}

void setTooltipIconTitles(QWidget* widget, const QString& title)
{
    // findChildren searches nested children too, so icons inside group boxes or sub-pages are
    // reached.
    for (LabelTooltipIcon* icon : widget->findChildren<LabelTooltipIcon*>())
        icon->applyRichToolTip(title);
}

void applyCoordStyle(QFrame* frame)
{
    frame->setStyleSheet("color: #222222; background-color: #F4F4F4; border: 1px solid #CCCCCC;");
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    frame->setMinimumHeight(19);
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    // A fresh palette sets just this role and lets the others follow the parent. Colours given to
    // the widget earlier are replaced.
    QPalette p;
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

void setBoldFont(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

void setFontPointSize(QWidget* widget, double size)
{
    QFont font = widget->font();
    font.setPointSizeF(size);
    widget->setFont(font);
}

void setSmallLeftMargin(QWidget* widget)
{
    QMargins m = widget->contentsMargins();
    m.setLeft(4);
    widget->setContentsMargins(m);
}

void setSmallRightMargin(QWidget* widget)
{
    QMargins m = widget->contentsMargins();
    m.setRight(6);
    widget->setContentsMargins(m);
}

// The parent owns the new label; with a null parent the caller does.
Label* pictureLabel(QWidget* parent, const char* objectName, const QString& resource, int width, int height)
{
    auto* label = new Label(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setMaximumSize(width, height);
    label->setScaledContents(true);
    // Pictures not drawn yet leave the label empty.
    if (QFile::exists(resource))
        label->setPixmap(QIcon(resource).pixmap(width, height));
    return label;
}
