/*
 * Lets the pages of one dialog work with each other's unsaved input. A getter asks the dialog for
 * the page that edits a value and falls back to the stored operation if there is no such page.
 * Notifications travel the other way and do nothing when the target page is absent. The file also
 * builds and removes a temporary operation in the part, filled from all pages, and formats and
 * counts curve selections.
 */
#include "dialogs/vector_operation/dlg_2d_operation_property_page.h"

#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "dialogs/vector_operation/dlg_2d_operation_advanced_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_drilling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_general_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_pocketing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_profiling_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_roughing_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_vcarving_page.h"
#include "dialogs/vector_operation/dlg_2d_operation_z_settings_page.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/radio_group.h"

#include "drivers/cutter.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "toolpath/strategies/vector/type_polyline.h"
#include "vector/extra_curves.h"

#include <QSignalBlocker>

using kelvora::Cutter;
using kelvora::ProfilingSide;
using kelvora::VectorOperation;

// The dialog must already have its operation, since it is dereferenced here unchecked. The
// initializers read from the parameter and not from m_operation or m_part, so they do not depend
// on the order in which the members are declared.
Dlg2DOperationPropertyPage::Dlg2DOperationPropertyPage(Dlg2DOperation* dialog)
    : DlgPropertyPage(dialog), m_dialog(dialog), m_operation(dialog->operation()), m_part(dialog->operation()->part()),
      m_editGui(dialog->operation(), dialog->operation()->part()), m_editVectorGui(dialog->operation())
{
}

// The base version ignores the closing flag and writes to the edited operation; storeTo() takes
// its target as an argument, so the same code can fill another operation.
void Dlg2DOperationPropertyPage::store(bool /*closing*/)
{
    storeTo(m_operation);
}

// Ties a method radio group and its layer combo box to one selection kind through callbacks that
// load, store and reset them. The callbacks keep the widget pointers and this by value, so the
// widgets and the page must outlive the binding.
void Dlg2DOperationPropertyPage::bindSelection(
    int kind, RadioGroup* method, ComboBox* layer,
    std::function<void(VectorOperation&, int method, const std::string& layer)> store)
{
    m_fields.hook(
        {method, layer}, {},
        [this, kind, method, layer](const VectorOperation& op) {
            method->setCheckedId(op.selectMethod(kind));
            // The stored layer matters just for selection by layer. With another method, or in
            // defaults mode, the combo box keeps the entry it has.
            if (!isDefaultsMode() && op.selectMethod(kind) == VectorOperation::kSelectLayer) {
                // Signals of the combo box stay blocked until the end of this block, so showing
                // the stored layer does not run slots as if the user had picked it. The radio
                // group above is not blocked.
                const QSignalBlocker blocker(layer);
                layer->selectText(op.selectedLayer(kind));
            }
        },
        [method, layer, store](VectorOperation& op) { store(op, method->checkedId(), layer->getText().toStdString()); },
        [method]() { method->setCheckedId(VectorOperation::kSelectNone); });
}

// --- General page ---------------------------------------------------------------------------------

Cutter* Dlg2DOperationPropertyPage::selectedCutter() const
{
    // The cutter chosen on the general page wins over the stored one, even before anything is
    // stored. The result can be null, which the tests below treat as false.
    if (const auto* page = m_dialog->generalPage())
        return page->selectedCutter();
    return m_operation->cutter();
}

bool Dlg2DOperationPropertyPage::isCutterLaser() const
{
    const Cutter* c = selectedCutter();
    return c && c->isLaser();
}

bool Dlg2DOperationPropertyPage::isCutterConical() const
{
    const Cutter* c = selectedCutter();
    return c && c->isConical();
}

bool Dlg2DOperationPropertyPage::isCutterSharpConical() const
{
    const Cutter* c = selectedCutter();
    // The comparison with zero is exact: a conical cutter with a tip diameter of 0.1 is conical
    // but not sharp.
    return c && c->isConical() && c->getTipDiameter() == 0.0;
}

std::string Dlg2DOperationPropertyPage::editedName() const
{
    if (const auto* page = m_dialog->generalPage())
        return page->nameText();
    return m_operation->name();
}

double Dlg2DOperationPropertyPage::editedFeedrate() const
{
    if (const auto* page = m_dialog->generalPage())
        return page->feedrateValue();
    return m_operation->feedrate();
}

int Dlg2DOperationPropertyPage::editedSpindlespeed() const
{
    if (const auto* page = m_dialog->generalPage())
        return page->spindlespeedValue();
    return m_operation->spindlespeed();
}

// --- Z settings page ------------------------------------------------------------------------------

