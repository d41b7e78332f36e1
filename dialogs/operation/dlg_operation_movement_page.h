#pragma once
// The Movement page of the operation dialog: cutting direction, free movement height, the
// dynamic feed rate percentages and sorting. Whether Meander is offered follows the strategy
// and the Sort box; a Meander the page itself had to replace comes back when it is allowed
// again, a direction the user chose stays.

#include "dialogs/operation/dlg_operation_property_page.h"

#include <QString>

class CheckBox;
class LabelForCheckControl;
class LineEditDoubleDistance;
class LineEditInt;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QStackedWidget;
class RadioButton;
class RadioGroup;

class DlgOperationMovementPage : public DlgOperationPropertyPage {
    Q_OBJECT

public:
    explicit DlgOperationMovementPage(DlgOperation* dialog);

    void setupControls() override;
    void connectSignals() override;
    void setDefaults() override;
    void updateControls() override;
    bool checkAfterStore() override;

    // The checked direction; the stored one while none is checked.
    kelvora::CuttingDirection currentDirection() const;
    void updateDirectionOptions();
    void cutterChanged();
    void updateFeedrateControls();
    int currentHighChipLoadRate() const;
    bool isMeanderReplaced() const { return m_meanderReplaced; }

    // The form's controls, for the dialog's tests. The direction radios' ids are the stored
    // numbers.
    RadioButton* directionRadio(kelvora::CuttingDirection d) const { return radioDirection[kelvora::enumCode(d)]; }
    RadioButton* radioDirection[3] = {};
    LabelForCheckControl* labelDirectionMeander = nullptr;
    LineEditDoubleDistance* editFreeMovementHeight = nullptr;
    QCheckBox* checkAlwaysStayLow = nullptr;
    QGroupBox* groupDynFeedrate = nullptr;
    LineEditInt* editFeedratePlunge = nullptr;
    QStackedWidget* stackFeedrateLoad = nullptr;
    LineEditInt* editFeedrateHighLoad = nullptr;
    LineEditInt* editFeedrateFirstMovements = nullptr;
    CheckBox* checkSort = nullptr;
    RadioGroup* directionGroup = nullptr;

public slots:
    void onRadioChangeDirection();
    void onCheckSort();

private:
    void bindFields();
    void buildForm();
    void checkDirection(kelvora::CuttingDirection d);

    QButtonGroup* m_directionButtons = nullptr;
    QString m_meanderText;
    QString m_meanderSortText;
    bool m_meanderReplaced = false;
};
