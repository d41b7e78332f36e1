#pragma once
// The runner of the machining wizards: starts a run (new project or continuing a wizard
// project), keeps the run's wizard type, field store and remembered names, finds the step
// operations, checks and refreshes for the dialog, its pages and their controllers, and tears
// the run down when the dialog goes. The main window is reached through IWizardShell.

#include "wizard/wizard_field_store.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

class DlgWizardBase;
class IWizardShell;
class KvProject;
class Operation;
class OperationBase;
class Part;
class VectorOperation;
struct StatusFilter;

// 0 none, 1 being chosen, 2 basic 3D, 3 two sides (manual flip), 4 multi-sided (automatic
// rotation), 5 rotary, 6 basic vector, 7 basic bitmap, 8 vector inlay; stored in the project.
enum WizardType : int {
    WizardNone = 0,
    WizardChoosing = 1,
    WizardBasic3D = 2,
    WizardTwoSided = 3,
    WizardNSided = 4,
    WizardRotary = 5,
    WizardVector = 6,
    WizardBitmap = 7,
    WizardVecInlay = 8,
};

// The data pages of the part information window that the data steps bring forward.
enum PartInformationPage : int { PartInformationVector = 1, PartInformationGeometry = 2, PartInformationBitmap = 3 };

class Wizard : public QObject {
    Q_OBJECT

public:
    explicit Wizard(IWizardShell* shell);
    ~Wizard() override;

    void start(bool askToUseExisting);
    // Closes the open dialog through its cancel path and destroys it at once; true when it
    // closed or none was open.
    bool close();

    IWizardShell* shell() const { return m_shell; }
    DlgWizardBase* dialog() const { return m_dialog; }
    int wizardType() const { return m_type; }
    KvProject* project() const { return m_project; }
    WizardFieldStore& fieldStore() { return *m_store; }
    bool isUsingExisting() const { return m_usingExisting; }
    bool isGoingBack() const { return m_goingBack; }
    void setGoingBack(bool on) { m_goingBack = on; }

    bool isBasic3D() const { return m_type == WizardBasic3D; }
    bool isTwoSided() const { return m_type == WizardTwoSided; }
    bool isNSided() const { return m_type == WizardNSided; }
    bool isRotary() const { return m_type == WizardRotary; }
    bool isVector() const { return m_type == WizardVector; }
    bool isBitmap() const { return m_type == WizardBitmap; }
    bool isVecInlay() const { return m_type == WizardVecInlay; }
    bool isSingleSided() const { return isBasic3D() || isVector() || isBitmap(); }
    bool isGeometry() const { return m_type >= WizardBasic3D && m_type <= WizardRotary; }
    bool isVectorData() const { return isVector() || isVecInlay(); }
    bool isNotVectorData() const { return !isVectorData(); }
    bool isMultiPart() const { return isTwoSided() || isNSided() || isVecInlay(); }
    bool usesRotationAxis() const { return isNSided() || isRotary(); }
    bool hasContourStep() const { return isBasic3D() || isTwoSided(); }
    bool isBasic3DOrNSided() const { return isBasic3D() || isNSided(); }

    // Part at index; a negative index gives the active part. Null without a project.
    Part* part(int index) const;
    Operation* roughingOperation() const;
    Operation* finishingOperation(int part) const;
    Operation* contourOperation(int part) const;
    VectorOperation* vectorOperation() const;
    bool hasSpecialTabsNotCustom(const Part* part) const;
    static std::string sideName(int n);

    const QString& placeholderName() const { return m_placeholderName; }
    const QString& roughingName() const { return m_roughingName; }
    const QString& finishingName() const { return m_finishingName; }
    const QString& contourName() const { return m_contourName; }
    const QString& vectorOperationName() const { return m_vectorName; }

    // ---- model helpers ----
    void removePlaceholderOperation();
    static void raiseAreaBottom(OperationBase* operation);
    void rememberNames();
    void restoreNames();
    const std::vector<std::array<std::string, 4>>& namesTable() const { return m_names; }

    // ---- checks ----
    bool checkProject(const StatusFilter* tolerated = nullptr);
    static bool checkOperation(OperationBase* operation, const std::vector<int>* codes = nullptr);
    static void showError(const QString& text);

    // ---- main window ----
    void refreshDialog();
    void refreshViews();
    void refreshProjectTree();
    void refreshViewsAndTree();
    void markTitleUnsaved();
    void refreshPartInformation();
    void refreshSimulationItems();
    void restorePartInformation();
    // The part information window shown, and one of its data pages brought forward.
    // The open dialog's page follows what the window's views show now.
    void followShownStates();
    void showPartInformation();
    void showPartInformationPage(PartInformationPage page);
    // In every view of every part: the part segment (unless operationSegmentsOnly) gets the
    // visibility. The operation segments follow with the operation drawings.
    void showSegments(bool visible, bool operationSegmentsOnly);

    // For tests and for the dialogs that a run makes before showing them: prepares a run of
    // type on the shell's current project without the choose dialog.
    void beginRun(int type, bool usingExisting);

public slots:
    void onWizardCancelled();
    void onWizardFinished(int result);
    void onWizardDestroyed();

private:
    void setTexts();
    void prepareNewProject();
    void enableRotationAxis();
    void readExistingProject();
    void showDialog(DlgWizardBase* dialog);

    QString m_placeholderName;
    QString m_roughingName;
    QString m_finishingName;
    QString m_contourName;
    QString m_vectorName;
    IWizardShell* m_shell;
    DlgWizardBase* m_dialog = nullptr;
    int m_type = WizardNone;
    KvProject* m_project = nullptr;
    std::unique_ptr<WizardFieldStore> m_store;
    std::vector<std::array<std::string, 4>> m_names;
    bool m_usingExisting = false;
    bool m_partInformationWasVisible = false;
    bool m_placeholderPending = false;
    int m_simulationKindAtReset = 0;
    bool m_goingBack = false;
};

} // namespace kelvora
