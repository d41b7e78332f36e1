#pragma once
// The controller behind the set-centre dialog of the circular and radial strategies: it shows
// the part in the dialog's view, marks the centre with a cross and writes a picked or typed
// centre straight into the two values the caller gave it (copies the caller takes over on OK).

#include "views/edit/edit_base_control.h"

#include <memory>

class DlgSetCentre;

namespace kelvora {

class OperationBase;

class SetCentreControl final : public EditBaseControl {
    Q_OBJECT

public:
    // centreX, centreY: millimetres, read and written in place; not owned.
    SetCentreControl(Part* part, OperationBase* operation, double* centreX, double* centreY);
    ~SetCentreControl() override;

    // 1 when the dialog was accepted.
    int exec(QWidget* parent);
    DlgSetCentre* dialog() const { return m_dialog.get(); }
    OperationBase* operation() const { return m_operation; }
    double centreX() const { return *m_centreX; }
    double centreY() const { return *m_centreY; }

    // A left press of the set-centre tool: the view's plane coordinates under the pixel become
    // the centre (top and bottom: X and Y; front and back: X; right and left: Y).
    void setCentreFromPixel(int px, int py);
    // Where the cross is drawn, in device pixels; (0, 0) without a standard viewpoint.
    QPoint centrePixel() const;
    // Half the cross's height: the centre is an axis in side views, so the line runs across most
    // of the view there.
    int crossHalfHeight() const;

public slots:
    void onButtonSetCentre(bool checked);
    // Millimetres, as the dialog's distance edits give them.
    void onChangeEditCentreX(double mm);
    void onChangeEditCentreY(double mm);

protected:
    void setCoordinateOffset(double x, double y, double z) override;
    void showItemsVisible() override;
    void drawOverlay() override;

private:
    void repaintView();

    OperationBase* m_operation;
    double* m_centreX;
    double* m_centreY;
    std::unique_ptr<DlgSetCentre> m_dialog;
};

} // namespace kelvora
