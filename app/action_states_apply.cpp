/*
 * Transfers computed states to the form's actions and bars, and composes action icons.
 * applyActionStates can run as often as needed, because it sets absolute values and
 * showSendToolpathsButton looks at the toolbar before changing it. overlayActionIcon paints on
 * whatever icon the action has at that moment, so its callers decide whether the base is fresh:
 * updateSendActionIcons resets it first, while decorateActionIcons uses the existing icons of the
 * other actions and should run once per form.
 */
#include "app/action_states_apply.h"

#include "app/action_states.h"
#include "app/main_window_form.h"
#include "app/main_window_text.h"
#include "ui/toolkit/menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace kelvora {
namespace {

// Serves both as the canvas size and as the size at which base icons are requested, so the two
// stay in step.
constexpr int kSendIconPx = 128;
constexpr const char* kArrowAtLeft = ":/icons/toolbar/overlay_arrow_at_left.png";
constexpr const char* kArrowAtRight = ":/icons/toolbar/overlay_arrow_at_right.png";

QIcon scaledIcon(const QPixmap& picture)
{
    // The longer side becomes 128 and the proportions are kept: a picture of 256 x 128 ends up as
    // 128 x 64.
    return QIcon(picture.scaled(kSendIconPx, kSendIconPx, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

void showSendToolpathsButton(const MainWindowForm& form, bool show)
{
    QToolBar* bar = form.mainToolBar;
    const bool present = bar->actions().contains(form.actionSendToolpaths);
    if (show && !present) {
        const QList<QAction*> actions = bar->actions();
        const qsizetype write = actions.indexOf(form.actionWriteNcFile);
        // If the write button is missing or last on the bar, this is null, and insertAction then
        // appends at the end.
        QAction* before = write >= 0 && write + 1 < actions.size() ? actions[write + 1] : nullptr;
        bar->insertAction(before, form.actionSendToolpaths);
    } else if (!show && present) {
        // This only takes the action off the bar; the action itself lives on and can be inserted
        // again later.
        bar->removeAction(form.actionSendToolpaths);
    }
}

void applyActionStates(const MainWindowForm& form, const ActionStates& states)
{
    for (const ActionState& state : states.actions) {
        QAction* action = form.*state.action;
        action->setEnabled(state.enabled);
        // An empty optional leaves the mark untouched. setChecked emits toggled() but not
        // triggered(), so updating the marks does not run the commands connected to triggered().
        if (state.checked)
            action->setChecked(*state.checked);
    }
    form.menuBar->setEnabled(states.menuBarEnabled);
    form.mainToolBar->setEnabled(states.toolbarEnabled);

    form.actionProject_LoadGeometryFile->setText(states.loadGeometryAdds
                                                     ? KvMainWindowText::tr("Add &Geometry File...")
                                                     : KvMainWindowText::tr("Load &Geometry File..."));
    form.actionProject_LoadVectorFile->setText(states.loadVectorAdds ? KvMainWindowText::tr("Add &Vector File...")
                                                                     : KvMainWindowText::tr("Load &Vector File..."));
    form.actionSendToolpaths->setToolTip(states.sendToolpathsTip);
    form.actionSendNcProgram->setToolTip(states.sendNcProgramTip);

    // One icon serves all three zoom actions, so they change together when the direction is
    // reversed.
    const QIcon zoom(QString::fromLatin1(states.zoomActionsShowZoomIn ? ":/icons/toolbar/view_mouse_zoom_pos.png"
                                                                      : ":/icons/toolbar/view_mouse_zoom_neg.png"));
    for (QAction* action : {form.actionView_MouseZooming, form.actionView_ZoomIn, form.actionView_ZoomOut})
        action->setIcon(zoom);

    showSendToolpathsButton(form, states.sendToolpathsOnToolbar);
}

void overlayActionIcon(QAction* action, const QPixmap& overlay)
{
    const QPixmap base = action->icon().pixmap(kSendIconPx, kSendIconPx, QIcon::Normal, QIcon::Off);
    QPixmap composed(kSendIconPx, kSendIconPx);
    // A new pixmap has undefined content, so without this fill the areas that neither picture
    // covers could show garbage.
    composed.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is turned into an icon. Both pictures
        // start at the upper left corner, so a base smaller than the canvas is not centred.
        QPainter painter(&composed);
        painter.drawPixmap(0, 0, base);
        painter.drawPixmap(0, 0, overlay);
    }
    action->setIcon(QIcon(composed));
}

void updateSendActionIcons(const MainWindowForm& form, const QPixmap& machinePicture,
                           const QPixmap& externalProgramIcon)
{
    QIcon base;
    if (!machinePicture.isNull())
        base = scaledIcon(machinePicture);
    else if (!externalProgramIcon.isNull())
        base = scaledIcon(externalProgramIcon);
    else
        base = QIcon(QStringLiteral(":/icons/misc/millingmachine.png"));
    const QPixmap arrow(QString::fromLatin1(kArrowAtLeft));
    for (QAction* action : {form.actionSendToolpaths, form.actionSendNcProgram}) {
        // Must come before the overlay, which reads the icon back from the action.
        action->setIcon(base);
        overlayActionIcon(action, arrow);
    }
}

void decorateActionIcons(const MainWindowForm& form, const QPixmap& machinePicture, const QPixmap& externalProgramIcon)
{
    updateSendActionIcons(form, machinePicture, externalProgramIcon);
    // From here on the actions' own icons are the base, so a second call would paint another arrow
    // over the composed result.
    overlayActionIcon(form.actionWriteNcFile, QPixmap(QString::fromLatin1(kArrowAtLeft)));
    const QPixmap right(QString::fromLatin1(kArrowAtRight));
    for (QAction* action : {form.actionProject_LoadVectorFile, form.actionProject_LoadGeometryFile,
                            form.actionProject_LoadBitmapFile, form.actionExportZGrid, form.actionExportSimulation})
        overlayActionIcon(action, right);
}

} // namespace kelvora
