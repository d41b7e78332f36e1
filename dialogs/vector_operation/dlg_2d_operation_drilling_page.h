#pragma once
// The Drilling page of the vector operation dialog: which drill holes (circles of the cutter's
// diameter, centre line crosses, points) the operation drills, within a diameter tolerance,
// and peck drilling. The holes depend on the cutter chosen on the general page and on the
// typed tolerance, so the page recognises them on a scratch operation of its own.

#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"
#include "dialogs/vector_operation/vector_page_widgets.h"

#include <memory>
#include <string>
#include <vector>

class CheckBox;
class Label;
class LineEditDoubleDistance;
class QGroupBox;
class QLabel;
class RadioGroup;

class Dlg2DOperationDrillingPage : public Dlg2DOperationPropertyPage {
    Q_OBJECT

public:
    explicit Dlg2DOperationDrillingPage(Dlg2DOperation* dialog);
    ~Dlg2DOperationDrillingPage() override;

    // The number the count field shows.
    int shownCount() const;
    int selectionMethod() const;
    const std::vector<kelvora::Polyline*>& drillholes() const { return m_drillholes; }
    // The general page chose a cutter of another diameter.
    void onCutterChanged();

    bool checkValues(bool showMessages, bool onTabChange) override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;
    void store(bool closing) override;

public slots:
    void onChangeCurveSelection();
    void onEditDrillholeTolerance();
    void onCheckUsePeckDrilling();
    void onButtonSelectCurves();

private:
    void bindFields();
    void buildForm();
    // The scratch operation recognises holes for the selected cutter and the typed tolerance.
    kelvora::VectorOperation& recognise();
    void collectDrillholes(std::vector<kelvora::Polyline*>& out, const std::string& layer);
    void updateDrillholeList();
    int availableDrillholeCount();
    void updateSelectionEnabling();
    void showDrillholeCount();
    void updateRetractionLabel();
    void updatePeckGroupEnabling();

    RadioGroup* m_selectionGroup;
    std::vector<kelvora::Polyline*> m_drillholes;
    double m_acceptedTolerance = 0.0;
    std::unique_ptr<kelvora::VectorOperation> m_scratch;
    SelectionGroupWidgets m_select;
    LineEditDoubleDistance* editDrillholeTolerance = nullptr;
    QLabel* labelDrillholeTolerance = nullptr;
    QWidget* labelDrillholeToleranceUnit = nullptr;
    QGroupBox* groupPeckDrilling = nullptr;
    CheckBox* checkUsePeckDrilling = nullptr;
    Label* imagePeckDrilling = nullptr;
    LineEditDoubleDistance* editPeckDepth = nullptr;
    LineEditDoubleDistance* editPeckRetraction = nullptr;
    QLabel* labelRelativeRetractionLevel = nullptr;
};
