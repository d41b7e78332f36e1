/*
 * Answers a script's questions about the open project by asking the shell for it afresh on each
 * access, so nothing about the project is stored here. Work on the project runs inside guarded(),
 * where a missing project, part or postprocessor is raised as std::runtime_error. activePart() is
 * built from activePartIndex() and part().
 */
#include "script/script_project.h"

#include "drivers/post_processor.h"
#include "model/project/kv_project.h"
#include "script/i_script_shell.h"
#include "script/script_part.h"

#include <stdexcept>

namespace kvscript {

ScriptProject::ScriptProject(IScriptShell& shell, QObject* parent) : ScriptObject(shell, parent) {}

// Not guarded itself: call it inside a guarded() lambda, as the members here do, and don't keep
// the reference between calls.
kelvora::KvProject& ScriptProject::current() const
{
    kelvora::KvProject* project = shell().currentProject();
    if (!project)
        throw std::runtime_error("There is no project.");
    return *project;
}

QString ScriptProject::name() const
{
    return guarded([&] { return QString::fromStdString(current().name()); });
}

QString ScriptProject::filePath() const
{
    return guarded([&] { return QString::fromStdString(current().filePath()); });
}

bool ScriptProject::modified() const
{
    return guarded([&] { return current().isModified(); });
}

int ScriptProject::partCount() const
{
    return guarded([&] { return current().numberOfParts(); });
}

int ScriptProject::activePartIndex() const
{
    return guarded([&] { return current().activePartIndex(); });
}

void ScriptProject::setActivePartIndex(int index)
{
    // With three parts, 0 to 2 pass; -1 or 3 throws before the project is touched, and the refresh
    // is skipped too.
    guarded([&] {
        kelvora::KvProject& project = current();
        if (index < 0 || index >= project.numberOfParts())
            throw std::runtime_error("activePartIndex " + std::to_string(index) + " is not a part of the project.");
        project.setActivePartIndex(index);
        shell().refreshAll();
    });
}

ScriptPart* ScriptProject::activePart() const
{
    return part(activePartIndex());
}

ScriptPart* ScriptProject::part(int index) const
{
    // The lambda returns true or throws, so false means that guarded() caught the throw. Without
    // this test a handle to a missing part would be made.
    const bool exists = guarded([&] {
        if (index < 0 || index >= current().numberOfParts())
            throw std::runtime_error("part(" + std::to_string(index) + "): the project has no such part.");
        return true;
    });
    if (!exists)
        return nullptr;
    // No parent: the script owns the handle and its collector deletes it on the script's thread.
    return new ScriptPart(shell(), index);
}

QString ScriptProject::defaultNCFileExtension() const
{
    return guarded([&] {
        const kelvora::PostProcessor* post = current().postProcessor();
        if (!post)
            throw std::runtime_error("defaultNCFileExtension: the project's machine has no postprocessor.");
        return QString::fromStdString(post->getOutputFileExtension());
    });
}

} // namespace kvscript
