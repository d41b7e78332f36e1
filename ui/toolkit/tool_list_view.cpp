#include "ui/toolkit/tool_list_view.h"

#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "drivers/tool_base.h"
#include "ui/toolkit/shell_hooks.h"
#include "ui/toolkit/txt.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>

using kelvora::File_ToolBase;
using kelvora::ToolBase;

// ---- ToolListModel ----

void ToolListModel::setLibrary(const kelvora::Library_ToolBase* library)
{
    clear();
    const bool cutters = dynamic_cast<const kelvora::Library_Cutter*>(library) != nullptr;
    if (cutters)
        setHorizontalHeaderLabels({tr("#"), tr("Name"), tr("Type")});
    else
        setHorizontalHeaderLabels({tr("Name")});
    if (!library)
        return;
    for (int i = 0; i < library->count(); ++i) {
        File_ToolBase* file = library->entryAt(i);
        const ToolBase* tool = file->getTool();
        QList<QStandardItem*> row;
        auto* name = new QStandardItem(QString::fromStdString(tool->getDisplayName()));
        if (const auto* cutter = dynamic_cast<const kelvora::Cutter*>(tool)) {
            // The number is the item's value, so that tool 10 sorts after tool 9.
            auto* number = new QStandardItem;
            number->setData(cutter->getNumberInMachine(), Qt::DisplayRole);
            row << number << name << new QStandardItem(Txt::getCutterTypeName(*cutter));
        } else {
            row << name;
        }
        row.front()->setData(QVariant::fromValue(static_cast<void*>(file)), EntryRole);
        appendRow(row);
    }
}

QStandardItem* ToolListModel::itemOfFile(const File_ToolBase* file) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (fileOfItem(item(r, 0)) == file)
            return item(r, 0);
    return nullptr;
}

File_ToolBase* ToolListModel::fileOfItem(const QStandardItem* item)
{
    return item ? static_cast<File_ToolBase*>(item->data(EntryRole).value<void*>()) : nullptr;
}

// ---- The name filter ----

namespace {

// A row passes when the typed text, with "*" for any run of characters, matches one of its
// cells as a regular expression, or occurs in it as typed: names hold brackets, parentheses and
// plus signs (the library's own copies are named "Name [#2]"), which as a pattern would not
// find themselves, and a pattern that is no valid expression must not hide every row.
class ToolFilterProxy final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setText(const QString& text)
    {
        QString pattern = text;
        pattern.replace(QLatin1String("*"), QLatin1String(".*"));
        m_pattern = QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
        QStringList pieces = text.split(QLatin1Char('*'));
        for (QString& piece : pieces)
            piece = QRegularExpression::escape(piece);
        m_literal = QRegularExpression(pieces.join(QLatin1String(".*")), QRegularExpression::CaseInsensitiveOption);
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override
    {
        const QAbstractItemModel* model = sourceModel();
        for (int column = 0; column < model->columnCount(sourceParent); ++column) {
            const QString cell = model->index(sourceRow, column, sourceParent).data().toString();
            if ((m_pattern.isValid() && m_pattern.match(cell).hasMatch()) || m_literal.match(cell).hasMatch())
                return true;
        }
        return false;
    }

private:
    QRegularExpression m_pattern;
    QRegularExpression m_literal;
};

} // namespace

// ---- ToolListView ----

ToolListView::ToolListView(QWidget* parent)
    : TreeView(parent), m_model(new ToolListModel(this)), m_proxy(new ToolFilterProxy(this))
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderHidden(false);
    setRootIsDecorated(false);
    setExpandsOnDoubleClick(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ToolListView::onContextMenu);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    horizontalScrollBar()->setEnabled(true);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    setAutoScroll(true);
    connect(m_model, &QStandardItemModel::itemChanged, this, &ToolListView::onModelItemChanged);
}

void ToolListView::setLibrary(kelvora::Library_ToolBase* library)
{
    m_library = library;
    m_cutters = dynamic_cast<kelvora::Library_Cutter*>(library) != nullptr;
    m_nameColumn = m_cutters ? 1 : 0;
    m_model->setLibrary(library);
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    if (m_cutters)
        header()->setMinimumSectionSize(10);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fitColumns();
    setSortingEnabled(true);
    sortByColumn(m_nameColumn, Qt::AscendingOrder);
    viewport()->update();
}

void ToolListView::fitColumns()
{
    if (m_cutters) {
        resizeColumnToContents(kFileColumn);
        resizeColumnToContents(kTypeColumn);
    }
    resizeColumnToContents(m_nameColumn);
}

bool ToolListView::selectTool(const ToolBase* tool)
{
    if (!tool || !m_library)
        return false;
    const int index = m_library->indexOfName(tool->getName(), true, nullptr);
    return index >= 0 && selectFile(m_library->entryAt(index));
}

bool ToolListView::selectFile(const File_ToolBase* file)
{
    const QStandardItem* item = m_model->itemOfFile(file);
    if (!item)
        return false;
    const QModelIndex shown = m_proxy->mapFromSource(item->index());
    if (!shown.isValid())
        return false;
    setCurrentIndex(shown);
    scrollTo(shown);
    return true;
}

void ToolListView::selectFirst()
{
    const QModelIndex first = m_proxy->index(0, 0);
    if (!first.isValid())
        return;
    setCurrentIndex(first);
    scrollTo(first);
}

void ToolListView::scrollToCurrent()
{
    scrollTo(currentIndex());
}

bool ToolListView::hasRows() const
{
    return m_proxy->rowCount() > 0;
}

bool ToolListView::hasCurrent() const
{
    return hasRows() && currentIndex().isValid();
}

File_ToolBase* ToolListView::currentFile() const
{
    if (!hasCurrent())
        return nullptr;
    const QModelIndex source = m_proxy->mapToSource(currentIndex());
    return ToolListModel::fileOfItem(m_model->item(source.row(), 0));
}

ToolBase* ToolListView::currentTool() const
{
    const File_ToolBase* file = currentFile();
    return file ? file->getTool() : nullptr;
}

std::string ToolListView::currentFilePath() const
{
    const File_ToolBase* file = currentFile();
    if (!file)
        return {};
    const std::u8string path = file->getPath().u8string();
    return {path.begin(), path.end()};
}

void ToolListView::setCurrentName(const std::string& name)
{
    if (!hasCurrent())
        return;
    const QModelIndex source = m_proxy->mapToSource(currentIndex());
    if (QStandardItem* cell = m_model->item(source.row(), m_nameColumn))
        cell->setText(QString::fromStdString(name));
}

void ToolListView::setFilter(const QString& text)
{
    static_cast<ToolFilterProxy*>(m_proxy)->setText(text);
    fitColumns();
}

void ToolListView::onContextMenu(const QPoint&)
{
    const std::string path = currentFilePath();
    if (!path.empty())
        runFileContextMenu(QString::fromStdString(path), this);
}

void ToolListView::onModelItemChanged(QStandardItem*)
{
    viewport()->update();
}

void ToolListView::mousePressEvent(QMouseEvent* event)
{
    TreeView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit toolSingleClicked();
}

void ToolListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    TreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit toolDoubleClicked();
}
