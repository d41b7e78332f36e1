#pragma once
// The set-centre dialog: its own view of the part, view and tool buttons, the centre's X and Y
// as editable distances and the mouse read-out. Every value lives in SetCentreControl.

#include "ui/toolkit/dlg_base.h"

class LabelCoord;
class LineEditDoubleDistance;
class QCheckBox;
class QToolButton;

namespace kelvora {
class GLBaseWindow;
class SetCentreControl;
} // namespace kelvora

class DlgSetCentre : public DlgBase {
    Q_OBJECT

public:
    DlgSetCentre(kelvora::SetCentreControl* control, QWidget* parent);
    ~DlgSetCentre() override;

    kelvora::GLBaseWindow* glWindow() const { return m_view; }
    // Millimetres into the two centre edits.
    void showCentre(double x, double y);
    // The part's translation while translated coordinates are shown (else zeros).
    void setCoordinateOffsets(double x, double y);

    LineEditDoubleDistance* centreXEdit() const { return m_editX; }
    LineEditDoubleDistance* centreYEdit() const { return m_editY; }
    QToolButton* setCentreButton() const { return m_buttonSetCentre; }
    QToolButton* viewButton(int viewpoint) const;

public slots:
    void onCheckTranslateCoords(bool checked);

protected:
    void updateControls() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    kelvora::SetCentreControl* m_control;
    kelvora::GLBaseWindow* m_view = nullptr; // owned by its container
    QToolButton* m_buttonSetCentre = nullptr;
    QToolButton* m_viewButtons[6] = {};
    LineEditDoubleDistance* m_editX = nullptr;
    LineEditDoubleDistance* m_editY = nullptr;
    LabelCoord* m_mouseX = nullptr;
    LabelCoord* m_mouseY = nullptr;
    QCheckBox* m_checkTranslated = nullptr;
};
