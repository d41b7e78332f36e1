#pragma once
// The current project as a script sees it: its parts, the active part, its name and file and the
// NC file extension of its machine's postprocessor. The object stands for whatever project is
// current when a member is read, so it outlives opening and closing projects.

#include "script/script_object.h"

#include <QString>

namespace kelvora {
class KvProject;
} // namespace kelvora

namespace kvscript {

class ScriptPart;

class ScriptProject : public ScriptObject {
    Q_OBJECT
    Q_MOC_INCLUDE("script/script_part.h")
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString filePath READ filePath)
    Q_PROPERTY(bool modified READ modified)
    Q_PROPERTY(int partCount READ partCount)
    Q_PROPERTY(int activePartIndex READ activePartIndex WRITE setActivePartIndex)
    Q_PROPERTY(kvscript::ScriptPart* activePart READ activePart)
    Q_PROPERTY(QString defaultNCFileExtension READ defaultNCFileExtension)

public:
    ScriptProject(IScriptShell& shell, QObject* parent);

    QString name() const;
    QString filePath() const;
    bool modified() const;
    int partCount() const;
    int activePartIndex() const;
    void setActivePartIndex(int index);
    // A new handle each time, owned by the script.
    ScriptPart* activePart() const;
    // The output file extension of the project's postprocessor without its dot ("nc"); "*" when
    // the postprocessor names none.
    QString defaultNCFileExtension() const;

    Q_INVOKABLE kvscript::ScriptPart* part(int index) const;

    // The current project; throws when there is none.
    kelvora::KvProject& current() const;
};

} // namespace kvscript
