#pragma once
// Changes the transformation of one vector data file of the project: scale (factors or target
// dimensions), mirror, rotation about Z and translation; Z only when the project uses the Z
// values of vector data. While it is open the active part's four views show the file as last
// previewed, through a drawing in place of the file's own; OK moves the curves.

#include "dialogs/data/dlg_transform_data.h"

namespace kelvora {

class Drawing_VectorData;
class VectorData;

class DlgTransformVectorData : public DlgTransformData {
    Q_OBJECT

public:
    // The project needs an active part; project and vector data are borrowed.
    DlgTransformVectorData(KvProject* project, VectorData* vectorData, QWidget* parent = nullptr);
    // Takes the preview out of every scene that still holds it.
    ~DlgTransformVectorData() override;

    void extendDrawingSpace(Box3D& box) override;

    LineEditDouble* rotationEdit() const { return m_rotation[2]; }
    Drawing_Matrix* previewFrame() const { return m_preview.get(); }

protected:
    Drawing* takeOwnDrawing(Drawing_ViewScene& scene) override;
    void giveBackOwnDrawing(Drawing_ViewScene& scene, Drawing* own) override;
    Drawing& frameHolder(Drawing_ViewScene& scene) override;
    Drawing* makePreviewContent(Drawing_ViewScene& scene, Part* part) override;
    void showPreview() override;
    void showScale(const TransformSet& transform) override;
    // With the project's vector Z values.
    bool transformsZ() const override;
    void storeData() override;

private:
    VectorData* m_vectorData;
    Drawing_VectorData* m_previewDrawing = nullptr; // owned by the frame
};

} // namespace kelvora
