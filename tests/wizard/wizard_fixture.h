#pragma once
// What the wizard suite shares: a first start on an empty configuration (generated cutter,
// machine and postprocessor; the default project), a main controller stand-in that holds the
// project and calculates and writes NC programs with the real engine, a message runner that
// records the boxes, and a basic-3D wizard built from the core's pages and the material page
// (its geometry page comes with the wizard types: here an empty step stands in for it).

#include "wizard/dlg_wizard_base.h"
#include "wizard/i_wizard_shell.h"
#include "wizard/wizard_page_base.h"

#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/message_box_request.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class ApplicationContext;
class KvProject;
class Wizard;
class Wizard3DSingleSidedMaterialPage;
class WizardContouringPage;
class WizardFinishingPage;
class WizardRoughingPage;
class WizardSendToMachinePage;

namespace test {

// The boxes a test expects, in order: each box that opens must hold the next expected text (in
// its text or informative text) and gets the answer queued with it; a box nobody expected fails
// the test, as the scenarios' and the widget suites' runners do, and so does an expected one
// that never came.
class RecordingMessages : public IMessageBoxRunner {
public:
    RecordingMessages();
    ~RecordingMessages() override;
    MessageBoxAnswer run(QWidget*, const MessageBoxRequest& request) override;
    void expect(const QString& textPart, QMessageBox::StandardButton button) { expected.push_back({textPart, button}); }
    // Drops what is still expected (a case of a table that failed before its box came).
    void clearExpected() { expected.clear(); }

    struct Expected {
        QString textPart;
        QMessageBox::StandardButton button;
    };
    std::vector<MessageBoxRequest> requests;
    std::deque<Expected> expected;
};

class FakeWizardShell : public IWizardShell {
public:
    explicit FakeWizardShell(std::string stlPath) : m_stlPath(std::move(stlPath)) {}
    ~FakeWizardShell() override;

    QWidget* mainWindow() override { return nullptr; }
    KvProject* currentProject() override { return m_project.get(); }
    bool newProject(bool askToSave) override;
    // A project read from a file takes the place of the current one.
    void setProject(std::unique_ptr<KvProject> project) { m_project = std::move(project); }
    void setWizardMode(bool running) override { wizardMode = running; }
    void applyActivePartLayout() override {}
    void updatePartInformation() override {}
    void markTitleUnsaved() override {}
    void refreshProjectTree() override { ++treeRefreshes; }
    void refreshSimulationItems() override {}
    bool refreshAfterEdit() override { return true; }
    bool isPartInformationVisible() override { return false; }
    void setPartInformationVisible(bool) override {}
    void showPartInformationPage(int) override {}
    void showSimulation(bool show) override { simulationShown = show; }
    bool isSimulationShown() override { return simulationShown; }
    bool refreshSimulation() override { return true; }
    bool checkProject(KvProject* project) override;
    void showProjectError(KvProject*, int code, int partIndex) override { projectErrors.push_back({code, partIndex}); }
    void calculateToolpaths(KvProject* project, const std::vector<OperationBase*>& operations) override;
    std::string writeNcProgram(KvProject* project) override;
    void sendToolpaths(bool) override { ++sends; }
    void openWithDefaultApplication(const QString&) override { ++opened; }
    bool showCutterLibrary() override { return false; }
    // Runs blockEditor in place of the set-graphically dialog; without one the user cancels.
    bool editMaterialBlock(Part& part, MaterialBlock& block, bool minRadiusFixed, bool& showTranslated) override
    {
        ++blockEdits;
        return blockEditor && blockEditor(part, block, minRadiusFixed, showTranslated);
    }
    void showHelp(const QString& topic) override { helpTopics.push_back(topic); }
    void setChainWarningDisabled(bool) override {}
    // Reads path, or vectorPath when asked for a file (empty: the user cancels), with the real
    // reader, in place of the project's vector data.
    bool loadVectorFile(const std::string& path) override;
    // The data files go to the installed application shell, as the program's wizard shell hands
    // them on (none installed: the user cancels).
    std::unique_ptr<Geometry> loadGeometryFile(const KvProject& project, QWidget* parent,
                                               std::string* chosenPath) override;
    std::unique_ptr<BitmapData> loadBitmapFile(QWidget* parent, std::string* chosenPath) override;
    // The dialogs of the wizard types as dialogFactory makes them; without one there are none.
    DlgWizardBase* createWizardDialog(int type, QWidget* parent, Wizard* runner, KvProject* project) override
    {
        return dialogFactory ? dialogFactory(type, parent, runner, project) : nullptr;
    }
    int chosenWizardType(DlgWizardBase* chooseDialog) override { return chosenType ? chosenType(chooseDialog) : 0; }

    // Where writeNcProgram writes; empty makes it write nothing.
    std::string ncPath;
    std::string vectorPath;
    bool wizardMode = false;
    int treeRefreshes = 0;
    bool simulationShown = false;
    int sends = 0;
    int opened = 0;
    int calculations = 0;
    int newProjects = 0;
    std::vector<std::pair<int, int>> projectErrors;
    std::vector<QString> helpTopics;
    std::function<bool(Part&, MaterialBlock&, bool minRadiusFixed, bool& showTranslated)> blockEditor;
    int blockEdits = 0;
    std::function<DlgWizardBase*(int type, QWidget* parent, Wizard* runner, KvProject* project)> dialogFactory;
    std::function<int(DlgWizardBase* chooseDialog)> chosenType;

private:
    std::string m_stlPath;
    std::unique_ptr<KvProject> m_project;
};

// An empty step with one edit, standing in for the geometry page.
class PlaceholderPage : public WizardPageBase {
    Q_OBJECT

public:
    explicit PlaceholderPage(DlgWizardBase* dialog, const QString& title);
    void initializePage() override { wizardDialog()->showApplyButton(); }
    void applyValues() override { ++applied; }
    QLineEdit* edit = nullptr;
    int applied = 0;

protected:
    void buildUi() override;
    void connectControls() override {}
    void updateFromControls() override {}
};

class Basic3DTestWizard : public DlgWizardBase {
    Q_OBJECT

public:
    Basic3DTestWizard(Wizard* runner, KvProject* project);

    void completeProject() override;
    OperationBase* createOperation(Part* part, const QString& name) override;
    void syncCutterToNextPages(WizardPageBase* page) override;

    PlaceholderPage* geometryPage = nullptr;
    Wizard3DSingleSidedMaterialPage* materialPage = nullptr;
    WizardRoughingPage* roughingPage = nullptr;
    WizardFinishingPage* finishingPage = nullptr;
    WizardContouringPage* contouringPage = nullptr;
    WizardSendToMachinePage* sendPage = nullptr;
};

// No picture, caption, button or edit of the dialog's current page is cut: each gets at least the
// size it needs (a picture its own size, a wrapped caption its height at its width) and lies
// within the page. where names the page in the failures.
void expectPageShownWhole(QWizard& dialog, const std::string& where);

class WizardSuite : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts a run of the type on a new project holding the box.
    void beginRun(int type);
    // Saves the widget under <build>/tests/wizard/artefacts/<name>.png.
    static void saveScreenshot(QWidget& widget, const std::string& name);

    std::unique_ptr<ApplicationContext> context;
    std::unique_ptr<FakeWizardShell> shell;
    std::unique_ptr<Wizard> runner;
    std::unique_ptr<RecordingMessages> messages;
};

} // namespace test
} // namespace kelvora
