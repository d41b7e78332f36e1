/*
 * Edits three depths and keeps them in the V-carving operations of two parts, the base in part 0
 * and the plug in part 1. On entry the stored depths are read into the edits; applyValues writes
 * them back and then refreshes the views. The operations are looked up through the runner each
 * time, so no pointer to them is held between calls. A missing part or operation is tolerated: it
 * shows as depth 0 and is skipped on storing.
 */
#include "wizard/wizard_vec_inlay_design_page.h"

#include "wizard/dlg_wizard_base.h"
#include "wizard/wizard.h"

#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct WizardVecInlayDesignPageText {
    Q_DECLARE_TR_FUNCTIONS(WizardVecInlayDesignPage)
};

} // namespace

WizardVecInlayDesignPage::WizardVecInlayDesignPage(DlgWizardBase* dialog) : WizardPageBase(dialog)
{
    setWindowTitle(WizardVecInlayDesignPageText::tr("Inlay Design"));
    setHelpTopic(QStringLiteral("hidd_wizard_inlay_design.htm"));
    // Virtual calls in a constructor run this class's versions, so an override of buildUi in a
    // subclass would not be used here.
    buildUi();
    connectControls();
}

void WizardVecInlayDesignPage::buildUi()
{
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    m_labelCurves = new QLabel(this);
    m_labelCurves->setObjectName(QStringLiteral("labelCurves"));
    grid->addWidget(m_labelCurves, 0, 0, 1, 3);
    const QString texts[3] = {WizardVecInlayDesignPageText::tr("Depth of the base's pockets"),
                              WizardVecInlayDesignPageText::tr("Depth of the plug"),
                              WizardVecInlayDesignPageText::tr("Curve depth of the plug")};
    const char* names[3] = {"editBaseDepth", "editPlugDepth", "editCurveDepth"};
    // These are addresses of the members, so the loop fills the fields themselves. The three
    // arrays must keep the same order: i = 1 creates m_editPlugDepth, names it editPlugDepth and
    // puts it in grid row 2.
    LineEditDoubleDistance** edits[3] = {&m_editBaseDepth, &m_editPlugDepth, &m_editCurveDepth};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = new LineEditDoubleDistance(this);
        (*edits[i])->setObjectName(QLatin1String(names[i]));
        // Depths are measured down from the block top.
        (*edits[i])->setRange(-1e6, 0.0);
        grid->addWidget(new QLabel(texts[i], this), i + 1, 0);
        grid->addWidget(*edits[i], i + 1, 1);
        grid->addWidget(new LabelDistanceUnit(this), i + 1, 2);
    }
    auto* note = new QLabel(WizardVecInlayDesignPageText::tr(
                                "The plug's curves lie at the curve depth; what lies between the curve depth and "
                                "the plug's depth is the gap left for sawing the plug off."),
                            this);
    note->setWordWrap(true);
    // Row 0 holds the curve count and rows 1 to 3 the edits, so the note takes row 4. The empty
    // row 5 absorbs spare height and keeps the rest at the top.
    grid->addWidget(note, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    setTooltipTitles();
}

VectorOperation* WizardVecInlayDesignPage::baseOperation() const
{
    Part* part = runner()->part(0);
    return part ? part->firstVectorOperation(false) : nullptr;
}

VectorOperation* WizardVecInlayDesignPage::plugOperation() const
{
    Part* part = runner()->part(1);
    return part ? part->firstVectorOperation(false) : nullptr;
}

// Renews only the count, so depths the user has typed but not yet applied stay in the edits.
void WizardVecInlayDesignPage::refresh()
{
    const VectorOperation* base = baseOperation();
    m_labelCurves->setText(
        WizardVecInlayDesignPageText::tr("Curves to inlay: %1").arg(base ? base->vCarveCurveCount() : 0));
}

void WizardVecInlayDesignPage::updateFromControls()
{
    wizardDialog()->showApplyButton();
}

void WizardVecInlayDesignPage::initializePage()
{
    const VectorOperation* base = baseOperation();
    const VectorOperation* plug = plugOperation();
    setDepths(base ? base->storedMachiningDepthZ() : 0.0, plug ? plug->storedMachiningDepthZ() : 0.0,
              plug ? plug->vCarveCurveDepth() : 0.0);
    refresh();
    updateFromControls();
}

void WizardVecInlayDesignPage::applyValues()
{
    // Base and plug are stored independently: when one operation is missing, the other is still
    // written.
    if (VectorOperation* base = baseOperation())
        base->setMachiningDepthZ(baseDepth());
    if (VectorOperation* plug = plugOperation()) {
        plug->setMachiningDepthZ(plugDepth());
        plug->setVCarveCurveDepth(plugCurveDepth());
    }
    runner()->refreshViews();
}

double WizardVecInlayDesignPage::baseDepth() const
{
    return m_editBaseDepth->value();
}

double WizardVecInlayDesignPage::plugDepth() const
{
    return m_editPlugDepth->value();
}

// A depth from the block top and not the gap itself: a plug depth of -6 with a curve depth of -4
// leaves 2 mm for sawing.
double WizardVecInlayDesignPage::plugCurveDepth() const
{
    return m_editCurveDepth->value();
}

// Fills the edits only; the operations change when applyValues runs.
void WizardVecInlayDesignPage::setDepths(double base, double plug, double plugCurve)
{
    m_editBaseDepth->setValue(base);
    m_editPlugDepth->setValue(plug);
    m_editCurveDepth->setValue(plugCurve);
}

} // namespace kelvora
