#pragma once
// Shows the estimated machining time of a part's toolpaths with the figures it comes from.
// It stores only whether it shows itself after each calculation.

#include "ui/toolkit/dlg_base.h"

#include <cstdint>

class QCheckBox;
class QLabel;

namespace kelvora {

class Part;

// A length in mm in the user's unit, rounded up, with the unit's name: "4 inch".
QString machiningLengthText(std::int64_t lengthMm);

class DlgMillingTime : public DlgBase {
    Q_OBJECT

public:
    // part (not owned, may be null) gives the machine's correction factor. Lengths in mm,
    // times in seconds.
    DlgMillingTime(Part* part, int numberOfOperations, std::int64_t totalLength, std::int64_t theoreticalTime,
                   std::int64_t estimatedTime, QWidget* parent = nullptr);

    QLabel* valueLabel(const char* objectName) const;
    QCheckBox* alwaysShowCheckBox() const { return m_alwaysShow; }

public slots:
    void rememberShowAfterCalculating(bool checked);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Part* m_part;
    int m_numberOfOperations;
    std::int64_t m_totalLength;
    std::int64_t m_theoreticalTime;
    std::int64_t m_estimatedTime;
    QCheckBox* m_alwaysShow = nullptr;
};

} // namespace kelvora
