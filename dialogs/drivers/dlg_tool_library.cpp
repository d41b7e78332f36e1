#include "dialogs/drivers/dlg_tool_library.h"

#include "dialogs/drivers/driver_file_probe.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_tool_base.h"
#include "drivers/tool_base.h"
#include "foundation/text/path_utils.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/shell_hooks.h"
#include "ui/toolkit/tool_list_view.h"
#include "ui/toolkit/txt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace kelvora {

namespace {

struct ToolLibraryText {
    Q_DECLARE_TR_FUNCTIONS(DlgToolLibrary)
};

QString quoted(const std::filesystem::path& path)
{
    return QLatin1Char('"') + QString::fromStdString(toUtf8String(path)) + QLatin1Char('"');
}

} // namespace

DlgToolLibrary::DlgToolLibrary(QWidget* parent, Library_ToolBase* library, KvProject* project, ProjectItem* currentItem)
    : DlgBase(parent), m_library(library), m_project(project), m_currentItem(currentItem)
{
    resize(560, 480);
    auto* layout = new QVBoxLayout(this);
    m_group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(m_group);
    auto* filterRow = new QHBoxLayout;
    m_filter = new LineEdit(m_group);
    m_filter->setObjectName(QStringLiteral("editFilter"));
    m_filter->setPlaceholderText(ToolLibraryText::tr("<name filter>"));
    m_filterButton = new QPushButton(ToolLibraryText::tr("Filter"), m_group);
    m_filterButton->setObjectName(QStringLiteral("buttonFilter"));
    m_resetFilter = new QPushButton(ToolLibraryText::tr("Reset filter"), m_group);
    m_resetFilter->setObjectName(QStringLiteral("buttonResetFilter"));
    filterRow->addWidget(m_filter, 1);
    filterRow->addWidget(m_filterButton);
    filterRow->addWidget(m_resetFilter);
    groupLayout->addLayout(filterRow);
    auto* listRow = new QHBoxLayout;
    m_list = new ToolListView(m_group);
    m_list->setObjectName(QStringLiteral("listTools"));
    m_list->setLibrary(library);
    listRow->addWidget(m_list, 1);
    auto* buttonColumn = new QVBoxLayout;
    const auto button = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, m_group);
        b->setObjectName(QLatin1String(name));
        buttonColumn->addWidget(b);
        return b;
    };
    m_add = button(ToolLibraryText::tr("Add..."), "buttonAdd");
    m_copy = button(ToolLibraryText::tr("Copy..."), "buttonCopy");
    m_edit = button(ToolLibraryText::tr("Edit..."), "buttonEdit");
    m_remove = button(ToolLibraryText::tr("Remove..."), "buttonRemove");
    buttonColumn->addStretch(1);
    m_locate = button(ToolLibraryText::tr("Open location"), "buttonLocate");
    listRow->addLayout(buttonColumn);
    groupLayout->addLayout(listRow, 1);
    layout->addWidget(m_group, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    connectButtonBox(buttons);
    updateResetFilterButton();
    updateDefaultButton();

    connect(m_add, &QPushButton::clicked, this, &DlgToolLibrary::onButtonAdd);
    connect(m_copy, &QPushButton::clicked, this, &DlgToolLibrary::onButtonCopy);
    connect(m_edit, &QPushButton::clicked, this, &DlgToolLibrary::onButtonEdit);
    connect(m_remove, &QPushButton::clicked, this, &DlgToolLibrary::onButtonRemove);
    connect(m_locate, &QPushButton::clicked, this, &DlgToolLibrary::onButtonLocate);
    connect(m_filterButton, &QPushButton::clicked, this, &DlgToolLibrary::onButtonFilter);
    connect(m_resetFilter, &QPushButton::clicked, this, &DlgToolLibrary::onButtonResetFilter);
    // While the filter is edited, Enter applies it (the filter button is then the default).
    connect(m_filter, &LineEdit::focusInSignal, this, [this] { m_filterButton->setDefault(true); });
    connect(m_filter, &LineEdit::focusOutSignal, this, &DlgToolLibrary::updateDefaultButton);
    connect(m_list, &ToolListView::toolDoubleClicked, this, &DlgToolLibrary::onButtonEdit);
    connect(m_list, &ToolListView::toolSingleClicked, this, &DlgToolLibrary::updateButtons);
    if (m_list->selectionModel())
        connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &DlgToolLibrary::updateButtons);
}

