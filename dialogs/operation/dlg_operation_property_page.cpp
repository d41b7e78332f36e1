/*
 * Lets each page of the operation dialog read values another page is showing before they are
 * stored. An accessor asks the dialog for the page that owns the value; if that page does not
 * exist, it falls back to the operation or to a fixed neutral value. The update and cutter-changed
 * methods go the same way in the other direction and do nothing without their page. Loading,
 * storing and defaults are delegated to m_fields, which each derived page fills with its own
 * bindings.
 */
#include "dialogs/operation/dlg_operation_property_page.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_borders_page.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/operation/dlg_operation_movement_page.h"
#include "dialogs/operation/dlg_operation_roughing_page.h"
#include "dialogs/operation/dlg_operation_segment_page.h"
#include "dialogs/operation/dlg_operation_strategy_page.h"
#include "dialogs/operation/dlg_operation_tilt_option_page.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/operation/bitmap_operation.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

using kelvora::Operation;

// Dialog, operation and part are taken over once, so the dialog must already have its operation
// when it creates a page. The downcast to a bitmap operation is made only after the type query has
// confirmed it; otherwise the pointer stays null.
DlgOperationPropertyPage::DlgOperationPropertyPage(DlgOperation* dialog)
    : DlgPropertyPage(dialog), m_dialog(dialog), m_operation(dialog->operation()), m_part(dialog->operation()->part()),
      m_editGui(dialog->operation(), dialog->operation()->part())
{
    if (m_operation->isBitmapOperation())
        m_bitmapOperation = static_cast<kelvora::BitmapOperation*>(m_operation);
}

// Null for a vector operation. The default load and store work on the result directly, so they are
// meant for pages of 3D operations.
Operation* DlgOperationPropertyPage::operation3D() const
{
    return m_operation->isVectorOperation() ? nullptr : static_cast<Operation*>(m_operation);
}

// Has an effect only for fields already bound, which is why derived constructors run
// setupControls() before this.
void DlgOperationPropertyPage::loadData()
{
    m_fields.load(*operation3D());
}

void DlgOperationPropertyPage::store(bool /*closing*/)
{
    m_fields.store(*operation3D());
}

void DlgOperationPropertyPage::setDefaults()
{
    m_fields.setDefaults();
}

bool DlgOperationPropertyPage::isBitmapOperation() const
{
    return m_operation->isBitmapOperation();
}

// A part without a project counts as having no data, and the same goes for the bitmap query below.
bool DlgOperationPropertyPage::isGeometryDataPresent() const
{
    return m_part->project() && m_part->project()->isGeometryDataPresent();
}

bool DlgOperationPropertyPage::isBitmapDataPresent() const
{
    return m_part->project() && m_part->project()->isBitmapDataPresent();
}

bool DlgOperationPropertyPage::isOperationDataPresent() const
{
    return isBitmapOperation() ? isBitmapDataPresent() : isGeometryDataPresent();
}

// ---- General page ----

kelvora::Cutter* DlgOperationPropertyPage::currentCutter() const
{
    // Once the General page exists, its answer is final, even when it is null. The operation's own
    // cutter is used only while there is no such page, for instance during construction of the
    // dialog.
    const auto* page = m_dialog->generalPage();
    return page ? page->currentCutter() : m_operation->cutter();
}

double DlgOperationPropertyPage::currentToolpathDistance() const
{
    const auto* page = m_dialog->generalPage();
    return page ? page->toolpathDistanceValue() : operation3D()->toolpathDistance();
}

double DlgOperationPropertyPage::currentToolpathStepsize() const
{
    const auto* page = m_dialog->generalPage();
    return page ? page->toolpathStepsizeValue() : operation3D()->toolpathStepsize();
}

// Collects the inputs from several pages, so the result follows edits that are not stored yet.
// Without a cutter or a General page it returns a value-initialized result, which callers have to
// expect.
kelvora::GridDistances DlgOperationPropertyPage::currentGridDistances() const
{
    const kelvora::Cutter* cutter = currentCutter();
    if (!cutter || !m_dialog->generalPage())
        return {};
    kelvora::GridDistanceInputs in;
    in.strategy = currentStrategyType();
    // The hot wire's width across is the area's, which only the stored operation knows.
    in.cuttingWidthMm = cutter->getCuttingWidth();
    in.outerDiameterMm = cutter->getOuterDiameter();
    in.maximumDiameterMm = cutter->getMaximumDiameter();
    in.stepsizeMm = currentToolpathStepsize();
    // A contour-only strategy uses the step size for both distances: with a step size of 0.2 and a
    // toolpath distance of 1.5, both inputs become 0.2.
    in.toolpathDistanceMm = in.strategy == kelvora::ContourOnly ? in.stepsizeMm : currentToolpathDistance();
    in.subsampling = currentSubsampling();
    in.skinMm = currentSkinAllowance();
    // The precision is computed from fields of the same struct, so diameter, skin, distances and
    // subsampling must be filled in before this call.
    in.precisionMm = kelvora::toolpathPrecision(in.maximumDiameterMm, in.skinMm, in.toolpathDistanceMm, in.stepsizeMm,
                                                in.subsampling);
    in.ignoreSkinAcross = cutter->isHotWireOrHorizontal();
    return kelvora::gridDistances(in);
}

