/*
 * Lays out a dialog as a GL view on the left and a side panel on the right. The constructor builds
 * everything from the view down to the tool hint. The owner can then put tools into row 1 with
 * addTool and its own widgets into panel, and closes the panel with finishPanel, which therefore
 * comes last. No signals are connected here: viewControls hands the button pointers on for that,
 * and finishPanel returns its box. The widgets belong to the dialog through their Qt parents, so
 * the frame only points at them.
 */
#include "views/edit/edit_dialog_frame.h"

#include "drawing/scene/view_camera.h"
#include "ui/toolkit/txt.h"
#include "views/gl_base_window.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace.
struct EditDialogFrameText {
    Q_DECLARE_TR_FUNCTIONS(EditDialogFrame)
};

} // namespace

QToolButton* editToolButton(QWidget* parent, const QString& icon, const QString& tip, bool checkable,
                            const QString& name)
{
    auto* b = new QToolButton(parent);
    // QFile::exists also answers for resource paths. Without a picture or a name, a tip such as
    // "Move\nDrag a polygon" gives the text "Move".
    if (QFile::exists(icon))
        b->setIcon(QIcon(icon));
    else
        b->setText(name.isEmpty() ? tip.section(QLatin1Char('\n'), 0, 0) : name);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tip);
    b->setCheckable(checkable);
    return b;
}

EditDialogFrame::EditDialogFrame(QWidget* dialog)
{
    // setWindowFlags replaces the whole flag set and hides a widget that is already shown, so the
    // frame has to be built before the dialog appears.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    auto* main = new QHBoxLayout(dialog);
    view = new GLBaseWindow;
    // The container takes over the parentless window and deletes it with itself; layout, minimum
    // size and object name go to the container, since a window cannot be placed in a layout.
    QWidget* container = QWidget::createWindowContainer(view, dialog);
    container->setObjectName(QStringLiteral("sideView"));
    container->setMinimumSize(300, 300);
    view->setContainer(container);
    main->addWidget(container, 1);

    side = new QWidget(dialog);
    panel = new QVBoxLayout(side);
    // The dialog's outer layout already keeps a margin around the panel; a second one would indent
    // it.
    panel->setContentsMargins(0, 0, 0, 0);
    main->addWidget(side);

    buttons = new QGridLayout;
    items = editToolButton(side, QStringLiteral(":/icons/toolbar/view_objects.png"),
                           EditDialogFrameText::tr("Items Visible"), false);
    items->setObjectName(QStringLiteral("buttonItemsVisible"));
    buttons->addWidget(items, 0, 0);
    // In the order of the viewpoints: top, front, right, bottom, back, left; placed as the
    // toolbar shows them.
    const struct {
        const char* icon;
        // Only marked for translation here and looked up by tr() in the loop, so the context given
        // must stay the one EditDialogFrameText uses.
        const char* tip;
        // The array index is the viewpoint, the column its place: Right has index 2 but column 7,
        // Left index 5 but column 4.
        int column;
    } views[6] = {{":/icons/toolbar/viewpoint_top.svg", QT_TRANSLATE_NOOP("EditDialogFrame", "Top View"), 2},
                  {":/icons/toolbar/viewpoint_front.svg", QT_TRANSLATE_NOOP("EditDialogFrame", "Front View"), 3},
                  {":/icons/toolbar/viewpoint_right.svg", QT_TRANSLATE_NOOP("EditDialogFrame", "Right View"), 7},
                  {":/icons/toolbar/viewpoint_bottom.svg", QT_TRANSLATE_NOOP("EditDialogFrame", "Bottom View"), 5},
                  {":/icons/toolbar/viewpoint_back.svg", QT_TRANSLATE_NOOP("EditDialogFrame", "Back View"), 6},
                  {":/icons/toolbar/viewpoint_left.svg", QT_TRANSLATE_NOOP("EditDialogFrame", "Left View"), 4}};
    // A button group is exclusive by default, so checking one direction releases the one before.
    auto* directions = new QButtonGroup(dialog);
    for (int i = 0; i < 6; ++i) {
        viewButtons[i] =
            editToolButton(side, QString::fromLatin1(views[i].icon), EditDialogFrameText::tr(views[i].tip), true);
        directions->addButton(viewButtons[i]);
        buttons->addWidget(viewButtons[i], 0, views[i].column);
    }
    previous = editToolButton(side, QStringLiteral(":/icons/toolbar/viewpoint_prev.png"),
                              EditDialogFrameText::tr("Previous View"), false);
    next = editToolButton(side, QStringLiteral(":/icons/toolbar/viewpoint_next.png"),
                          EditDialogFrameText::tr("Next View"), false);
    buttons->addWidget(previous, 0, 8);
    buttons->addWidget(next, 0, 9);
    pan = editToolButton(side, QStringLiteral(":/icons/toolbar/view_mouse_pan.png"),
                         EditDialogFrameText::tr("Mouse Panning"), true);
    zoom = editToolButton(side, QStringLiteral(":/icons/toolbar/view_mouse_zoom_pos.png"),
                          EditDialogFrameText::tr("Mouse Zooming"), true);
    zoomWindow = editToolButton(side, QStringLiteral(":/icons/toolbar/view_mouse_zoom_window.png"),
                                EditDialogFrameText::tr("Mouse Zoom Window"), true);
    zoomAll = editToolButton(side, QStringLiteral(":/icons/toolbar/view_mouse_zoom_all.png"),
                             EditDialogFrameText::tr("Zoom All"), false);
    // Also exclusive, and shared with the tools from addTool, so choosing one of those releases
    // Pan or Zoom. Zoom All is a single action without a checked state and stays out.
    mouse = new QButtonGroup(dialog);
    for (QToolButton* b : {pan, zoom, zoomWindow})
        mouse->addButton(b);
    buttons->addWidget(pan, 1, 6);
    buttons->addWidget(zoom, 1, 7);
    buttons->addWidget(zoomWindow, 1, 8);
    buttons->addWidget(zoomAll, 1, 9);
    panel->addLayout(buttons);

    auto* hint = new QLabel(::Txt::getSelectToolHint(), side);
    hint->setObjectName(QStringLiteral("textToolInfo"));
    hint->setWordWrap(true);
    panel->addWidget(hint);
}

QToolButton* EditDialogFrame::addTool(const QString& icon, const QString& tip, int column, const QString& name)
{
    QToolButton* b = editToolButton(side, icon, tip, true, name);
    mouse->addButton(b);
    buttons->addWidget(b, 1, column);
    return b;
}

QDialogButtonBox* EditDialogFrame::finishPanel()
{
    // The stretch takes the spare height and pushes line and box to the bottom; a widget added to
    // the panel afterwards would land below the box.
    panel->addStretch(1);
    auto* line = new QFrame(side);
    line->setFrameShape(QFrame::HLine);
    panel->addWidget(line);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, side);
    panel->addWidget(box, 0, Qt::AlignRight);
    return box;
}

EditViewButtons EditDialogFrame::viewControls() const
{
    EditViewButtons v;
    // The indexes have to follow the order of the views table in the constructor, otherwise a
    // button would turn the view to another side than its icon shows.
    v.top = viewButtons[ViewTop];
    v.front = viewButtons[ViewFront];
    v.right = viewButtons[ViewRight];
    v.bottom = viewButtons[ViewBottom];
    v.back = viewButtons[ViewBack];
    v.left = viewButtons[ViewLeft];
    v.previous = previous;
    v.next = next;
    v.pan = pan;
    v.zoom = zoom;
    v.zoomWindow = zoomWindow;
    v.zoomAll = zoomAll;
    return v;
}

} // namespace kelvora
