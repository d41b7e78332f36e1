/*
 * Groups the project's operations into chains on the page's own copies and writes them to the
 * model as links from one operation to the next. An operation known to the page waits in the
 * unchained vector or sits in a chain, while a further vector keeps them all in one order for
 * sorting. Handlers change these containers together with the list widgets, so rows and chain
 * positions agree. Signals from the general page add, relabel and drop operations as parts change.
 * The constructor has to collect operations, then build chains, then fill the controls.
 */
#include "dialogs/project/dlg_project_chaining.h"

#include "dialogs/project/dlg_project.h"
#include "dialogs/project/dlg_project_general.h"

#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/messenger.h"

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using kelvora::OperationBase;
using kelvora::Part;

namespace {

// Compares by pointer and does nothing when the operation is absent. onPartAboutToBeRemoved relies
// on that: it passes a part's operations for both vectors, although the chained ones are not in
// m_unchained.
void eraseOne(std::vector<OperationBase*>& list, const OperationBase* operation)
{
    auto found = std::find(list.begin(), list.end(), operation);
    if (found != list.end())
        list.erase(found);
}

bool contains(const std::vector<OperationBase*>& list, const OperationBase* operation)
{
    return std::find(list.begin(), list.end(), operation) != list.end();
}

} // namespace

OperationChainList::~OperationChainList()
{
    qDeleteAll(m_chains);
}

OperationChain* OperationChainList::newChain()
{
    // The id is taken first and then advanced, so after chains 1 and 2 the new chain gets 3 and
    // m_nextId becomes 4.
    auto* chain = new OperationChain(m_nextId++);
    m_chains.append(chain);
    return chain;
}

// Walks the links and moves members from unchained into a new chain until the link is null or
// leads to an operation already taken. With links A to B to A, the chain takes A and B, then stops
// because A has left unchained. If first itself is not in unchained, the result is an empty chain
// that still stays in the list, so the caller passes a start that is.
OperationChain* OperationChainList::addChainFrom(OperationBase* first, std::vector<OperationBase*>& unchained)
{
    OperationChain* chain = newChain();
    // only operations still unchained join, so a damaged chain that loops or runs into another
    // chain ends there
    for (OperationBase* operation = first; operation && contains(unchained, operation);
         operation = operation->chainedOperation()) {
        chain->append(operation);
        eraseOne(unchained, operation);
    }
    return chain;
}

// Deletes a chain only if it belongs to this list. The pointer is dead afterwards, so callers take
// the chain out of the combo box first.
void OperationChainList::removeChain(OperationChain* chain)
{
    if (m_chains.removeOne(chain))
        delete chain;
    recomputeNextId();
}

// Sets the next id to one above the highest in use. With chains 1, 2 and 3, removing 3 makes the
// next id 3, while removing 2 leaves it at 4; an empty list starts again at 1.
void OperationChainList::recomputeNextId()
{
    int highest = 0;
    for (const OperationChain* chain : m_chains)
        highest = std::max(highest, chain->id());
    m_nextId = highest + 1;
}

DlgProjectChaining::DlgProjectChaining(DlgProject* dialog) : DlgProjectPropertyPage(dialog)
{
    setWindowTitle(tr("Chaining"));
    setHelpTopic(QStringLiteral("#hidd_parameters_project_chaining"));
    // The vectors and chains come first because loadData fills the widgets from them. Signals are
    // connected last, so the first filling runs none of the page's handlers.
    collectOperations();
    buildChainsFromProject();
    setupControls();
    bindFields();
    loadData();
    connectSignals();
}

DlgProjectChaining::~DlgProjectChaining()
{
    // The combo box is a child widget, deleted by the QWidget base after this class's members, the
    // chains among them, are gone. Disconnecting it keeps a late index change from reaching this
    // page.
    if (m_comboChain)
        m_comboChain->disconnect(this);
}

// Both vectors start out the same. m_all goes on holding the chained operations too, while
// buildChainsFromProject takes these out of m_unchained.
void DlgProjectChaining::collectOperations()
{
    for (OperationBase* operation : project()->allOperations()) {
        m_unchained.push_back(operation);
        m_all.push_back(operation);
    }
}