// Without a General page the result is 0.0, which stands for no distance rather than a usable cell
// size.
double DlgOperationPropertyPage::gridDistanceForSubsampling(int factor) const
{
    const auto* page = m_dialog->generalPage();
    return page ? page->gridDistanceForSubsampling(factor) : 0.0;
}

// The sum of two pages' values: a roughing skin of 0.5 and a contour offset of 0.2 give 0.7. A
// page that is absent contributes its own fallback.
double DlgOperationPropertyPage::currentSkinAllowance() const
{
    return currentSkin() + currentContourOffset();
}

double DlgOperationPropertyPage::currentFeedrate() const
{
    const auto* page = m_dialog->generalPage();
    return page ? page->feedrateValue() : m_operation->feedrate();
}

int DlgOperationPropertyPage::currentSpindlespeed() const
{
    const auto* page = m_dialog->generalPage();
    return page ? page->spindlespeedValue() : m_operation->spindlespeed();
}

void DlgOperationPropertyPage::updatePrecisionEntries() const
{
    if (auto* page = m_dialog->generalPage())
        page->updatePrecisionEntries();
}

void DlgOperationPropertyPage::updatePrecisionAndBorders() const
{
    updatePrecisionEntries();
    updateBorders();
}

// ---- Strategy page ----

int DlgOperationPropertyPage::currentStrategyType() const
{
    // The fallback 0 also makes isHelixPossible() answer false, since that method accepts only
    // types 1 and 11.
    const auto* page = m_dialog->strategyPage();
    return page ? page->currentStrategyType() : 0;
}

int DlgOperationPropertyPage::currentMainStrategy() const
{
    const auto* page = m_dialog->strategyPage();
    return page ? page->checkedMainStrategy() : int(operation3D()->mainStrategy());
}

bool DlgOperationPropertyPage::isRoundStrategySelected() const
{
    const auto* page = m_dialog->strategyPage();
    return page && page->isRoundStrategySelected();
}

bool DlgOperationPropertyPage::isParallelAlongY() const
{
    const auto* page = m_dialog->strategyPage();
    return page && page->isParallelAlongY();
}

// Not the plain opposite of being parallel along X: without a strategy page this is false as well,
// so a caller cannot conclude from false that X is selected.
bool DlgOperationPropertyPage::isNotParallelAlongX() const
{
    const auto* page = m_dialog->strategyPage();
    return page && !page->isParallelAlongX();
}

int DlgOperationPropertyPage::currentSubsampling() const
{
    const auto* page = m_dialog->strategyPage();
    return page ? page->currentSubsampling() : 1;
}

double DlgOperationPropertyPage::currentParallelAngle() const
{
    const auto* page = m_dialog->strategyPage();
    return page ? page->currentParallelAngle() : 0.0;
}

double DlgOperationPropertyPage::currentContourOffset() const
{
    const auto* page = m_dialog->strategyPage();
    return page ? page->currentContourOffset() : 0.0;
}

bool DlgOperationPropertyPage::isOneWayStrategy() const
{
    const auto* page = m_dialog->strategyPage();
    return page && page->isOneWayStrategy();
}

// The fallback is true here, unlike the other yes/no strategy queries. updateDirectionOptions() on
// the Movement page combines it with isOneWayStrategy(), which is false without a page, so Meander
// then stays allowed.
bool DlgOperationPropertyPage::isMeanderSortPossible() const
{
    const auto* page = m_dialog->strategyPage();
    return !page || page->isMeanderSortPossible();
}

bool DlgOperationPropertyPage::isHelixSelected() const
{
    const auto* page = m_dialog->strategyPage();
    return page && page->isHelixSelected();
}

