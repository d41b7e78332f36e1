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
    bool includeMirror() const { return m_includeMirror; }
    bool includeRotation() const { return m_includeRotation; }
    bool includeScale() const { return m_includeScale; }
    bool includeTranslation() const { return m_includeTranslation; }

protected:
    void storeData() override;

private:
    QCheckBox* m_scale = nullptr;
    QCheckBox* m_rotation = nullptr;
    QCheckBox* m_mirror = nullptr;
    QCheckBox* m_panning = nullptr;
    QCheckBox* m_translation = nullptr;
    bool m_includePanning = false;
    bool m_includeMirror = false;
    bool m_includeRotation = false;
    bool m_includeScale = false;
    bool m_includeTranslation = false;
};

} // namespace kelvora
