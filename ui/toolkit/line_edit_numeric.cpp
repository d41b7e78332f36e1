/*
 * Turns the text of number inputs into values and back, and refuses values outside a range with a
 * message that names the field. A decimal edit keeps the exact number last set beside its rounded
 * text, so reading an untouched edit loses no digits; typing drops that number and the text counts
 * from then on. The distance and feed rate edits convert between stored and shown units on top of
 * it, while offset, limits and validator below them work in shown numbers. Validation looks at a
 * missing entry first, then at the limits, and picks its wording from which limits exist and which
 * are inclusive.
 */
#include "ui/toolkit/line_edit_numeric.h"

#include "drivers/post_processor.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/context_access.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/txt.h"

#include <QLocale>

#include <cfloat>
#include <climits>
#include <cmath>

namespace {

double readNumber(const QString& text)
{
    // Read in the C locale, like the validator's, so the user's system locale has no influence.
    // Text that is no number, such as a lone minus sign while typing, counts as 0.
    bool ok = false;
    const double x = QLocale::c().toDouble(text, &ok);
    return ok ? x : 0.0;
}

} // namespace

// ---- DoubleValidator ----

DoubleValidator::DoubleValidator(QObject* parent) : QDoubleValidator(parent)
{
    // A point in every locale; a comma is never a group separator here.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    setLocale(c);
}

QValidator::State DoubleValidator::validate(QString& text, int& position) const
{
    // Tested before Qt's own check so that the comma can be reported. Invalid makes the line edit
    // reject the keystroke, and the signal leads to the tool tip.
    if (text.contains(QLatin1Char(','))) {
        beep();
        emit wrongSeparatorEntered();
        return Invalid;
    }
    return QDoubleValidator::validate(text, position);
}

void DoubleValidator::fixup(QString& text) const
{
    QDoubleValidator::fixup(text);
    // A comma is deleted, not turned into a point: "1,5" left over from Qt's pass becomes "15".
    text.remove(QLatin1Char(','));
}

DoubleSeparatorToolTip::DoubleSeparatorToolTip(QWidget* edit)
    : ToolTip(edit, tr("Real Number Format"), tr("Kelvora uses a point as decimal separator."))
{
}

// ---- LineEditNumBase ----

LineEditNumBase::LineEditNumBase(QWidget* parent)
    : LineEdit(parent), m_betweenMessage(tr("%1 should be between %2 and %3.")),
      m_higherMessage(tr("%1 should be higher than %2.")), m_lowerMessage(tr("%1 should be lower than %2.")),
      m_notLowerMessage(tr("%1 may not be lower than %2.")), m_notHigherMessage(tr("%1 may not be higher than %2."))
{
    // A default for %1 in the range messages, used until another label text is set.
    setLabelText(tr("Value", "value of a number"));
    setRequired();
}

QString LineEditNumBase::rangeMessage(double x, bool hasMin, bool hasMax, double min, double max,
                                      const QString& minText, const QString& maxText) const
{
    // With two inclusive limits x is not looked at, so call this only for a value that was already
    // refused.
    if (hasMin && hasMax && m_minInclusive && m_maxInclusive)
        return m_betweenMessage.arg(labelText(), minText, maxText);
    // Exclusive limits come before the inclusive tests, because here the limit itself is refused
    // too. With an exclusive minimum of 0 and an inclusive maximum of 10, x = 0 gives "higher than
    // 0", while 12 falls through to "may not be higher than 10".
    if (hasMin && !m_minInclusive && x <= min)
        return m_higherMessage.arg(labelText(), minText);
    if (hasMax && !m_maxInclusive && x >= max)
        return m_lowerMessage.arg(labelText(), maxText);
    if (hasMin && x < min) {
        // A dialog's own text for this case may name neither the field nor the limit.
        return m_notLowerMessage.contains(QLatin1String("%1")) ? m_notLowerMessage.arg(labelText(), minText)
                                                               : m_notLowerMessage;
    }
    if (hasMax && x > max)
        return m_notHigherMessage.arg(labelText(), maxText);
    return {};
}

