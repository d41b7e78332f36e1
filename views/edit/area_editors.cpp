/*
 * Forwards requests to edit a material block, an operation area or a round centre to the view
 * dialogs, and keeps the process-wide choice of the object that answers them. Callers go through
 * areaEditors(), which hands out the installed object or, while none is installed, a default built
 * on first use.
 */
#include "views/edit/area_editors.h"

#include "views/edit/edit_freeform_segment_control.h"
#include "views/edit/edit_segment_control.h"
#include "views/edit/set_centre_control.h"

#include <QDialog>

#include <utility>

namespace kelvora {

namespace {

AreaEditors* g_installedEditors = nullptr;

} // namespace

bool AreaEditors::editMaterialBlock(QWidget* parent, Part& part, MaterialBlock& block, bool& showTranslated)
{
    return editMaterialBlockGraphically(parent, part, block, showTranslated);
}

bool AreaEditors::editOperationArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                    bool& showTranslated)
{
    return editOperationAreaGraphically(parent, part, operation, area, showTranslated);
}

bool AreaEditors::editOperationFreeformArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                            bool& showTranslated)
{
    return kelvora::editOperationFreeformArea(parent, part, operation, area, showTranslated);
}

bool AreaEditors::editRoundCentre(QWidget* parent, Part& part, OperationBase& operation, double& centreX,
                                  double& centreY, bool& translated)
{
    // The dialog gets pointers to the caller's centre values. The coordinate choice is copied back
    // after a cancel too.
    SetCentreControl control(&part, &operation, &centreX, &centreY);
    control.setUsesTranslatedCoordinates(translated);
    const bool accepted = control.exec(parent) == QDialog::Accepted;
    translated = control.usesTranslatedCoordinates();
    return accepted;
}

AreaEditors& areaEditors()
{
    static AreaEditors viewsOwn;
    return g_installedEditors ? *g_installedEditors : viewsOwn;
}

AreaEditors* setAreaEditors(AreaEditors* editors)
{
    // Returns the previous pointer so a caller can restore it; null selects the default again. The
    // object is not owned here.
    return std::exchange(g_installedEditors, editors);
}

} // namespace kelvora
