#pragma once
// Lets the user replace a cutter or machine that a project names but the library lacks, and
// remembers each choice per missing name in the user settings, so that a known replacement can
// be applied again without asking. One object serves a whole series of missing cutters.

#include "dialogs/drivers/known_replacements.h"
#include "ui/toolkit/dlg_base.h"

#include <cstdint>
#include <string>

class CheckBox;
class ComboBoxToolBase;
class Label;
class QDialogButtonBox;
class QLineEdit;

namespace kelvora {

class KvProject;
class Library_ToolBase;
class OperationBase;
class ToolBase;

class DlgMissingTool : public DlgBase {
    Q_OBJECT

public:
    // A cutter library makes a cutter dialog, any other a machine dialog. Not owned.
    DlgMissingTool(Library_ToolBase* library, KvProject* project, QWidget* parent = nullptr);
    // Writes the known replacements and the automatic flag.
    ~DlgMissingTool() override;

    // operation: null for the machine. 1 when a replacement was applied (silently or by OK),
    // 0 after Skip, Skip All or closing.
    int askReplacement(const std::string& missingName, OperationBase* operation);
    bool isSkipAll() const { return m_skipAll; }
    // Without a person to answer (a batch output) only known automatic replacements apply; a
    // question that would be shown counts as skipped.
    void setAskingAllowed(bool allowed) { m_askingAllowed = allowed; }
    bool isMachine() const { return m_isMachine; }

    ComboBoxToolBase* combo() const { return m_combo; }
    Label* notFoundLabel() const { return m_notFound; }
    Label* skipLabel() const { return m_skipLabel; }
    QLineEdit* missingNameEdit() const { return m_missingEdit; }
    QDialogButtonBox* buttonBox() const { return m_buttons; }
    CheckBox* autoReplaceBox() const { return m_autoBox; }

public slots:
    void accept() override;
    void onSkipThis();
    void onSkipAll();
    void onCheckAutoReplace();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void readStoredValues();
    void writeStoredValues();
    bool applyKnownReplacement();
    void applyReplacement(ToolBase* tool);
    void preselect();
    void updateOkButton();

    QString m_kindWord;
    bool m_isMachine = false;
    QString m_replacementsKey;
    QString m_namesKey;
    QString m_autoReplaceKey;
    QString m_geometryKey;
    Library_ToolBase* m_library;
    KvProject* m_project;
    OperationBase* m_operation = nullptr;
    bool m_autoReplace = false;
    KnownReplacements m_known;
    std::string m_missingName;
    std::uint64_t m_nameHash = 0;
    QString m_baseText;
    QString m_locationSuffix;
    bool m_skipAll = false;
    bool m_askingAllowed = true;

    Label* m_notFound = nullptr;
    QLineEdit* m_missingEdit = nullptr;
    ComboBoxToolBase* m_combo = nullptr;
    Label* m_skipLabel = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    CheckBox* m_autoBox = nullptr;
};

} // namespace kelvora
