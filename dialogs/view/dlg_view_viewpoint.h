#pragma once
// The viewpoint of one view as numbers: three angles, the panning and the zoom of the scene
// it is given. OK writes them back and records the viewpoint from before in the view's
// history, once, when anything changed.

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

class LineEditDouble;
class LineEditInt;

namespace kelvora {

class Drawing_ViewScene;
class ViewCamera;

class DlgViewViewpoint : public DlgBase {
    Q_OBJECT

public:
    // The scene is borrowed and must outlive the dialog.
    DlgViewViewpoint(Drawing_ViewScene& scene, QWidget* parent = nullptr);
    ~DlgViewViewpoint() override;

    LineEditDouble* rotationEdit(int axis) const { return m_rotation[axis]; }
    const PageBinding<ViewCamera>& fields() const { return m_fields; }
    LineEditInt* panEdit(int axis) const { return m_pan[axis]; }
    LineEditDouble* zoomEdit() const { return m_zoom; }

protected:
    void storeData() override;
    // The position is kept however the dialog closes (OK, Cancel, Escape, title bar).
    void hideEvent(QHideEvent* event) override;

private:
    Drawing_ViewScene& m_scene;
    PageBinding<ViewCamera> m_fields;
    LineEditDouble* m_rotation[3] = {};
    LineEditInt* m_pan[2] = {};
    LineEditDouble* m_zoom = nullptr;
};

} // namespace kelvora