DlgToolLibrary::~DlgToolLibrary() = default;

void DlgToolLibrary::setGroupTitle(const QString& title)
{
    m_group->setTitle(title);
}

QString DlgToolLibrary::fileErrorText(const std::string& message, const std::filesystem::path& first,
                                      const std::filesystem::path& second)
{
    QString text = QString::fromStdString(message);
    if (!first.empty())
        text += QStringLiteral(": ") + quoted(first);
    if (!second.empty())
        text += QStringLiteral(", ") + quoted(second);
    return text;
}

void DlgToolLibrary::refreshList(const ToolBase* tool)
{
    const ToolBase* keep = tool ? tool : m_list->currentTool();
    m_list->setLibrary(m_library);
    if (m_list->selectionModel())
        connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &DlgToolLibrary::updateButtons,
                Qt::UniqueConnection);
    if (tool) {
        if (!m_list->selectTool(tool) && !m_filterText.isEmpty()) {
            m_filter->clear();
            applyFilter(QString());
            m_list->selectTool(tool);
        }
    } else if (!(keep && m_list->selectTool(keep)) && !(m_inUseTool && m_list->selectTool(m_inUseTool))) {
        m_list->selectFirst();
    }
    m_list->scrollToCurrent();
    updateButtons();
    if (!m_filter->hasFocus())
        updateDefaultButton();
}

void DlgToolLibrary::updateButtons()
{
    const bool current = m_list->hasCurrent() && m_list->currentTool() != nullptr;
    m_copy->setEnabled(current);
    m_edit->setEnabled(current);
    m_remove->setEnabled(current);
    m_locate->setEnabled(current);
}

bool DlgToolLibrary::isToolInUse(const ToolBase* tool) const
{
    if (!tool)
        return false;
    if (tool == m_inUseTool)
        return true;
    if (m_project && m_project->isDriverInUse(tool))
        return true;
    if (ApplicationContext* context = ApplicationContext::instance(); context && context->defaultProject())
        if (KvProject* defaults = context->defaultProject()->project(); defaults && defaults->isDriverInUse(tool))
            return true;
    return false;
}

std::string DlgToolLibrary::fileTitleOf(const ToolBase* tool) const
{
    const File_ToolBase* file = m_library->fileOfTool(tool);
    return file ? file->getFileTitle() : std::string();
}

void DlgToolLibrary::onButtonAdd()
{
    std::unique_ptr<ToolBase> tool = createTool();
    const std::string name = m_library->makeUniqueName(tool->getDisplayName());
    tool->setName(name);
    tool->addCreationComment(std::string());
    std::string fileTitle = name;
    addTool(tool, fileTitle);
    updateButtons();
}

void DlgToolLibrary::onButtonCopy()
{
    ToolBase* source = m_list->currentTool();
    if (!source)
        return;
    std::unique_ptr<ToolBase> tool = createTool();
    tool->copyFrom(*source);
    tool->setName(m_library->makeUniqueName(source->getDisplayName()));
    tool->addCopyComment(source->getDisplayName(), std::string());
    std::string fileTitle = fileTitleOf(source);
    m_library->numberFileTitle(fileTitle);
    addTool(tool, fileTitle);
    updateButtons();
}

void DlgToolLibrary::onButtonEdit()
{
    ToolBase* tool = m_list->currentTool();
    if (!tool)
        return;
    beforeEdit(tool);
    std::string fileTitle = fileTitleOf(tool);
    editTool(tool, fileTitle);
    m_list->selectTool(tool);
    updateButtons();
}

