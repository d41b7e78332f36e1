#pragma once
// The small tool window in which the user picks the operations of the active part that the
// material-removal simulation includes; "Calculate" writes them into the part. The main
// controller keeps one for the program's life and shows it while the simulation is shown.

#include "ui/toolkit/dlg_base.h"

#include <boost/signals2/connection.hpp>

#include <vector>

class ListBoxCheckableOperation;
class QCheckBox;
class QDialogButtonBox;
class QPushButton;

namespace kelvora {

class KvProject;
class OperationBase;
class Part;

class DlgSimulationItems : public DlgBase {
    Q_OBJECT

public:
    explicit DlgSimulationItems(QWidget* parent);
    ~DlgSimulationItems() override;

    // Not owned; null empties the list. The list follows the project's active part.
    void setProject(KvProject* project);
    // Rereads the part's operations; the user's checks stay on the same operations.
    void refresh();
    // Checks every operation and makes them all the part's simulated operations.
    void simulateAllOperations();
    // The checks become the part's simulated operations again (after a calculation that left
    // some of the checked ones out).
    void showSimulatedOperations();

    // True when the checked operations are not the part's first operations in their order.
    static bool skipsOperations(const Part& part, const std::vector<OperationBase*>& checked);

    Part* part() const { return m_part; }
    std::vector<OperationBase*> checkedOperations() const;
    ListBoxCheckableOperation* list() const { return m_list; }
    QCheckBox* allNoneBox() const { return m_allNone; }
    QPushButton* calculateButton() const;
    QPushButton* hideButton() const;

    // Ignored while the project's calculation pool works on a simulation.
    void setVisible(bool visible) override;

signals:
    // Hidden by the program or the user, not by the window system.
    void hidden();
    // "Calculate" wrote the checked operations into the part: the views are to catch up.
    void simulationOperationsChosen();

public slots:
    void onButtonClose();
    void onChecksChanged();

protected:
    void apply(bool closing) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void listPart(Part* part);
    void fillList(const std::vector<OperationBase*>& checked);
    void updateCalculateButton();
    void setButtonTexts();
    void retranslate();
    bool simulationBusy() const;

    KvProject* m_project = nullptr; // not owned
    Part* m_part = nullptr;         // not owned
    // The operation of each row as it was listed: rows are read without touching operations
    // that an edit may have deleted since.
    std::vector<OperationBase*> m_rows;
    boost::signals2::scoped_connection m_activePartConnection;
    ListBoxCheckableOperation* m_list = nullptr;
    QCheckBox* m_allNone = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace kelvora
