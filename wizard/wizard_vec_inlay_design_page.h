#pragma once
// The inlay wizard's design step: the curves to inlay, how deep the base's pockets are cut, how
// deep the plug is cut and at which depth its curves lie (the difference to the plug's depth is
// the gap left for sawing the plug off). Stored into the base's and the plug's V-carving.

#include "wizard/wizard_page_base.h"

class LineEditDoubleDistance;
class QLabel;

namespace kelvora {

class VectorOperation;

class WizardVecInlayDesignPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit WizardVecInlayDesignPage(DlgWizardBase* dialog);

    // Shows the inlay's curves again after the data step changed them.
    void refresh();
    // mm, at most 0.
    double baseDepth() const;
    double plugDepth() const;
    double plugCurveDepth() const;
    void setDepths(double base, double plug, double plugCurve);

    void initializePage() override;
    void applyValues() override;

protected:
    void buildUi() override;
    void connectControls() override {}
    void updateFromControls() override;

private:
    VectorOperation* baseOperation() const;
    VectorOperation* plugOperation() const;

    QLabel* m_labelCurves = nullptr;
    LineEditDoubleDistance* m_editBaseDepth = nullptr;
    LineEditDoubleDistance* m_editPlugDepth = nullptr;
    LineEditDoubleDistance* m_editCurveDepth = nullptr;
};

} // namespace kelvora
