/*
 * Turns a cutter width into a list of step sizes and reads the current text back as millimetres.
 * fillEntries() builds the item texts in display units and, index for index, the lengths in
 * m_values. Reading goes by text, not by current index: value() looks for an entry with the shown
 * text, and valueAt(-1) otherwise parses a relation such as d/4 or a plain number. On focus loss
 * typed text is resolved the same way and written back through setValue(). The letter in relations
 * stands for the effective width, the cutter width plus twice the offset.
 */
#include "ui/toolkit/combo_box_precision.h"

#include "drivers/cutter.h"
#include "foundation/preferences/preferences.h"
#include "ui/toolkit/display_preferences.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/printf_text.h"
#include "ui/toolkit/txt.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <cfloat>
#include <cmath>

// ---- validator ----

ComboBoxPrecisionValidator::ComboBoxPrecisionValidator(const QString& letter, QObject* parent)
    : QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[\\+0-9. \\(%1%2\\/\\)]*$").arg(letter.toLower(), letter.toUpper())),
        parent)
{
}

QValidator::State ComboBoxPrecisionValidator::validate(QString& input, int& position) const
{
    // Checked before the pattern, which has no comma either but would refuse it without the beep
    // and the signal that brings up the tip.
    if (input.contains(u',')) {
        beep();
        emit wrongSeparatorEntered();
        return Invalid;
    }
    return QRegularExpressionValidator::validate(input, position);
}

void ComboBoxPrecisionValidator::fixup(QString& input) const
{
    QRegularExpressionValidator::fixup(input);
    input.remove(u',');
}

// ---- combo ----

namespace {

constexpr int kMaxEntries = 9;

} // namespace

ComboBoxPrecision::ComboBoxPrecision(QWidget* parent) : ComboBox(parent), m_separatorTip(this)
{
    setEditable(true);
    // Inserting typed text as an item would add an entry without a length in m_values and break
    // the index pairing.
    setInsertPolicy(QComboBox::NoInsert);
    // The editable combo's own completion would turn a typed 0.1 into the first entry that starts
    // with it (0.18, d/33): a typed length is kept as typed, the entries are chosen from the list.
    setCompleter(nullptr);
    installValidator();
}

// The letter is part of the pattern, so each new letter needs a new validator. The old one is
// deleted only after the line edit has been given its successor.
void ComboBoxPrecision::installValidator()
{
    auto* validator = new ComboBoxPrecisionValidator(m_letter, this);
    connect(validator, &ComboBoxPrecisionValidator::wrongSeparatorEntered, this,
            &ComboBoxPrecision::onWrongSeparatorEntered);
    if (lineEdit())
        lineEdit()->setValidator(validator);
    delete m_validator;
    m_validator = validator;
}

