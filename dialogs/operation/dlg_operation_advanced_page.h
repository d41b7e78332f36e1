#pragma once
// The Advanced page of the operation dialog: ambient skipping, the check for vertical surfaces,
// the extra NC commands before and after the operation, and the collision checks of shaft,
// collet (or laser nozzle) and motor. The extra commands are edited on a working copy that
// reaches the operation only when the page stores.

#include "dialogs/operation/dlg_operation_property_page.h"

#include "model/operation/nc_command_set.h"

class CheckBox;
class Label;
class LabelForCheckControl;
class LineEditInt;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class RadioButton;
class RadioGroup;

class DlgOperationAdvancedPage : public DlgOperationPropertyPage {
    Q_OBJECT

public:
    explicit DlgOperationAdvancedPage(DlgOperation* dialog);

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void setDefaults() override;
    void updateControls() override;
    bool showWarnings() override;

    void updateCollisionChecks();
    bool shaftCollisionChecked() const;
    kelvora::OperationStartEndCommands& startEndCommands() { return m_startEndCommands; }

    // The form's controls, for the dialog's tests.
    QGroupBox* groupAmbientSkipping = nullptr;
    RadioButton* radioSkipAmb[4] = {};
    QCheckBox* checkSkipAmbIgnoreEnclosed = nullptr;
    QGroupBox* groupVertSurfaces = nullptr;
    RadioButton* radioVertSurfacesNot = nullptr;
    RadioButton* radioVertSurfacesUse = nullptr;
    LineEditInt* editVertSurfacesRatio = nullptr;
    QPushButton* btnExtraCommandSettings = nullptr;
    QGroupBox* groupCollisionChecks = nullptr;
    CheckBox* checkShaftCollisionDetection = nullptr;
    CheckBox* checkColletCollisionDetection = nullptr;
    CheckBox* checkMotorCollisionDetection = nullptr;
    RadioGroup* skipAmbientGroup = nullptr;
    RadioGroup* vertSurfacesGroup = nullptr;

public slots:
    void onButtonExtraCommands();
    void onChangeVertSurfaces();
    void onCheckCollisionDetection();

private:
    void buildForm();
    void bindFields();
    bool isProjectedOnGeometry() const;

    kelvora::OperationStartEndCommands m_startEndCommands;
    QButtonGroup* m_skipButtons = nullptr;
    QButtonGroup* m_vertButtons = nullptr;
    LabelForCheckControl* m_labelVertSurfacesUse = nullptr;
};
