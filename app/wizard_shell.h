#pragma once
// The main controller's side of the machining wizards: the one runner the controller keeps, and
// what the wizards ask of the window through IWizardShell (project, refreshes, calculation
// checks and calculation with the progress dialog, NC output).

#include "wizard/i_wizard_shell.h"

#include <QObject>

#include <memory>

namespace kelvora {

class MainControl;
class Wizard;

class WizardShell : public QObject, public IWizardShell {
    Q_OBJECT

public:
    explicit WizardShell(MainControl& control);
    ~WizardShell() override;

    Wizard& runner() { return *m_runner; }

    DlgWizardBase* createWizardDialog(int type, QWidget* parent, Wizard* runner, KvProject* project) override;
    int chosenWizardType(DlgWizardBase* chooseDialog) override;

    QWidget* mainWindow() override;
    KvProject* currentProject() override;
    bool newProject(bool askToSave) override;
    void setWizardMode(bool running) override;
    void applyActivePartLayout() override;
    void updatePartInformation() override;
    void markTitleUnsaved() override;
    void refreshProjectTree() override;
    void refreshSimulationItems() override;
    bool refreshAfterEdit() override;
    bool isPartInformationVisible() override;
    void setPartInformationVisible(bool visible) override;
    void showPartInformationPage(int kind) override;
    void showSimulation(bool show) override;
    bool isSimulationShown() override;
    bool refreshSimulation() override;
    bool checkProject(KvProject* project) override;
    void showProjectError(KvProject* project, int code, int partIndex) override;
    void calculateToolpaths(KvProject* project, const std::vector<OperationBase*>& operations) override;
    std::string writeNcProgram(KvProject* project) override;
    void sendToolpaths(bool skipChecks) override;
    void openWithDefaultApplication(const QString& path) override;
    bool showCutterLibrary() override;
    bool editMaterialBlock(Part& part, MaterialBlock& block, bool minRadiusFixed, bool& showTranslated) override;
    void showHelp(const QString& topic) override;
    void setChainWarningDisabled(bool disabled) override;
    bool loadVectorFile(const std::string& path) override;
    std::unique_ptr<Geometry> loadGeometryFile(const KvProject& project, QWidget* parent,
                                               std::string* chosenPath) override;
    std::unique_ptr<BitmapData> loadBitmapFile(QWidget* parent, std::string* chosenPath) override;

private:
    MainControl& m_control;
    std::unique_ptr<Wizard> m_runner;
};

// The controller's wizard shell, made with the controller's first wizard command.
WizardShell& wizardShellOf(MainControl& control);
// Before a project is closed while a wizard runs: false when the user keeps the wizard open.
bool closeRunningWizard(MainControl& control);
// After a project was opened: a wizard project continues in its wizard, unless user
// interaction is suppressed.
void continueWizardProject(MainControl& control);

} // namespace kelvora