// ---- LineEditDouble ----

LineEditDouble::LineEditDouble(QWidget* parent) : LineEditNumBase(parent), m_separatorToolTip(this)
{
    // -DBL_MAX and DBL_MAX stand for "no limit" throughout; the offset and unit conversions leave
    // them untouched so that they still compare equal.
    m_validator.setRange(-DBL_MAX, DBL_MAX, m_decimals);
    setValidator(&m_validator);
    // The overload has to be named because the class also brings in LineEdit's onTextEdited.
    connect(this, &QLineEdit::textEdited, this, qOverload<const QString&>(&LineEditDouble::onTextEdited));
    connect(&m_validator, &DoubleValidator::wrongSeparatorEntered, this, &LineEditDouble::onWrongSeparatorEntered);
}

void LineEditDouble::setValue(double value)
{
    // Kept without offset and without rounding. Qt emits textEdited only for edits by the user, so
    // it lasts until someone types.
    m_cachedValue = value;
    m_cached = true;
    const double x = value + m_offset;
    setValueText(QString::number(x, 'f', m_decimals), false);
    // Formatting rounds to nearest; this takes off half a unit of the last decimal when that went
    // up. With 2 decimals 1.237 gives "1.24", which is 0.003 too large, so 1.237 - 0.005 = 1.232
    // is formatted as "1.23". The 1e-6 lets floating-point noise pass.
    if (m_roundDown && readNumber(text()) - x > 1e-6)
        setValueText(QString::number(x - 5.0 * std::pow(10.0, -(m_decimals + 1)), 'f', m_decimals), false);
    tidyText();
    setCursorPosition(0);
}

double LineEditDouble::value() const
{
    // Tested before the cache, so a cleared edit reads 0 even if a value was set earlier.
    if (isEmpty())
        return 0.0;
    // With offset 10 and 2 decimals, 1.23456 is shown as 11.23 but still read as 1.23456. Once the
    // user types 11.5, the text is used and gives 1.5.
    if (m_cached)
        return m_cachedValue;
    return readNumber(valueText()) - m_offset;
}

double LineEditDouble::displayedValue() const
{
    return readNumber(valueText());
}

void LineEditDouble::setDecimals(int decimals)
{
    m_decimals = decimals;
    m_validator.setDecimals(decimals);
    // Formats the number again with the new decimals, from the exact value where there is one. The
    // qualified call matters: the derived setValue methods call setDecimals themselves and would
    // convert the unit a second time.
    LineEditDouble::setValue(m_cached ? m_cachedValue : value());
}

void LineEditDouble::setRange(double min, double max, bool minInclusive, bool maxInclusive)
{
    // Callers give limits for the value; the validator sees the text, which includes the offset.
    if (min != -DBL_MAX)
        min += m_offset;
    if (max != DBL_MAX)
        max += m_offset;
    m_minInclusive = minInclusive;
    m_maxInclusive = maxInclusive;
    m_validator.setRange(min, max, m_decimals);
}

void LineEditDouble::clearRange()
{
    setRange(-DBL_MAX, DBL_MAX, true, true);
}

void LineEditDouble::setOffset(double offset)
{
    if (offset == m_offset)
        return;
    // Read before m_offset changes, since value() subtracts the offset from typed text.
    const double v = value();
    // The limits already contain the old offset, so they move by the difference: going from 2 to 5
    // turns shown limits 2 and 12 into 5 and 15, which still means 0 to 10 for the value.
    const double shift = offset - m_offset;
    double bottom = m_validator.bottom();
    double top = m_validator.top();
    if (bottom != -DBL_MAX)
        bottom += shift;
    if (top != DBL_MAX)
        top += shift;
    m_validator.setRange(bottom, top, m_decimals);
    m_offset = offset;
    // Virtual like value() above, so a derived edit gets its own unit back and converts it again.
    setValue(v);
}

