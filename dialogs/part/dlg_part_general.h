#pragma once
// The first tab of the part dialog: the part's name, its two machine options (rotation axis and
// tilt option) and its operation list. Added and copied operations join the part at once so
// that the other pages see them; order, names and removals reach the part only on store, and
// Cancel returns to the list as loaded or last stored.

#include "dialogs/part/dlg_part_property_page.h"

#include "ui/toolkit/project_item_icons.h"

class CheckBox;
class Label;
class LineEdit;
class ListBoxProjectItem;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QToolButton;

namespace kelvora {
class OperationBase;
} // namespace kelvora

class DlgPartGeneral : public DlgPartPropertyPage {
    Q_OBJECT

public:
    explicit DlgPartGeneral(DlgPart* dialog);
    ~DlgPartGeneral() override;

    std::string editedName() const;
    CheckBox* rotationAxisCheck() const { return m_checkRotationAxis; }
    CheckBox* tiltOptionCheck() const { return m_checkTiltOption; }
    ListBoxProjectItem* operationList() const { return m_list; }
    QPushButton* removeButton() const { return m_btnRemove; }
    QToolButton* upButton() const { return m_btnUp; }
    QToolButton* downButton() const { return m_btnDown; }
    std::vector<kelvora::OperationBase*> operationsInList() const;

    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    void cancel() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

    // Appends a copy of the template under a name unique in the list; returns the new operation.
    kelvora::OperationBase* appendOperationFrom(const kelvora::OperationBase* source);
    bool checkOperationNames(bool show);

public slots:
    void onEditName();
    void onCheckRotationAxis();
    void onCheckTiltOption();
    void onButtonMoveOperationUp();
    void onButtonMoveOperationDown();
    void onButtonAdd3DOperation() { addOperationOfType(1); }
    void onButtonAdd2DOperation() { addOperationOfType(0); }
    void onButtonAddBMPOperation() { addOperationOfType(2); }
    void onButtonCopyOperation();
    void onButtonRemoveOperation();
    void onOperationsListUpdate() { updateButtons(); }
    void onOperationItemChanged();

private:
    void bindFields() override;
    // Asks before a move of the current row that turns a vector operation's projection off
    // (change as Part::keepsProjection counts: 5 down, 6 up); true when the move may go ahead.
    bool confirmMove(int change);
    void buildForm();
    void rememberLoadedMachineOptions();
    void updateButtons();
    void addOperationOfType(int type);
    QIcon iconOf(const kelvora::OperationBase* operation) const;
    void commitOperationList();
    void resetBordersForRotaryOrTilt();
    void convertBitmapAreasForRotation();

    LineEdit* m_editName = nullptr;
    CheckBox* m_checkRotationAxis = nullptr;
    CheckBox* m_checkTiltOption = nullptr;
    ListBoxProjectItem* m_list = nullptr;
    Label* m_labelMove = nullptr;
    QToolButton* m_btnUp = nullptr;
    QToolButton* m_btnDown = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnCopy = nullptr;
    QMenu* m_addMenu = nullptr;
    ProjectItemIcons m_icons;
    bool m_loadedUseRotationAxis = false;
    bool m_loadedUseTiltOption = false;
    bool m_duplicateNamesReported = false;
};
