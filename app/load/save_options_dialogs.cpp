/*
 * Runs the option dialog for the part and hands its answers back as a plain struct; any result but
 * Accepted gives nullopt, so a cancel stays distinct from accepting with nothing chosen.
 */
#include "app/load/save_options_dialogs.h"

#include "dialogs/data/dlg_save_geometry.h"
#include "dialogs/data/dlg_save_vector.h"
#include "model/part/part.h"

namespace kelvora {

std::optional<SaveGeometryChoices> askSaveGeometryChoices(const Part& part, QWidget* parent)
{
    DlgSaveGeometry dialog(&part, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The values are positional and all bool: a swapped pair would still compile, so keep the
    // member order of SaveGeometryChoices.
    return SaveGeometryChoices{dialog.includeCenter(), dialog.includeMirror(),      dialog.includeRotation(),
                               dialog.includeScale(),  dialog.includeTranslation(), dialog.includeSupportTabs()};
}

std::optional<SaveVectorChoices> askSaveVectorChoices(const Part& part, QWidget* parent)
{
    DlgSaveVector dialog(&part, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return SaveVectorChoices{dialog.includePanning(), dialog.includeMirror(), dialog.includeRotation(),
                             dialog.includeScale(), dialog.includeTranslation()};
}

} // namespace kelvora
