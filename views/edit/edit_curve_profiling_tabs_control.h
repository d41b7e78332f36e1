#pragma once
// The editor of a profiling operation's own support tabs: a working copy of the operation's tab
// list is edited on a top view of its curves (add, delete, drag along the curves, generate by
// rule), drawn with an outline of the curve piece each tab covers, and stored into the operation
// only by storeTabs. Each change drops the operation's calculated toolpath and hides the preview.

#include "model/vector/profiling_tabs.h"
#include "views/edit/edit_curve_support_control.h"
#include "views/tools/vec_support_tools.h"

#include <vector>

namespace kelvora {

class Drawing_CurveTabs;

class EditCurveProfilingTabsControl final : public EditCurveSupportControl {
    Q_OBJECT

public:
    explicit EditCurveProfilingTabsControl(VectorOperation* operation);
    ~EditCurveProfilingTabsControl() override;

    void setDialogLink(EditCurveDialogLink link) { m_link = std::move(link); }

    int tabCount() const { return int(m_tabs.size()); }
    const std::vector<TabRecord>& tabs() const { return m_tabs; }
    // One piece of curve per tab, in list order, in part coordinates at Z 0.
    const std::vector<Polyline>& tabOutlines() const { return m_outlines; }
    Drawing_CurveTabs* tabDrawing() const { return m_tabDrawing; }

    // Custom method with the edited list; the settings are taken without a recalculation.
    void storeTabs(const ProfilingTabSettings& settings);
    // Refills the list by rule; nothing when the settings fail the operation's check.
    void generateTabs(const ProfilingTabSettings& settings);
    // Generate on behalf of the user, whose dialog has accepted the settings: asks before a
    // non-empty list is replaced and says so when no tab came out.
    void autoGenerate(const ProfilingTabSettings& settings);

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

private:
    void rebuildOutlines() override;

    std::vector<TabRecord> m_tabs;
    std::vector<Polyline> m_outlines;
    Drawing_CurveTabs* m_tabDrawing = nullptr; // owned by the scene
};

} // namespace kelvora
