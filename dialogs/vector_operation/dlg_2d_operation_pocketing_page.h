/*
 * Keeps one pocketing choice as page state, apart from the operation until store is called: the
 * radio groups and edits hold the settings, m_curves and m_selection hold the curves. The small
 * query methods read that state live, so the slots, the field bindings and outside callers see the
 * same answer before and after storing.
 */
#pragma once
// The Pocketing page of the vector operation dialog: the pocketing curve selection (closed
// curves), the strategy (parallel lines or offsets) with its stepover, angle and pocket order,
// and the cutting direction. Meander is offered for parallel pocketing only.

#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"
#include "dialogs/vector_operation/vector_page_widgets.h"

#include "vector/extra_curves.h"

#include <vector>

class LineEditDouble;
class LineEditInt;
class QButtonGroup;
class QGroupBox;
class QStackedWidget;
class RadioGroup;

class Dlg2DOperationPocketingPage : public Dlg2DOperationPropertyPage {
    Q_OBJECT

public:
    explicit Dlg2DOperationPocketingPage(Dlg2DOperation* dialog);

    int curveCount() const;
    bool hasCurves() const { return curveCount() > 0; }
    bool isSelectionNone() const;
    bool isSelectionCustom() const;
    int strategy() const;
    // Compares with the radio id, so this and isOffset change as soon as the user clicks, ahead of
    // the stored strategy.
    bool isParallel() const { return strategy() == 0; }
    bool isOffset() const { return strategy() == 1; }
    const std::vector<kelvora::Polyline*>& curves() const { return m_curves; }

    void store(bool closing) override;
    // Looks at the curves held by the operation, so store has to come first.
    bool checkAfterStore() override;
    void setDefaults() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

public slots:
    void onChangeCurveSelection();
    void onRadioChangeStrategy();
    void onButtonSelectCurves();

private:
    void bindFields();
    void buildForm();
    void showCurveCount();
    void updateDetailsStack();
    void updateDirectionControls();

    // These wrap the Qt button groups further down, which exist only after buildForm;
    // setupControls joins the two.
    RadioGroup* m_selectionGroup;
    RadioGroup* m_directionGroup;
    RadioGroup* m_strategyGroup;
    RadioGroup* m_parallelOrderGroup;
    RadioGroup* m_offsetOrderGroup;
    // Curves chosen by the current method. The extra curves are kept separately in m_selection,
    // and the two are replaced together.
    std::vector<kelvora::Polyline*> m_curves;
    kelvora::ExtraCurves m_selection;

    SelectionGroupWidgets m_select;
    // The widget pointers stay null until buildForm has run.
    QGroupBox* groupStrategy = nullptr;
    QGroupBox* groupDirection = nullptr;
    QGroupBox* groupDetailsParallel = nullptr;
    QGroupBox* groupDetailsOffset = nullptr;
    QStackedWidget* stackStrategyDetails = nullptr;
    QButtonGroup* radioGroupStrategy = nullptr;
    QButtonGroup* radioGroupDirection = nullptr;
    QButtonGroup* radioGroupParallelPocketOrder = nullptr;
    QButtonGroup* radioGroupOffsetPocketOrder = nullptr;
    RadioButton* radioDirectionMeander = nullptr;
    LineEditInt* editParallelStepover = nullptr;
    LineEditDouble* editParallelAngle = nullptr;
    LineEditInt* editOffsetStepover = nullptr;
};
