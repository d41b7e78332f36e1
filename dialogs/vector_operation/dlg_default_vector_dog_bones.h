#pragma once
// The dialog of the default dog-bone settings: bone type, slot thickness and slot angles of
// the record the caller hands in, written back only on OK.

#include "dialogs/vector_operation/vector_support_forms.h"

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/edit_vector_operation_gui.h"

namespace kelvora {
class DogboneSettings;
} // namespace kelvora

class DlgDefaultVectorDogBones : public DlgBase {
    Q_OBJECT

public:
    DlgDefaultVectorDogBones(QWidget* parent, kelvora::DogboneSettings* settings);

public slots:
    void onChangeSlotSizeMethod();
    void onRestoreDefaults();

protected:
    bool checkValues(bool showMessages) override;
    void storeData() override;

private:
    kelvora::DogboneSettings* m_settings;
    EditVectorOperationGui m_editGui;
    DogBoneForm m_form;
};

// What the slot-size field shows after the user chose a method: "-" for Ignore, the material
// height for Material thickness, and for Custom an emptied field after "-", else the value shown.
void applySlotSizeMethod(const DogBoneControls& controls, double materialHeight);
