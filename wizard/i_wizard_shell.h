#pragma once
// What the wizards ask of the main controller: the current project, a new project, the window's
// mode and refreshes, the calculation checks and calculation with their messages and progress,
// the NC output commands, the data files of its steps and the dialogs of the wizard types. The
// wizard layer declares it; the application implements it (app/wizard_shell.*) and the tests
// fake it.

#include <memory>
#include <string>
#include <vector>

class QString;
class QWidget;

namespace kelvora {

class BitmapData;
class DlgWizardBase;
class Geometry;
class KvProject;
class MaterialBlock;
class OperationBase;
class Part;
class Wizard;

class IWizardShell {
public:
    virtual ~IWizardShell() = default;

    // The main window: parent of the wizard dialogs.
    virtual QWidget* mainWindow() = 0;
    virtual KvProject* currentProject() = 0;
    // Closes the current project (asking to save it) and installs a new untitled one; false
    // when the user cancelled.
    virtual bool newProject(bool askToSave) = 0;
    // While a wizard runs the window's editing commands are disabled.
    virtual void setWizardMode(bool running) = 0;

    virtual void applyActivePartLayout() = 0;
    virtual void updatePartInformation() = 0;
    virtual void markTitleUnsaved() = 0;
    virtual void refreshProjectTree() = 0;
    virtual void refreshSimulationItems() = 0;
    // After a page stored its values: true when the views need a refresh.
    virtual bool refreshAfterEdit() = 0;
    virtual bool isPartInformationVisible() = 0;
    virtual void setPartInformationVisible(bool visible) = 0;
    // Brings a data page of the part information window forward (1 vector, 2 geometry, 3
    // bitmap) when the window has it.
    virtual void showPartInformationPage(int page) = 0;

    virtual void showSimulation(bool show) = 0;
    virtual bool isSimulationShown() = 0;
    // Brings the simulation up to date; false when it could not.
    virtual bool refreshSimulation() = 0;

    // The calculation checks of the project; a failure has shown its message.
    virtual bool checkProject(KvProject* project) = 0;
    // The message of a project check's code for the project (part -1) or a part.
    virtual void showProjectError(KvProject* project, int code, int partIndex) = 0;
    // Calculates the toolpaths of the operations (with the progress dialog); the calculation
    // reports its own errors.
    virtual void calculateToolpaths(KvProject* project, const std::vector<OperationBase*>& operations) = 0;
    // Writes the NC program of the active part, asking for the file; the path written, or
    // empty when nothing was written (cancelled or failed: the failure has been reported).
    virtual std::string writeNcProgram(KvProject* project) = 0;
    // Sends the active part's toolpaths to the machine's port or queue.
    virtual void sendToolpaths(bool skipChecks) = 0;

    // Opens a file the wizard wrote (the two-sided log) with the desktop's application for it.
    virtual void openWithDefaultApplication(const QString& path) = 0;
    // Runs the cutter library modally; true when something may have changed.
    virtual bool showCutterLibrary() = 0;
    // Runs the set-graphically dialog of a material block modally on the active window. block is
    // edited in place over part (a stand-in that never enters the project); minRadiusFixed keeps
    // the block's minimum radius out of reach. showTranslated goes in and comes back as the user
    // left it. True when the user accepted.
    virtual bool editMaterialBlock(Part& part, MaterialBlock& block, bool minRadiusFixed, bool& showTranslated) = 0;
    virtual void showHelp(const QString& topic) = 0;
    // The chained-operations warning of calculations (the multi-sided wizard turns it off).
    virtual void setChainWarningDisabled(bool disabled) = 0;
    // Loads a vector file in place of the project's vector data, asking for it when path is
    // empty; false when nothing was loaded (cancelled, or the failure has been reported).
    virtual bool loadVectorFile(const std::string& path) = 0;
    // Asks over parent for a geometry file and reads it as the project's settings orient it,
    // with the load's progress and messages; null when cancelled or failed. chosenPath gets the
    // file chosen.
    virtual std::unique_ptr<Geometry> loadGeometryFile(const KvProject& project, QWidget* parent,
                                                       std::string* chosenPath) = 0;
    // The same for a bitmap file.
    virtual std::unique_ptr<BitmapData> loadBitmapFile(QWidget* parent, std::string* chosenPath) = 0;
    // Makes the dialog of a wizard type (1 the choose dialog) over parent for runner, or null
    // for a type it does not know; the runner deletes it.
    virtual DlgWizardBase* createWizardDialog(int type, QWidget* parent, Wizard* runner, KvProject* project) = 0;
    // The type chosen in a choose dialog that was accepted; 0 for none.
    virtual int chosenWizardType(DlgWizardBase* chooseDialog) = 0;
};

} // namespace kelvora