void DlgToolLibrary::onButtonRemove()
{
    ToolBase* tool = m_list->currentTool();
    if (!tool)
        return;
    if (isToolInUse(tool)) {
        Messenger::warning(
            this,
            ToolLibraryText::tr("It's not possible to remove this item because it is in use in the current "
                                "project, in the default project, or (for a postprocessor) in a machine "
                                "definition. A postprocessor can only be removed when it is not configured in "
                                "any of the machine definitions."),
            m_caption);
        return;
    }
    const QString question =
        QString(m_removeConfirmation).replace(QStringLiteral("%s"), QString::fromStdString(tool->getDisplayName()));
    if (!Messenger::question(this, question))
        return;
    int index = -1;
    for (int i = 0; i < m_library->count(); ++i)
        if (m_library->entryAt(i)->getTool() == tool)
            index = i;
    if (index < 0)
        return;
    // The file goes first: a driver whose file stays would come back at the next start, so
    // it keeps its entry and the user is told why.
    const std::filesystem::path path = m_library->entryAt(index)->getPath();
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        std::filesystem::remove(path, error);
    if (error) {
        Messenger::critical(this, fileErrorText(error.message(), path));
        return;
    }
    // The list's current row points at the entry about to be deleted: the refill must not
    // read it to keep the selection.
    m_list->setCurrentIndex(QModelIndex());
    m_library->removeAt(index);
    refreshList(nullptr);
}

void DlgToolLibrary::onButtonLocate()
{
    const std::string path = m_list->currentFilePath();
    if (path.empty())
        return;
    openFileLocation(QString::fromStdString(path));
}

void DlgToolLibrary::updateResetFilterButton()
{
    m_resetFilter->setEnabled(!m_filterText.isEmpty());
}

void DlgToolLibrary::updateDefaultButton()
{
    (m_list->hasRows() ? m_edit : m_add)->setDefault(true);
}

void DlgToolLibrary::applyFilter(const QString& text)
{
    const ToolBase* selected = m_list->currentTool();
    m_filterText = text;
    m_list->setFilter(text);
    if (m_list->hasRows()) {
        if (!selected || m_list->currentTool() != selected)
            if (!(selected && m_list->selectTool(selected)) && !(m_inUseTool && m_list->selectTool(m_inUseTool)))
                m_list->selectFirst();
        m_list->scrollToCurrent();
    }
    updateButtons();
    updateResetFilterButton();
    if (!m_filter->hasFocus())
        updateDefaultButton();
}

void DlgToolLibrary::onButtonFilter()
{
    applyFilter(m_filter->text());
}

void DlgToolLibrary::onButtonResetFilter()
{
    m_filter->clear();
    applyFilter(QString());
}

void DlgToolLibrary::showEvent(QShowEvent* event)
{
    m_saved = false;
    DlgBase::showEvent(event);
    refreshList(m_inUseTool);
}

bool DlgToolLibrary::addAcceptedTool(std::unique_ptr<ToolBase>& tool, const std::string& fileTitle,
                                     const QString& failure, const std::function<bool()>& take)
{
    ToolBase* added = tool.get();
    added->setModified();
    const std::filesystem::path path = m_library->getDirectory() / toPath(fileTitle + m_library->getFileExtension());
    std::error_code ec;
    const bool unsafeTitle = !isSafeDriverFileTitle(fileTitle);
    bool written = false;
    if (!unsafeTitle && !std::filesystem::exists(path, ec)) {
        written = take();
        if (!written) // the library keeps a driver it could not write, and its partial file
            for (int i = 0; i < m_library->count(); ++i)
                if (m_library->entryAt(i)->getTool() == added) {
                    m_library->removeAt(i);
                    break;
                }
    }
    if (!written) {
        QString message = failure + ::Txt::getFileWriteErrorCauses();
        const std::string reason =
            unsafeTitle ? ToolLibraryText::tr("Invalid file name").toStdString() : driverFileWriteError(path);
        ::Txt::appendOsErrorMessage(message, fileErrorText(reason, path).toStdString());
        Messenger::critical(this, message);
        refreshList(nullptr);
        return false;
    }
    refreshList(added);
    return true;
}

void DlgToolLibrary::saveModifiedDrivers()
{
    if (m_saved)
        return;
    m_saved = true;
    for (const DriverFileError& error : m_library->saveModified())
        Messenger::critical(this, fileErrorText(error.message, error.path));
}

void DlgToolLibrary::closeEvent(QCloseEvent* event)
{
    saveModifiedDrivers();
    DlgBase::closeEvent(event);
}

} // namespace kelvora
