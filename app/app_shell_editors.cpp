#include "app/app_shell.h"

#include "app/curve_support_editors.h"
#include "app/geo_support_tabs_editor.h"
#include "views/edit/edit_curve_selection_control.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/edit/edit_segment_control.h"
#include "views/edit/set_centre_control.h"

#include <QDialog>

namespace kelvora {

bool AppShell::editCustomTabs(QWidget* parent, VectorOperation& operation)
{
    return runCustomTabsDialog(parent, operation);
}

bool AppShell::editCustomDogBones(QWidget* parent, VectorOperation& operation)
{
    return runCustomDogBonesDialog(parent, operation);
}

bool AppShell::editCurveSelection(QWidget* parent, VectorOperation& operation, int kind,
                                  CurveSelectionChoice& choice)
{
    return kelvora::editCurveSelection(parent, operation, kind, choice);
}

bool AppShell::editSupportTabs(QWidget* parent, Part& workingPart)
{
    return editSupportTabsGraphically(parent, workingPart);
}

bool AppShell::editMaterialBlock(QWidget* parent, Part& part, MaterialBlock& block, bool& showTranslated)
{
    return editMaterialBlockGraphically(parent, part, block, showTranslated);
}

bool AppShell::editOperationArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                 bool& showTranslated)
{
    return editOperationAreaGraphically(parent, part, operation, area, showTranslated);
}

bool AppShell::editOperationFreeformArea(QWidget* parent, Part& part, OperationBase& operation, OperationArea& area,
                                         bool& showTranslated)
{
    return kelvora::editOperationFreeformArea(parent, part, operation, area, showTranslated);
}

bool AppShell::editRoundCentre(QWidget* parent, Part& part, OperationBase& operation, double& centreX,
                               double& centreY, bool& translated)
{
    SetCentreControl control(&part, &operation, &centreX, &centreY);
    control.setUsesTranslatedCoordinates(translated);
    const bool accepted = control.exec(parent) == QDialog::Accepted;
    translated = control.usesTranslatedCoordinates();
    return accepted;
}

} // namespace kelvora