// Finds one chained operation, builds its whole chain, then starts the scan again. The restart is
// needed because addChainFrom erases from m_unchained, which invalidates the iterators of the
// inner loop. The outer loop ends because a pass that finds a chain removes at least one
// operation. Operations for which the project gives no first operation stay unchained.
void DlgProjectChaining::buildChainsFromProject()
{
    for (bool found = true; found;) {
        found = false;
        for (OperationBase* operation : m_unchained)
            if (OperationBase* first = project()->firstOperationInChain(operation)) {
                // a chain whose head was already taken (a damaged one) starts at this member
                m_chains.addChainFrom(contains(m_unchained, first) ? first : operation, m_unchained);
                found = true;
                break;
            }
    }
}

void DlgProjectChaining::setupControls()
{
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_btnCreate = new QPushButton(tr("Create"), this);
    m_btnCreate->setObjectName(QStringLiteral("btnCreate"));
    m_btnRemove = new QPushButton(tr("Remove"), this);
    m_btnRemove->setObjectName(QStringLiteral("btnRemove"));
    m_labelChain = new QLabel(tr("Chain"), this);
    m_labelChain->setObjectName(QStringLiteral("labelChain"));
    m_comboChain = new ComboBoxChain(this);
    m_comboChain->setObjectName(QStringLiteral("comboChain"));
    grid->addWidget(m_btnCreate, 0, 2);
    grid->addWidget(m_btnRemove, 0, 4);
    grid->addWidget(m_labelChain, 1, 0);
    grid->addWidget(m_comboChain, 1, 2);
    grid->setColumnStretch(5, 1);
    main->addLayout(grid);

    auto* lists = new QHBoxLayout;
    // A list under its label, and a column of two arrow buttons centred upright.
    const auto addList = [this, lists](const QString& text, const char* labelName, const char* listName) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(labelName));
        auto* list = new ListBoxChainOperation(this);
        list->setObjectName(QString::fromLatin1(listName));
        column->addWidget(label);
        column->addWidget(list);
        lists->addLayout(column);
        return list;
    };
    const auto makeArrow = [this](const char* name, Qt::ArrowType arrow) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QStringLiteral("..."));
        button->setArrowType(arrow);
        return button;
    };
    const auto addArrows = [lists](QToolButton* first, QToolButton* second) {
        auto* column = new QVBoxLayout;
        column->addStretch();
        column->addWidget(first);
        column->addWidget(second);
        column->addStretch();
        lists->addLayout(column);
    };
    m_listUnchained = addList(tr("Unchained operations"), "labelUnchained", "listUnchainedOperations");
    m_btnAddChained = makeArrow("btnAddChained", Qt::RightArrow);
    m_btnRemoveChained = makeArrow("btnRemoveChained", Qt::LeftArrow);
    addArrows(m_btnAddChained, m_btnRemoveChained);
    m_listChained = addList(tr("Chained operations"), "labelChained", "listChainedOperations");
    m_btnMoveChainedUp = makeArrow("btnMoveChainedUp", Qt::UpArrow);
    m_btnMoveChainedDown = makeArrow("btnMoveChainedDown", Qt::DownArrow);
    addArrows(m_btnMoveChainedUp, m_btnMoveChainedDown);
    main->addLayout(lists, 1);
    // A double click moves an operation between the lists, so it must not open a text editor on
    // the row.
    for (ListBoxChainOperation* list : {m_listUnchained, m_listChained})
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void DlgProjectChaining::bindFields()
{
    using kelvora::KvProject;
    // The page edits its working copy of the chains; OK writes every chain of two or more
    // operations and drops the shorter ones.
    m_fields.hook(
        {m_comboChain, m_listUnchained, m_listChained}, {},
        [this](const KvProject&) {
            // The page's vector and chains are the source here, not the project passed in, since
            // they were read from it in the constructor.
            m_listUnchained->setOperations(&m_unchained);
            // Refilling the combo box would report index changes, so they are blocked and the
            // chain's list is filled once by the direct call below.
            const QSignalBlocker blocker(m_comboChain);
            m_comboChain->setChains(m_chains.chains());
            showCurrentChain();
        },
        [this](KvProject& project) {
            // Old links of all parts go first. Otherwise an operation taken out of a chain, or now
            // last in one, would keep its former successor.
            for (Part* part : project.parts())
                part->unchainAllOperations();
            m_shortChainSkipped = false;
            for (const OperationChain* chain : m_chains.chains()) {
                if (chain->size() < 2) {
                    m_shortChainSkipped = true;
                    continue;
                }
                // Links neighbours: members A, B, C give A to B and B to C. The last member gets
                // no link here and ends the chain because its old one was dissolved above.
                for (int i = 0; i + 1 < chain->size(); ++i)
                    chain->operations()[i]->setChainedOperation(chain->operations()[i + 1]);
            }
        },
        [this]() {
            const QSignalBlocker blocker(m_comboChain);
            // Entry 0 is removed until none is left, as the later entries move up. The members go
            // back to the end of the unchained list, and setDefaults sorts them afterwards.
            while (m_comboChain->count() > 0)
                removeChainAt(0);
        });
}

