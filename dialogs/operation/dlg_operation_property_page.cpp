#include "dialogs/operation/dlg_operation_property_page.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/operation/dlg_operation_strategy_page.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "model/bitmap_operation.h"
#include "model/kv_project.h"
#include "model/operation.h"
#include "model/part.h"

using kelvora::Operation;

DlgOperationPropertyPage::DlgOperationPropertyPage(DlgOperation* dialog)
    : DlgPropertyPage(dialog)
    , m_dialog(dialog)
    , m_operation(dialog->operation())
    , m_part(dialog->operation()->part())
    , m_editGui(dialog->operation(), dialog->operation()->part())
{
    if (m_operation->isBitmapOperation())
        m_bitmapOperation = static_cast<kelvora::BitmapOperation*>(m_operation);
}

Operation* DlgOperationPropertyPage::operation3D() const
{
    return m_operation->isVectorOperation() ? nullptr : static_cast<Operation*>(m_operation);
}

bool DlgOperationPropertyPage::isBitmapOperation() const
{
    return m_operation->isBitmapOperation();
}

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

double DlgOperationPropertyPage::currentGridDistance() const
{
    return gridDistanceForSubsampling(currentSubsampling());
}

double DlgOperationPropertyPage::gridDistanceForSubsampling(int factor) const
{
    const auto* page = m_dialog->generalPage();
    return page ? page->gridDistanceForSubsampling(factor) : 0.0;
}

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

int DlgOperationPropertyPage::currentParallelAngle() const
{
    const auto* page = m_dialog->strategyPage();
    return page ? page->currentParallelAngle() : 0;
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

bool DlgOperationPropertyPage::isHelixPossible() const
{
    const kelvora::MillingMachine* machine = m_part->project() ? m_part->project()->millingMachine() : nullptr;
    const int t = currentStrategyType();
    const kelvora::OperationArea& area = currentArea();
    const int direction = currentDirection();
    return m_operation->usesRotationAxis() && machine && (t == 1 || t == 11) && area.minA() == 0.0
        && area.maxA() == 360.0 && (direction == 1 || direction == 2);
}

void DlgOperationPropertyPage::strategyPageCutterChanged() const
{
    if (auto* page = m_dialog->strategyPage())
        page->cutterChanged();
}

// ---- Pages still to come: the stored operation's values ----

bool DlgOperationPropertyPage::isUseLayersChecked() const
{
    return false;
}

double DlgOperationPropertyPage::currentLayerHeight() const
{
    return 0.0;
}

double DlgOperationPropertyPage::currentSkin() const
{
    return 0.0;
}

bool DlgOperationPropertyPage::isProtectVerticalSurfacesChecked() const
{
    return false;
}

bool DlgOperationPropertyPage::isFreeformSegmentSelected() const
{
    return operation3D()->area().isFreeformSelected();
}

const kelvora::OperationArea& DlgOperationPropertyPage::currentArea() const
{
    return operation3D()->area();
}

int DlgOperationPropertyPage::currentBorderMethod() const
{
    return operation3D()->borderMethod();
}

int DlgOperationPropertyPage::currentDirection() const
{
    return 0;
}

double DlgOperationPropertyPage::currentTiltAngle() const
{
    return 0.0;
}

bool DlgOperationPropertyPage::isShaftCollisionDetectionChecked() const
{
    return true;
}
