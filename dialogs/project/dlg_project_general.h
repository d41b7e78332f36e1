#pragma once
// The project dialog's General tab: the project file, the milling machine, the notes and the
// list of parts. Parts added or copied here live in the project at once and go again on Cancel;
// removals, new names and the new order of the parts that were there wait for the store.

#include "dialogs/project/dlg_project_property_page.h"

#include "drivers/observable.h"

#include <QIcon>

#include <string>
#include <vector>

class ComboBoxToolBase;
class LineEditCompactPath;
class ListBoxProjectItem;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace kelvora {
class MillingMachine;
class Part;
} // namespace kelvora

class DlgProjectGeneral : public DlgProjectPropertyPage, public IObserver {
    Q_OBJECT

public:
    explicit DlgProjectGeneral(DlgProject* dialog);
    ~DlgProjectGeneral() override;

    void setupControls() override;
    void loadData() override;
    void connectSignals() override;
    void updateControls() override;
    bool checkValues(bool showMessages, bool onTabChange) override;
    void store(bool closing) override;
    void cancel() override;
    void setDefaults() override;

    void notify(Observable* source, void* hint) override;

    // False with the warning (when show is set) while two rows carry the same name.
    bool checkUniqueNames(bool show);
    ListBoxProjectItem* partsList() const { return m_listParts; }
    ComboBoxToolBase* machineCombo() const { return m_comboMachine; }

signals:
    void partAdded(const kelvora::Part* part);
    void partRenamed(const kelvora::Part* part);
    void partAboutToBeRemoved(const kelvora::Part* part);

public slots:
    void onButtonNotes();
    void onButtonMovePartUp();
    void onButtonMovePartDown();
    void onButtonAddPart();
    void onButtonRemovePart();
    void onButtonCopyPart();
    void onPartsListUpdate();
    void onPartItemChanged(QListWidgetItem* item);
    void onButtonLibrary();

private:
    void bindFields();
    void buildForm();
    void fillPartsList();
    void addPartCopy(const kelvora::Part* source);
    void storeMachine();
    void resetSpeedsForMachine();
    void commitPartsList();
    void applyPartsList(bool orderOnly);
    std::vector<kelvora::Part*> listedParts() const;
    // The first-part support-tab warning when part becomes or stops being first.
    void warnFirstPartTabs(const kelvora::Part* part, bool becomesOrLeavesFirst);

    QIcon m_partIcon;
    kelvora::MillingMachine* m_machine = nullptr; // the stored machine, not owned
    bool m_namesWarned = false;
    std::vector<std::string> m_notes;

    LineEditCompactPath* m_editFilePath = nullptr;
    QPushButton* m_btnNotes = nullptr;
    ComboBoxToolBase* m_comboMachine = nullptr;
    QPushButton* m_btnLibrary = nullptr;
    QLabel* m_defaultProjectLabel = nullptr;
    ListBoxProjectItem* m_listParts = nullptr;
    QToolButton* m_btnUp = nullptr;
    QLabel* m_labelMove = nullptr;
    QToolButton* m_btnDown = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnCopy = nullptr;
};