bool Dlg2DOperationPropertyPage::isProjectionOn() const
{
    if (const auto* page = m_dialog->zSettingsPage())
        return page->isProjectionChecked();
    return m_operation->usesProjection();
}

double Dlg2DOperationPropertyPage::editedMachiningDepth() const
{
    if (const auto* page = m_dialog->zSettingsPage())
        return page->machiningDepthValue();
    return m_operation->machiningDepthZ();
}

bool Dlg2DOperationPropertyPage::usesVectorZValues() const
{
    const kelvora::KvProject* project = m_part ? m_part->project() : nullptr;
    // The projection state is read live, so switching projection on in the Z settings page turns
    // this false at once. A missing part or project also gives false.
    return project && project->useVectorDataZValues() && !isProjectionOn();
}

bool Dlg2DOperationPropertyPage::isVectorDataMissing() const
{
    const kelvora::KvProject* project = m_part ? m_part->project() : nullptr;
    // A part without a project counts as missing its vector data, but no part at all, or a part
    // that owns default operations, does not.
    return m_part && !m_part->ownsDefaultOperations() && !(project && project->isVectorDataPresent());
}

std::optional<double> Dlg2DOperationPropertyPage::calculatedVCarveDepth() const
{
    // The cast gives null when the root is absent or of another type. That case and an outdated
    // calculation both return no value, which callers must keep apart from a depth of zero.
    const auto* strategy = dynamic_cast<const kelvora::toolpath::TypePolyline*>(m_operation->toolpathRoot());
    if (!strategy || strategy->needsCalculation())
        return std::nullopt;
    return strategy->maxVCarveDepth();
}

// --- Selection pages ------------------------------------------------------------------------------

int Dlg2DOperationPropertyPage::profilingCurveCount() const
{
    if (const auto* page = m_dialog->profilingPage())
        return page->curveCount();
    return m_operation->profilingCurveCount();
}

int Dlg2DOperationPropertyPage::pocketingCurveCount() const
{
    if (const auto* page = m_dialog->pocketingPage())
        return page->curveCount();
    return m_operation->pocketingCurveCount();
}

int Dlg2DOperationPropertyPage::vCarveCurveCount() const
{
    if (const auto* page = m_dialog->vCarvingPage())
        return page->curveCount();
    return m_operation->vCarveCurveCount();
}

int Dlg2DOperationPropertyPage::drillholeCount() const
{
    if (const auto* page = m_dialog->drillingPage())
        return page->shownCount();
    return static_cast<int>(m_operation->drillholeCount());
}

bool Dlg2DOperationPropertyPage::isProfilingSelectionNone() const
{
    if (const auto* page = m_dialog->profilingPage())
        return page->isSelectionNone();
    return m_operation->selectMethod(VectorOperation::kProfile) == VectorOperation::kSelectNone;
}

bool Dlg2DOperationPropertyPage::isProfilingOnCurve() const
{
    if (const auto* page = m_dialog->profilingPage())
        return page->isSelectedOnCurve();
    // A stored on-curve strategy says nothing while no curves are selected, hence the first test.
    // There is no page at this point, so that test reads the operation too.
    return !isProfilingSelectionNone() && m_operation->storedProfilingStrategy() == ProfilingSide::OnCurve;
}

bool Dlg2DOperationPropertyPage::isPocketingSelectionNone() const
{
    if (const auto* page = m_dialog->pocketingPage())
        return page->isSelectionNone();
    return m_operation->selectMethod(VectorOperation::kPocket) == VectorOperation::kSelectNone;
}

bool Dlg2DOperationPropertyPage::isVCarveSelectionNone() const
{
    if (const auto* page = m_dialog->vCarvingPage())
        return page->isSelectionNone();
    return m_operation->selectMethod(VectorOperation::kVCarve) == VectorOperation::kSelectNone;
}

double Dlg2DOperationPropertyPage::editedXYAllowance() const
{
    if (const auto* page = m_dialog->roughingPage())
        return page->xyAllowance();
    return m_operation->xyAllowance();
}

// --- Notifications --------------------------------------------------------------------------------

void Dlg2DOperationPropertyPage::notifyZSettingsCutterChanged() const
{
    if (auto* page = m_dialog->zSettingsPage())
        page->onCutterChanged();
}

void Dlg2DOperationPropertyPage::notifyRoughingCutterChanged() const
{
    if (auto* page = m_dialog->roughingPage())
        page->onCutterChanged();
}

void Dlg2DOperationPropertyPage::notifyVCarvingCutterChanged() const
{
    if (auto* page = m_dialog->vCarvingPage())
        page->onCutterChanged();
}

