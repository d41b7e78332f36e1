#pragma once
// How a freeform contour is generated from the project's bitmap: from the colour of the
// highest or of the lowest Z value, with a colour tolerance. Both answers go to the user
// settings, where the contour generator reads them.

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

class ColorBox;
class DoubleSpinBox;
class RadioGroup;

namespace kelvora {

class Part;
class UserSettings;

class DlgBitmapContourColorTolerance : public DlgBase {
    Q_OBJECT

public:
    // The part is only read: its bitmap settings say which colour lies higher.
    DlgBitmapContourColorTolerance(Part* part, QWidget* parent = nullptr);
    ~DlgBitmapContourColorTolerance() override;

    RadioGroup* group() const { return m_group; }
    DoubleSpinBox* toleranceSpin() const { return m_tolerance; }
    const PageBinding<UserSettings>& fields() const { return m_fields; }
    ColorBox* highestSwatch() const { return m_highest; }
    ColorBox* lowestSwatch() const { return m_lowest; }

protected:
    void storeData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    Part* m_part;
    RadioGroup* m_group = nullptr;
    DoubleSpinBox* m_tolerance = nullptr;
    PageBinding<UserSettings> m_fields;
    ColorBox* m_highest = nullptr;
    ColorBox* m_lowest = nullptr;
};

} // namespace kelvora
