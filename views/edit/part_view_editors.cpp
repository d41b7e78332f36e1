/*
 * Passes editing requests for a part on to the dialogs and controls that carry them out, and lets
 * another PartViewEditors object take their place. partViewEditors() returns the installed object
 * or, without one, a static default built on first use. setPartViewEditors() returns the previous
 * pointer, so a caller can put it back later.
 */
#include "views/edit/part_view_editors.h"

#include "views/edit/edit_freeform_segment_control.h"
#include "views/edit/edit_segment_control.h"
#include "views/edit/geo_support_tabs_controller.h"
#include "views/edit/set_centre_control.h"

#include <QDialog>

#include <utility>

namespace kelvora {

namespace {

// Not owned: nothing here deletes it, so an installed object must stay alive until it is replaced.
// Null brings back the default.
PartViewEditors* g_installedEditors = nullptr;

} // namespace

bool PartViewEditors::editSupportTabs(QWidget* parent, Part& workingPart)
{
    GeoSupportTabsController tabs(&workingPart, parent);
    return tabs.checkEditableOrientations();
}

bool PartViewEditors::editMaterialBlock(QWidget* parent, Part& part, MaterialBlock& block, bool& showTranslated)
{
    return editMaterialBlockGraphically(parent, part, block, showTranslated);
}

bool PartViewEditors::editOperationArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                        bool& showTranslated)
{
    return editOperationAreaGraphically(parent, part, operation, area, showTranslated);
}

bool PartViewEditors::editOperationFreeformArea(QWidget* parent, Part& part, OperationBase& operation,
                                                OperationArea& area, bool& showTranslated)
{
    // The qualifier is needed: the plain name would find this member first and call itself without
    // end.
    return kelvora::editOperationFreeformArea(parent, part, operation, area, showTranslated);
}

bool PartViewEditors::editRoundCentre(QWidget* parent, Part& part, OperationBase& operation, double& centreX,
                                      double& centreY, bool& translated)
{
    SetCentreControl control(&part, &operation, &centreX, &centreY);
    control.setUsesTranslatedCoordinates(translated);
    const bool accepted = control.exec(parent) == QDialog::Accepted;
    // Copied back after Cancel too, so the coordinate choice outlasts a dismissed dialog.
    translated = control.usesTranslatedCoordinates();
    return accepted;
}

PartViewEditors& partViewEditors()
{
    static PartViewEditors viewsOwn;
    return g_installedEditors ? *g_installedEditors : viewsOwn;
}

PartViewEditors* setPartViewEditors(PartViewEditors* editors)
{
    return std::exchange(g_installedEditors, editors);
}

} // namespace kelvora
