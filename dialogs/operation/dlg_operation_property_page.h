#pragma once
// The common base of the operation dialog's pages. Pages and strategy widgets read what another
// page shows, before anything is stored, only through these accessors; a page that does not
// exist yet (still being built, or not part of the dialog) answers its fallback.

#include "ui/toolkit/dlg_property_page.h"
#include "ui/toolkit/edit_operation_gui.h"
#include "ui/toolkit/page_binding.h"

#include "model/operation/grid_distances.h"
#include "toolpath/core/cutting_direction.h"

namespace kelvora {
class BitmapOperation;
class Cutter;
class Operation;
class OperationArea;
class OperationBase;
class Part;
} // namespace kelvora

class DlgOperation;

class DlgOperationPropertyPage : public DlgPropertyPage {
    Q_OBJECT

public:
    explicit DlgOperationPropertyPage(DlgOperation* dialog);

    DlgOperation* operationDialog() const { return m_dialog; }
    kelvora::OperationBase* operation() const { return m_operation; }
    // The operation as a 3D operation (geometry and bitmap operations both are).
    kelvora::Operation* operation3D() const;
    kelvora::BitmapOperation* bitmapOperation() const { return m_bitmapOperation; }
    kelvora::Part* part() const { return m_part; }
    EditOperationGui& editGui() { return m_editGui; }
    // The fields the page loads, stores and resets; each page declares its own.
    const PageBinding<kelvora::Operation>& fields() const { return m_fields; }
    // The page's fields walked over the operation; a page with more to do adds its own steps.
    void loadData() override;
    void store(bool closing) override;
    void setDefaults() override;

    bool isBitmapOperation() const;
    bool isGeometryDataPresent() const;
    bool isBitmapDataPresent() const;
    bool isOperationDataPresent() const;

    // General page.
    kelvora::Cutter* currentCutter() const;
    double currentToolpathDistance() const;
    double currentToolpathStepsize() const;
    // The Z-grid's cell sizes along X and Y for the values now in the dialog.
    kelvora::GridDistances currentGridDistances() const;
    double gridDistanceForSubsampling(int factor) const;
    double currentSkinAllowance() const;
    double currentFeedrate() const;
    int currentSpindlespeed() const;
    void updatePrecisionEntries() const;
    void updatePrecisionAndBorders() const;

    // Strategy page.
    int currentStrategyType() const;
    int currentMainStrategy() const;
    bool isRoundStrategySelected() const;
    bool isParallelAlongY() const;
    bool isNotParallelAlongX() const;
    int currentSubsampling() const;
    double currentParallelAngle() const;
    double currentContourOffset() const;
    bool isOneWayStrategy() const;
    bool isMeanderSortPossible() const;
    bool isHelixSelected() const;
    bool isHelixPossible() const;
    void strategyPageCutterChanged() const;

    // Roughing page.
    bool isUseLayersChecked() const;
    double currentLayerHeight() const;
    double currentSkin() const;
    bool isProtectVerticalSurfacesChecked() const;
    void resetSkin() const;
    void roughingPageCutterChanged() const;

    // Segment page: the area being edited.
    bool isFreeformSegmentSelected() const;
    const kelvora::OperationArea& currentArea() const;
    void segmentPageCutterChanged() const;

    // Borders page.
    int currentBorderMethod() const;
    void updateBorders() const;
    void updateBorderControls() const;

    // Movement page.
    kelvora::CuttingDirection currentDirection() const;
    void updateDirectionOptions() const;
    void movementPageCutterChanged() const;

    // Advanced page.
    bool isShaftCollisionDetectionChecked() const;
    void advancedPageCutterChanged() const;

    // Tilt option page; 0 without one.
    double currentTiltAngle() const;

protected:
    PageBinding<kelvora::Operation> m_fields;

private:
    DlgOperation* m_dialog;
    kelvora::OperationBase* m_operation;
    kelvora::BitmapOperation* m_bitmapOperation = nullptr;
    kelvora::Part* m_part;
    EditOperationGui m_editGui;
};
