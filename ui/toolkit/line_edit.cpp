/*
 * Line edits here keep a value apart from what they show. LineEdit handles the replaced state,
 * letter case and validation, and the subclasses convert their value to and from the shown text.
 * QLineEdit::setText does not emit textEdited, so code that wants listeners told of a programmed
 * change emits it itself. Focus events switch between the editable form and the display form, and
 * subclasses convert the text before calling the base, whose signals then find the new form in
 * place.
 */
#include "ui/toolkit/line_edit.h"

#include "ui/toolkit/i_app_shell.h"

#include "foundation/text/path_utils_qt.h"
#include "ui/toolkit/shell_hooks.h"
#include "ui/toolkit/text_fitting.h"

#include <QAbstractButton>
#include <QDir>
#include <QRegularExpression>
#include <QSpinBox>

#include <climits>

namespace {

const QChar middleDot(0x00B7);

} // namespace

LineEdit::LineEdit(QWidget* parent)
    : QLineEdit(parent), IControl(this), m_emptyMessage(tr("%1 can not be empty.")),
      m_invalidMessage(tr("%1 is invalid."))
{
    // This name fills %1 in the messages until another label text is set.
    setLabelText(tr("Text"));
    connect(this, &QLineEdit::textEdited, this, &LineEdit::onTextEdited);
}

QString LineEdit::valueText() const
{
    if (m_replaced)
        return {};
    return m_trim ? text().trimmed() : text();
}

// Measured on the shown text: while replaced the value text is always empty, and a "-"
// placeholder must still count as empty so that leaving the state restores the text.
bool LineEdit::isEmpty() const
{
    return (m_trim ? text().trimmed() : text()) == m_replacementText;
}

void LineEdit::setValueText(const QString& value, bool emitEdited)
{
    const QString before = text();
    // The value is dropped while replaced, since writing it would overwrite the placeholder. The
    // comparison below then finds no change and nothing is emitted.
    if (!m_replaced) {
        setText(value);
        applyLetterCase();
    }
    if (emitEdited && text() != before)
        emit textEdited(text());
}

void LineEdit::setRequired(const QString& message)
{
    m_required = true;
    if (!message.isEmpty())
        m_emptyMessage = message;
}

void LineEdit::setRegularExpression(const QRegularExpression& pattern)
{
    m_patternValidator.setRegularExpression(pattern);
    // The edit does not take ownership; the validator is a member and lives as long as the edit.
    setValidator(&m_patternValidator);
}

void LineEdit::setShowReplacementWhenDisabled(bool show)
{
    m_showReplacementWhenDisabled = show;
    if (!show && isEmpty())
        showReplacement(false);
}

// Unlike swapReplacement this forgets the saved text, so leaving the state gives an empty edit.
// The result tells whether the text was changed.
bool LineEdit::showReplacement(bool on)
{
    if (on == isEmpty())
        return false;
    m_savedText.clear();
    setText(on ? m_replacementText : QString());
    return true;
}

// With "-" as replacement, "12.5" is saved and "-" shown when on. Switching off finds the edit
// empty by isEmpty and puts "12.5" back.
bool LineEdit::swapReplacement(bool on)
{
    if (on == isEmpty())
        return false;
    if (on) {
        m_savedText = text();
        setText(m_replacementText);
    } else {
        setText(m_savedText);
        m_savedText.clear();
    }
    return true;
}

void LineEdit::setReplaced(bool replaced, bool keepText)
{
    if (replaced == m_replaced)
        return;
    if (keepText)
        swapReplacement(replaced);
    else
        showReplacement(replaced);
    m_replaced = replaced;
    // The qualified call is needed: LineEdit::setLocked begins by ending the replaced state and
    // would undo what was just set.
    IControl::setLocked(replaced, true);
}

void LineEdit::setEnabled(bool enabled)
{
    if (m_showReplacementWhenDisabled)
        setReplaced(!enabled, true);
    IControl::setEnabled(enabled);
}

void LineEdit::setLocked(bool locked, bool freezeDependents)
{
    // An explicit lock ends the replaced state and drops the saved text. An edit that is not
    // replaced keeps its text, because setReplaced then returns at once.
    setReplaced(false, false);
    IControl::setLocked(locked, freezeDependents);
}

void LineEdit::focusAndSelect()
{
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void LineEdit::onTextEdited()
{
    if (m_letterCase != 0)
        applyLetterCase();
}

void LineEdit::applyLetterCase()
{
    // The placeholder counts as empty and is left unconverted.
    if (m_letterCase == 0 || isEmpty())
        return;
    const QString shown = text();
    const QString converted = m_letterCase == 1 ? shown.toUpper() : shown.toLower();
    if (converted != shown) {
        // setText moves the cursor to the end, which would disturb typing in the middle of the
        // text.
        const int cursor = cursorPosition();
        setText(converted);
        setCursorPosition(cursor);
    }
}

void LineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit focusInSignal();
}

void LineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusOutSignal();
}

void LineEdit::reportRefusal(const QString& message, bool showMessage)
{
    // A silent check leaves the focus where it is, so pages can test their edits without moving
    // the user.
    if (!showMessage)
        return;
    showValidationError(this, message);
    focusAndSelect();
}

bool LineEdit::validateRequired(bool showMessage)
{
    if (!m_required || !isEmpty())
        return true;
    refuse(m_emptyMessage, showMessage);
    return false;
}

bool LineEdit::validate(bool showMessage)
{
    if (!validateRequired(showMessage))
        return false;
    // Only the pattern validator: the numeric edits check their own ranges.
    const QValidator* v = validator();
    // The exact class is compared, so a validator derived from this one is skipped as well.
    if (v && v->metaObject() == &QRegularExpressionValidator::staticMetaObject) {
        QString value = valueText();
        int position = 0;
        // Intermediate input, which the validator lets the user type, is refused here. An empty
        // optional value must match the pattern too.
        if (v->validate(value, position) != QValidator::Acceptable) {
            refuse(m_invalidMessage, showMessage);
            return false;
        }
    }
    return true;
}

// ---- LineEditStdString ----

void LineEditStdString::setValue(const std::string& value, bool emitEdited)
{
    QString text = QString::fromStdString(value);
    if (m_visibleSpaces)
        text.replace(QLatin1Char(' '), middleDot);
    setValueText(text, emitEdited);
}

// Reverses setValue: "G0 X1" is shown with a middle dot in the gap and read back with a space.
std::string LineEditStdString::value() const
{
    QString text = valueText();
    if (m_visibleSpaces)
        text.replace(middleDot, QLatin1Char(' '));
    return text.toStdString();
}

void LineEditStdString::setVisibleSpaces(bool keepSpaces)
{
    m_visibleSpaces = true;
    if (!isEmpty())
        setText(text().replace(QLatin1Char(' '), middleDot));
    if (keepSpaces)
        setNoTrim();
}

bool LineEditStdString::editInNcCodeDialog(const kelvora::OperationBase* operation, double feedRate, int spindleSpeed,
                                           QWidget* parent)
{
    kelvora::IAppShell* shell = kelvora::appShell();
    std::string text = value();
    if (!shell || !shell->editNcCommands(text, operation, feedRate, spindleSpeed, parent))
        return false;
    // No textEdited is sent, as emitEdited defaults to false; the caller learns of the change from
    // the result.
    setValue(text);
    return true;
}

void LineEditStdString::focusInEvent(QFocusEvent* event)
{
    // The user edits real spaces, and the dots return when the focus leaves.
    if (m_visibleSpaces && !isEmpty())
        setText(text().replace(middleDot, QLatin1Char(' ')));
    LineEdit::focusInEvent(event);
}

void LineEditStdString::focusOutEvent(QFocusEvent* event)
{
    if (m_visibleSpaces && !isEmpty())
        setText(text().replace(QLatin1Char(' '), middleDot));
    LineEdit::focusOutEvent(event);
}

// ---- LineEditCompactPath ----

LineEditCompactPath::LineEditCompactPath(QWidget* parent) : LineEditStdString(parent)
{
    // qOverload picks the slot that takes the text. The parameterless one is already connected by
    // the LineEdit constructor, so both run on an edit.
    connect(this, &QLineEdit::textEdited, this, qOverload<const QString&>(&LineEditCompactPath::onTextEdited));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &LineEditCompactPath::onContextMenu);
}

void LineEditCompactPath::onContextMenu(const QPoint&)
{
    if (!m_fullPath.isEmpty())
        runFileContextMenu(m_fullPath, this);
}

void LineEditCompactPath::setValue(const std::string& path, bool emitEdited)
{
    const QString old = m_fullPath;
    // Normalising before the comparison means that another spelling of the same absolute path need
    // not count as an edit.
    m_fullPath = path.empty() ? QString() : kelvora::toNativeAbsolutePath(path);
    refreshCompactPath();
    if (emitEdited && m_fullPath != old)
        emit textEdited(m_fullPath);
}

std::string LineEditCompactPath::value() const
{
    return m_fullPath.isEmpty() ? std::string() : kelvora::toNativeAbsolutePath(m_fullPath).toStdString();
}

void LineEditCompactPath::refreshCompactPath()
{
    // The base setter is named because the override would store the compacted text as the path and
    // call back here. emitEdited stays false for a like reason: onTextEdited would take the short
    // text for the full path.
    LineEditStdString::setValue(compactPathWithMargin(width(), font(), m_fullPath).toStdString(), false);
}

void LineEditCompactPath::onTextEdited(const QString& text)
{
    m_fullPath = text;
}

