#pragma once
// The driver library commands of the command controller: the cutter, machine and
// postprocessor libraries opened from the Options menu or a wizard, with the project
// refreshed after them.

#include <QObject>

namespace kelvora {

class ICommandHost;
class Cutter;
class MillingMachine;
class PostProcessor;

class LibraryCommands : public QObject {
    Q_OBJECT

public:
    explicit LibraryCommands(ICommandHost& host);
    LibraryCommands(const LibraryCommands&) = delete;
    LibraryCommands& operator=(const LibraryCommands&) = delete;

    // An optional note, then the library dialog with that driver preselected (null: the
    // project's); unless called from a dialog the project is refreshed afterwards.
    void showCutterLibrary(Cutter* inUse, bool fromDialog);
    void showMachineLibrary(MillingMachine* preselect, bool fromDialog);
    void showPostProcessorLibrary(PostProcessor* preselect, bool fromDialog);

public slots:
    // The Options menu's library commands: the project's drivers, with the refresh afterwards.
    void showCutterLibrary() { showCutterLibrary(nullptr, false); }
    void showMachineLibrary() { showMachineLibrary(nullptr, false); }
    void showPostProcessorLibrary() { showPostProcessorLibrary(nullptr, false); }

private:
    // After a library closed: the project checked, its views and tree refreshed (not from a dialog).
    void afterLibrary(bool fromDialog);

    ICommandHost& m_host;
};

} // namespace kelvora
