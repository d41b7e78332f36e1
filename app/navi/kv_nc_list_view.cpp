/*
 * Shows the project's NC files in a sortable list of two columns and runs the commands on them.
 * Exclude and delete work on selectedEntries, while send, open and show location work on the file
 * from currentPath. Changes to the list go to the KvProject behind the model; sending, opening and
 * showing go through the host given to setControl, which also updates the title bar's unsaved
 * mark. The column widths are read from the settings at construction, held in m_columnWidths and
 * written back at destruction.
 */
#include "app/navi/kv_nc_list_view.h"

#include "app/commands/output_commands.h"
#include "app/navi/context_menus.h"
#include "app/navi/i_navi_pane_host.h"
#include "app/navi/nc_program_list_model.h"
#include "drivers/post_processor.h"
#include "foundation/settings/user_settings.h"
#include "model/project/cnc_program_list.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace.
struct KvNCListViewText {
    Q_DECLARE_TR_FUNCTIONS(KvNCListView)
};

const char* const kColumnWidthsKey = "NCFileListColumnWidths";
constexpr int kNameWidth = 130;
constexpr int kDateWidth = 110;

// Returns exactly two widths whatever was stored: missing ones are filled with the defaults and
// extra ones cut off. A stored list of just 200 becomes 200 and 110.
QList<int> readColumnWidths()
{
    QList<int> widths;
    for (const QVariant& value : UserLayoutSettings().value(kColumnWidthsKey).toList())
        widths.append(value.toInt());
    if (widths.size() < 1)
        widths.append(kNameWidth);
    if (widths.size() < 2)
        widths.append(kDateWidth);
    return widths.mid(0, 2);
}

} // namespace

