/*
 * Lists a project's NC programs by file name and date and renames them on edit. Any of four
 * signals of the program list causes a complete refill, so rows are never patched one by one. Name
 * items carry the entry pointer and its list position, through which a row finds its entry, and
 * date items keep raw seconds beside the text. Renames go through the project first, and the row
 * changes only when that succeeds.
 */
#include "app/navi/nc_program_list_model.h"

#include "foundation/text/path_utils_qt.h"
#include "model/project/cnc_program_list.h"
#include "model/project/kv_project.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace.
struct NCProgramListModelText {
    Q_DECLARE_TR_FUNCTIONS(NCProgramListModel)
};

constexpr int kSecondsRole = Qt::UserRole + 1;

} // namespace

// Used when the model sorts: "alpha" comes before "Zeta", which a plain comparison by character
// code would reverse.
bool CaseInsensitiveItem::operator<(const QStandardItem& other) const
{
    return text().toLower() < other.text().toLower();
}

TimeStampItem::TimeStampItem(std::int64_t seconds)
    : QStandardItem(
        QLocale::system().toString(QDateTime::fromSecsSinceEpoch(seconds).toLocalTime(), QLocale::ShortFormat))
{
    // The text follows the system locale and would not sort by time, so the number is kept for
    // operator< and seconds().
    setData(QVariant::fromValue<qint64>(seconds), kSecondsRole);
}

std::int64_t TimeStampItem::seconds() const
{
    return data(kSecondsRole).toLongLong();
}

bool TimeStampItem::operator<(const QStandardItem& other) const
{
    return data(kSecondsRole).toLongLong() < other.data(kSecondsRole).toLongLong();
}

NCProgramListModel::NCProgramListModel(QObject* parent) : QStandardItemModel(parent) {}

void NCProgramListModel::setProject(KvProject* project)
{
    // The old project's list must stop refilling this model before the new one is connected. On
    // the first call the connections are empty and disconnecting them does nothing.
    for (QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    m_project = project;
    if (project) {
        CNCProgramList* list = &project->ncProgramList();
        m_connections[0] = connect(list, &CNCProgramList::itemAdded, this, &NCProgramListModel::onListChanged);
        m_connections[1] = connect(list, &CNCProgramList::itemUpdated, this, &NCProgramListModel::onListChanged);
        m_connections[2] = connect(list, &CNCProgramList::itemRemoved, this, &NCProgramListModel::onListChanged);
        m_connections[3] = connect(list, &CNCProgramList::allItemsRemoved, this, &NCProgramListModel::onListChanged);
    }
    retranslate();
}

// clear() drops the header labels together with the rows, so they are set again, in the current
// language, before the rows are filled.
void NCProgramListModel::retranslate()
{
    clear();
    setHorizontalHeaderLabels({NCProgramListModelText::tr("Name"), NCProgramListModelText::tr("Date")});
    fill();
}

void NCProgramListModel::onListChanged()
{
    fill();
}

void NCProgramListModel::fill()
{
    beginResetModel();
    {
        // The rows are appended inside one reset; the per-row signals would only repeat it.
        const QSignalBlocker blocker(this);
        // Removes the rows only; clear() would take the headers too.
        removeRows(0, rowCount());
        if (m_project) {
            const CNCProgramList& list = m_project->ncProgramList();
            for (int i = 0; i < list.size(); ++i) {
                CNCProgramEntry* entry = list.entry(i);
                const QString path = toNativeAbsolutePath(entry->path);
                auto* name = new CaseInsensitiveItem(QFileInfo(path).fileName());
                name->setToolTip(path);
                // The position in the list, not the row: once sorting has moved the rows, the two
                // can differ.
                name->setData(i, kEntryIndexRole);
                name->setData(QVariant::fromValue(entry), kEntryRole);
                appendRow({name, new TimeStampItem(entry->modificationTime)});
            }
        }
    }
    // The blocker's scope has ended, so the end of the reset reaches the views. Inside the scope
    // it would be swallowed.
    endResetModel();
}

int NCProgramListModel::entryIndexOfRow(int row) const
{
    const QStandardItem* item = this->item(row, 0);
    // A row out of range has no item and gives -1, which is no list position.
    return item ? item->data(kEntryIndexRole).toInt() : -1;
}

CNCProgramEntry* NCProgramListModel::entryOfRow(int row) const
{
    const QStandardItem* item = this->item(row, 0);
    return item ? item->data(kEntryRole).value<CNCProgramEntry*>() : nullptr;
}

bool NCProgramListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !m_project || !index.isValid())
        return false;
    CNCProgramEntry* entry = entryOfRow(index.row());
    if (!entry)
        return false;
    // Whichever column is edited, the value is taken as the new file name. Cleaning may leave
    // nothing of it, and an empty name is refused.
    QString name = value.toString();
    cleanBaseName(name, false, QString());
    if (name.isEmpty())
        return false;
    const QModelIndex nameIndex = this->index(index.row(), 0);
    // An unchanged name ends here, without a rename and without an error report.
    if (name == QFileInfo(toNativeAbsolutePath(entry->path)).fileName())
        return false;
    int code = 0;
    std::wstring message;
    // On failure the code and message go to onRenameError if one is set, and the row keeps its old
    // text.
    if (!m_project->renameNCProgram(entry, name.toStdString(), &code, &message)) {
        if (onRenameError)
            onRenameError(code, QString::fromStdWString(message));
        return false;
    }
    itemFromIndex(nameIndex)->setText(name);
    // Reads the path from the entry again, after the rename.
    itemFromIndex(nameIndex)->setToolTip(toNativeAbsolutePath(entry->path));
    emit dataChanged(nameIndex, nameIndex);
    return true;
}

} // namespace kelvora
