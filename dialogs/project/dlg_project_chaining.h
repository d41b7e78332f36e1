#pragma once
// The project dialog's Chaining tab: numbered chains of operations across parts. The page edits
// chains of its own; only its store dissolves the project's chains and links them anew. It
// follows the general page's list of parts through that page's signals.

#include "dialogs/project/dlg_project_property_page.h"

#include "ui/toolkit/operation_chain.h"

#include <QList>

#include <vector>

class ComboBoxChain;
class ListBoxChainOperation;
class QLabel;
class QPushButton;
class QToolButton;

namespace kelvora {
class OperationBase;
class Part;
} // namespace kelvora

// The page's chains, owned. Ids are not reused while a higher id exists.
class OperationChainList {
public:
    OperationChainList() = default;
    ~OperationChainList();
    OperationChainList(const OperationChainList&) = delete;
    OperationChainList& operator=(const OperationChainList&) = delete;

    const QList<OperationChain*>& chains() const { return m_chains; }
    OperationChain* newChain();
    // Follows the model's links from first; each member leaves unchained.
    OperationChain* addChainFrom(kelvora::OperationBase* first, std::vector<kelvora::OperationBase*>& unchained);
    void removeChain(OperationChain* chain);
    int nextId() const { return m_nextId; }

private:
    void recomputeNextId();

    QList<OperationChain*> m_chains;
    int m_nextId = 1;
};

class DlgProjectChaining : public DlgProjectPropertyPage {
    Q_OBJECT

public:
    explicit DlgProjectChaining(DlgProject* dialog);
    ~DlgProjectChaining() override;

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;
    void store(bool closing) override;
    void setDefaults() override;

    const OperationChainList& chainList() const { return m_chains; }
    ComboBoxChain* chainCombo() const { return m_comboChain; }
    ListBoxChainOperation* unchainedList() const { return m_listUnchained; }
    ListBoxChainOperation* chainedList() const { return m_listChained; }

public slots:
    void onButtonCreate();
    void onButtonRemove();
    void onComboChangeChain();
    void onButtonMoveChainedUp();
    void onButtonMoveChainedDown();
    void onMoveUnchained2Chained();
    void onMoveChained2Unchained();
    void onListSelectOperation();
    void onPartAdded(const kelvora::Part* part);
    void onPartRenamed(const kelvora::Part* part);
    void onPartAboutToBeRemoved(const kelvora::Part* part);

private:
    void bindFields();
    void collectOperations();
    void buildChainsFromProject();
    void addOperationsOfPart(const kelvora::Part* part);
    void enableButtons();
    void removeChainAt(int index);
    void sortUnchainedList();
    void moveChainedOperation(bool down);
    void showCurrentChain();

    OperationChainList m_chains;
    std::vector<kelvora::OperationBase*> m_unchained;
    std::vector<kelvora::OperationBase*> m_all; // project order
    bool m_shortChainSkipped = false;           // by the last store

    QPushButton* m_btnCreate = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QLabel* m_labelChain = nullptr;
    ComboBoxChain* m_comboChain = nullptr;
    ListBoxChainOperation* m_listUnchained = nullptr;
    ListBoxChainOperation* m_listChained = nullptr;
    QToolButton* m_btnAddChained = nullptr;
    QToolButton* m_btnRemoveChained = nullptr;
    QToolButton* m_btnMoveChainedUp = nullptr;
    QToolButton* m_btnMoveChainedDown = nullptr;
};