KvNCListView::KvNCListView()
    : m_excludeAction(QStringLiteral("[[DUMMYTEXT]]"), this), m_deleteAction(QStringLiteral("[[DUMMYTEXT]]"), this),
      m_renameAction(QStringLiteral("[[DUMMYTEXT]]"), this), m_columnWidths(readColumnWidths())
{
    // No click or key opens an editor by itself; a rename starts only through the explicit edit()
    // call in onRenameFile, which these triggers do not block.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMinimumHeight(80);
    setHeaderHidden(false);
    setRootIsDecorated(false);
    setExpandsOnDoubleClick(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(true);
    m_excludeAction.setShortcut(QKeySequence::Delete);
    m_deleteAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m_renameAction.setShortcut(QKeySequence(Qt::Key_F2));
    for (QAction* action : {&m_excludeAction, &m_deleteAction, &m_renameAction}) {
        // Widget context ties the keys to this view's own focus. The actions start disabled and
        // are switched by the focus events, so Delete pressed in an open name editor does not
        // exclude the file.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setEnabled(false);
        addAction(action);
    }
    connect(this, &QWidget::customContextMenuRequested, this, &KvNCListView::onContextMenu);
    connect(header(), &QHeaderView::sectionResized, this, &KvNCListView::onColumnSizesChanged);
    connect(&m_excludeAction, &QAction::triggered, this, &KvNCListView::onExclude);
    connect(&m_deleteAction, &QAction::triggered, this, &KvNCListView::onDelete);
    connect(&m_renameAction, &QAction::triggered, this, &KvNCListView::onRenameFile);
}

KvNCListView::~KvNCListView()
{
    QVariantList widths;
    for (int width : m_columnWidths)
        widths.append(width);
    UserLayoutSettings().setValue(kColumnWidthsKey, widths);
}

// Translated on each call, so the text follows a change of language.
QString KvNCListView::deleteQuestion()
{
    return KvNCListViewText::tr(
        "Are you sure you wish to delete the selected file(s)?\nThis will permanently delete the file(s).");
}

QString KvNCListView::deleteFailedWarning()
{
    return KvNCListViewText::tr(
        "Error occurred while deleting file.\nIt might be that the file was not found, the file was locked "
        "by another program or that deleting privileges were not sufficient.");
}

void KvNCListView::setModel(QAbstractItemModel* model)
{
    // Must be compared before the base call replaces the model. Setting the same model again would
    // otherwise connect itemChanged twice and run the handler twice per change.
    const bool newModel = model != QTreeView::model();
    TreeView::setModel(model);
    m_listModel = qobject_cast<NCProgramListModel*>(model);
    if (m_listModel && newModel)
        connect(m_listModel, &QStandardItemModel::itemChanged, this, &KvNCListView::onModelItemChanged);
    // The columns exist only once a model is set, so stored widths are applied here as well as in
    // showEvent.
    applyColumnWidths();
}

// Sorting can put rows in another order than the project's entries, so each row is translated to
// its entry index. The descending order lets callers remove one by one: with entries 1 and 3
// selected, removing 3 first leaves 1 where it was, while removing 1 first would shift 3 to 2.
std::vector<int> KvNCListView::selectedEntries() const
{
    std::vector<int> entries;
    if (!m_listModel || !selectionModel())
        return entries;
    for (const QModelIndex& index : selectionModel()->selectedRows(0))
        entries.push_back(m_listModel->entryIndexOfRow(index.row()));
    std::sort(entries.begin(), entries.end(), std::greater<>());
    return entries;
}

// Not a plain getter: if the current cell is in column 1, the current index moves to column 0 of
// the same row. The result is also empty without a list model or when the row has no entry.
std::string KvNCListView::currentPath()
{
    QModelIndex index = currentIndex();
    if (!index.isValid() || !m_listModel)
        return {};
    if (index.column() == 1) {
        index = index.siblingAtColumn(0);
        setCurrentIndex(index);
    }
    const CNCProgramEntry* entry = m_listModel->entryOfRow(index.row());
    return entry ? entry->path : std::string();
}

void KvNCListView::markUnsaved()
{
    if (m_control)
        m_control->checkMarkTitleBarProjectUnsaved();
}

void KvNCListView::onModelItemChanged(QStandardItem*)
{
    viewport()->update();
    markUnsaved();
}

void KvNCListView::onExclude()
{
    KvProject* project = m_listModel ? m_listModel->project() : nullptr;
    if (!project)
        return;
    // The indexes are collected once before the first removal, so changes to the rows during the
    // loop do not affect them.
    for (int entry : selectedEntries())
        project->removeNCProgram(entry);
    markUnsaved();
}

void KvNCListView::onDelete()
{
    KvProject* project = m_listModel ? m_listModel->project() : nullptr;
    // The selection is fixed before the question opens, so the files deleted are those selected
    // when the command started. Without a project or a selection no question appears.
    const std::vector<int> entries = selectedEntries();
    if (project && !entries.empty() && Messenger::question(this, deleteQuestion())) {
        const WaitCursor wait;
        // A file that cannot be deleted gets its own warning and the loop goes on with the rest.
        for (int entry : entries)
            if (!project->deleteNCProgram(entry))
                Messenger::warning(this, deleteFailedWarning());
    }
    markUnsaved();
}

void KvNCListView::onContextMenu(const QPoint&)
{
    if (!m_control || m_control->isGUIModeActive())
        return;
    // The menu may live on the stack because runContextMenu runs it modally. It opens at the mouse
    // cursor; the point passed in is not used.
    ContextMenuNCProgram menu(this, int(selectedEntries().size()));
    runContextMenu(menu, QCursor::pos());
}

void KvNCListView::onSendToMachine()
{
    if (m_control)
        m_control->output().sendNcFile(currentPath());
}

void KvNCListView::onShowFileLocation()
{
    const std::string path = currentPath();
    if (!path.empty() && m_control)
        m_control->output().showFileLocation(path);
}

void KvNCListView::onOpenCurrentNCFile()
{
    if (m_control)
        m_control->output().openFile(currentPath());
}

void KvNCListView::onRenameFile()
{
    const QModelIndex index = currentIndex();
    // The name is in column 0, so that cell is edited whichever column is current. edit() only
    // opens the editor and returns; changes the model reports later arrive in onModelItemChanged.
    if (index.isValid())
        edit(index.siblingAtColumn(0));
    markUnsaved();
}

// Adds the given file, or asks for files when the path is empty. If none is chosen, the project
// and its unsaved mark stay untouched.
void KvNCListView::onAdd(std::string filePath)
{
    KvProject* project = m_listModel ? m_listModel->project() : nullptr;
    if (!project)
        return;
    std::vector<std::string> paths;
    if (!filePath.empty()) {
        paths.push_back(std::move(filePath));
    } else {
        const PostProcessor* post = project->postProcessor();
        // The post processor's extension becomes the first filter: "nc" gives "*.nc". Without a
        // post processor or an extension it falls back to "*.*".
        QString extension = post ? QString::fromStdString(post->getOutputFileExtension()) : QString();
        if (extension.isEmpty())
            extension = QStringLiteral("*");
        const QString filter = KvNCListViewText::tr("NC-Program-files (*.%1);;All Files (*.*)").arg(extension);
        for (const QString& chosen :
             FileDialog::getOpenNcFileNames(window(), KvNCListViewText::tr("Open NC File"), filter))
            if (!chosen.isEmpty())
                paths.push_back(chosen.toStdString());
    }
    for (const std::string& path : paths)
        project->addNCProgram(path, nullptr, nullptr, 0, 0, 1);
    if (!paths.empty())
        markUnsaved();
}

void KvNCListView::onAdd()
{
    onAdd(std::string());
}

void KvNCListView::onColumnSizesChanged(int logicalIndex, int oldSize, int newSize)
{
    // Only the first column's width is taken from the header; the second gets what is left. In a
    // view 300 wide, a first column of 180 leaves 118. Setting the second column makes the header
    // signal again, and this test ends that call at once.
    if (logicalIndex != 0 || oldSize == newSize)
        return;
    m_columnWidths[0] = newSize;
    m_columnWidths[1] = width() - newSize - 2;
    applyColumnWidths();
}

void KvNCListView::applyColumnWidths()
{
    // Does nothing until the view has been shown and has a model; showEvent and setModel both call
    // it, so the later of the two applies the widths.
    if (!m_shown || !model())
        return;
    for (int column = 0; column < 2; ++column)
        if (columnWidth(column) != m_columnWidths[column])
            setColumnWidth(column, m_columnWidths[column]);
}

void KvNCListView::showEvent(QShowEvent* event)
{
    // Must be set before the call below, which returns early without it. It is never reset, so
    // later model changes apply the widths directly.
    m_shown = true;
    applyColumnWidths();
    TreeView::showEvent(event);
}

void KvNCListView::setActionsEnabled(bool enabled)
{
    for (QAction* action : {&m_excludeAction, &m_deleteAction, &m_renameAction})
        action->setEnabled(enabled);
}

void KvNCListView::focusInEvent(QFocusEvent* event)
{
    setActionsEnabled(true);
    TreeView::focusInEvent(event);
}

void KvNCListView::focusOutEvent(QFocusEvent* event)
{
    setActionsEnabled(false);
    TreeView::focusOutEvent(event);
}

void KvNCListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_listModel)
        m_listModel->retranslate();
    TreeView::changeEvent(event);
}

void KvNCListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class handles the click first; with edit triggers off it opens no editor, and a
    // left double click opens the current file.
    TreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        onOpenCurrentNCFile();
}

} // namespace kelvora
