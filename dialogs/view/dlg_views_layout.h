#pragma once
// How many views the active part shows and how they are arranged (its "WindowLayout"), and
// whether its views share one Items Visible state ("SyncViews"). Two of the choices also put
// the four views on the default, top, front and right viewpoints.

#include "drawing/scene/view_rotation.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

class CheckBox;
class QButtonGroup;
class RadioGroup;

namespace kelvora {

class Part;

class DlgViewsLayout : public DlgBase {
    Q_OBJECT

public:
    // Button ids above the layout codes: the layout with standard viewpoints in its views.
    static constexpr int kStandardViewsOffset = 9999;

    // The part is borrowed; activeView (0 to 3) is the view whose Items Visible settings the
    // others take when syncing is switched on.
    DlgViewsLayout(Part& part, int activeView, QWidget* parent = nullptr);
    ~DlgViewsLayout() override;

    // After OK: the views need drawing again although the layout code may be the same.
    bool viewsChanged() const { return m_viewsChanged; }

    RadioGroup* layoutGroup() const { return m_layouts; }
    CheckBox* syncCheckBox() const { return m_sync; }
    const PageBinding<Part>& fields() const { return m_fields; }

protected:
    void storeData() override;
    void hideEvent(QHideEvent* event) override;

private:
    Part& m_part;
    int m_activeView;
    bool m_viewsChanged = false;
    PageBinding<Part> m_fields;
    RadioGroup* m_layouts = nullptr;
    QButtonGroup* m_buttons = nullptr;
    CheckBox* m_sync = nullptr;
};

// The angles new views start with: those of the default project's first view, or the built-in
// -75, 30, 7.6 degrees without a default project.
ViewAngles defaultViewAngles();

// Puts the four views of the part on the default (with defaultAngles), top, front and right
// viewpoints at panning 0, 0 and zoom 100; a changed viewpoint goes into its view's history.
void setStandardViewpoints(Part& part, const ViewAngles& defaultAngles);

} // namespace kelvora
