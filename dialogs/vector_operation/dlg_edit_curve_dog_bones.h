#pragma once
// The window in which the user places dog-bones on one profiling operation's corners by hand,
// and edits the dog-bone settings that apply to them. The edit controller does the editing and
// stores on OK; only Generate checks the settings.

#include "dialogs/vector_operation/vector_support_forms.h"

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/edit_vector_operation_gui.h"

#include "model/vector/dogbones.h"

class IEditCurveDogBonesControl;
class LineEditInt;
class QCheckBox;
class QPushButton;
class QToolButton;

class DlgEditCurveDogBones : public DlgBase {
    Q_OBJECT

public:
    DlgEditCurveDogBones(IEditCurveDogBonesControl* control, QWidget* parent);

    void updateBoneCount();
    void resetShowToolpaths();
    void setMousePosition(double x, double y);
    kelvora::DogboneSettings& currentSettings();
    bool checkForGeneration();
    QToolButton* showToolpathsButton() const { return m_showToolpaths; }

public slots:
    void onCheckTranslateCoords(bool translated);
    void onChangeSlotSizeMethod();

protected:
    void storeData() override;
    void updateControls() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    double materialHeight() const;

    IEditCurveDogBonesControl* m_control;
    EditVectorOperationGui m_editGui;
    kelvora::DogboneSettings m_settings;
    DogBoneForm m_form;
    LineEditInt* m_boneCount = nullptr;
    QPushButton* m_deleteAll = nullptr;
    QToolButton* m_showToolpaths = nullptr;
    QToolButton* m_add = nullptr;
    QCheckBox* m_translated = nullptr;
    QLabel* m_mouseX = nullptr;
    QLabel* m_mouseY = nullptr;
};
