#pragma once
// The graphical editors of a vector operation's own tabs and dog-bones belong to the views
// above the toolkit; the application installs them at start-up and the toolkit's edit logic
// runs them through these hooks. Each runs modally over parent on the operation and answers
// whether the user accepted. Without an editor nothing is edited and the answer is false.

#include <functional>

class QWidget;

namespace kelvora {
class VectorOperation;
}

using CustomCurveEditor = std::function<bool(QWidget* parent, kelvora::VectorOperation& operation)>;

// Each setter returns the previous hook; an empty hook removes the editor.
CustomCurveEditor setCustomTabsEditor(CustomCurveEditor editor);
CustomCurveEditor setCustomDogBonesEditor(CustomCurveEditor editor);

bool runCustomTabsEditor(QWidget* parent, kelvora::VectorOperation& operation);
bool runCustomDogBonesEditor(QWidget* parent, kelvora::VectorOperation& operation);
