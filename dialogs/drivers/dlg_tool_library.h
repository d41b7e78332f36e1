#pragma once
// The frame of the driver library dialogs (cutters, machines, postprocessors): the filtered list
// of the library's drivers and the buttons that add, copy, edit, remove and locate them. The
// kinds supply the texts, the new driver and the settings dialog; closing writes every modified
// driver.

#include "ui/toolkit/dlg_base.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class LineEdit;
class QGroupBox;
class QPushButton;
class ToolListView;

namespace kelvora {

class KvProject;
class Library_ToolBase;
class ProjectItem;
class ToolBase;

class DlgToolLibrary : public DlgBase {
    Q_OBJECT

public:
    // library, project and currentItem are not owned; project and currentItem may be null.
    DlgToolLibrary(QWidget* parent, Library_ToolBase* library, KvProject* project, ProjectItem* currentItem);
    ~DlgToolLibrary() override;

    // Refills the list and selects tool (clearing a filter that hides it); without one keeps
    // the selection, else selects the preselected driver, else the first row.
    void refreshList(const ToolBase* tool);
    // The system's text, then ": " and the first path quoted, ", " and the second quoted, each
    // when present.
    static QString fileErrorText(const std::string& message, const std::filesystem::path& first,
                                 const std::filesystem::path& second = {});

    ToolBase* inUseTool() const { return m_inUseTool; }
    ToolListView* list() const { return m_list; }
    LineEdit* filterEdit() const { return m_filter; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* locateButton() const { return m_locate; }
    QPushButton* filterButton() const { return m_filterButton; }
    QPushButton* resetFilterButton() const { return m_resetFilter; }
    QGroupBox* group() const { return m_group; }

public slots:
    void onButtonAdd();
    void onButtonCopy();
    void onButtonEdit();
    void onButtonRemove();
    void onButtonLocate();
    void onButtonFilter();
    void onButtonResetFilter();
    void updateButtons();
    // Reset is offered only while a filter is applied (not merely typed).
    void updateResetFilterButton();
    // Enter edits the current driver, or adds one when the list shows none.
    void updateDefaultButton();

protected:
    virtual void setSelectedTool(ToolBase* tool) = 0;
    // A new driver with default values.
    virtual std::unique_ptr<ToolBase> createTool() = 0;
    // The default project, the current project or the preselection uses it.
    virtual bool isToolInUse(const ToolBase* tool) const;
    // True when the library took the driver (tool is then empty); on false the base drops what
    // is left in tool.
    virtual bool addTool(std::unique_ptr<ToolBase>& tool, std::string& fileTitle) = 0;
    // True when the driver was changed.
    virtual bool editTool(ToolBase* tool, std::string& fileTitle) = 0;
    virtual void beforeEdit(ToolBase* /*tool*/) {}

    void setCaption(const QString& caption) { m_caption = caption; }
    const QString& caption() const { return m_caption; }
    void setRemoveConfirmation(const QString& format) { m_removeConfirmation = format; }
    void setGroupTitle(const QString& title);
    void setInUseTool(ToolBase* tool) { m_inUseTool = tool; }
    KvProject* project() const { return m_project; }
    ProjectItem* currentItem() const { return m_currentItem; }
    Library_ToolBase* library() const { return m_library; }
    // Writes the modified drivers once per run of the dialog, reporting a file that fails.
    void saveModifiedDrivers();
    // Adds a new driver its settings dialog accepted under fileTitle: take hands tool to the
    // kind's library and answers whether the file was written. Never over a file the library
    // does not know, nor under a title that would leave its folder; a driver the library could
    // not write leaves it again, and the message starts with failure and names the cause. The
    // list shows the driver added, or what it showed.
    bool addAcceptedTool(std::unique_ptr<ToolBase>& tool, const std::string& fileTitle, const QString& failure,
                         const std::function<bool()>& take);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::string fileTitleOf(const ToolBase* tool) const;
    void applyFilter(const QString& text);

    Library_ToolBase* m_library;
    KvProject* m_project;
    ProjectItem* m_currentItem;
    ToolBase* m_inUseTool = nullptr;
    QString m_caption;
    QString m_removeConfirmation;
    QString m_filterText; // the filter last applied
    bool m_saved = false;

    QGroupBox* m_group = nullptr;
    LineEdit* m_filter = nullptr;
    ToolListView* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_locate = nullptr;
    QPushButton* m_filterButton = nullptr;
    QPushButton* m_resetFilter = nullptr;
};

} // namespace kelvora
