#pragma once
// The default viewpoint: the three angles with which the views of new projects and parts
// start. It edits the four view scenes of the default project's first part; the caller saves
// the default project after OK. Panning and zoom are not part of it.

#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/page_binding.h"

class LineEditDouble;
class QPushButton;

namespace kelvora {

class Drawing_ViewScene;
class ViewCamera;
class Part;

class DlgViewDefaultViewpoint : public DlgBase {
    Q_OBJECT

public:
    // defaultPart: the default project's first part; activeScene: the scene of the active
    // view of the current project, only read (null: "Copy from active view" is disabled).
    // Both borrowed.
    DlgViewDefaultViewpoint(Part& defaultPart, const Drawing_ViewScene* activeScene, QWidget* parent = nullptr);
    ~DlgViewDefaultViewpoint() override;

    LineEditDouble* rotationEdit(int axis) const { return m_rotation[axis]; }
    const PageBinding<ViewCamera>& fields() const { return m_fields; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* restoreDefaultsButton() const { return m_restore; }

public slots:
    void onRestoreDefaults();
    void onCopyActiveView();

protected:
    void storeData() override;

private:
    Part& m_part;
    const Drawing_ViewScene* m_activeScene;
    PageBinding<ViewCamera> m_fields;
    LineEditDouble* m_rotation[3] = {};
    QPushButton* m_copy = nullptr;
    QPushButton* m_restore = nullptr;
};

} // namespace kelvora
