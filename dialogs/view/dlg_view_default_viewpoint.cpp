/*
 * Edits three rotation angles and gives them to the cameras of all view scenes of the borrowed
 * part. The PageBinding ties the edits to a camera: load fills them from the first scene or the
 * active view, setDefaults resets them, and store writes them back. Until storeData runs, only the
 * edits change.
 */
#include "dialogs/view/dlg_view_default_viewpoint.h"

#include "dialogs/view/camera_rotation_row.h"

#include "drawing/scene/drawing_view_scene.h"
#include "model/part/part.h"
#include "ui/toolkit/line_edit_numeric.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct ViewDefaultViewpointText {
    Q_DECLARE_TR_FUNCTIONS(DlgViewDefaultViewpoint)
};

// Returns null both for a missing scene and for one of another type, so callers need a single
// test.
Drawing_ViewScene* viewScene(const Part& part, int view)
{
    return dynamic_cast<Drawing_ViewScene*>(part.scene(view));
}

} // namespace

DlgViewDefaultViewpoint::DlgViewDefaultViewpoint(Part& defaultPart, const Drawing_ViewScene* activeScene,
                                                 QWidget* parent)
    : DlgBase(parent), m_part(defaultPart), m_activeScene(activeScene)
{
    setHelpTopic(QStringLiteral("hidd_default_viewpoint.htm"));
    setObjectName(QStringLiteral("DlgViewDefaultViewpoint"));
    setWindowTitle(ViewDefaultViewpointText::tr("Default Viewpoint"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const QString labels[3] = {ViewDefaultViewpointText::tr("X-rotation"), ViewDefaultViewpointText::tr("Y-rotation"),
                               ViewDefaultViewpointText::tr("Z-rotation")};
    for (int axis = 0; axis < 3; ++axis) {
        m_rotation[axis] = new LineEditDouble(this);
        // Axis 0, 1 and 2 give the names editRotationX, editRotationY and editRotationZ.
        m_rotation[axis]->setObjectName(QStringLiteral("editRotation%1").arg(QChar('X' + axis)));
        auto* label = new QLabel(labels[axis], this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(m_rotation[axis]);
        grid->addWidget(label, axis, 0);
        grid->addWidget(m_rotation[axis], axis, 1);
        grid->addWidget(new QLabel(ViewDefaultViewpointText::tr("degrees"), this), axis, 2);
    }

    m_copy = new QPushButton(ViewDefaultViewpointText::tr("Copy from active view"), this);
    m_copy->setObjectName(QStringLiteral("buttonCopyActiveView"));
    // Without an active scene there is nothing to copy; onCopyActiveView tests the pointer again,
    // as the slot is public and can be called directly.
    m_copy->setEnabled(m_activeScene != nullptr);
    auto* copyRow = new QHBoxLayout;
    copyRow->addStretch(1);
    copyRow->addWidget(m_copy);
    copyRow->addStretch(1);
    layout->addLayout(copyRow);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help
                                             | QDialogButtonBox::RestoreDefaults,
                                         this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    m_restore = buttons->button(QDialogButtonBox::RestoreDefaults);
    layout->addWidget(buttons);

    // Restore Defaults shows the angles a new scene starts with.
    bindCameraRotation(m_fields, m_rotation, [this]() { return cameraRotation(Drawing_ViewScene(m_part).camera()); });
    // Has to follow the binding above, since load fills the edits through it.
    if (const Drawing_ViewScene* first = viewScene(m_part, 0))
        m_fields.load(first->camera());

    connectButtonBox(buttons);
    connect(m_restore, &QPushButton::clicked, this, &DlgViewDefaultViewpoint::onRestoreDefaults);
    connect(m_copy, &QPushButton::clicked, this, &DlgViewDefaultViewpoint::onCopyActiveView);
}

DlgViewDefaultViewpoint::~DlgViewDefaultViewpoint() = default;

void DlgViewDefaultViewpoint::onRestoreDefaults()
{
    m_fields.setDefaults();
}

void DlgViewDefaultViewpoint::onCopyActiveView()
{
    // Only the fields take the active camera's angles; that scene is const here and is not
    // altered.
    if (m_activeScene)
        m_fields.load(m_activeScene->camera());
}

void DlgViewDefaultViewpoint::storeData()
{
    // Every view receives the same angles, even if they differed before: 30, 0 and 45 in the edits
    // end up in each camera. The store writes straight into the scene's camera, and views without
    // a Drawing_ViewScene are passed over.
    for (int view = 0; view < Part::kSceneCount; ++view)
        if (Drawing_ViewScene* scene = viewScene(m_part, view))
            m_fields.store(scene->camera());
}

} // namespace kelvora
