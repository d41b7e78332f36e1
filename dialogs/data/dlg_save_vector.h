#pragma once
// Which items of the active part's vector placement go into saved vector data: scale,
// rotation, mirror, panning, and (once those are all included) the translation in X and Y.

#include "dialogs/data/dlg_save_options.h"

namespace kelvora {

class Part;

class DlgSaveVector : public DlgSaveOptions {
    Q_OBJECT

public:
    // The part is only read.
    DlgSaveVector(const Part* part, QWidget* parent = nullptr);
    ~DlgSaveVector() override;

    bool includePanning() const { return m_includePanning; }

protected:
    void storeData() override;

private:
    QCheckBox* m_panning = nullptr;
    bool m_includePanning = false;
};

} // namespace kelvora
