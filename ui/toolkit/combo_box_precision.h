#pragma once
// The editable combo in which a toolpath distance or step size is chosen: fractions (and for a
// negative allowance multiples) of the cutter width d, each shown as a length with its relation
// ("2.00  (d/3)"). The user may also type a length or a relation such as d/4.

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QRegularExpressionValidator>

#include <vector>

namespace kelvora {
class Cutter;
} // namespace kelvora

class ComboBoxPrecisionValidator : public QRegularExpressionValidator {
    Q_OBJECT

public:
    ComboBoxPrecisionValidator(const QString& letter, QObject* parent);

    // A comma beeps and is refused.
    State validate(QString& input, int& position) const override;
    // Commas are removed (pasted text).
    void fixup(QString& input) const override;

signals:
    void wrongSeparatorEntered() const;
};

class ComboBoxPrecision : public ComboBox {
    Q_OBJECT

public:
    explicit ComboBoxPrecision(QWidget* parent = nullptr);

    // Rebuilds the entries; skipped when cutter, offset and width are those of the last fill.
    void fillEntries(bool useCuttingWidth, const kelvora::Cutter* cutter, double offset, bool keepValue,
                     double hotWireWidth, bool laser, bool laserMultiples);
    // mm of the current text; -1 when no entry and no typed text matches.
    double value() const;
    // mm of entry index; index -1 reads the typed text.
    double valueAt(int index) const;
    // Selects the entry within 1e-4, else shows the number.
    void setValue(double mm);
    void setLetter(const QString& letter);

    bool validate(bool showMessage) override;

    int defaultIndex() const { return m_defaultIndex; }
    const std::vector<double>& values() const { return m_values; }
    const ComboBoxPrecisionValidator* precisionValidator() const { return m_validator; }

public slots:
    void onWrongSeparatorEntered();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    // count relations ("d/4", "d*2") of the typed text; false when t is no relation.
    bool relationValue(const QString& text, QChar operatorChar, bool multiply, double& result) const;
    void installValidator();

    std::vector<double> m_values;
    const kelvora::Cutter* m_lastCutter = nullptr;
    double m_lastOffset = 0.0;
    double m_lastWidth = 0.0;
    double m_width = 0.0;
    double m_effectiveWidth = 0.0;
    bool m_multiples = false;
    int m_defaultIndex = 0;
    bool m_hotWire = false;
    bool m_laser = false;
    QString m_letter = QStringLiteral("d");
    ComboBoxPrecisionValidator* m_validator = nullptr;
    DoubleSeparatorToolTip m_separatorTip;
};
