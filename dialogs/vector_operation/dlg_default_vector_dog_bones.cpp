/*
 * Fills the dog-bone form from a settings record and writes the form back into that record when
 * the dialog stores. m_editGui does the loading, checking and reading on the controls that
 * buildDogBoneForm made, so it must be given them before the first load. The record is used in
 * place through m_settings and has to outlive the dialog. applySlotSizeMethod is a free function
 * shared with the per-operation editor, which passes a real material height.
 */
#include "dialogs/vector_operation/dlg_default_vector_dog_bones.h"

#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"

#include "model/vector/dogbones.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

// The checked id picks the case, and an id outside 0 to 2 leaves the field alone. With a height of
// 18, id 1 shows 18 and a following id 2 keeps that 18 for editing.
void applySlotSizeMethod(const DogBoneControls& controls, double materialHeight)
{
    switch (controls.slotSizeGroup->checkedId()) {
    case 0: controls.slotSizeEdit->showReplacement(true); break;
    case 1:
        controls.slotSizeEdit->showReplacement(false);
        controls.slotSizeEdit->setValue(materialHeight);
        break;
    case 2:
        // From "-" to an empty field, ready for typing; a shown value stays.
        controls.slotSizeEdit->showReplacement(false);
        break;
    default: break;
    }
}

DlgDefaultVectorDogBones::DlgDefaultVectorDogBones(QWidget* parent, kelvora::DogboneSettings* settings)
    : DlgBase(parent), m_settings(settings), m_editGui(nullptr)
{
    setHelpTopic(QStringLiteral("hidd_default_vector_dogbones.htm"));
    setWindowTitle(tr("Default Vector Dogbone Fillets"));
    resize(503, 284);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(6);
    m_form = buildDogBoneForm(this, this);
    grid->addWidget(m_form.groupBoneType, 0, 0, 2, 1);
    grid->addWidget(m_form.groupSlotSize, 0, 1);
    grid->addWidget(m_form.groupSlotAngles, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    top->addLayout(grid);
    top->addStretch(1);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help
                                         | QDialogButtonBox::RestoreDefaults,
                                     this);
    box->setObjectName(QStringLiteral("buttonBox"));
    top->addWidget(box);
    m_editGui.setupDogBoneControls(m_form.controls);
    // Loaded before the slot-size signal is connected, so this first fill cannot run
    // onChangeSlotSizeMethod and put 0 over the loaded thickness.
    m_editGui.loadDogBoneSettings(*m_settings);
    connectButtonBox(box);
    connect(m_form.controls.slotSizeGroup, &RadioGroup::buttonChecked, this,
            &DlgDefaultVectorDogBones::onChangeSlotSizeMethod);
    connect(box->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &DlgDefaultVectorDogBones::onRestoreDefaults);
}

void DlgDefaultVectorDogBones::onChangeSlotSizeMethod()
{
    // Without an operation there is no material to measure.
    applySlotSizeMethod(m_form.controls, 0.0);
}

// Resets the form and leaves the record alone until storeData, so Cancel after a restore keeps the
// caller's old values.
void DlgDefaultVectorDogBones::onRestoreDefaults()
{
    m_editGui.loadDogBoneSettings(kelvora::DogboneSettings());
}

bool DlgDefaultVectorDogBones::checkValues(bool showMessages)
{
    return m_editGui.checkDogBoneSettings(showMessages ? this : nullptr);
}

void DlgDefaultVectorDogBones::storeData()
{
    m_editGui.readDogBoneSettings(*m_settings);
}
