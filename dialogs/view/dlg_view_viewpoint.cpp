/*
 * Shows the rotation, panning and zoom of a scene's camera as editable numbers. The constructor
 * lays out the rows, ties each field to the camera through m_fields and loads the current values.
 * storeData sends the fields back through the same bindings, then puts the viewpoint from before
 * into the camera's history if the result differs.
 */
#include "dialogs/view/dlg_view_viewpoint.h"

#include "dialogs/view/camera_rotation_row.h"

#include "drawing/scene/drawing_view_scene.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/toolkit_resources.h"

#include <QHideEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <cfloat>

namespace kelvora {

namespace {

struct ViewViewpointText {
    // The context is the class name without the namespace; tr() of the dialog itself would look
    // under the qualified name.
    Q_DECLARE_TR_FUNCTIONS(DlgViewViewpoint)
};

// Restoring in the constructor and saving in hideEvent must use this same key, or the saved
// position is not found again.
const QString viewViewpointGeometryKey = QStringLiteral("DlgViewViewpoint");

} // namespace

DlgViewViewpoint::DlgViewViewpoint(Drawing_ViewScene& scene, QWidget* parent) : DlgBase(parent), m_scene(scene)
{
    ensureToolkitResources();
    setHelpTopic(QStringLiteral("hidd_viewpoint.htm"));
    setObjectName(QStringLiteral("DlgViewViewpoint"));
    setWindowTitle(ViewViewpointText::tr("Viewpoint"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    // Fills columns 1 to 3 of the next grid row and returns the label, which the zoom row needs.
    // The row counter is shared with the two helpers below: rotation takes rows 0 to 2, panning 4
    // and 5, zoom 7, with spacers in 3 and 6.
    const auto addRow = [&](const QString& label, QWidget* edit, const QString& unit) {
        auto* text = new QLabel(label, this);
        text->setBuddy(edit);
        grid->addWidget(text, row, 1);
        grid->addWidget(edit, row, 2);
        grid->addWidget(new QLabel(unit, this), row, 3);
        ++row;
        return text;
    };
    // The thumb wheel that moves the same values beside the views stands left of each group.
    const auto addWheel = [&](const char* picture, int rows) {
        // Called before its rows are added, as it starts at the current row and does not advance
        // the counter.
        auto* wheel = new QLabel(this);
        wheel->setPixmap(QPixmap(QString::fromLatin1(picture)));
        grid->addWidget(wheel, row, 0, rows, 1, Qt::AlignCenter);
    };
    const auto addSpacer = [&] { grid->addItem(new QSpacerItem(1, 6), row++, 0); };

    const QString rotationLabels[3] = {ViewViewpointText::tr("X-rotation"), ViewViewpointText::tr("Y-rotation"),
                                       ViewViewpointText::tr("Z-rotation")};
    addWheel(":/gfx/wheels/tw_roty_1.png", 3);
    for (int axis = 0; axis < 3; ++axis) {
        m_rotation[axis] = new LineEditDouble(this);
        m_rotation[axis]->setObjectName(QStringLiteral("editRotation%1").arg(QChar('X' + axis)));
        addRow(rotationLabels[axis], m_rotation[axis], ViewViewpointText::tr("degrees"));
    }
    addSpacer();
    const QString panLabels[2] = {ViewViewpointText::tr("X-panning"), ViewViewpointText::tr("Y-panning")};
    addWheel(":/gfx/wheels/tw_panx_1.png", 2);
    for (int axis = 0; axis < 2; ++axis) {
        m_pan[axis] = new LineEditInt(this);
        m_pan[axis]->setObjectName(QStringLiteral("editPan%1").arg(QChar('X' + axis)));
        addRow(panLabels[axis], m_pan[axis], ViewViewpointText::tr("pixels"));
    }
    addSpacer();
    addWheel(":/gfx/wheels/tw_zoom_1.png", 1);
    m_zoom = new LineEditDouble(this);
    m_zoom->setObjectName(QStringLiteral("editZoom"));
    QLabel* zoomLabel = addRow(ViewViewpointText::tr("Zooming"), m_zoom, QStringLiteral("%"));
    // A zoom of 0 would collapse the picture; any magnification above it is allowed.
    m_zoom->setRange(0.0, DBL_MAX, false, true);
    m_zoom->takeLabelText(zoomLabel);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    restoreWindowGeometry(viewViewpointGeometryKey);

    // The dialog has no defaults: each field stands for the camera as the view was left.
    bindCameraRotation(m_fields, m_rotation, leaveShown);
    m_fields
        // Panning is edited in whole pixels: the fraction is cut off toward zero.
        .pair(
            m_pan[0], m_pan[1], [](const ViewCamera& camera) { return static_cast<int>(camera.panX()); },
            [](const ViewCamera& camera) { return static_cast<int>(camera.panY()); },
            [](ViewCamera& camera, int x, int y) {
                // Both axes are set in a single call, which is why the two fields are bound as a
                // pair. A pan of -3.7 is shown as -3.
                camera.pan(static_cast<double>(x), static_cast<double>(y), PanSet);
            },
            leaveShown, leaveShown)
        .bind(
            m_zoom, &ViewCamera::zoomPercent,
            [](ViewCamera& camera, double percent) { camera.zoom(percent, ZoomSet, 0.0, 0.0); }, leaveShown);
    // Comes after the bindings are registered, since only fields already bound can be filled.
    m_fields.load(m_scene.camera());

    connectButtonBox(buttons);
}

DlgViewViewpoint::~DlgViewViewpoint() = default;

void DlgViewViewpoint::storeData()
{
    ViewCamera& camera = m_scene.camera();
    // Taken before the store, as camera is a reference and the store overwrites its values. A zoom
    // changed from 100 to 150 records the viewpoint with 100; an unchanged viewpoint records
    // nothing.
    const Viewpoint before = camera.viewpoint();
    m_fields.store(camera);
    // One entry per use of the dialog, so "previous view" returns to where it was opened.
    if (!(camera.viewpoint() == before))
        camera.addToViewpointHistory(before);
}

void DlgViewViewpoint::hideEvent(QHideEvent* event)
{
    saveWindowGeometry(viewViewpointGeometryKey);
    DlgBase::hideEvent(event);
}

} // namespace kelvora