bool LineEditDouble::validate(bool showMessage)
{
    const double m = std::pow(10.0, m_decimals);
    const double bottom = m_validator.bottom();
    const double top = m_validator.top();
    const bool hasMin = bottom != -DBL_MAX;
    const bool hasMax = top != DBL_MAX;
    // Limits are rounded to the shown decimals, so that a message names a number the user can type
    // and the exclusive tests compare like with like: 0.123 at 2 decimals becomes 0.12.
    const double min = std::floor(m * bottom + 0.5) / m;
    const double max = std::floor(m * top + 0.5) / m;

    if (!validateRequired(showMessage))
        return false;
    if (isEmpty() || (!hasMin && !hasMax))
        return true;
    const double x = displayedValue();
    QString number = QString::number(x, 'g', 6);
    int position = 0;
    // The qualified call goes straight to Qt's check and leaves out the comma test with its beep.
    const bool valid = m_validator.QDoubleValidator::validate(number, position) == QValidator::Acceptable
                       && (m_minInclusive || x != min) && (m_maxInclusive || x != max);
    if (valid)
        return true;
    const QString message = rangeMessage(x, hasMin, hasMax, min, max, QString::number(min, 'f', m_decimals),
                                         QString::number(max, 'f', m_decimals));
    // The validator holds unrounded limits and may refuse what the rounded ones allow. With only a
    // minimum of 0.123 at 2 decimals, 0.12 fails above but is not below 0.12, so it is accepted.
    if (message.isEmpty())
        return true;
    reportRefusal(message, showMessage);
    return false;
}

void LineEditDouble::onTextEdited(const QString&)
{
    // The cache goes first, otherwise value() would report the number from before the edit.
    // value() is virtual, so the signal carries a derived edit's stored unit.
    m_cached = false;
    m_cachedValue = 0.0;
    emit valueEdited(value());
}

void LineEditDouble::onWrongSeparatorEntered()
{
    m_separatorToolTip.show(this);
}

void LineEditDouble::focusOutEvent(QFocusEvent* event)
{
    tidyText();
    LineEditNumBase::focusOutEvent(event);
}

void LineEditDouble::tidyText()
{
    QString shown = text();
    if (Txt::trimTrailingZeros(shown) && shown != text())
        setValueText(shown, false);
}

// ---- LineEditDoubleFeedrate ----

LineEditDoubleFeedrate::LineEditDoubleFeedrate(QWidget* parent) : LineEditDouble(parent)
{
    // Zero itself is refused, with the "should be higher than" text; there is no upper limit.
    LineEditDouble::setRange(0.0, DBL_MAX, false, true);
}

void LineEditDoubleFeedrate::setUnitLabel(LabelFeedrateUnit* label)
{
    m_unitLabel = label;
    addFollower(label);
}

void LineEditDoubleFeedrate::setPostProcessor(const kelvora::PostProcessor* postProcessor)
{
    m_postProcessor = postProcessor;
    // Only the label is updated. The number keeps its text until the next setValue, and a label
    // attached later is not handed the postprocessor by setUnitLabel.
    if (m_unitLabel)
        m_unitLabel->setPostProcessor(postProcessor);
}

void LineEditDoubleFeedrate::setValue(double mmPerSecond)
{
    m_mmPerSecond = mmPerSecond;
    if (!m_postProcessor) {
        LineEditDouble::setValue(mmPerSecond);
        return;
    }
    const kelvora::FeedDisplayUnits units = kelvora::displayFeedUnits();
    // Decimals come before the value, so that the converted rate is formatted with them; this call
    // still rewrites the old number.
    setDecimals(m_postProcessor->feedrateDisplayDecimals(units));
    LineEditDouble::setValue(m_postProcessor->feedToDisplayUnit(mmPerSecond, units));
}

double LineEditDoubleFeedrate::value() const
{
    // For an unedited text this is the very double passed to LineEditDouble::setValue, which is
    // why the exact comparison below works.
    const double shown = LineEditDouble::value();
    if (!m_postProcessor)
        return shown;
    const kelvora::FeedDisplayUnits units = kelvora::displayFeedUnits();
    // Unedited, the rate set comes back as it was: converted back from the shown unit it would
    // move by a bit on every OK.
    if (shown == m_postProcessor->feedToDisplayUnit(m_mmPerSecond, units))
        return m_mmPerSecond;
    return m_postProcessor->feedFromDisplayUnit(shown, units);
}