void DlgProjectChaining::loadData()
{
    m_fields.load(*project());
}

void DlgProjectChaining::showCurrentChain()
{
    // Clearing comes first so that the list is empty when the combo box has no current chain.
    m_listChained->clearItems();
    if (OperationChain* chain = m_comboChain->currentChain()) {
        const std::vector<OperationBase*> members(chain->operations().begin(), chain->operations().end());
        m_listChained->setOperations(&members);
    }
}

void DlgProjectChaining::connectSignals()
{
    connect(m_btnCreate, &QPushButton::clicked, this, &DlgProjectChaining::onButtonCreate);
    connect(m_btnRemove, &QPushButton::clicked, this, &DlgProjectChaining::onButtonRemove);
    connect(m_btnMoveChainedUp, &QToolButton::clicked, this, &DlgProjectChaining::onButtonMoveChainedUp);
    connect(m_btnMoveChainedDown, &QToolButton::clicked, this, &DlgProjectChaining::onButtonMoveChainedDown);
    connect(m_comboChain, &QComboBox::currentIndexChanged, this, &DlgProjectChaining::onComboChangeChain);
    connect(m_btnAddChained, &QToolButton::clicked, this, &DlgProjectChaining::onMoveUnchained2Chained);
    connect(m_listUnchained, &QListWidget::itemDoubleClicked, this, &DlgProjectChaining::onMoveUnchained2Chained);
    connect(m_btnRemoveChained, &QToolButton::clicked, this, &DlgProjectChaining::onMoveChained2Unchained);
    connect(m_listChained, &QListWidget::itemDoubleClicked, this, &DlgProjectChaining::onMoveChained2Unchained);
    connect(m_listUnchained, &QListWidget::itemClicked, this, &DlgProjectChaining::onListSelectOperation);
    connect(m_listChained, &QListWidget::itemClicked, this, &DlgProjectChaining::onListSelectOperation);
    // The general page has to exist by now for the part signals to be connected. Without it this
    // page keeps to the operations it collected at construction.
    if (DlgProjectGeneral* general = projectDialog()->generalPage()) {
        connect(general, &DlgProjectGeneral::partAdded, this, &DlgProjectChaining::onPartAdded);
        connect(general, &DlgProjectGeneral::partRenamed, this, &DlgProjectChaining::onPartRenamed);
        connect(general, &DlgProjectGeneral::partAboutToBeRemoved, this, &DlgProjectChaining::onPartAboutToBeRemoved);
    }
    updateControls();
}

