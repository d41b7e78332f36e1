/*
 * Runs the sync dialog for support tabs on top of a tab editor's controller. runSyncDialog builds
 * an adapter on the stack that answers the dialog's questions from the open editor dialog, or from
 * the controller's defaults when none is open, and passes the chosen values on to the controller's
 * sync methods. The adapter stores no values of its own, so each read gives the editor's state at
 * that moment.
 */
#include "app/geo_support_tabs_editor.h"

#include "dialogs/data/dlg_sync_geo_tabs.h"
#include "dialogs/data/geo_tabs_sync_target.h"
#include "model/part/geometry_tab_settings.h"
#include "views/edit/dlg_edit_geo_tabs.h"
#include "views/edit/edit_geo_tabs_controller.h"

namespace kelvora {

namespace {

// The sync dialog reads the editor dialog's current values and writes every tab through the
// controller.
class SyncTarget final : public IGeoTabsSyncTarget {
public:
    explicit SyncTarget(EditGeoTabsController& control) : m_control(control) {}

    std::string currentShapeName() const override
    {
        return m_control.dialog() ? m_control.dialog()->shapeText().toStdString() : m_control.defaultShape();
    }
    double currentLength() const override { return size().length; }
    double currentWidth() const override { return size().width; }
    double currentHeight() const override { return size().height; }
    int currentZPosition() const override
    {
        // With no editor dialog the id is 0, and the blank check below still runs on it.
        const int id = m_control.dialog() ? m_control.dialog()->zPositionId() : 0;
        // The blank entry of a selected tab stores no rule.
        return id == EditGeoTabsController::ZBlank ? EditGeoTabsController::ZAutomatic : id;
    }
    bool usesRotationAxis() const override { return m_control.isRotaryPart(); }
    std::vector<std::string> supportShapeNames() const override { return EditGeoTabsController::shapeNames(); }

    void setAllShapes(const std::string& name) override { m_control.syncShapes(name); }
    void setAllLengths(double mm) override { m_control.syncLengths(mm); }
    void setAllWidths(double mm) override { m_control.syncWidths(mm); }
    void setAllHeights(double mm) override { m_control.syncHeights(mm); }
    void setAllZPositions(int position) override { m_control.syncZPositions(position); }

private:
    TabSize size() const { return m_control.dialog() ? m_control.dialog()->tabSize() : m_control.defaultTabSize(); }

    // Not owned; the controller must outlive this adapter.
    EditGeoTabsController& m_control;
};

} // namespace

void runSyncDialog(EditGeoTabsController& control, QWidget* parent)
{
    // Declared before the dialog that receives its address, so it is destroyed after the dialog.
    SyncTarget target(control);
    DlgSyncGeoTabs dialog(&target, parent);
    dialog.exec();
}

} // namespace kelvora
