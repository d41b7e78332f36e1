#pragma once
// What views, dialogs and wizards ask of the application layer above them (the main controller
// and the program object). They call this interface; the application implements it and
// installs it at start-up, as the strategy library does for the model. Before that (tests of a
// lower layer, headless use) appShell() is null and callers fall back on their own defaults.

#include <QPixmap>

#include <memory>
#include <string>

class QWidget;

namespace kelvora {

class BitmapData;
class Cutter;
class Geometry;
class KvProject;
class MillingMachine;
class OperationBase;
class Part;
class PostProcessor;
struct TransformSet;
class VectorData;

class IAppShell {
public:
    virtual ~IAppShell() = default;

    // The user's own picture of the machine, null when none lies beside the program.
    virtual QPixmap machinePicture() const = 0;

    // Runs the cutter library modally over parent with preselect chosen; a library opened from
    // a dialog leaves the main window's refresh to that dialog. The fallback, until the library
    // dialog is there, shows nothing and answers false. The library may delete or replace
    // cutters: callers look their cutter up again by name afterwards.
    virtual bool showCutterLibrary(Cutter* preselect, bool fromDialog, QWidget* parent);
    // Runs the postprocessor library modally over parent with preselect chosen (the machine
    // dialog's "Library..." button). The fallback shows nothing and answers false. The library
    // may remove postprocessors: callers look theirs up again afterwards.
    virtual bool showPostProcessorLibrary(PostProcessor* preselect, QWidget* parent);
    // After an operation editor stored its values: the calculation checks of the operation (errors
    // only) and then of its part, each failure shown over parent. The fallback checks nothing.
    virtual void checkEditedOperation(OperationBase* operation, QWidget* parent);
    // Runs the NC code editor modally over parent on commands (lines joined by "{N}"), with the
    // operation's machine and the feed rate (mm/s) and spindle speed for its example. True when
    // the user pressed OK with a different text, which is then in commands. The fallback, without
    // the editor, leaves commands as they are and answers false.
    virtual bool editNcCommands(std::string& commands, const OperationBase* operation, double feedRate,
                                int spindleSpeed, QWidget* parent);
    // After the part dialog stored its values: the calculation checks of the part with all its
    // operations (no warnings), a failure shown over parent. The fallback checks nothing.
    virtual void checkEditedPart(Part* part, QWidget* parent);
    // Runs the machine library modally over parent with preselect chosen, after its optional
    // warning. The fallback shows nothing. The library may delete machines.
    virtual void showMachineLibrary(MillingMachine* preselect, bool fromDialog, QWidget* parent);
    // Whether the floating project notes window is shown; the fallback answers false.
    virtual bool isProjectNotesVisible() const;
    // Shows the floating part information window, or hides it when shown, as its menu command
    // does (the 3D mouse in a set-graphically view). The fallback does nothing.
    virtual void togglePartInformation();

    // The project dialog's data pages read files through the application's load controls. An
    // empty path asks for the file first (*chosenPath receives it, empty when the user
    // cancelled). The progress and the warning or error of the load are shown over parent.
    // Null when cancelled or failed; the fallbacks read nothing. A mesh for a project that
    // turns its meshes inside out itself keeps the file's winding.
    virtual std::unique_ptr<Geometry> loadGeometryFile(const std::string& path, const KvProject& project,
                                                       const TransformSet* transform, QWidget* parent,
                                                       std::string* chosenPath);
    // idText: the identifier the new data take, in decimal; empty gives one unique in project.
    virtual std::unique_ptr<VectorData> loadVectorFile(const std::string& path, const KvProject& project,
                                                       const std::string& idText, bool preserveCurveDirection,
                                                       QWidget* parent, std::string* chosenPath);
    virtual std::unique_ptr<BitmapData> loadBitmapFile(const std::string& path, QWidget* parent,
                                                       std::string* chosenPath);
    // Appends newly added vector data as the load command does: while the project has no answer
    // about Z values yet and the data hold some, the optional question decides first. The
    // fallback appends without asking.
    virtual void addVectorDataToProject(KvProject& project, std::unique_ptr<VectorData> data, QWidget* parent);
    // "Save as..." of one data file of the project (data kinds as operation types: 0 vector data,
    // 1 geometry, 2 the bitmap; index in its collection) with the save options and file dialog.
    // The fallback saves nothing.
    virtual void saveDataFile(KvProject& project, int dataKind, int index, QWidget* parent);
    // The main window after the project dialog changed design data: its refresh, the view
    // layout and the part information. The fallback does nothing.
    virtual void refreshAfterDataEdit();
    // Whether a data file added beside others is placed against them in the transformation
    // dialog (not when the application switched those dialogs off). The fallback: true.
    virtual bool placesAddedDataFiles() const;
};

// Not owned; null removes it. Returns the previous one.
IAppShell* setAppShell(IAppShell* shell);
IAppShell* appShell();

} // namespace kelvora
