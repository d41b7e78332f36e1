#pragma once
// The application's side of what the layers below it call (ui/toolkit/i_app_shell.h), and the
// dialogs of those layers that the application's controllers open.

#include "ui/toolkit/i_app_shell.h"

namespace kelvora {

// Answers from the running program object; without one (tests) there is no machine picture.
class AppShell final : public IAppShell {
public:
    QPixmap machinePicture() const override;
    bool showCutterLibrary(Cutter* preselect, bool fromDialog, QWidget* parent) override;
    bool showPostProcessorLibrary(PostProcessor* preselect, QWidget* parent) override;
    void checkEditedOperation(OperationBase* operation, QWidget* parent) override;
    bool editNcCommands(std::string& commands, const OperationBase* operation, double feedRate, int spindleSpeed,
                        QWidget* parent) override;
    void checkEditedPart(Part* part, QWidget* parent) override;
    void showMachineLibrary(MillingMachine* preselect, bool fromDialog, QWidget* parent) override;
    bool isProjectNotesVisible() const override;
    void togglePartInformation() override;
    // The project dialog's data files (app_shell_data_files.cpp).
    std::unique_ptr<Geometry> loadGeometryFile(const std::string& path, const KvProject& project,
                                               const TransformSet* transform, QWidget* parent,
                                               std::string* chosenPath) override;
    std::unique_ptr<VectorData> loadVectorFile(const std::string& path, const KvProject& project,
                                               const std::string& idText, bool preserveCurveDirection, QWidget* parent,
                                               std::string* chosenPath) override;
    std::unique_ptr<BitmapData> loadBitmapFile(const std::string& path, QWidget* parent,
                                               std::string* chosenPath) override;
    void addVectorDataToProject(KvProject& project, std::unique_ptr<VectorData> data, QWidget* parent) override;
    void saveDataFile(KvProject& project, int dataKind, int index, QWidget* parent) override;
    void refreshAfterDataEdit() override;
    bool placesAddedDataFiles() const override;
    void openFileLocation(const QString& path) override;
    KvProject* currentProject() const override;
    // Every help request of the layers below (Help buttons, F1 in menus, message box help links)
    // goes to KvApp::showHelp.
    void showHelp(QWidget* parent, const QString& topic, const QString& anchor) override;
    Cutter* chooseVCarveCleanupCutter(QWidget* parent, VectorOperation& vCarve, const std::string& name,
                                      const QString& title) override;
    bool editStartEndCommands(QWidget* parent, OperationBase& operation, bool defaultsMode,
                              OperationStartEndCommands& commands, double feedRate, int spindleSpeed) override;
};

// Installs the shell for the toolkit, dialogs and wizards, the missing-driver dialog of the load
// controls and the calculation controller's machining time dialog. Called once at start-up.
void installAppShell();

} // namespace kelvora
