#pragma once
// The editor of a profiling operation's own support tabs: a working copy of the operation's tab
// list is edited on a top view of its curves (add, delete, drag along the curves, generate by
// rule), drawn with an outline of the curve piece each tab covers, and stored into the operation
// only by storeTabs. Each change drops the operation's calculated toolpath and hides the preview.

#include "model/profiling_tabs.h"
#include "vector/polyline.h"
#include "views/edit/edit_curve_dialog_link.h"
#include "views/edit/edit_vector_operation_base_control.h"
#include "views/tools/vec_support_tools.h"

#include <vector>

class QDialog;

namespace kelvora {

class Drawing_CurveTabs;
class GLBaseWindow;

class EditCurveProfilingTabsControl final : public EditVectorOperationBaseControl {
    Q_OBJECT

public:
    explicit EditCurveProfilingTabsControl(VectorOperation* operation);
    ~EditCurveProfilingTabsControl() override;

    void setDialogLink(EditCurveDialogLink link) { m_link = std::move(link); }
    // Runs the dialog modally on its view; the dialog's result.
    int exec(QDialog& dialog, GLBaseWindow* view);

    int tabCount() const { return int(m_tabs.size()); }
    const std::vector<TabRecord>& tabs() const { return m_tabs; }
    // One piece of curve per tab, in list order, in part coordinates at Z 0.
    const std::vector<Polyline>& tabOutlines() const { return m_outlines; }
    Drawing_CurveTabs* tabDrawing() const { return m_tabDrawing; }
    // The curves tabs can sit on: the operation's profiling curves and its extra curves.
    int curveCount() const { return int(m_curves.size()); }
    const std::vector<Polyline*>& supportCurves() const { return m_curves; }
    // The part's placement of its vector data.
    const Matrix4x4& placement() const;

    // Custom method with the edited list; the settings are taken without a recalculation.
    void storeTabs(const ProfilingTabSettings& settings);
    // Refills the list by rule; nothing when the settings fail the operation's check.
    void generateTabs(const ProfilingTabSettings& settings);
    // Generate on behalf of the user, whose dialog has accepted the settings: asks before a
    // non-empty list is replaced and says so when no tab came out.
    void autoGenerate(const ProfilingTabSettings& settings);

    double pickTolerance() const override;
    void calculateToolpaths(QWidget* parent) override;
    // The extra curves' drawings take tabs as the operation's own curves do.
    bool addExtraCurveDrawings() override;

public slots:
    void onButtonAdd(bool checked);
    void onButtonDelete(bool checked);
    void onButtonMove(bool checked);
    void onChangeTabListSize();
    void onChangeTabPosition();
    void onChangeTabPositionEnd();
    // The drawn size follows the dialog's fixed fields; 0 or an unchanged value is ignored.
    void onChangeTabLength(double length);
    void onChangeTabHeight(double height);

protected:
    void setCoordinateOffset(double x, double y, double z) override;
    void showItemsVisible() override;
    QWidget* currentDialog() const override;

private:
    // The curves tabs can sit on, and their drawings in the selection colour, the others faded.
    void collectCurves();
    void changeRefresh();
    void rebuildOutlines();
    void repaintView();

    std::vector<Polyline*> m_curves;
    std::vector<TabRecord> m_tabs;
    std::vector<Polyline> m_outlines;
    Drawing_CurveTabs* m_tabDrawing = nullptr; // owned by the scene
    EditCurveDialogLink m_link;
    bool m_running = false;
};

} // namespace kelvora
