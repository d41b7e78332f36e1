#pragma once
// The base of the editors of a vector operation (curve selection, profiling tabs, dog-bones):
// it draws the project's curves itself, one drawing per curve flattened just above the material
// block, can add the operation's extra curves, and calculates and shows a preview of the
// operation's toolpath from inside the dialog. The 3D mouse only pans and zooms these views.

#include "views/edit/edit_base_control.h"

#include <cstddef>
#include <vector>

class QWidget;

namespace kelvora {

class CurveList;
class Drawing;
class Drawing_Matrix;
class Drawing_Polyline;
class VectorOperation;

class EditVectorOperationBaseControl : public EditBaseControl {
    Q_OBJECT

public:
    // curveKind: 0 profiling, 1 pocketing, 2 V-carving, 3 drilling.
    EditVectorOperationBaseControl(VectorOperation* operation, int curveKind);
    ~EditVectorOperationBaseControl() override;

    VectorOperation* operation() const { return m_operation; }
    int curveKind() const { return m_curveKind; }
    bool isDrilling() const { return m_curveKind == 3; }

    // Null before setupVectorScene.
    Drawing_Matrix* curveDrawings() const { return m_curveDrawings; }
    Drawing* toolpathDrawing() const { return m_toolpathDrawing; }
    bool isToolpathShown() const;
    std::size_t ownCurveCount() const { return m_ownCurveCount; }
    bool hasExtraCurves() const { return m_hasExtraCurves; }
    Drawing_Polyline* curveDrawing(std::size_t index) const;
    std::size_t curveDrawingCount() const;

    virtual void showToolpaths(bool show);
    // The preview's calculation; the validation message and the progress go over parent.
    virtual void calculateToolpaths(QWidget* parent);
    virtual void removeExtraCurveDrawings();
    // True when extra-curve drawings are present afterwards.
    virtual bool addExtraCurveDrawings();

    // IRenderer: the scene only, no pixel overlay.
    void paintGL() override;
    // Pan and zoom only.
    void executeButtonFunction(int function) override;
    void moveCamera(double panX, double panY, double zoom, double rotX, double rotY, double rotZ) override;

    using EditBaseControl::onButtonItemsVisible;

public slots:
    void onButtonShowToolpaths(bool show);
    // The visible-items dialog over dialog; showCalcGroup offers the toolpath preview in it. The
    // curves are always shown in these views: only their points can be switched.
    void onButtonItemsVisible(QWidget* dialog, bool showCalcGroup);

protected:
    void setupVectorScene(EditKind kind);
    // After the visible items were read: the controller draws the curves itself.
    void hideSceneCurves();
    void addCurveDrawings(const CurveList& curves);
    void updateCurvePoints(bool showPoints);
    void setToolpathShown(bool shown);
    // The parent of the calculation's messages.
    virtual QWidget* currentDialog() const { return nullptr; }
    // The rubber band of a mouse tool, in device pixels, drawn after the scene.
    virtual QRect trackedRect() const { return {}; }

private:
    VectorOperation* m_operation;
    int m_curveKind;
    Drawing_Matrix* m_curveDrawings = nullptr; // owned by the scene
    Drawing* m_toolpathDrawing = nullptr;      // owned by the scene
    std::size_t m_ownCurveCount = 0;
    bool m_hasExtraCurves = false;
};

} // namespace kelvora
