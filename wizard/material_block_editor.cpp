/*
 * Lets the user edit a material block in the graphical dialog without touching the project
 * meanwhile: the dialog works on a temporary part and a copy of the block, and only an accepted
 * result goes back to the caller's block and the project's translation setting.
 */
#include "wizard/material_block_editor.h"

#include "wizard/i_wizard_shell.h"
#include "wizard/wizard.h"

#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

namespace kelvora::materialpage {

std::unique_ptr<Part> blockEditorPart(KvProject& project, const Part& part)
{
    Cutter* cutter = nullptr;
    if (const Part* defaults = defaultTemplatePart(); defaults && defaults->lastOperation())
        cutter = defaults->lastOperation()->cutter();
    if (!cutter && part.lastOperation())
        cutter = part.lastOperation()->cutter();
    auto standIn = std::make_unique<Part>(&project, cutter, false);
    standIn->copySettings(part);
    // Invalidated after the copy, since boundings worked out earlier would not belong to the
    // copied settings.
    standIn->invalidateBoundings();
    return standIn;
}

bool editBlockGraphically(Wizard& runner, MaterialBlock& block, bool minRadiusFixed)
{
    KvProject* project = runner.project();
    Part* active = runner.part(-1);
    if (!project || !active || !runner.shell())
        return false;
    const std::unique_ptr<Part> standIn = blockEditorPart(*project, *active);
    // The dialog edits this copy in place, so a cancelled run can leave changes in it but not in
    // block.
    MaterialBlock edited = block;
    bool showTranslated = project->useTranslationForPartSegment();
    if (!runner.shell()->editMaterialBlock(*standIn, edited, minRadiusFixed, showTranslated))
        return false;
    project->setUseTranslationForPartSegment(showTranslated);
    block = edited;
    return true;
}

} // namespace kelvora::materialpage
