#pragma once
// Tells the user what the application context found while it loaded the preferences, the
// driver libraries and the default project at start-up: message boxes and the questions that
// let newer or outdated drivers be written again in this release's format.

#include "model/settings/context_load_control.h"

#include <QObject>
#include <QString>

#include <vector>

class QWidget;

namespace kelvora {

class File_ToolBase;

class ContextLoadControl : public QObject, public IContextLoadControl {
    Q_OBJECT

public:
    // Whether the user's settings are new: their first start generates whatever driver the
    // drivers folder lacks, also where the user put a driver there by hand beforehand.
    enum class Start { First, Later };

    // parent: the window of every message box; may be null.
    explicit ContextLoadControl(QWidget* parent, Start start = Start::Later);

    void driversDirectoryMissing() override;
    void defaultDriversCreated(bool cutter, bool postProcessor, bool machine) override;
    void newerDriversFound(Library_Cutter& cutters, Library_PostProcessor& postProcessors,
                           Library_MillingMachine& machines) override;
    void obsoleteLaserSettingFound(Library_PostProcessor& postProcessors) override;
    void defaultMachineMissing(KvProject& defaultProject) override;
    // After each warning the missing-driver dialog offers replacements.
    void defaultCutterMissing(KvProject& defaultProject) override;
    void exactDefaultCutterMissing(int resultBit) override;

    // "\n", then a line "- name  (file)" per driver; with more than `places` drivers the
    // first places - 1 and "...", then "\n".
    static QString driverList(const std::vector<File_ToolBase*>& drivers, int places);
    // In place of the promise to ask for a replacement where nobody can be asked.
    static QString unattendedReplacementNote();

private:
    static QString automaticReplacementHint();

    QWidget* m_parent;
    Start m_start;
};

} // namespace kelvora
