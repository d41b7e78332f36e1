#pragma once
// Which of the active part's transformations go into saved geometry: scale, rotation, mirror,
// centring, and (once those are all included) translation and the support tabs.

#include "dialogs/data/dlg_save_options.h"

namespace kelvora {

class Part;

class DlgSaveGeometry : public DlgSaveOptions {
    Q_OBJECT

public:
    // The part is only read.
    DlgSaveGeometry(const Part* part, QWidget* parent = nullptr);
    ~DlgSaveGeometry() override;

    bool includeCenter() const { return m_includeCenter; }
    bool includeSupportTabs() const { return m_includeSupportTabs; }

protected:
    void storeData() override;

private:
    QCheckBox* m_center = nullptr;
    QCheckBox* m_supportTabs = nullptr;
    bool m_includeCenter = false;
    bool m_includeSupportTabs = false;
};

} // namespace kelvora
