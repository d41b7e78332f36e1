#pragma once
// What the per-curve tab and dog-bone editors share: the curves their records sit on (the
// operation's profiling curves and its extra curves), drawn in the active colour and the others
// faded; the link to the dialog; the refresh after each change (the operation's toolpath is
// dropped and its preview hidden); one outline per record; the dialog's run and the view's state.

#include "vector/polyline.h"
#include "views/edit/edit_curve_dialog_link.h"
#include "views/edit/edit_vector_operation_base_control.h"

#include <QString>

#include <vector>

class QDialog;

namespace kelvora {

class Drawing_Polyline;
class GLBaseWindow;

class EditCurveSupportControl : public EditVectorOperationBaseControl {
    Q_OBJECT

public:
    ~EditCurveSupportControl() override;

    // Runs the dialog modally on its view; the dialog's result.
    int exec(QDialog& dialog, GLBaseWindow* view);

    // The curves records can sit on: the operation's profiling curves and its extra curves.
    int curveCount() const { return int(m_curves.size()); }
    const std::vector<Polyline*>& supportCurves() const { return m_curves; }
    // The part's placement of its vector data.
    const Matrix4x4& placement() const;

    double pickTolerance() const override;
    void calculateToolpaths(QWidget* parent) override;
    // The extra curves' drawings take records as the operation's own curves do.
    bool addExtraCurveDrawings() override;

protected:
    using CurveStateSetter = void (*)(Drawing_Polyline* drawing, int state);
    // visibleItemsGroup: where the view's visible items are kept; setState: the tools' colours.
    EditCurveSupportControl(VectorOperation* operation, QString visibleItemsGroup, CurveStateSetter setState);

    void setCoordinateOffset(double x, double y, double z) override;
    void showItemsVisible() override;
    QWidget* currentDialog() const override;

    // The curves records can sit on, and their drawings in the active colour, the others faded.
    void collectCurves();
    // After each change of the list: drop the toolpath, hide the preview, redraw the outlines.
    void changeRefresh();
    virtual void rebuildOutlines() = 0;
    void repaintView();

    EditCurveDialogLink m_link;

private:
    std::vector<Polyline*> m_curves;
    QString m_visibleItemsGroup;
    CurveStateSetter m_setState;
    bool m_running = false;
};

} // namespace kelvora
