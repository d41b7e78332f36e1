#pragma once
// The form and the preview plumbing that the geometry and vector data transformation dialogs
// share: scale (factors or target dimensions), mirror, rotation and translation groups, the
// Preview button, and a matrix drawing put in place of the file's own drawing in the active
// part's four views while the dialog is open. What the file is and how it moves is the
// subclass's.

#include "drawing/scene/drawing_view_scene.h"
#include "foundation/math/matrix4x4.h"
#include "geometry/transform_set.h"
#include "ui/toolkit/dlg_base.h"
#include "ui/toolkit/edit_scale_gui.h"
#include "ui/toolkit/page_binding.h"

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

class Drawing;
class Drawing_Matrix;
class KvProject;
class Part;

class DlgTransformData : public DlgBase, public IDrawingSpaceObserver {
    Q_OBJECT

public:
    ~DlgTransformData() override;

    // axis 0..2.
    LineEditDouble* scaleEdit(int axis) const { return m_scale[axis]; }
    CheckBox* uniformCheck() const { return m_uniform; }
    QAbstractButton* modeButton(int id) const { return m_mode[id]; }
    QCheckBox* mirrorCheck(int axis) const { return m_mirror[axis]; }
    LineEditDoubleDistance* translationEdit(int axis) const { return m_translation[axis]; }
    // The fields the dialog shows from the file's transformation and reads back into one.
    const PageBinding<TransformSet>& fields() const { return m_fields; }

signals:
    // The preview drawing changed: the views are to be redrawn.
    void previewUpdated();

public slots:
    void onButtonPreview();

protected:
    struct Form {
        QString title;
        QString intro;
        QString windowKey;
        bool rotateAllAxes = true; // else only about Z
        bool withZ = true;         // scale, mirror and translation in Z
        bool zOptional = false;    // Z follows a project setting (the Z mirror is then a CheckBox)
    };

    DlgTransformData(KvProject* project, QWidget* parent);

    // The subclass's part of the preview: its own drawing of the file in a scene (taken out,
    // given back), the scene collection the preview frame goes into, and the file's drawing
    // inside the frame.
    virtual Drawing* takeOwnDrawing(Drawing_ViewScene& scene) = 0;
    virtual void giveBackOwnDrawing(Drawing_ViewScene& scene, Drawing* own) = 0;
    virtual Drawing& frameHolder(Drawing_ViewScene& scene) = 0;
    virtual Drawing* makePreviewContent(Drawing_ViewScene& scene, Part* part) = 0;
    // The preview drawing takes m_previewMatrix, just read from the controls.
    virtual void showPreview() = 0;
    // The scale group shown for the transformation: the subclass knows the file's size and the
    // project's choice of factors or dimensions.
    virtual void showScale(const TransformSet& transform) = 0;
    // Scale, mirror and translation in Z are part of the transformation.
    virtual bool transformsZ() const = 0;

    // The end of a subclass's constructor: the preview goes in, the form shows the file's
    // transformation and the views show it previewed.
    void setUpForm(const Form& form, const TransformSet& shown);
    void removePreview();
    // The controls, when valid, into the preview.
    void updatePreview();
    // OK's first steps: false while a control refuses its value; else the preview is gone and
    // m_transform holds what the controls show.
    bool takeTransform();
    virtual void connectSignals();
    void cancel() override;
    void closeEvent(QCloseEvent* event) override;

    // The controls into m_transform and the preview matrix.
    void readTransformSet();
    // The file's old transformation out, m_previewMatrix in.
    Matrix4x4 replacing(const Matrix4x4& oldTransformation) const;
    static Box3D transformedBox(const Box3D& box, const Matrix4x4& matrix);

    KvProject* m_project;
    std::unique_ptr<Drawing_Matrix> m_preview;
    Matrix4x4 m_previewMatrix;
    TransformSet m_transform;
    EditScaleGui m_scaleGui;
    PageBinding<TransformSet> m_fields;
    LineEditDouble* m_rotation[3] = {}; // only [2] when rotating about Z alone
    QCheckBox* m_mirror[3] = {};

private:
    void installPreview();
    void buildForm(const Form& form);
    void bindFields(bool rotateAllAxes);

    QString m_windowKey;
    std::array<Drawing_ViewScene*, 4> m_scenes{};
    std::array<Drawing*, 4> m_taken{};
    bool m_previewInstalled = false;

    LineEditDouble* m_scale[3] = {};
    Label* m_scaleUnit[3] = {};
    QLabel* m_scaleLabel[3] = {};
    CheckBox* m_uniform = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    QAbstractButton* m_mode[2] = {};
    LineEditDoubleDistance* m_translation[3] = {};
    QPushButton* m_previewButton = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace kelvora
