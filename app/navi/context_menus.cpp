/*
 * Builds the context menus of the project tree, the NC file list and the drawing view, and shows a
 * menu through a replaceable runner. Each constructor reads the current state once, adds its
 * entries in display order and then connects them, so a menu shows the state at its construction
 * and does not follow later changes. Tree and list entries mostly trigger slots of the view that
 * is passed in as parent; the project's notes and file location go through that view's host, and
 * the drawing view's entries call the commands handed in.
 */
#include "app/navi/context_menus.h"

#include "app/commands/output_commands.h"
#include "app/navi/i_navi_pane_host.h"
#include "app/navi/kv_nc_list_view.h"
#include "app/navi/kv_project_tree_view.h"
#include "model/operation/operation_base.h"
#include "model/part/drawing_scene.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"

#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

#include <utility>

namespace kelvora {

namespace {

// Each menu's texts are translated under its own class name.
struct ProjectText {
    Q_DECLARE_TR_FUNCTIONS(ContextMenuProject)
};
struct PartText {
    Q_DECLARE_TR_FUNCTIONS(ContextMenuPart)
};
struct OperationText {
    Q_DECLARE_TR_FUNCTIONS(ContextMenuOperation)
};
struct NCProgramText {
    Q_DECLARE_TR_FUNCTIONS(ContextMenuNCProgram)
};
struct DrawViewText {
    Q_DECLARE_TR_FUNCTIONS(ContextMenuDrawView)
};

// Holds the one runner shared by the whole program. As a local static it is constructed on first
// use, so it can be set or read without depending on the initialisation order of other files.
ContextMenuRunner& runner()
{
    static ContextMenuRunner instance;
    return instance;
}

const QKeySequence kAltEnter(Qt::ALT | Qt::Key_Enter);
const QKeySequence kF2(Qt::Key_F2);

// Puts the entry into the menu in the order of the calls.
void addEntry(QMenu& menu, QAction& action, const QString& text, const QKeySequence& shortcut, const char* icon,
              bool enabled = true)
{
    action.setText(text);
    // An empty sequence, passed as {}, leaves the action without a shortcut.
    if (!shortcut.isEmpty())
        action.setShortcut(shortcut);
    if (icon)
        action.setIcon(QIcon(QString::fromLatin1(icon)));
    action.setEnabled(enabled);
    // QMenu::addAction does not take ownership of an existing action. The actions are members of
    // the menu object, so they live exactly as long as the menu that lists them.
    menu.addAction(&action);
}

// Gives null both for a missing view and for a view without a host, so callers need only one test.
INaviPaneHost* controlOf(KvProjectTreeView* view)
{
    return view ? view->control() : nullptr;
}

// Looks for the drawing that belongs to the operation and reports its visibility; the first match
// decides. Without a scene, or when no drawing belongs to the operation, the operation counts as
// hidden. Null entries in the scene are skipped.
bool shown(const Drawing_Scene* scene, const OperationBase* operation)
{
    for (std::size_t i = 0; scene && i < scene->operationDrawingCount(); ++i) {
        const Drawing_OperationBase* drawing = scene->operationDrawing(i);
        if (drawing && drawing->operation() == operation)
            return drawing->isVisible();
    }
    return false;
}

} // namespace

// Replaces the way menus are shown from now on. An empty runner brings back the normal popup.
void setContextMenuRunner(ContextMenuRunner run)
{
    runner() = std::move(run);
}

// QMenu::exec blocks until the menu closes, with the chosen action already triggered by then. A
// runner that is set takes over completely: the menu does not pop up unless the runner does it.
void runContextMenu(QMenu& menu, const QPoint& globalPos)
{
    if (runner())
        runner()(menu, globalPos);
    else
        menu.exec(globalPos);
}

// The tree's slots receive no project from here; only the two handlers of this class use the
// stored pointer or the host.
ContextMenuProject::ContextMenuProject(KvProjectTreeView* parent, KvProject* project, bool notesVisible)
    : Menu(parent), m_actionEdit(this), m_actionNotes(this), m_actionAddPart(this), m_actionRename(this),
      m_actionShowLocation(this), m_view(parent), m_project(project)
{
    // Renaming and locating need a file on disk to work on, so both stay disabled for a null
    // project and for one that has no file path yet.
    const bool hasFile = project && !project->hasNoFilePath();
    addEntry(*this, m_actionEdit, ProjectText::tr("Project Parameters..."), kAltEnter, ":/icons/menu/properties.png");
    addEntry(*this, m_actionNotes, ProjectText::tr("Show/Hide Notes"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N),
             ":/icons/misc/notes.png");
    m_actionNotes.setCheckable(true);
    // The check mark comes from the caller. setChecked emits toggled but not triggered, so setting
    // it here cannot switch the notes.
    m_actionNotes.setChecked(notesVisible);
    addEntry(*this, m_actionAddPart, ProjectText::tr("Add Part"), {}, ":/icons/project/add_part.png");
    addSeparator();
    addEntry(*this, m_actionRename, ProjectText::tr("Rename File"), kF2, ":/icons/misc/pen.png", hasFile);
    addEntry(*this, m_actionShowLocation, ProjectText::tr("Open File Location"), {}, ":/icons/toolbar/file_open.png",
             hasFile);
    connect(&m_actionEdit, &QAction::triggered, parent, &KvProjectTreeView::onEdit);
    connect(&m_actionNotes, &QAction::triggered, this, &ContextMenuProject::onShowNotes);
    connect(&m_actionAddPart, &QAction::triggered, parent, &KvProjectTreeView::onAddPart);
    connect(&m_actionRename, &QAction::triggered, parent, &KvProjectTreeView::onRename);
    connect(&m_actionShowLocation, &QAction::triggered, this, &ContextMenuProject::onShowFileLocation);
}

// Asks the host to toggle and passes no state, so the host's own state decides the result, not the
// check mark, which Qt has already flipped when this runs.
void ContextMenuProject::onShowNotes()
{
    if (INaviPaneHost* control = controlOf(m_view))
        control->onToggleProjectNotes();
}

// Does nothing unless both a host and a project exist. The path is read at the time of the click,
// not when the menu was built.
void ContextMenuProject::onShowFileLocation()
{
    if (INaviPaneHost* control = controlOf(m_view); control && m_project)
        control->output().showFileLocation(m_project->filePath());
}

ContextMenuPart::ContextMenuPart(KvProjectTreeView* parent, Part* part)
    : Menu(parent), m_actionEdit(this), m_actionAddVector(this), m_actionAddGeometry(this), m_actionAddBitmap(this),
      m_actionCopy(this), m_actionMoveUp(this), m_actionMoveDown(this), m_actionRemove(this), m_actionMakeCurrent(this),
      m_actionRename(this), m_part(part)
{
    const KvProject* project = part ? part->project() : nullptr;
    const int count = project ? project->numberOfParts() : 0;
    // Without a project the index is -1 and the count 0, which disables moving, removing and
    // making current through the conditions below.
    const int index = project ? project->indexOfChild(part) : -1;
    addEntry(*this, m_actionEdit, PartText::tr("Part Parameters..."), kAltEnter, ":/icons/menu/properties.png");
    addEntry(*this, m_actionAddVector, PartText::tr("Add Vector Operation"), {}, ":/icons/project/add_operation2D.png");
    addEntry(*this, m_actionAddGeometry, PartText::tr("Add Geometry Operation"), {},
             ":/icons/project/add_operation.png");
    addEntry(*this, m_actionAddBitmap, PartText::tr("Add Bitmap Operation"), {},
             ":/icons/project/add_operationBMP.png");
    addSeparator();
    addEntry(*this, m_actionCopy, PartText::tr("Copy"), QKeySequence::Copy, nullptr);
    // With three parts, index 0 can only move down (0 < 2) and index 2 only up (2 < 2 fails);
    // index 1 can do both.
    addEntry(*this, m_actionMoveUp, PartText::tr("Move Up"), {}, ":/icons/misc/move_up.png", index > 0);
    addEntry(*this, m_actionMoveDown, PartText::tr("Move Down"), {}, ":/icons/misc/move_down.png",
             index >= 0 && index < count - 1);
    // The last remaining part cannot be removed from here.
    addEntry(*this, m_actionRemove, PartText::tr("Remove"), QKeySequence::Delete, ":/icons/misc/delete.png", count > 1);
    addSeparator();
    // Offered only for a part that is not already the active one.
    addEntry(*this, m_actionMakeCurrent, PartText::tr("Make Current"), {}, nullptr,
             project && project->activePart() != part);
    addSeparator();
    addEntry(*this, m_actionRename, PartText::tr("Rename"), kF2, ":/icons/misc/pen.png");
    connect(&m_actionEdit, &QAction::triggered, parent, &KvProjectTreeView::onEdit);
    connect(&m_actionAddVector, &QAction::triggered, parent, &KvProjectTreeView::onAdd2DOperation);
    connect(&m_actionAddGeometry, &QAction::triggered, parent, &KvProjectTreeView::onAddOperation);
    connect(&m_actionAddBitmap, &QAction::triggered, parent, &KvProjectTreeView::onAddBitmapOperation);
    connect(&m_actionCopy, &QAction::triggered, parent, &KvProjectTreeView::onCopy);
    connect(&m_actionMoveUp, &QAction::triggered, parent, &KvProjectTreeView::onMoveUp);
    connect(&m_actionMoveDown, &QAction::triggered, parent, &KvProjectTreeView::onMoveDown);
    connect(&m_actionRemove, &QAction::triggered, parent, &KvProjectTreeView::onRemove);
    connect(&m_actionMakeCurrent, &QAction::triggered, parent, &KvProjectTreeView::onActivatePart);
    connect(&m_actionRename, &QAction::triggered, parent, &KvProjectTreeView::onRename);
}

// The scene is used only during construction, to work out which operations are drawn; the menu
// does not keep it.
ContextMenuOperation::ContextMenuOperation(KvProjectTreeView* parent, OperationBase* operation,
                                           const Drawing_Scene* scene)
    : Menu(parent), m_actionEdit(this), m_actionCopy(this), m_actionMoveUp(this), m_actionMoveDown(this),
      m_actionRemove(this), m_actionToggleVisible(QStringLiteral("[[DUMMYTEXT]]"), this), m_actionShowAlone(this),
      m_actionShowAll(this), m_actionRename(this), m_operation(operation)
{
    const Part* part = operation ? operation->part() : nullptr;
    const KvProject* project = part ? part->project() : nullptr;
    const int count = part ? part->numberOfOperations() : 0;
    const int index = part ? part->indexOfOperation(operation) : -1;
    // Visibility can be changed only in the project's active part. For an operation of another
    // part all three visibility entries are disabled, whatever the scene holds.
    const bool active = project && project->activePart() == part;
    const bool visible = active && shown(scene, operation);
    bool othersShown = false;
    bool anyHidden = false;
    // One pass collects both facts about the part's operations: whether any is hidden, the
    // selected one included, and whether any other than the selected one is shown. Without a part
    // the loop runs over an empty vector and both flags stay false.
    for (const OperationBase* other : part ? part->allOperations() : std::vector<OperationBase*>()) {
        const bool otherShown = shown(scene, other);
        anyHidden = anyHidden || !otherShown;
        othersShown = othersShown || (other != operation && otherShown);
    }
    addEntry(*this, m_actionEdit, OperationText::tr("Operation Parameters..."), kAltEnter,
             ":/icons/menu/properties.png");
    addSeparator();
    addEntry(*this, m_actionCopy, OperationText::tr("Copy"), QKeySequence::Copy, nullptr);
    addEntry(*this, m_actionMoveUp, OperationText::tr("Move Up"), {}, ":/icons/misc/move_up.png", index > 0);
    addEntry(*this, m_actionMoveDown, OperationText::tr("Move Down"), {}, ":/icons/misc/move_down.png",
             index >= 0 && index < count - 1);
    // As with parts, the last operation of a part cannot be removed.
    addEntry(*this, m_actionRemove, OperationText::tr("Remove"), QKeySequence::Delete, ":/icons/misc/delete.png",
             count > 1);
    addSeparator();
    // The text names what a click will do, so a visible operation offers to become invisible. It
    // also replaces the text given to the action in the initialiser list.
    addEntry(*this, m_actionToggleVisible,
             visible ? OperationText::tr("Make Invisible") : OperationText::tr("Make Visible"), {}, nullptr, active);
    // Disabled when the selected operation is already the only one shown, as the click would
    // change nothing. With A shown and B and C hidden, the menu on A disables this entry but
    // enables "Make All Visible"; once B is shown too, both are enabled.
    addEntry(*this, m_actionShowAlone, OperationText::tr("Make Visible and Hide Others"), {}, nullptr,
             active && !(visible && !othersShown));
    addEntry(*this, m_actionShowAll, OperationText::tr("Make All Visible"), {}, nullptr, active && anyHidden);
    addSeparator();
    addEntry(*this, m_actionRename, OperationText::tr("Rename"), kF2, ":/icons/misc/pen.png");
    connect(&m_actionEdit, &QAction::triggered, parent, &KvProjectTreeView::onEdit);
    connect(&m_actionCopy, &QAction::triggered, parent, &KvProjectTreeView::onCopy);
    connect(&m_actionMoveUp, &QAction::triggered, parent, &KvProjectTreeView::onMoveUp);
    connect(&m_actionMoveDown, &QAction::triggered, parent, &KvProjectTreeView::onMoveDown);
    connect(&m_actionRemove, &QAction::triggered, parent, &KvProjectTreeView::onRemove);
    connect(&m_actionToggleVisible, &QAction::triggered, parent, &KvProjectTreeView::onActivateOperation);
    connect(&m_actionShowAlone, &QAction::triggered, parent, &KvProjectTreeView::onActivateOperationAndHideOthers);
    connect(&m_actionShowAll, &QAction::triggered, parent, &KvProjectTreeView::onActivateAllOperations);
    connect(&m_actionRename, &QAction::triggered, parent, &KvProjectTreeView::onRename);
}

// Here selected is the number of selected rows, not an index. With 0 only "Add File..." is
// enabled; with 3 removing and deleting are enabled as well; the entries that work on a single
// file need exactly 1. The parent must not be null, since its host is asked for below.
ContextMenuNCProgram::ContextMenuNCProgram(KvNCListView* parent, int selected)
    : Menu(parent), m_actionExclude(this), m_actionDelete(this), m_actionRename(this), m_actionOpen(this),
      m_actionShowLocation(this), m_actionSend(this), m_actionAdd(this), m_selected(selected)
{
    const ApplicationContext* context = ApplicationContext::instance();
    // The preference holds the text "None" when no output device is chosen. Without an application
    // context the device counts as not set, and sending stays disabled even for a single file.
    const bool deviceSet = context && context->preferences().ncOutputDevice() != "None";
    const bool one = selected == 1;
    addEntry(*this, m_actionExclude, NCProgramText::tr("Remove File from List"), QKeySequence::Delete,
             ":/icons/misc/remove.png", selected >= 1);
    addEntry(*this, m_actionDelete, NCProgramText::tr("Delete File"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
             ":/icons/misc/delete.png", selected >= 1);
    addSeparator();
    addEntry(*this, m_actionRename, NCProgramText::tr("Rename File"), kF2, ":/icons/misc/pen.png", one);
    addEntry(*this, m_actionOpen, NCProgramText::tr("Open File"), {}, ":/icons/misc/execute.png", one);
    addEntry(*this, m_actionShowLocation, NCProgramText::tr("Open File Location"), {}, ":/icons/toolbar/file_open.png",
             one);
    addEntry(*this, m_actionSend, NCProgramText::tr("Send NC-program File to Machine..."), {}, nullptr,
             one && deviceSet);
    // The icon is taken from the host's own send action, so both look alike. Without a host or
    // such an action the entry simply has no icon.
    if (const QAction* send = parent->control() ? parent->control()->sendNcProgramAction() : nullptr)
        m_actionSend.setIcon(send->icon());
    addSeparator();
    addEntry(*this, m_actionAdd, NCProgramText::tr("Add File..."), {}, ":/icons/misc/add.png");
    connect(&m_actionExclude, &QAction::triggered, parent, &KvNCListView::onExclude);
    connect(&m_actionDelete, &QAction::triggered, parent, &KvNCListView::onDelete);
    connect(&m_actionRename, &QAction::triggered, parent, &KvNCListView::onRenameFile);
    connect(&m_actionOpen, &QAction::triggered, parent, &KvNCListView::onOpenCurrentNCFile);
    connect(&m_actionShowLocation, &QAction::triggered, parent, &KvNCListView::onShowFileLocation);
    connect(&m_actionSend, &QAction::triggered, parent, &KvNCListView::onSendToMachine);
    // onAdd is overloaded, so qOverload<>() picks the version without arguments; the checked flag
    // of triggered is dropped.
    connect(&m_actionAdd, &QAction::triggered, parent, qOverload<>(&KvNCListView::onAdd));
}

// Unlike the other menus this one gets no parent, so its lifetime is entirely up to the creator.
ContextMenuDrawView::ContextMenuDrawView(const DrawViewCommands& commands)
    : m_actionItemsVisible(this), m_actionViewpoint(this), m_actionCopy(this)
{
    addEntry(*this, m_actionItemsVisible, DrawViewText::tr("Items Visible..."), {}, ":/icons/toolbar/view_objects.png");
    addEntry(*this, m_actionViewpoint, DrawViewText::tr("Viewpoint..."), kAltEnter,
             ":/icons/toolbar/viewpoint_custom.png");
    addSeparator();
    addEntry(*this, m_actionCopy, DrawViewText::tr("Copy"), QKeySequence::Copy, nullptr);
    // The menu is the context object of these connections, so they end with it. connect stores its
    // own copy of each callable, which means the commands structure need not outlive this
    // constructor, though whatever the callables refer to must still exist when an entry is
    // clicked.
    connect(&m_actionItemsVisible, &QAction::triggered, this, commands.itemsVisible);
    connect(&m_actionViewpoint, &QAction::triggered, this, commands.viewpoint);
    connect(&m_actionCopy, &QAction::triggered, this, commands.copy);
}

} // namespace kelvora