void Dlg2DOperationPropertyPage::notifyProfilingCutterChanged() const
{
    if (auto* page = m_dialog->profilingPage())
        page->reapplySupportMethods();
}

void Dlg2DOperationPropertyPage::notifyDrillingCutterChanged() const
{
    if (auto* page = m_dialog->drillingPage())
        page->onCutterChanged();
}

void Dlg2DOperationPropertyPage::notifyAdvancedCutterChanged() const
{
    if (auto* page = m_dialog->advancedPage())
        page->updateCollisionChecks();
}

void Dlg2DOperationPropertyPage::updateProfilingPage() const
{
    if (auto* page = m_dialog->profilingPage())
        page->updateControls();
}

void Dlg2DOperationPropertyPage::updatePocketingPage() const
{
    if (auto* page = m_dialog->pocketingPage())
        page->updateControls();
}

void Dlg2DOperationPropertyPage::updateVCarvingPage() const
{
    if (auto* page = m_dialog->vCarvingPage())
        page->updateControls();
}

// --- Temporary operation --------------------------------------------------------------------------

void Dlg2DOperationPropertyPage::storeAllPagesTo(VectorOperation* target)
{
    m_dialog->storePagesTo(target);
}

// Adds an operation to the part that mirrors the current input of all pages but keeps a selection
// just for the given kind. The caller should pass the result to removeSelectionOperation() when
// done, as it stays in the part until then.
VectorOperation* Dlg2DOperationPropertyPage::createSelectionOperation(int kind)
{
    // Read before the part is touched, so that the temporary operation does not change whether the
    // part counts as modified.
    const bool unmodified = !m_part->isModified();
    VectorOperation* temporary = m_part->addVectorOperation(selectedCutter(), false, true);
    // The copy must come before the pages store: the other way round, the stored values would
    // overwrite the unsaved input.
    temporary->copyFrom(*m_operation);
    storeAllPagesTo(temporary);
    // Stepping by one relies on the kinds being consecutive values. With kProfile as the kind, the
    // first pass is skipped and the rest up to kDrill are set to none.
    for (int other = VectorOperation::kProfile; other <= VectorOperation::kDrill; ++other)
        if (other != kind)
            temporary->setSelectionOfKind(other, VectorOperation::kSelectNone, {}, std::string());
    // Done after the other selections are cleared, so the bounds are computed from the final state
    // of the temporary operation.
    m_part->invalidateBoundings();
    m_part->updateBoundings(true);
    m_part->setUnmodifiedState(unmodified);
    return temporary;
}

void Dlg2DOperationPropertyPage::removeSelectionOperation(VectorOperation* temporary)
{
    if (!temporary)
        return;
    // The state is read again here and not carried over from the creation, so a real modification
    // made in between is kept.
    const bool unmodified = !m_part->isModified();
    m_part->removeOperation(temporary, false);
    m_part->updateBoundings(true);
    m_part->setUnmodifiedState(unmodified);
}

// Copies the editor's layer and data filters for one kind, from source to target; filters of the
// other kinds in the target stay as they are.
void Dlg2DOperationPropertyPage::copySelectionViewSets(int kind, const VectorOperation& source, VectorOperation& target)
{
    target.setEditorLayerFilter(kind, source.editorLayerFilter(kind));
    target.setEditorDataFilter(kind, source.editorDataFilter(kind));
}

QString Dlg2DOperationPropertyPage::curveCountText(const std::vector<kelvora::Polyline*>& curves,
                                                   const kelvora::ExtraCurves& selection, bool withExtras)
{
    QString text = QString::number(curves.size());
    if (withExtras)
        text += QChar(0x207A) + QString::number(selection.curveCount());
    return text;
}

int Dlg2DOperationPropertyPage::countSelectedCurves(const std::vector<kelvora::Polyline*>& curves,
                                                    const kelvora::ExtraCurves& selection, bool custom)
{
    int count = static_cast<int>(curves.size());
    // The two extra curves count just for a custom selection: 3 curves with both extras give 5,
    // while the same input with custom false gives 3.
    if (custom) {
        count += selection.extraCurveAtBlockEdge() ? 1 : 0;
        count += selection.hasExtraCurveAroundSelection() ? 1 : 0;
    }
    return count;
}

// Compares pointers in order, not shapes. The same curves in another order differ, while a
// polyline edited in place does not show up as a difference.
bool polylineListsDiffer(const std::vector<kelvora::Polyline*>& a, const std::vector<kelvora::Polyline*>& b)
{
    return a != b;
}
