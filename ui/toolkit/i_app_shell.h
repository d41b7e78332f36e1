#pragma once
// What the toolkit, the dialogs and the wizards ask of the application layer above them (the
// main controller, the program object and the dialogs of other families): their one way up.
// The application implements every function and installs it once at start-up. Before that
// (tests of a lower layer, headless use) appShell() is null and callers fall back on their own
// defaults, which the comments name.

#include <QPixmap>
#include <QString>

#include <memory>
#include <string>
#include <utility>

class QWidget;

namespace kelvora {

class BitmapData;
class Cutter;
class Geometry;
class KvProject;
class MillingMachine;
class OperationBase;
class OperationStartEndCommands;
class Part;
class PostProcessor;
struct TransformSet;
class VectorData;
class VectorOperation;

class IAppShell {
public:
    virtual ~IAppShell() = default;

    // The user's own picture of the machine, null when none lies beside the program.
    virtual QPixmap machinePicture() const = 0;

    // Runs the cutter library modally over parent with preselect chosen; a library opened from
    // a dialog leaves the main window's refresh to that dialog. Without the shell nothing is
    // shown and the answer is false. The library may delete or replace
    // cutters: callers look their cutter up again by name afterwards.
    virtual bool showCutterLibrary(Cutter* preselect, bool fromDialog, QWidget* parent) = 0;
    // Runs the postprocessor library modally over parent with preselect chosen (the machine
    // dialog's "Library..." button). Without the shell nothing is shown (false). The library
    // may remove postprocessors: callers look theirs up again afterwards.
    virtual bool showPostProcessorLibrary(PostProcessor* preselect, QWidget* parent) = 0;
    // After an operation editor stored its values: the calculation checks of the operation (errors
    // only) and then of its part, each failure shown over parent. Without the shell nothing is checked.
    virtual void checkEditedOperation(OperationBase* operation, QWidget* parent) = 0;
    // Runs the NC code editor modally over parent on commands (lines joined by "{N}"), with the
    // operation's machine and the feed rate (mm/s) and spindle speed for its example. True when
    // the user pressed OK with a different text, which is then in commands. Without the shell
    // commands stay as they are (false).
    virtual bool editNcCommands(std::string& commands, const OperationBase* operation, double feedRate,
                                int spindleSpeed, QWidget* parent) = 0;
    // After the part dialog stored its values: the calculation checks of the part with all its
    // operations (no warnings), a failure shown over parent. Without the shell nothing is checked.
    virtual void checkEditedPart(Part* part, QWidget* parent) = 0;
    // Runs the machine library modally over parent with preselect chosen, after its optional
    // warning. Without the shell nothing is shown. The library may delete machines.
    virtual void showMachineLibrary(MillingMachine* preselect, bool fromDialog, QWidget* parent) = 0;
    // Whether the floating project notes window is shown; false without the shell.
    virtual bool isProjectNotesVisible() const = 0;
    // Shows the floating part information window, or hides it when shown, as its menu command
    // does (the 3D mouse in a set-graphically view). Without the shell nothing happens.
    virtual void togglePartInformation() = 0;

    // The project dialog's data pages read files through the application's load controls. An
    // empty path asks for the file first (*chosenPath receives it, empty when the user
    // cancelled). The progress and the warning or error of the load are shown over parent.
    // Null when cancelled or failed, or without the shell. A mesh for a project that
    // turns its meshes inside out itself keeps the file's winding.
    virtual std::unique_ptr<Geometry> loadGeometryFile(const std::string& path, const KvProject& project,
                                                       const TransformSet* transform, QWidget* parent,
                                                       std::string* chosenPath) = 0;
    // idText: the identifier the new data take, in decimal; empty gives one unique in project.
    virtual std::unique_ptr<VectorData> loadVectorFile(const std::string& path, const KvProject& project,
                                                       const std::string& idText, bool preserveCurveDirection,
                                                       QWidget* parent, std::string* chosenPath) = 0;
    virtual std::unique_ptr<BitmapData> loadBitmapFile(const std::string& path, QWidget* parent,
                                                       std::string* chosenPath) = 0;
    // Appends newly added vector data as the load command does: while the project has no answer
    // about Z values yet and the data hold some, the optional question decides first.
    virtual void addVectorDataToProject(KvProject& project, std::unique_ptr<VectorData> data, QWidget* parent) = 0;
    // "Save as..." of one data file of the project (data kinds as operation types: 0 vector data,
    // 1 geometry, 2 the bitmap; index in its collection) with the save options and file dialog.
    // Without the shell nothing is saved.
    virtual void saveDataFile(KvProject& project, int dataKind, int index, QWidget* parent) = 0;
    // The main window after the project dialog changed design data: its refresh, the view
    // layout and the part information. Without the shell nothing happens.
    virtual void refreshAfterDataEdit() = 0;
    // Whether a data file added beside others is placed against them in the transformation
    // dialog (not when the application switched those dialogs off). Without the shell: true.
    virtual bool placesAddedDataFiles() const = 0;

    // Shows the file selected in the desktop's file manager ("Open File Location"); without the
    // shell the desktop opens its folder.
    virtual void openFileLocation(const QString& path) = 0;
    // The main window's project (the units page, the postprocessor's examples, the NC code
    // editor); null without one, as without the shell.
    virtual KvProject* currentProject() const = 0;
    // Opens a help page: topic "hidd_….htm", anchor the part after "#" (empty when none); parent
    // is the window to report problems over, null for the active window. Without the shell a
    // request is dropped.
    virtual void showHelp(QWidget* parent, const QString& topic, const QString& anchor) = 0;

    // The dialogs of other families that the vector operation pages open. The clean-up dialog
    // of a V-carving operation (the dialog's values, not yet stored) with the clean-up's name
    // and the window title: the chosen cutter, or null on Cancel (also without the shell).
    virtual Cutter* chooseVCarveCleanupCutter(QWidget* parent, VectorOperation& vCarve, const std::string& name,
                                              const QString& title) = 0;
    // The NC commands before and after an operation, edited in place: true when accepted with a
    // change (without the shell the commands stay as they are).
    virtual bool editStartEndCommands(QWidget* parent, OperationBase& operation, bool defaultsMode,
                                      OperationStartEndCommands& commands, double feedRate, int spindleSpeed) = 0;
};

// Not owned; null removes it. Returns the previous one.
IAppShell* setAppShell(IAppShell* shell);
IAppShell* appShell();

} // namespace kelvora
