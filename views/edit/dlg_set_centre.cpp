#include "views/edit/dlg_set_centre.h"

#include "drawing/scene/view_camera.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/label_coord.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/txt.h"
#include "views/edit/set_centre_control.h"
#include "views/gl_base_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using kelvora::SetCentreControl;

namespace {

const QString kGeometryKey = QStringLiteral("DlgSetCentre");

QToolButton* toolButton(QWidget* parent, const QString& icon, const QString& tip, bool checkable)
{
    auto* b = new QToolButton(parent);
    // A picture not among the resources yet: the button names its tool.
    if (QFile::exists(icon))
        b->setIcon(QIcon(icon));
    else
        b->setText(tip);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setCheckable(checkable);
    return b;
}

} // namespace

DlgSetCentre::DlgSetCentre(SetCentreControl* control, QWidget* parent) : DlgBase(parent), m_control(control)
{
    setHelpTopic(QStringLiteral("hidd_set_centre.htm"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(800, 600);

    auto* main = new QHBoxLayout(this);
    m_view = new kelvora::GLBaseWindow;
    QWidget* container = QWidget::createWindowContainer(m_view, this);
    container->setObjectName(QStringLiteral("sideView"));
    container->setMinimumSize(300, 300);
    m_view->setContainer(container);
    main->addWidget(container, 1);

    auto* side = new QWidget(this);
    auto* panel = new QVBoxLayout(side);
    panel->setContentsMargins(0, 0, 0, 0);
    main->addWidget(side);

    auto* buttons = new QGridLayout;
    auto* items = toolButton(side, QStringLiteral(":/icons/toolbar/view_objects.png"), tr("Items Visible"), false);
    buttons->addWidget(items, 0, 0);
    // In the order of the viewpoints: top, front, right, bottom, back, left; placed as the
    // toolbar shows them.
    const struct {
        const char* icon;
        const char* tip;
        int column;
    } views[6] = {{":/icons/toolbar/viewpoint_top.svg", QT_TR_NOOP("Top View"), 2},
                  {":/icons/toolbar/viewpoint_front.svg", QT_TR_NOOP("Front View"), 3},
                  {":/icons/toolbar/viewpoint_right.svg", QT_TR_NOOP("Right View"), 7},
                  {":/icons/toolbar/viewpoint_bottom.svg", QT_TR_NOOP("Bottom View"), 5},
                  {":/icons/toolbar/viewpoint_back.svg", QT_TR_NOOP("Back View"), 6},
                  {":/icons/toolbar/viewpoint_left.svg", QT_TR_NOOP("Left View"), 4}};
    auto* directions = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        m_viewButtons[i] = toolButton(side, QString::fromLatin1(views[i].icon), tr(views[i].tip), true);
        directions->addButton(m_viewButtons[i]);
        buttons->addWidget(m_viewButtons[i], 0, views[i].column);
    }
    auto* previous = toolButton(side, QStringLiteral(":/icons/toolbar/viewpoint_prev.png"), tr("Previous View"), false);
    auto* next = toolButton(side, QStringLiteral(":/icons/toolbar/viewpoint_next.png"), tr("Next View"), false);
    buttons->addWidget(previous, 0, 8);
    buttons->addWidget(next, 0, 9);
    m_buttonSetCentre =
        toolButton(side, QStringLiteral(":/icons/viewdialog/misc/set_centre.svg"), tr("Set Centre"), true);
    m_buttonSetCentre->setObjectName(QStringLiteral("buttonSetCentre"));
    auto* pan = toolButton(side, QStringLiteral(":/icons/toolbar/view_mouse_pan.png"), tr("Mouse Panning"), true);
    auto* zoom = toolButton(side, QStringLiteral(":/icons/toolbar/view_mouse_zoom_pos.png"), tr("Mouse Zooming"), true);
    auto* zoomWindow = toolButton(side, QStringLiteral(":/icons/toolbar/view_mouse_zoom_window.png"),
                                  tr("Mouse Zoom Window"), true);
    auto* zoomAll = toolButton(side, QStringLiteral(":/icons/toolbar/view_mouse_zoom_all.png"), tr("Zoom All"), false);
    auto* mouse = new QButtonGroup(this);
    for (QToolButton* b : {m_buttonSetCentre, pan, zoom, zoomWindow})
        mouse->addButton(b);
    buttons->addWidget(m_buttonSetCentre, 1, 0);
    buttons->addWidget(pan, 1, 6);
    buttons->addWidget(zoom, 1, 7);
    buttons->addWidget(zoomWindow, 1, 8);
    buttons->addWidget(zoomAll, 1, 9);
    panel->addLayout(buttons);

    auto* hint = new QLabel(Txt::getSelectToolHint(), side);
    hint->setWordWrap(true);
    panel->addWidget(hint);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Center"), side), 0, 0, 1, 3);
    m_editX = new LineEditDoubleDistance(side);
    m_editX->setObjectName(QStringLiteral("editCentreX"));
    m_editY = new LineEditDoubleDistance(side);
    m_editY->setObjectName(QStringLiteral("editCentreY"));
    grid->addWidget(new QLabel(QStringLiteral("X"), side), 1, 0);
    grid->addWidget(m_editX, 1, 1);
    grid->addWidget(new LabelDistanceUnit(side), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y"), side), 2, 0);
    grid->addWidget(m_editY, 2, 1);
    grid->addWidget(new LabelDistanceUnit(side), 2, 2);
    grid->setRowMinimumHeight(3, 12);
    grid->addWidget(new QLabel(tr("Mouse position"), side), 4, 0, 1, 3);
    m_mouseX = new LabelCoord(side);
    m_mouseY = new LabelCoord(side);
    grid->addWidget(new QLabel(QStringLiteral("X"), side), 5, 0);
    grid->addWidget(m_mouseX, 5, 1);
    grid->addWidget(new LabelDistanceUnit(side), 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y"), side), 6, 0);
    grid->addWidget(m_mouseY, 6, 1);
    grid->addWidget(new LabelDistanceUnit(side), 6, 2);
    m_checkTranslated = new QCheckBox(tr("Display translated coordinates"), side);
    grid->addWidget(m_checkTranslated, 7, 0, 1, 3);
    panel->addLayout(grid);
    panel->addStretch(1);
    auto* line = new QFrame(side);
    line->setFrameShape(QFrame::HLine);
    panel->addWidget(line);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, side);
    panel->addWidget(box, 0, Qt::AlignRight);

    control->setCoordinateLabels(m_mouseX, m_mouseY, nullptr);
    kelvora::EditViewButtons view;
    view.top = m_viewButtons[kelvora::ViewTop];
    view.front = m_viewButtons[kelvora::ViewFront];
    view.right = m_viewButtons[kelvora::ViewRight];
    view.bottom = m_viewButtons[kelvora::ViewBottom];
    view.back = m_viewButtons[kelvora::ViewBack];
    view.left = m_viewButtons[kelvora::ViewLeft];
    view.previous = previous;
    view.next = next;
    view.pan = pan;
    view.zoom = zoom;
    view.zoomWindow = zoomWindow;
    view.zoomAll = zoomAll;
    control->setViewControls(view);
    restoreWindowGeometry(kGeometryKey);
    showCentre(control->centreX(), control->centreY());
    m_checkTranslated->setChecked(control->usesTranslatedCoordinates());

    connectButtonBox(box);
    control->connectViewButtons();
    connect(items, &QToolButton::clicked, control, &SetCentreControl::onButtonItemsVisible);
    connect(m_buttonSetCentre, &QToolButton::toggled, control, &SetCentreControl::onButtonSetCentre);
    connect(m_editX, &LineEditDouble::valueEdited, this, [this] { m_control->onChangeEditCentreX(m_editX->value()); });
    connect(m_editY, &LineEditDouble::valueEdited, this, [this] { m_control->onChangeEditCentreY(m_editY->value()); });
    connect(m_checkTranslated, &QCheckBox::clicked, this, &DlgSetCentre::onCheckTranslateCoords);
}

DlgSetCentre::~DlgSetCentre() = default;

QToolButton* DlgSetCentre::viewButton(int viewpoint) const
{
    return viewpoint >= 0 && viewpoint < 6 ? m_viewButtons[viewpoint] : nullptr;
}

void DlgSetCentre::showCentre(double x, double y)
{
    m_editX->setValue(x);
    m_editY->setValue(y);
}

void DlgSetCentre::setCoordinateOffsets(double x, double y)
{
    m_editX->setOffset(x);
    m_mouseX->setOffset(x);
    m_editY->setOffset(y);
    m_mouseY->setOffset(y);
}

void DlgSetCentre::onCheckTranslateCoords(bool checked)
{
    m_control->setUseTranslatedCoordinates(checked);
}

void DlgSetCentre::updateControls()
{
    onCheckTranslateCoords(m_checkTranslated->isChecked());
}

void DlgSetCentre::showEvent(QShowEvent* event)
{
    m_control->refreshView();
    m_viewButtons[kelvora::ViewTop]->setChecked(true);
    m_buttonSetCentre->setChecked(true);
    DlgBase::showEvent(event);
}

void DlgSetCentre::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(kGeometryKey);
    DlgBase::closeEvent(event);
}