void ComboBoxPrecision::fillEntries(bool useCuttingWidth, const kelvora::Cutter* cutter, double offset, bool keepValue,
                                    double hotWireWidth, bool laser, bool laserMultiples)
{
    if (!cutter)
        return;
    const bool wire = cutter->isHotWireOrHorizontal();
    m_hotWire = useCuttingWidth && wire;
    m_laser = laser;
    if (m_hotWire || m_laser)
        offset = 0.0;
    const double d = !useCuttingWidth ? cutter->getOuterDiameter() : (wire ? hotWireWidth : cutter->getCuttingWidth());
    if (cutter == m_lastCutter && offset == m_lastOffset && d == m_lastWidth)
        return;

    const QSignalBlocker blocker(this);
    // Read before the widths and entries change: a typed d/4 on an effective width of 6 is carried
    // over as 1.5 mm, not as a quarter of the new width.
    const double previous = value();
    m_lastWidth = d;
    double minimum = 0.01;
    std::string number = Txt::getDistanceFormat(-1);
    // Very narrow laser widths get a lower limit and a finer format: d = 0.1 gives a minimum of
    // 0.005, and log10(200) = 2.3 is rounded up to 3.
    if (m_laser && 0.05 * d < 0.01) {
        minimum = 0.05 * d;
        number = Txt::getDistanceFormat(static_cast<int>(std::ceil(std::log10(1.0 / minimum))));
    }
    m_lastCutter = cutter;
    m_lastOffset = offset;
    m_width = d;
    m_effectiveWidth = d + 2.0 * offset;
    const double big = m_effectiveWidth;
    const double shown = displayPreferences().toDisplayDistance(big);
    m_multiples = offset < 0.0;
    m_defaultIndex = 0;
    clear();
    m_values.clear();

    const auto numberText = [&number](double v) { return QString::fromStdString(printftext::format(number, v)); };
    const auto add = [this](const QString& text, double mm) {
        QComboBox::addItem(text);
        m_values.push_back(mm);
        return count() - 1;
    };
    const auto multipleText = [&](double v, int n) {
        return numberText(v) + QStringLiteral("  (%1x%2)").arg(m_letter).arg(n);
    };

    // Doubling finds the largest power of two that fits the cutter width, then halving lists them
    // downwards: d = 6 with offset -2.5 leaves an effective width of 1, so n starts at 4 and the
    // entries are 4 and 2.
    if (m_multiples) {
        const int whole = static_cast<int>(std::floor(d / big));
        int n = 1;
        while (n * 2 <= whole)
            n *= 2;
        for (; n > 1 && count() < kMaxEntries; n /= 2)
            if (n * big >= minimum)
                add(multipleText(n * shown, n), n * big);
    }

    // The tables are walked in step until nine entries exist. A laser with multiples gets 5x to 1x
    // and then /3 to /9; without them the five leading ones collapse into a single entry, which
    // makes room for /11 to /17.
    static const int wireDivisors[] = {3, 4, 6, 8, 16, 32, 64, 128, 256};
    static const int laserDivisors[] = {1, 1, 1, 1, 1, 3, 5, 7, 9, 11, 13, 15, 17};
    static const int laserMultipliers[] = {5, 4, 3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static const int millDivisors[] = {1, 3, 5, 9, 17, 33, 65, 129, 257};
    const int* divisors = m_hotWire ? wireDivisors : (m_laser ? laserDivisors : millDivisors);
    const int divisorCount = m_hotWire ? 9 : (m_laser ? 13 : 9);
    double previousQ = -1.0;
    for (int i = 0; i < divisorCount && count() < kMaxEntries; ++i) {
        const int k = divisors[i];
        const int p = (m_laser && laserMultiples) ? laserMultipliers[i] : 1;
        const double q = p * (big / k);
        const bool repeated = q == previousQ;
        previousQ = q;
        if (q < minimum || repeated)
            continue;
        QString text;
        if (k >= 2)
            text = numberText(shown / k) + QStringLiteral("  (%1/%2)").arg(m_letter).arg(k);
        else if (p == 1)
            text = numberText(shown) + QStringLiteral("  (%1)").arg(m_letter);
        else
            text = multipleText(p * shown, p);
        const int index = add(text, q);
        // Index 0 also counts as not yet chosen, so a first entry with p = 1 gives way to the
        // second: in the list d, d/3, d/5 the default ends as d/3. With laser multiples it is the
        // 1x entry, index 4.
        if (m_defaultIndex == 0 && p == 1)
            m_defaultIndex = index;
        // A positive offset can make the effective width exceed the cutter: d = 6 with offset 1
        // gives 8, which is listed but disabled, while 8/3 stays selectable. Laser multiples may
        // exceed d.
        if (!m_laser && q > d)
            disableItem(index);
    }
    if (keepValue)
        setValue(previous);
}

double ComboBoxPrecision::value() const
{
    const QString text = getText();
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return valueAt(i);
    return valueAt(-1);
}

// Returning true means the text has the form of a relation, even if the result is 0. With an
// effective width of 6, d/4 gives 1.5 and d*2 gives 12; a bare "d/" gives 0, so that validate()
// refuses it.
bool ComboBoxPrecision::relationValue(const QString& text, QChar operatorChar, bool multiply, double& result) const
{
    if (text.size() < 2 || text[0].toLower() != m_letter[0].toLower() || text[1] != operatorChar)
        return false;
    const QString rest = text.mid(2);
    if (rest.isEmpty()) {
        result = 0.0;
        return true;
    }
    bool ok = false;
    const int n = rest.toInt(&ok);
    if (!ok || n <= 0) {
        // No usable count: the default entry; none without entries.
        result = m_defaultIndex < static_cast<int>(m_values.size()) ? m_values[m_defaultIndex] : 0.0;
        return true;
    }
    result = multiply ? n * m_effectiveWidth : m_effectiveWidth / n;
    return true;
}

// Relations are tried before the plain number, which is taken in display units and converted to
// mm. Text that is neither gives 0.
double ComboBoxPrecision::valueAt(int index) const
{
    if (index >= 0)
        return index < static_cast<int>(m_values.size()) ? m_values[index] : 0.0;
    const QString text = getText();
    double result = 0.0;
    if (relationValue(text, u'/', false, result))
        return result;
    if ((m_multiples || m_laser) && relationValue(text, u'*', true, result))
        return result;
    bool ok = false;
    const double shown = text.toDouble(&ok);
    return ok ? displayPreferences().fromDisplayDistance(shown) : 0.0;
}

void ComboBoxPrecision::setValue(double mm)
{
    for (int i = 0; i < static_cast<int>(m_values.size()); ++i)
        if (std::abs(m_values[i] - mm) <= 1e-4) {
            setCurrentIndex(i);
            return;
        }
    // Deselecting first matters, because it empties the edit field and would wipe a text set
    // earlier.
    setCurrentIndex(-1);
    const bool inch = displayPreferences().isInch();
    QString text = QString::number(displayPreferences().toDisplayDistance(mm), 'f', inch ? 7 : 3);
    Txt::trimTrailingZeros(text);
    setEditText(text);
}

void ComboBoxPrecision::setLetter(const QString& letter)
{
    // Needs the old letter, so it must run before m_letter is overwritten; the lengths stay as
    // they are.
    replaceInItemTexts(m_letter, letter);
    m_letter = letter;
    installValidator();
}

bool ComboBoxPrecision::validate(bool showMessage)
{
    if (getText().isEmpty()) {
        // Refused even when not marked required: there is no step without a value.
        if (showMessage) {
            showValidationError(this, controlMessage(m_message));
            if (lineEdit())
                lineEdit()->setFocus();
        }
        return false;
    }
    const double x = value();
    if (x > 0.0)
        return true;
    if (showMessage) {
        // The numeric edit's own range message ("... should be higher than 0.00.").
        LineEditDouble check(parentWidget());
        check.setLabelText(labelText());
        check.setValue(x);
        check.setRange(0.0, DBL_MAX, false, true);
        check.validate(true);
        if (lineEdit())
            lineEdit()->setFocus();
    }
    return false;
}

void ComboBoxPrecision::onWrongSeparatorEntered()
{
    m_separatorTip.show(this);
}

void ComboBoxPrecision::focusOutEvent(QFocusEvent* event)
{
    const QString text = getText();
    bool isEntry = false;
    for (int i = 0; i < count() && !isEntry; ++i)
        isEntry = itemText(i) == text;
    // A typed d/3 thus selects the matching entry, and a relation without one is replaced by its
    // length.
    if (!isEntry)
        setValue(valueAt(-1));
    ComboBox::focusOutEvent(event);
}
