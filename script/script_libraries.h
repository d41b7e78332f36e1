#pragma once
// The driver libraries as a script sees them: the cutter names, in library order, and the
// library dialogs.

#include "script/script_object.h"

#include <QString>
#include <QStringList>

namespace kvscript {

class ScriptCutterLibrary : public ScriptObject {
    Q_OBJECT

public:
    ScriptCutterLibrary(IScriptShell& shell, QObject* parent);

    // Empty when the library is empty; the first name starts the iteration of getNextCutterName.
    Q_INVOKABLE QString getFirstCutterName();
    // The next name; empty after the last.
    Q_INVOKABLE QString getNextCutterName();
    Q_INVOKABLE QStringList getAllCutterNames() const;
    Q_INVOKABLE void editInDialog();
};

class ScriptMillingMachineLibrary : public ScriptObject {
    Q_OBJECT

public:
    ScriptMillingMachineLibrary(IScriptShell& shell, QObject* parent);

    Q_INVOKABLE void editInDialog();
};

} // namespace kvscript
