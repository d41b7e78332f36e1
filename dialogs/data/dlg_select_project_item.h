#pragma once
// Picks one part or one operation from the caller's candidates when a command needs exactly
// one and several are possible. The caller reads selectedItem after an accepted exec.

#include "ui/toolkit/dlg_base.h"

#include <vector>

class ListBoxProjectItem;

namespace kelvora {

class ProjectItem;

class DlgSelectProjectItem : public DlgBase {
    Q_OBJECT

public:
    enum Kind { Parts = 0, Operations = 1 };

    // The items are not owned. With operations, edit picks one to edit, else the default
    // operation to use (only the title differs).
    DlgSelectProjectItem(const std::vector<ProjectItem*>& items, int kind, bool edit, QWidget* parent = nullptr);
    ~DlgSelectProjectItem() override;

    // Null until OK.
    ProjectItem* selectedItem() const { return m_selected; }
    ListBoxProjectItem* list() const { return m_list; }

public slots:
    void apply() { storeData(); }

protected:
    void storeData() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::vector<ProjectItem*> m_items;
    int m_kind;
    bool m_edit;
    ProjectItem* m_selected = nullptr;
    ListBoxProjectItem* m_list = nullptr;
};

} // namespace kelvora
