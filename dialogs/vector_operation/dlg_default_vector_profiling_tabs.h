#pragma once
// The dialog of the default support-tab settings: tab length and height, the positioning
// distance and the count rules of the automatic placement, written back only on OK.

#include "dialogs/vector_operation/vector_support_forms.h"

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/edit_vector_operation_gui.h"

namespace kelvora {
class ProfilingTabSettings;
} // namespace kelvora

class DlgDefaultVectorProfilingTabs : public DlgBase {
    Q_OBJECT

public:
    DlgDefaultVectorProfilingTabs(QWidget* parent, kelvora::ProfilingTabSettings* settings);

public slots:
    void onRestoreDefaults();

protected:
    bool checkValues(bool showMessages) override;
    void storeData() override;

private:
    kelvora::ProfilingTabSettings* m_settings;
    EditVectorOperationGui m_editGui;
    TabForm m_form;
};
