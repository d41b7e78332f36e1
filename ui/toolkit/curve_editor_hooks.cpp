#include "ui/toolkit/curve_editor_hooks.h"

#include <utility>

namespace {

CustomCurveEditor& tabsEditor()
{
    static CustomCurveEditor editor;
    return editor;
}

CustomCurveEditor& dogbonesEditor()
{
    static CustomCurveEditor editor;
    return editor;
}

CurveSelectionEditor& selectionEditor()
{
    static CurveSelectionEditor editor;
    return editor;
}

} // namespace

CustomCurveEditor setCustomTabsEditor(CustomCurveEditor editor)
{
    return std::exchange(tabsEditor(), std::move(editor));
}

CustomCurveEditor setCustomDogBonesEditor(CustomCurveEditor editor)
{
    return std::exchange(dogbonesEditor(), std::move(editor));
}

bool runCustomTabsEditor(QWidget* parent, kelvora::VectorOperation& operation)
{
    return tabsEditor() && tabsEditor()(parent, operation);
}

bool runCustomDogBonesEditor(QWidget* parent, kelvora::VectorOperation& operation)
{
    return dogbonesEditor() && dogbonesEditor()(parent, operation);
}

CurveSelectionEditor setCurveSelectionEditor(CurveSelectionEditor editor)
{
    return std::exchange(selectionEditor(), std::move(editor));
}

bool runCurveSelectionEditor(QWidget* parent, kelvora::VectorOperation& operation, int kind,
                             CurveSelectionChoice& choice)
{
    return selectionEditor() && selectionEditor()(parent, operation, kind, choice);
}