// Derives the button states from list counts and the current row, so it has to run after the lists
// have changed.
void DlgProjectChaining::enableButtons()
{
    const int u = m_listUnchained->count();
    const int c = m_listChained->count();
    const int k = m_comboChain->count();
    const int row = m_listChained->currentRow();
    // A new chain needs two free operations, and a chain on show must have two members before
    // another is started. With three free operations and one chain, Create is off while that chain
    // has one member and on once it has two.
    m_btnCreate->setEnabled(u >= 2 && (k == 0 || c >= 2));
    m_btnRemove->setEnabled(k > 0);
    // With three members, row 0 can move down but not up, row 2 up but not down, and row -1
    // neither way.
    m_btnMoveChainedDown->setEnabled(c >= 2 && row >= 0 && row < c - 1);
    m_btnMoveChainedUp->setEnabled(c >= 2 && row > 0);
    m_btnAddChained->setEnabled(u > 0 && k > 0);
    m_btnRemoveChained->setEnabled(c > 0);
}

void DlgProjectChaining::updateControls()
{
    enableButtons();
    const bool any = m_comboChain->count() > 0;
    m_labelChain->setEnabled(any);
    m_comboChain->setEnabled(any);
    m_listUnchained->setEnabled(any);
    m_listChained->setEnabled(any);
    // Without a chain there is nowhere to move an operation, so the selection is cleared along
    // with disabling the lists. Once a chain exists, the first free operation is selected so that
    // the add button has something to act on.
    if (!any)
        m_listUnchained->setCurrentRow(-1);
    else if (m_listUnchained->currentRow() < 0 && m_listUnchained->count() > 0)
        m_listUnchained->setCurrentRow(0);
}

void DlgProjectChaining::onButtonCreate()
{
    // The chain starts empty and m_chains owns it. If it still has fewer than two members at store
    // time, it is not written and the user is told.
    m_comboChain->addChain(m_chains.newChain());
    setModified();
    updateControls();
}

void DlgProjectChaining::onButtonRemove()
{
    if (!m_comboChain->currentChain())
        return;
    if (!Messenger::question(this, tr("Are you sure you want to delete this chain?")))
        return;
    removeChainAt(m_comboChain->currentIndex());
    // removeChainAt appends the freed operations at the end, so the project order has to be
    // restored here.
    sortUnchainedList();
    setModified();
    updateControls();
}

// Dissolves a chain for both the Remove button and the defaults. Its members are handed back while
// it still exists, its entry leaves the combo box, and only then is it deleted. The chained list
// is refilled last, for the chain that is current by then. Sorting is left to the caller.
void DlgProjectChaining::removeChainAt(int index)
{
    OperationChain* chain = m_comboChain->chainAt(index);
    if (!chain)
        return;
    for (OperationBase* operation : chain->operations()) {
        m_unchained.push_back(operation);
        m_listUnchained->addOperation(operation);
    }
    m_comboChain->removeChainAt(index);
    m_chains.removeChain(chain);
    showCurrentChain();
}

void DlgProjectChaining::sortUnchainedList()
{
    m_listUnchained->sortLike(m_all);
    // Rebuilds the vector in the order of m_all: with A, B, C, D there and D, B unchained, the
    // result is B, D. An operation missing from m_all would be lost here, so additions must go
    // into both vectors.
    std::vector<OperationBase*> sorted;
    for (OperationBase* operation : m_all)
        if (contains(m_unchained, operation))
            sorted.push_back(operation);
    m_unchained = sorted;
}

void DlgProjectChaining::onComboChangeChain()
{
    showCurrentChain();
    enableButtons();
}

void DlgProjectChaining::onMoveUnchained2Chained()
{
    // The operation is read before the row moves, since the move changes what is current in the
    // list. Chain, rows and m_unchained then change together; an operation left in two of them
    // could be chained twice.
    OperationBase* operation = m_listUnchained->currentOperation();
    OperationChain* chain = m_comboChain->currentChain();
    if (!operation || !chain)
        return;
    chain->append(operation);
    m_listUnchained->moveCurrentTo(*m_listChained);
    eraseOne(m_unchained, operation);
    setModified();
    enableButtons();
}

// The reverse move. The freed operation returns to its place in project order, and a chain emptied
// this way stays in the combo box.
void DlgProjectChaining::onMoveChained2Unchained()
{
    OperationBase* operation = m_listChained->currentOperation();
    OperationChain* chain = m_comboChain->currentChain();
    if (!operation || !chain)
        return;
    chain->removeOne(operation);
    m_listChained->moveCurrentTo(*m_listUnchained);
    m_unchained.push_back(operation);
    sortUnchainedList();
    setModified();
    enableButtons();
}

