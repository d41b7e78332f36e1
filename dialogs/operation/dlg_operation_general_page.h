#pragma once
// The General page of the operation dialog: name, cutter, speeds, the two precision values and,
// for a bitmap operation with a laser, the laser settings. The cutter chosen here reaches the
// other pages at once, before anything is stored.

#include "dialogs/operation/dlg_operation_property_page.h"

#include "drivers/observer_cutter.h"
#include "ui/toolkit/edit_operation_gui.h"

#include <QString>

#include <string>

class ComboBoxPrecision;
class ComboBoxToolBase;
class ComboBoxWithIDs;
class LabelDistanceUnit;
class LabelFeedrateUnit;
class LineEditDoubleDistance;
class LineEditDoubleFeedrate;
class LineEditInt;
class LineEditStdString;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kelvora {
class MillingMachine;
} // namespace kelvora

class DlgOperationGeneralPage : public DlgOperationPropertyPage, public kelvora::Observer_Cutter {
    Q_OBJECT

public:
    explicit DlgOperationGeneralPage(DlgOperation* dialog);
    ~DlgOperationGeneralPage() override;

    kelvora::Cutter* currentCutter() const;
    double toolpathDistanceValue() const;
    double toolpathStepsizeValue() const;
    double feedrateValue() const;
    int spindlespeedValue() const;
    double skinAllowance() const;
    double gridDistanceForSubsampling(int factor) const;
    void updatePrecisionEntries();
    void setDefaultPrecision();
    // The distance is used unless the strategy is Contour; a hot-wire or horizontal cutter uses
    // it only on a rotary part milled along X.
    bool isToolpathDistanceUsed() const;
    // Asks whether the laser works on a flat surface; true for Flat.
    bool askLaserSurface();

    bool checkValues(bool showMessage, bool onTabChange) override;
    bool showWarnings() override;
    void store(bool closing) override;
    void setDefaults() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

    // Observer_Cutter: an edit in the cutter library marks the dialog modified.
    void onCutterChanged() override;

    // The form's controls, for the dialog's tests.
    LineEditStdString* editName = nullptr;
    ComboBoxToolBase* comboCutter = nullptr;
    QPushButton* btnLibrary = nullptr;
    LineEditDoubleFeedrate* editFeedrate = nullptr;
    LineEditInt* editSpindlespeed = nullptr;
    ComboBoxPrecision* comboToolpathDistance = nullptr;
    ComboBoxPrecision* comboToolpathStepsize = nullptr;
    QLabel* labelInfoToolpathDist = nullptr;
    QLabel* labelInfoToolpathDistCalc = nullptr;
    QLabel* labelInfoPrecision = nullptr;
    QLabel* labelInfoPrecisionCalc = nullptr;
    QGroupBox* groupLaserPower = nullptr;
    QGroupBox* groupLaserOptions = nullptr;
    ComboBoxWithIDs* comboLaserMethod = nullptr;
    LineEditInt* editLaserPowerWhite = nullptr;
    LineEditInt* editLaserPowerBlack = nullptr;
    LineEditDoubleDistance* editLaserOverscan = nullptr;
    LineEditInt* editLaserPassCount = nullptr;

public slots:
    void onEditName();
    void onComboChangeCutter();
    void onButtonLibrary();

private:
    void bindFields();
    const kelvora::MillingMachine* machine() const;
    void buildForm();
    double circumference() const;
    // The letter of the distance entries and which information texts apply to cutter.
    QString distanceLetter(const kelvora::Cutter* cutter) const;

    EditOperationCutterGui m_cutterGui;
    kelvora::Cutter* m_lastCutter = nullptr;
    // The cutter observed while the library runs; null otherwise.
    QString m_precisionText;
    QString m_precisionStepsizeText;
    QString m_distCalcText;
    QString m_distCalcThicknessText;
    QLabel* m_labelDistance = nullptr;
    QLabel* m_labelStepsize = nullptr;
    LabelDistanceUnit* m_distanceUnit = nullptr;
    LabelDistanceUnit* m_stepsizeUnit = nullptr;
    QLabel* m_labelFeedrate = nullptr;
    LabelFeedrateUnit* m_feedrateUnit = nullptr;
    QLabel* m_labelSpindle = nullptr;
    QLabel* m_spindleUnit = nullptr;
    // The laser surface question's Flat answer, applied to the part when the dialog stores.
    bool m_flatSurfacePending = false;
    PageBinding<kelvora::BitmapOperation> m_laserFields;
};
