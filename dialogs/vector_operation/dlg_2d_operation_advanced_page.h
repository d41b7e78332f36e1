#pragma once
// The Advanced page of the vector operation dialog: the NC commands before and after the
// operation (a private copy until the dialog stores), the plunge feedrate, the behaviour at the
// block borders and the collision checks.

#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"

#include "model/operation/nc_command_set.h"

class CheckBox;
class LineEditInt;
class QGroupBox;
class QPushButton;
class RadioGroup;

class Dlg2DOperationAdvancedPage : public Dlg2DOperationPropertyPage {
    Q_OBJECT

public:
    explicit Dlg2DOperationAdvancedPage(Dlg2DOperation* dialog);

    const kelvora::OperationStartEndCommands& commands() const { return m_commands; }
    void updateCollisionChecks();

    bool showWarnings() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onButtonExtraCommands();
    void onCheckCollisionDetection();

private:
    void bindFields();
    void buildForm();

    kelvora::OperationStartEndCommands m_commands;
    RadioGroup* m_borderGroup;
    QPushButton* btnExtraCommandSettings = nullptr;
    LineEditInt* editFeedratePlunge = nullptr;
    QGroupBox* groupBorders = nullptr;
    QButtonGroup* radioGroupBorders = nullptr;
    QGroupBox* groupCollisionChecks = nullptr;
    CheckBox* checkShaftCollisionDetection = nullptr;
    CheckBox* checkColletCollisionDetection = nullptr;
    CheckBox* checkMotorCollisionDetection = nullptr;
};
