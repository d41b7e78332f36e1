#pragma once
// The V-Carving page of the vector operation dialog: the V-carving curve selection (closed
// curves), direction, depth limitation, stepover and the curve depth of an inlay's plug. Its
// button adds or updates the clean-up operation (a pocketing operation of the part over the same
// curves), at once and outside the dialog's apply.

#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"
#include "dialogs/vector_operation/vector_page_widgets.h"

#include "vector/extra_curves.h"

#include <QString>

#include <string>
#include <vector>

class Label;
class LineEditDoubleDistance;
class LineEditInt;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;
class RadioGroup;

class Dlg2DOperationVCarvingPage : public Dlg2DOperationPropertyPage {
    Q_OBJECT

public:
    explicit Dlg2DOperationVCarvingPage(Dlg2DOperation* dialog);

    int curveCount() const;
    bool hasCurves() const { return curveCount() > 0; }
    bool isSelectionNone() const;
    bool isSelectionCustom() const;
    double limitedDepth() const;
    double curveDepth() const;
    int direction() const;
    kelvora::VectorOperation* cleanupOperation() const { return m_cleanupOperation; }
    const std::string& cleanupName() const { return m_cleanupName; }
    // Another cutter was chosen on the general page: the calculated depth is out of date.
    void onCutterChanged();

    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    bool checkAfterStore() override;
    void markModified(bool isCurrent) override;
    void clearModified(bool isCurrent) override;
    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onChangeCurveSelection();
    void onRadioChangeUseMaxDepth();
    void onButtonSelectCurves();
    void onButtonFlatteningOperation();
    void onDataModified();

private:
    void bindFields();
    void buildForm();
    void saveCleanupReference();
    void updateCleanupName();
    void updateCleanupButtonText();
    void updateDepthDisplays();
    void showCurveCount();
    void refreshEnabling();
    void updateEnabling(bool conical);
    void updateCleanupButton(bool conical);
    void refreshCleanupButton();
    void updateCurvesChangedFlag();
    void updateCleanupOperation(const kelvora::VectorOperation& source);

    RadioGroup* m_selectionGroup;
    RadioGroup* m_directionGroup;
    RadioGroup* m_maxDepthGroup;
    std::vector<kelvora::Polyline*> m_curves;
    kelvora::ExtraCurves m_selection;
    std::vector<kelvora::Polyline*> m_curvesAtOpening;
    std::vector<kelvora::Polyline*> m_cleanupCurves;
    kelvora::ExtraCurves m_cleanupSelection;
    bool m_depthStale = false;
    bool m_cutterChanged = false;
    QString m_addCleanupText;
    QString m_updateCleanupText;
    QString m_cleanupDialogTitle;
    kelvora::VectorOperation* m_cleanupOperation = nullptr;
    std::string m_cleanupName;

    SelectionGroupWidgets m_select;
    QGroupBox* groupDirection = nullptr;
    QGroupBox* groupDetails = nullptr;
    QButtonGroup* radioGroupDirection = nullptr;
    QButtonGroup* radioGroupMaxDepth = nullptr;
    QRadioButton* radioMaxDepthUseZDepth = nullptr;
    QRadioButton* radioMaxDepthBlockBottom = nullptr;
    Label* imageStrategyVCarving = nullptr;
    LineEditDoubleDistance* editMaxDepthFull = nullptr;
    LineEditDoubleDistance* editMaxDepthUseZ = nullptr;
    LineEditDoubleDistance* editMaxDepthBlock = nullptr;
    LineEditInt* editVCarveStepover = nullptr;
    LineEditDoubleDistance* editCurveDepth = nullptr;
    QPushButton* btnFlatteningOperation = nullptr;
};