// ---- LineEditDoubleDistance ----

LineEditDoubleDistance::LineEditDoubleDistance(QWidget* parent) : LineEditDouble(parent)
{
    LineEditDoubleDistance::setDecimals(-1);
}

void LineEditDoubleDistance::setDecimals(int precision)
{
    const kelvora::Preferences& preferences = displayPreferences();
    m_precision = precision;
    // Remembers the unit the decimals were chosen for, so that setValue notices a changed
    // preference and chooses them again.
    m_inch = preferences.isInch();
    LineEditDouble::setDecimals(preferences.distanceEditDecimals(precision));
}

void LineEditDoubleDistance::setValue(double mm)
{
    m_mm = mm;
    if (displayPreferences().isInch() != m_inch)
        setDecimals(m_precision);
    LineEditDouble::setValue(displayPreferences().toDisplayDistance(mm));
}

double LineEditDoubleDistance::value() const
{
    const double shown = LineEditDouble::value();
    // Unedited, the millimetres set come back as they were: converted back from inches they
    // would move by a bit on every OK.
    if (shown == displayPreferences().toDisplayDistance(m_mm))
        return m_mm;
    return displayPreferences().fromDisplayDistance(shown);
}

void LineEditDoubleDistance::setOffset(double mm)
{
    // The base adds the offset to shown numbers, so it has to be in the display unit as well.
    LineEditDouble::setOffset(displayPreferences().toDisplayDistance(mm));
}

void LineEditDoubleDistance::setRange(double min, double max, bool minInclusive, bool maxInclusive)
{
    const kelvora::Preferences& preferences = displayPreferences();
    if (min != -DBL_MAX)
        min = preferences.toDisplayDistance(min);
    if (max != DBL_MAX)
        max = preferences.toDisplayDistance(max);
    LineEditDouble::setRange(min, max, minInclusive, maxInclusive);
}

// ---- LineEditInt ----

LineEditInt::LineEditInt(QWidget* parent) : LineEditNumBase(parent)
{
    connect(this, &QLineEdit::textEdited, this, qOverload<const QString&>(&LineEditInt::onTextEdited));
}

void LineEditInt::setRange(int min, int max, bool minInclusive, bool maxInclusive)
{
    m_minInclusive = minInclusive;
    m_maxInclusive = maxInclusive;
    m_validator.setRange(min, max);
    // Installed here and not in the constructor, so an edit without a range does not restrict
    // typing.
    setValidator(&m_validator);
    m_hasRange = true;
}

void LineEditInt::setValue(int value)
{
    setValueText(QString::number(value), false);
    setCursorPosition(0);
}

int LineEditInt::value() const
{
    bool ok = false;
    // Text outside the range of int fails to convert as well: 99999999999 reads as 0.
    const int v = text().trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

bool LineEditInt::validate(bool showMessage)
{
    if (!m_hasRange)
        return true;
    const int min = m_validator.bottom();
    const int max = m_validator.top();
    if (!validateRequired(showMessage))
        return false;
    // INT_MIN and INT_MAX play the part of "no limit" here.
    if (isEmpty() || (min == INT_MIN && max == INT_MAX))
        return true;
    const int x = value();
    // The value is checked, not the raw text, so unreadable text is judged as 0: it passes in a
    // range from -5 to 5 and is refused in one from 1 to 10.
    QString number = QString::number(x);
    int position = 0;
    const bool valid = m_validator.validate(number, position) == QValidator::Acceptable && (m_minInclusive || x != min)
                       && (m_maxInclusive || x != max);
    if (valid)
        return true;
    const QString message =
        rangeMessage(x, min != INT_MIN, max != INT_MAX, min, max, QString::number(min), QString::number(max));
    if (message.isEmpty())
        return true;
    reportRefusal(message, showMessage);
    return false;
}

void LineEditInt::onTextEdited(const QString&)
{
    emit valueEdited(value());
}
