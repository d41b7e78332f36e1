#pragma once
// The General page of the vector operation dialog: name, cutter, speeds and, for a laser, the
// S-value and the pass count; it shows how many curves the project offers and how many each
// selection page takes. The cutter chosen here reaches the sibling pages at once.

#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"

#include "drivers/observer_cutter.h"
#include "ui/toolkit/edit_operation_gui.h"

#include <string>

class ComboBoxToolBase;
class LabelFeedrateUnit;
class LineEditDoubleFeedrate;
class LineEditInt;
class LineEditStdString;
class QGroupBox;
class QLabel;
class QPushButton;

class Dlg2DOperationGeneralPage : public Dlg2DOperationPropertyPage, public kelvora::Observer_Cutter {
    Q_OBJECT

public:
    explicit Dlg2DOperationGeneralPage(Dlg2DOperation* dialog);
    ~Dlg2DOperationGeneralPage() override;

    kelvora::Cutter* selectedCutter() const;
    std::string nameText() const;
    double feedrateValue() const;
    // The S-value for a laser, else the spindle speed.
    int spindlespeedValue() const;

    bool checkValues(bool showMessages, bool onTabChange) override;
    bool showWarnings() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

    void onCutterChanged() override;

public slots:
    void onEditName();
    void onComboChangeCutter();
    void onButtonLibrary();

private:
    void bindFields();
    void buildForm();
    void updateLaserControls();

    EditOperationCutterGui m_cutterGui;
    kelvora::Cutter* m_previousCutter = nullptr;
    LineEditStdString* editName = nullptr;
    ComboBoxToolBase* comboCutter = nullptr;
    QPushButton* btnLibrary = nullptr;
    QGroupBox* groupInfo = nullptr;
    QLabel* textNumAvailableCurves = nullptr;
    QLabel* textNumSelectedProfiling = nullptr;
    QLabel* textNumSelectedPocketing = nullptr;
    QLabel* textNumSelectedVCarving = nullptr;
    QLabel* textNumSelectedDrilling = nullptr;
    QLabel* labelFeedrate = nullptr;
    LineEditDoubleFeedrate* editFeedrate = nullptr;
    LabelFeedrateUnit* labelFeedrateUnit = nullptr;
    QLabel* labelSpindlespeed = nullptr;
    LineEditInt* editSpindlespeed = nullptr;
    QLabel* labelSpindlespeedUnit = nullptr;
    QGroupBox* groupLaser = nullptr;
    QLabel* labelLaserSValue = nullptr;
    LineEditInt* editLaserSValue = nullptr;
    QLabel* labelLaserPassCount = nullptr;
    LineEditInt* editLaserPassCount = nullptr;
};
