#pragma once
// Changes the transformation of one geometry file of the project: scale (factors or target
// dimensions), mirror, rotation and translation. While it is open the active part's four
// views show the file as last previewed, through a matrix drawing put in place of the file's
// own drawing; OK transforms the mesh, anything else leaves it as it was.

#include "dialogs/data/dlg_transform_data.h"

namespace kelvora {

class Geometry;

class DlgTransformGeometry : public DlgTransformData {
    Q_OBJECT

public:
    // The project needs an active part; project and geometry are borrowed.
    DlgTransformGeometry(KvProject* project, Geometry* geometry, QWidget* parent = nullptr);
    // Takes the preview out of every scene that still holds it.
    ~DlgTransformGeometry() override;

    void extendDrawingSpace(Box3D& box) override;

    // axis 0..2.
    LineEditDouble* rotationEdit(int axis) const { return m_rotation[axis]; }
    // The matrix the preview draws the geometry with.
    const Matrix4x4& previewDrawingMatrix() const;
    Drawing_Matrix* previewDrawing() const { return m_preview.get(); }

protected:
    Drawing* takeOwnDrawing(Drawing_ViewScene& scene) override;
    void giveBackOwnDrawing(Drawing_ViewScene& scene, Drawing* own) override;
    Drawing& frameHolder(Drawing_ViewScene& scene) override;
    Drawing* makePreviewContent(Drawing_ViewScene& scene, Part* part) override;
    void showPreview() override;
    void showScale(const TransformSet& transform) override;
    bool transformsZ() const override { return true; }
    void storeData() override;

private:
    // Old transformation out, working one in, then the part's placement.
    Matrix4x4 replacementMatrix() const;

    Geometry* m_geometry;
};

} // namespace kelvora
