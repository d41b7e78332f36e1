#include "ui/toolkit/curve_editor_hooks.h"

#include "foundation/core/hook_slot.h"

namespace {

kelvora::HookSlot<CustomCurveEditor> tabsEditor("setCustomTabsEditor");
kelvora::HookSlot<CustomCurveEditor> dogbonesEditor("setCustomDogBonesEditor");
kelvora::HookSlot<CurveSelectionEditor> selectionEditor("setCurveSelectionEditor");

} // namespace

CustomCurveEditor setCustomTabsEditor(CustomCurveEditor editor)
{
    return tabsEditor.exchange(std::move(editor));
}

CustomCurveEditor setCustomDogBonesEditor(CustomCurveEditor editor)
{
    return dogbonesEditor.exchange(std::move(editor));
}

bool runCustomTabsEditor(QWidget* parent, kelvora::VectorOperation& operation)
{
    return tabsEditor && tabsEditor.get()(parent, operation);
}

bool runCustomDogBonesEditor(QWidget* parent, kelvora::VectorOperation& operation)
{
    return dogbonesEditor && dogbonesEditor.get()(parent, operation);
}

CurveSelectionEditor setCurveSelectionEditor(CurveSelectionEditor editor)
{
    return selectionEditor.exchange(std::move(editor));
}

bool runCurveSelectionEditor(QWidget* parent, kelvora::VectorOperation& operation, int kind,
                             CurveSelectionChoice& choice)
{
    return selectionEditor && selectionEditor.get()(parent, operation, kind, choice);
}