// Every condition has to hold at once. The area must cover exactly one full turn: 0 to 360 passes,
// while 0 to 359.9 or 10 to 370 does not. The direction is the one shown in the dialog, so
// choosing Meander can rule a helix out before anything is stored.
bool DlgOperationPropertyPage::isHelixPossible() const
{
    const kelvora::MillingMachine* machine = m_part->project() ? m_part->project()->millingMachine() : nullptr;
    const int t = currentStrategyType();
    const kelvora::OperationArea& area = currentArea();
    return m_operation->usesRotationAxis() && machine && (t == 1 || t == 11) && area.minA() == 0.0
           && area.maxA() == 360.0 && kelvora::isOneWay(currentDirection());
}

void DlgOperationPropertyPage::strategyPageCutterChanged() const
{
    if (auto* page = m_dialog->strategyPage())
        page->cutterChanged();
}

// ---- Roughing page ----

bool DlgOperationPropertyPage::isUseLayersChecked() const
{
    const auto* page = m_dialog->roughingPage();
    return page ? page->isUseLayersChecked() : operation3D()->useRoughingLayers();
}

double DlgOperationPropertyPage::currentLayerHeight() const
{
    const auto* page = m_dialog->roughingPage();
    return page ? page->currentLayerHeight() : operation3D()->roughingLayerHeight();
}

double DlgOperationPropertyPage::currentSkin() const
{
    const auto* page = m_dialog->roughingPage();
    return page ? page->currentSkin() : operation3D()->roughingSkin();
}

bool DlgOperationPropertyPage::isProtectVerticalSurfacesChecked() const
{
    const auto* page = m_dialog->roughingPage();
    return page ? page->isProtectVerticalSurfacesChecked() : operation3D()->roughingProtectVerticalSurfaces();
}

void DlgOperationPropertyPage::resetSkin() const
{
    if (auto* page = m_dialog->roughingPage())
        page->resetSkin();
}

// Besides the layer height, the call refreshes whether the layers box may be changed, because that
// depends on the cutter too.
void DlgOperationPropertyPage::roughingPageCutterChanged() const
{
    if (auto* page = m_dialog->roughingPage())
        page->updateLayerHeight();
}

// ---- Segment page ----

bool DlgOperationPropertyPage::isFreeformSegmentSelected() const
{
    const auto* page = m_dialog->segmentPage();
    return page ? page->isFreeformSelected() : operation3D()->area().isFreeformSelected();
}

// Returns a reference, either to the area being edited or to the stored one, so the values reflect
// unsaved edits whenever the Segment page exists.
const kelvora::OperationArea& DlgOperationPropertyPage::currentArea() const
{
    auto* page = m_dialog->segmentPage();
    return page ? page->currentArea() : operation3D()->area();
}

void DlgOperationPropertyPage::segmentPageCutterChanged() const
{
    if (auto* page = m_dialog->segmentPage())
        page->onCutterChanged();
}

// ---- Borders page ----

int DlgOperationPropertyPage::currentBorderMethod() const
{
    const auto* page = m_dialog->bordersPage();
    return page ? page->borderMethod() : operation3D()->borderMethod();
}

void DlgOperationPropertyPage::updateBorders() const
{
    if (auto* page = m_dialog->bordersPage())
        page->applyBorderMethod();
}

void DlgOperationPropertyPage::updateBorderControls() const
{
    if (auto* page = m_dialog->bordersPage())
        page->updateCustomBorders();
}

// ---- Movement page ----

kelvora::CuttingDirection DlgOperationPropertyPage::currentDirection() const
{
    // Base methods such as isHelixPossible() use this version even on the Movement page, because
    // the accessor is not virtual. They still get the checked direction, since the dialog hands
    // back that page once it exists.
    const auto* page = m_dialog->movementPage();
    return page ? page->currentDirection() : operation3D()->operationDirection();
}

void DlgOperationPropertyPage::updateDirectionOptions() const
{
    if (auto* page = m_dialog->movementPage())
        page->updateDirectionOptions();
}

void DlgOperationPropertyPage::movementPageCutterChanged() const
{
    if (auto* page = m_dialog->movementPage())
        page->cutterChanged();
}

// ---- Advanced page ----

bool DlgOperationPropertyPage::isShaftCollisionDetectionChecked() const
{
    const auto* page = m_dialog->advancedPage();
    return page ? page->shaftCollisionChecked() : m_operation->checkForShaftCollision();
}

void DlgOperationPropertyPage::advancedPageCutterChanged() const
{
    if (auto* page = m_dialog->advancedPage())
        page->updateCollisionChecks();
}

// ---- Tilt option page ----

double DlgOperationPropertyPage::currentTiltAngle() const
{
    // Without a Tilt option page the angle is 0, which makes the tilt correction in the Roughing
    // page's maximumLayerHeight() vanish.
    const auto* page = m_dialog->tiltOptionPage();
    return page ? page->currentTiltAngle() : 0.0;
}
