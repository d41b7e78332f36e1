/*
 * Lets the user place a centre on a 3D view in a modal dialog, by picking or by typing. The two
 * doubles behind m_centreX and m_centreY are the only store of the centre: both ways of input
 * write there at once, and each frame's cross is worked out from them again. A pick also has to
 * refresh the dialog's fields, while a typed value needs just a repaint.
 */
#include "views/edit/set_centre_control.h"

#include "drawing/gl/gl_functions.h"
#include "drawing/gl/overlay.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/edit/dlg_set_centre.h"
#include "views/gl_base_window.h"
#include "views/tools/set_centre_tool.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

const QString kSetCentreVisibleItemsGroup = QStringLiteral("OperationSetCentre");
constexpr int kCrossHalfWidth = 25; // pixels

} // namespace

SetCentreControl::SetCentreControl(Part* part, OperationBase* operation, double* centreX, double* centreY)
    : EditBaseControl(part), m_operation(operation), m_centreX(centreX), m_centreY(centreY)
{
    setupScene(EditSetCentre, operation, true);
    readVisibleItems(kSetCentreVisibleItemsGroup);
    setScene(&ownScene());
}

SetCentreControl::~SetCentreControl()
{
    // The tool was given a pointer to this control, so it is dropped first, while the dialog and
    // its view still exist.
    setTool(nullptr);
    writeVisibleItems(kSetCentreVisibleItemsGroup);
    m_dialog.reset();
}

int SetCentreControl::exec(QWidget* parent)
{
    setTool(nullptr);
    m_dialog = std::make_unique<DlgSetCentre>(this, parent);
    const QString title = QCoreApplication::translate("SetCentreControl", "Set Center of Operation '%1' of Part '%2'");
    m_dialog->setWindowTitle(title.arg(QString::fromStdString(m_operation ? m_operation->name() : std::string()),
                                       QString::fromStdString(part()->name())));
    const int result = runDialog(*m_dialog, m_dialog->glWindow());
    m_dialog.reset();
    return result;
}

void SetCentreControl::setCentreFromPixel(int px, int py)
{
    // Starts from the present centre, so a coordinate the view cannot supply keeps its value: a
    // pick in the front view moves X and leaves Y.
    Point3D p{*m_centreX, *m_centreY, 0.0};
    screenMapping().pixelToWorld(px, py, p);
    *m_centreX = p.x;
    *m_centreY = p.y;
    if (m_dialog)
        m_dialog->showCentre(*m_centreX, *m_centreY);
    repaintView();
}

QPoint SetCentreControl::centrePixel() const
{
    const EditScreenMapping& m = screenMapping();
    const QRect r = ownScene().camera().viewport();
    // QRect's bottom is top + height - 1, hence the + 1: a viewport 400 pixels high gives 200.
    const int middle = int((r.bottom() - r.top() + 1) * 0.5);
    switch (m.viewpoint) {
    case ViewTop:
    case ViewBottom: return {m.planeToPixelX(*m_centreX), m.planeToPixelY(*m_centreY)};
    case ViewFront:
    case ViewBack: return {m.planeToPixelX(*m_centreX), middle};
    case ViewRight:
    case ViewLeft: return {m.planeToPixelX(*m_centreY), middle};
    default: return {0, 0};
    }
}

int SetCentreControl::crossHalfHeight() const
{
    if (ownScene().camera().isTopOrBottomView())
        return kCrossHalfWidth;
    const QRect r = ownScene().camera().viewport();
    // Measured each way from the middle: 500 pixels of height give 200, a line of 400.
    return int((r.bottom() - r.top() + 1) * 0.4);
}

void SetCentreControl::drawOverlay()
{
    // centrePixel reads the mapping, so it is brought up to the camera of this frame first.
    updateScreenMapping();
    const QPoint c = centrePixel();
    const int a = crossHalfHeight();
    gl::beginOverlay(false);
    glBegin(GL_LINES);
    glVertex2i(c.x() - kCrossHalfWidth, c.y());
    glVertex2i(c.x() + kCrossHalfWidth, c.y());
    glVertex2i(c.x(), c.y() - a);
    glVertex2i(c.x(), c.y() + a);
    glEnd();
    gl::endOverlay();
}

void SetCentreControl::onButtonSetCentre(bool checked)
{
    if (checked)
        setTool(std::make_unique<SetCentreTool>(this));
}

void SetCentreControl::onChangeEditCentreX(double mm)
{
    // Should showCentre make the edit report the value just picked, it equals the stored one and
    // ends here.
    if (mm == *m_centreX)
        return;
    *m_centreX = mm;
    repaintView();
}

void SetCentreControl::onChangeEditCentreY(double mm)
{
    if (mm == *m_centreY)
        return;
    *m_centreY = mm;
    repaintView();
}

void SetCentreControl::setCoordinateOffset(double x, double y, double)
{
    // The dialog exists only while exec runs; offsets arriving outside that time are dropped.
    if (m_dialog)
        m_dialog->setCoordinateOffsets(x, y);
}

void SetCentreControl::showItemsVisible()
{
    DlgItemsVisibleForSetGraphically items(&ownScene(), m_dialog.get());
    items.exec();
    repaintView();
}

void SetCentreControl::repaintView()
{
    if (GLBaseWindow* w = window())
        w->update();
}

} // namespace kelvora