void DlgProjectChaining::moveChainedOperation(bool down)
{
    OperationChain* chain = m_comboChain->currentChain();
    const int row = m_listChained->currentRow();
    if (!chain || row < 0)
        return;
    // In a chain of three, row 1 moving down gets target 2, while row 2 would get target 3 and is
    // refused.
    const int target = down ? row + 1 : row - 1;
    const int rows = m_listChained->count();
    if (target < 0 || row >= rows || target >= rows || target >= chain->size())
        return;
    // The list row is used as the index into the chain, so the swap and the row move must both
    // happen to keep the two in step.
    chain->swap(row, target);
    if (down)
        m_listChained->moveCurrentDown();
    else
        m_listChained->moveCurrentUp();
    setModified();
    enableButtons();
}

void DlgProjectChaining::onButtonMoveChainedUp()
{
    moveChainedOperation(false);
}

void DlgProjectChaining::onButtonMoveChainedDown()
{
    moveChainedOperation(true);
}

void DlgProjectChaining::onListSelectOperation()
{
    enableButtons();
}

void DlgProjectChaining::addOperationsOfPart(const Part* part)
{
    // The new operations go to the end of both vectors, and the list is refilled as a whole from
    // m_unchained.
    for (OperationBase* operation : part->allOperations()) {
        m_unchained.push_back(operation);
        m_all.push_back(operation);
    }
    m_listUnchained->setOperations(&m_unchained);
}

void DlgProjectChaining::onPartAdded(const Part* part)
{
    if (!part)
        return;
    addOperationsOfPart(part);
    updateControls();
}

void DlgProjectChaining::onPartRenamed(const Part* /*part*/)
{
    // Refilling renews the row texts after a rename but replaces the rows, so the current one is
    // put back by its index.
    const int row = m_listUnchained->currentRow();
    m_listUnchained->setOperations(&m_unchained);
    if (row >= 0 && row < m_listUnchained->count())
        m_listUnchained->setCurrentRow(row);
    showCurrentChain();
}

// Has to run while the part still exists, because its operations are read here. They must leave
// both lists, both vectors and the chains, or the page would keep pointers to them after the part
// is gone.
void DlgProjectChaining::onPartAboutToBeRemoved(const Part* part)
{
    if (!part)
        return;
    m_listUnchained->removeOperationsOfPart(part);
    m_listChained->removeOperationsOfPart(part);
    for (OperationBase* operation : part->allOperations()) {
        eraseOne(m_all, operation);
        eraseOne(m_unchained, operation);
    }
    // A copy of the list is walked because removeChain changes the original inside the loop.
    const QList<OperationChain*> chains = m_chains.chains();
    for (OperationChain* chain : chains) {
        chain->removeOperationsOfPart(part);
        // A chain with no members left is dropped. One reduced to a single member stays and is
        // skipped by the next store.
        if (chain->size() == 0) {
            // The entry goes while the chain is still alive, so a handler run by an index change
            // does not read a deleted chain.
            m_comboChain->removeChain(chain);
            m_chains.removeChain(chain);
        }
    }
    showCurrentChain();
    updateControls();
}

void DlgProjectChaining::store(bool closing)
{
    m_fields.store(*project());
    // When the dialog stays open, the lists are filled again from the working copy. That copy
    // still holds the short chains that were not written, so the user can complete them.
    if (!closing) {
        m_listUnchained->setOperations(&m_unchained);
        showCurrentChain();
    }
    if (m_shortChainSkipped)
        Messenger::information(
            this, tr("At least 1 chain was not created, because there were not enough items in the chain."));
}

void DlgProjectChaining::setDefaults()
{
    m_fields.setDefaults();
    showCurrentChain();
    // The hook's default action leaves the freed operations in the order of the removed chains, so
    // they are sorted once after all are gone.
    sortUnchainedList();
    updateControls();
}
