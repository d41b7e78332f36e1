#pragma once
// Typing into the operation dialog's edits in the tests.

#include "ui/toolkit/line_edit.h"

#include <QString>

namespace kelvora::test {

// Types into an edit as a user does: the edit signals reach the dialog's change tracking.
inline void type(LineEdit* edit, const QString& text)
{
    edit->setValueText(text, true);
}

} // namespace kelvora::test