void LineEditCompactPath::focusInEvent(QFocusEvent* event)
{
    // The full path replaces the compacted one before editing starts, so typing never works on
    // shortened text.
    LineEditStdString::setValue(QDir::toNativeSeparators(m_fullPath).toStdString(), false);
    LineEditStdString::focusInEvent(event);
}

void LineEditCompactPath::focusOutEvent(QFocusEvent* event)
{
    refreshCompactPath();
    LineEditStdString::focusOutEvent(event);
}

void LineEditCompactPath::resizeEvent(QResizeEvent* event)
{
    LineEditStdString::resizeEvent(event);
    // While the user is typing, a resize must not replace the text with its short form.
    if (!hasFocus())
        refreshCompactPath();
}

// ---- LineEditFileTitle ----

LineEditFileTitle::LineEditFileTitle(QWidget* parent) : LineEditStdString(parent)
{
    setLabelText(tr("Filename"));
}

bool LineEditFileTitle::validate(bool showMessage)
{
    if (!LineEdit::validate(showMessage))
        return false;
    const QString shown = text();
    // Refuses "part.nc" and "C:part" with a message of its own; the next test handles characters
    // such as "*" and a leading "$".
    if (shown.contains(QRegularExpression(QStringLiteral("[./\\\\:]")))) {
        refuse(tr("%1 should not include drive, path or extension."), showMessage);
        return false;
    }
    // A control character in a file name is refused with the other invalid characters.
    if (shown.contains(QRegularExpression(QStringLiteral("[?\"<>*|\\x00-\\x1f\\x7f]")))
        || shown.startsWith(QLatin1Char('$'))) {
        refuse(tr("%1 is invalid"), showMessage);
        return false;
    }
    return true;
}

// ---- LineEditTime ----

LineEditTime::LineEditTime(QWidget* parent) : LineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
}

void LineEditTime::setSeconds(std::int64_t seconds)
{
    // Zero shows as an empty field and not as "0:00".
    if (seconds == 0) {
        setText({});
        return;
    }
    const long long hours = seconds / 3600;
    int minutes = int((seconds % 3600) / 60);
    // Times under a minute show as "0:01". Otherwise seconds are cut off: 3725 gives 1 hour and
    // 125 / 60 = 2 minutes, "1:02".
    if (seconds > 0 && seconds < 60)
        minutes = 1;
    setText(QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')));
}

// ---- LineEditSpinIntFactor ----

int LineEditSpinIntFactor::spinToFactor(int spin)
{
    // Spin 3 gives 4 ("4 : 1") and spin -3 gives -4 ("1 : 4"). The factors 0 and -1 never come
    // out, so stepping passes from 1 straight to -2.
    return spin >= 0 ? spin + 1 : spin - 1;
}

int LineEditSpinIntFactor::factorToSpin(int factor)
{
    return factor >= 0 ? factor - 1 : factor + 1;
}

QString LineEditSpinIntFactor::factorText(int factor)
{
    // Widened before negation, because the negative of INT_MIN does not fit an int.
    return factor >= 0 ? QStringLiteral("%1 : 1").arg(factor)
                       : QStringLiteral("1 : %1").arg(-static_cast<long long>(factor));
}

void LineEditSpinIntFactor::setSpinBox(QSpinBox* spin)
{
    m_spin = spin;
    addDependentWidget(spin);
    // One short of each int end, so the factor (spin + 1 or spin - 1) stays an int.
    spin->setRange(INT_MIN + 1, INT_MAX - 1);
    spin->setValue(0);
    // The spin box is connected after its start value is set, so setup sends no textEdited. The
    // text therefore has to be filled in by hand.
    showFactor();
    connect(spin, &QSpinBox::valueChanged, this, &LineEditSpinIntFactor::onSpinValueChanged);
}

void LineEditSpinIntFactor::setResetButton(QAbstractButton* button)
{
    m_resetButton = button;
    addDependentWidget(button);
    connect(button, &QAbstractButton::clicked, this, &LineEditSpinIntFactor::onButtonReset);
}

void LineEditSpinIntFactor::setFactor(int factor)
{
    // The spin box holds the factor. Its valueChanged updates the text and emits textEdited, so a
    // programmed change is reported like one by the user, and an equal factor is not.
    if (m_spin)
        m_spin->setValue(factorToSpin(factor));
}

int LineEditSpinIntFactor::factor() const
{
    return m_spin ? spinToFactor(m_spin->value()) : 1;
}

void LineEditSpinIntFactor::showFactor()
{
    setText(factorText(factor()));
}

void LineEditSpinIntFactor::onSpinValueChanged(int)
{
    showFactor();
    emit textEdited(text());
}

void LineEditSpinIntFactor::onButtonReset()
{
    if (m_spin)
        m_spin->setValue(0);
}
