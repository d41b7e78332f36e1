#pragma once
// The scripts' texts are looked up under the bare class names, as the translations list them, not
// under the namespace-qualified names.

#include <QCoreApplication>

namespace kvscript {

struct RunScriptControlText {
    Q_DECLARE_TR_FUNCTIONS(RunScriptControl)
};

struct DlgScriptRunningText {
    Q_DECLARE_TR_FUNCTIONS(DlgScriptRunning)
};

} // namespace kvscript
