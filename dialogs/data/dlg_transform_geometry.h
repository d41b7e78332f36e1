#pragma once
// Changes the transformation of one geometry file of the project: scale (factors or target
// dimensions), mirror, rotation and translation. While it is open the active part's four
// views show the file as last previewed, through a matrix drawing put in place of the file's
// own drawing; OK transforms the mesh, anything else leaves it as it was.

#include "drawing/scene/drawing_view_scene.h"
#include "foundation/math/matrix4x4.h"
#include "geometry/transform_set.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/edit_scale_gui.h"

#include <array>
#include <memory>

class CheckBox;
class Label;
class LineEditDouble;
class LineEditDoubleDistance;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

namespace kelvora {

class Drawing_Geometry;
class Drawing_Matrix;
class Geometry;
class KvProject;

class DlgTransformGeometry : public DlgBase, public IDrawingSpaceObserver {
    Q_OBJECT

public:
    // The project needs an active part; project and geometry are borrowed.
    DlgTransformGeometry(KvProject* project, Geometry* geometry, QWidget* parent = nullptr);
    // Takes the preview out of every scene that still holds it.
    ~DlgTransformGeometry() override;

    void extendDrawingSpace(Box3D& box) override;

    // axis 0..2.
    LineEditDouble* scaleEdit(int axis) const { return m_scale[axis]; }
    CheckBox* uniformCheck() const { return m_uniform; }
    QAbstractButton* modeButton(int id) const { return m_mode[id]; }
    QCheckBox* mirrorCheck(int axis) const { return m_mirror[axis]; }
    LineEditDouble* rotationEdit(int axis) const { return m_rotation[axis]; }
    LineEditDoubleDistance* translationEdit(int axis) const { return m_translation[axis]; }
    // The matrix the preview draws the geometry with.
    const Matrix4x4& previewDrawingMatrix() const;
    Drawing_Matrix* previewDrawing() const { return m_preview.get(); }

signals:
    // The preview drawing changed: the views are to be redrawn.
    void previewUpdated();

public slots:
    void onButtonPreview();

protected:
    virtual void setupControls();
    virtual void connectSignals();
    virtual void loadData();
    void storeData() override;
    void cancel() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void installPreview();
    void removePreview();
    void updatePreview();
    void readTransformSet();
    // Old transformation out, working one in, then the part's placement.
    Matrix4x4 replacementMatrix() const;

    KvProject* m_project;
    Geometry* m_geometry;
    std::unique_ptr<Drawing_Matrix> m_preview;
    std::array<Drawing_ViewScene*, 4> m_scenes{};
    std::array<Drawing_Geometry*, 4> m_taken{};
    bool m_previewInstalled = false;
    Matrix4x4 m_previewMatrix;
    TransformSet m_transform;
    EditScaleGui m_scaleGui;

    LineEditDouble* m_scale[3] = {};
    Label* m_scaleUnit[3] = {};
    QLabel* m_scaleLabel[3] = {};
    CheckBox* m_uniform = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    QAbstractButton* m_mode[2] = {};
    QCheckBox* m_mirror[3] = {};
    LineEditDouble* m_rotation[3] = {};
    LineEditDoubleDistance* m_translation[3] = {};
    QPushButton* m_previewButton = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace kelvora
