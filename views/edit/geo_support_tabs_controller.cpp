/*
 * Decides from the part's tabs how far the modal editor may go: free tabs end the call with a
 * warning, axis-aligned ones open it for resizing, and others open it in full. The project's
 * coordinate choice goes into the editor before exec() and is written back after OK. Without a
 * project, the optional warning and that choice are skipped.
 */
#include "views/edit/geo_support_tabs_controller.h"

#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"
#include "views/edit/edit_geo_tabs_controller.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>

namespace kelvora {

namespace {

struct GeoSupportTabsControllerText {
    Q_DECLARE_TR_FUNCTIONS(GeoSupportTabsController)
};

} // namespace

GeoSupportTabsController::GeoSupportTabsController(Part* part, QWidget* parentForEditor)
    : m_part(part), m_parent(parentForEditor)
{
}

bool GeoSupportTabsController::checkEditableOrientations()
{
    if (!m_part)
        return false;
    // m_parent is a QPointer and reads null once its widget is destroyed; the messages then have
    // no parent.
    QWidget* messageParent = m_parent ? m_parent->window() : nullptr;
    const QString cause =
        GeoSupportTabsControllerText::tr("Some support tabs have an orientation that can't be achieved via the "
                                         "user-interface (you have used a custom wizard or a script).");
    if (m_part->hasFreeTabs()) {
        Messenger::warning(
            messageParent,
            cause + QLatin1Char('\n')
                + GeoSupportTabsControllerText::tr("The current orientations make editing the tabs impossible."),
            GeoSupportTabsControllerText::tr("Error"));
        return false;
    }
    KvProject* project = m_part->project();
    const bool resizeOnly = m_part->hasAxisAlignedTabs();
    if (resizeOnly && project)
        Messenger::warningOptionalForProject(
            messageParent, *project, "NonRotatableGeoSupports",
            cause + QLatin1Char('\n')
                + GeoSupportTabsControllerText::tr(
                    "Because of this it is only possible to resize existing support tabs."));
    EditGeoTabsController editor(m_part, resizeOnly);
    if (project)
        editor.setUsesTranslatedCoordinates(project->useTranslationForGeometrySupports());
    if (editor.exec(m_parent) != QDialog::Accepted)
        return false;
    if (project)
        project->setUseTranslationForGeometrySupports(editor.usesTranslatedCoordinates());
    // OK alone isn't enough: if the editor applied nothing the result is false, although the
    // coordinate choice has been stored by then.
    return editor.applied();
}

} // namespace kelvora
