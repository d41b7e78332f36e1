// The command controller's side of the navigation pane: the models of the project tree and the
// NC file list, what the tree asks of the shell (renaming the project file, which items can
// be ticked) and what a tick does.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/nc_program_list_model.h"
#include "model/part/drawing_scene.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

void setShown(Drawing_Scene* scene, const OperationBase* operation, bool visible)
{
    for (std::size_t i = 0; scene && i < scene->operationDrawingCount(); ++i) {
        Drawing_OperationBase* drawing = scene->operationDrawing(i);
        if (drawing && drawing->operation() == operation)
            drawing->setVisible(visible);
    }
}

} // namespace

void MainControl::createNaviModels()
{
    m_treeModel = std::make_unique<KvTreeModel>(*this);
    m_ncListModel = std::make_unique<NCProgramListModel>();
    m_ncListModel->onRenameError = [this](int code, const QString& path) { showFileError(code, path); };
}

void MainControl::clearNaviModels()
{
    m_treeModel->setProject(nullptr, nullptr);
    m_ncListModel->setProject(nullptr);
}

void MainControl::refreshProjectTree()
{
    KvNaviViewSet* navi = m_mainWindow->naviViewSet();
    // Only the pointer is kept: the item may have gone, and then the project is current.
    const ProjectItem* current =
        navi && navi->projectTreeView().currentTreeItem() ? navi->projectTreeView().currentProjectItem() : nullptr;
    m_treeModel->setProject(m_project.get(), activeScene());
    if (!navi)
        return;
    KvProjectTreeView& view = navi->projectTreeView();
    view.setModel(m_treeModel.get());
    view.expandAll();
    if (current)
        view.selectProjectItem(current);
}

void MainControl::refreshNCFileList()
{
    m_ncListModel->setProject(m_project.get());
    if (KvNaviViewSet* navi = m_mainWindow->naviViewSet()) {
        navi->ncListView().setModel(m_ncListModel.get());
        navi->ncListView().expandAll();
    }
}

bool MainControl::renameProjectFile(const QString& name)
{
    if (!m_project)
        return false;
    int code = 0;
    std::wstring message;
    // The project cleans the name as a file name, so no rename leaves the project's folder.
    if (!m_project->renameProjectFile(name.toStdString(), &code, &message)) {
        showFileError(code, QString::fromStdWString(message));
        return false;
    }
    m_mainWindow->changeProjectFilePath(m_project->filePath());
    emit projectFilepathChanged(QString::fromStdString(m_project->filePath()));
    return true;
}

void MainControl::showFileError(int code, const QString& path)
{
    if (code == 2)
        Messenger::error(m_mainWindow, MainControlText::tr("File '%1' already exists.").arg(path));
    else if (code == 3)
        Messenger::error(m_mainWindow, MainControlText::tr("Unable to rename file to '%1'.").arg(path));
}

bool MainControl::isItemCheckable(const ProjectItem* item) const
{
    if (!m_project)
        return false;
    if (const auto* part = dynamic_cast<const Part*>(item))
        return part != m_project->activePart();
    if (const auto* operation = dynamic_cast<const OperationBase*>(item))
        return operation->part() == m_project->activePart();
    return false;
}

QWidget* MainControl::messageParent() const
{
    return m_mainWindow;
}

int MainControl::setItemActive(ProjectItem* item, bool visible, bool withOthers, bool othersVisible)
{
    if (!m_project)
        return 0;
    auto* part = dynamic_cast<Part*>(item);
    auto* operation = dynamic_cast<OperationBase*>(item);
    if (part) {
        if (part == m_project->activePart())
            return 0;
        m_project->setActivePart(part);
    } else if (operation) {
        Part* owner = operation->part();
        if (owner != m_project->activePart())
            return 0;
        Drawing_Scene* scene = activeScene();
        // The tree changed the boxes of all the part's other operations; the views follow it.
        if (withOthers)
            for (OperationBase* other : owner->allOperations())
                if (other != operation)
                    setShown(scene, other, othersVisible);
        setShown(scene, operation, visible);
    } else {
        return 0;
    }
    if (!updateViews()) {
        syncViews();
        refreshLayout();
    }
    if (part)
        updatePartInformation();
    return 1;
}

bool MainControl::editItem(ProjectItem* item)
{
    if (auto* project = dynamic_cast<KvProject*>(item))
        return editProject(project);
    if (auto* part = dynamic_cast<Part*>(item))
        return editPart(part);
    if (auto* operation = dynamic_cast<OperationBase*>(item))
        return editOperation(operation);
    return false;
}

} // namespace kelvora
