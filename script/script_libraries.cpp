/*
 * Answers a script's questions about cutter names from the application context's cutter library
 * and opens the library dialogs through the shell. Each call goes through guarded, so the library
 * is reached on the GUI thread and a missing context comes back as the script's exception.
 */
#include "script/script_libraries.h"

#include "drivers/library_cutter.h"
#include "model/settings/application_context.h"
#include "script/i_script_shell.h"

#include <stdexcept>

namespace kvscript {
namespace {

kelvora::Library_Cutter& cutters()
{
    auto* context = kelvora::ApplicationContext::instance();
    if (!context)
        throw std::runtime_error("The cutter library is not loaded.");
    return context->cutterLibrary();
}

} // namespace

ScriptCutterLibrary::ScriptCutterLibrary(IScriptShell& shell, QObject* parent) : ScriptObject(shell, parent) {}

QString ScriptCutterLibrary::getFirstCutterName()
{
    return guarded([] { return QString::fromStdString(cutters().getFirstCutterName()); });
}

// The iteration's position is kept by the library, not by this object, so two script objects
// stepping through the names share it.
QString ScriptCutterLibrary::getNextCutterName()
{
    return guarded([] { return QString::fromStdString(cutters().getNextCutterName()); });
}

QStringList ScriptCutterLibrary::getAllCutterNames() const
{
    return guarded([] {
        QStringList names;
        for (const std::string& name : cutters().getAllCutterNames())
            names << QString::fromStdString(name);
        return names;
    });
}

void ScriptCutterLibrary::editInDialog()
{
    guarded([&] { shell().showCutterLibrary(); });
}

ScriptMillingMachineLibrary::ScriptMillingMachineLibrary(IScriptShell& shell, QObject* parent)
    : ScriptObject(shell, parent)
{
}

void ScriptMillingMachineLibrary::editInDialog()
{
    guarded([&] { shell().showMachineLibrary(); });
}

} // namespace kvscript
