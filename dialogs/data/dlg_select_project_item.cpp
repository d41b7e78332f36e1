#include "dialogs/data/dlg_select_project_item.h"

#include "model/operation/operation_base.h"
#include "model/project/project_item.h"
#include "ui/toolkit/list_project_items.h"
#include "ui/toolkit/project_item_icons.h"
#include "ui/toolkit/toolkit_resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct SelectProjectItemText {
    Q_DECLARE_TR_FUNCTIONS(DlgSelectProjectItem)
};

const QString selectProjectItemGeometryKey = QStringLiteral("DlgSelectProjectItem");

} // namespace

DlgSelectProjectItem::DlgSelectProjectItem(const std::vector<ProjectItem*>& items, int kind, bool edit, QWidget* parent)
    : DlgBase(parent), m_items(items), m_kind(kind), m_edit(edit)
{
    ensureToolkitResources();
    setObjectName(QStringLiteral("DlgSelectProjectItem"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    m_list = new ListBoxProjectItem(this);
    // A double-click chooses; names are not renamed here.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_list, 1);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    resize(300, 260);
    setFixedSize(size());

    if (m_kind == Parts) {
        setHelpTopic(QStringLiteral("hidd_select_part.htm"));
        setWindowTitle(SelectProjectItemText::tr("Choose part to edit"));
    } else {
        setHelpTopic(QStringLiteral("hidd_select_operation.htm"));
        setWindowTitle(m_edit ? SelectProjectItemText::tr("Choose operation to edit")
                              : SelectProjectItemText::tr("Choose default operation to use"));
    }
    restoreWindowGeometry(selectProjectItemGeometryKey);

    const ProjectItemIcons icons;
    const QIcon partIcon(QStringLiteral(":/icons/project/part.png"));
    for (ProjectItem* item : m_items) {
        const auto* operation = dynamic_cast<const OperationBase*>(item);
        m_list->addItem(item, operation ? icons.icon(operation) : partIcon, false);
    }
    m_list->setCurrentRow(m_items.empty() ? -1 : 0);

    connectButtonBox(buttons);
    // The entry double-clicked is the one chosen, whatever row was current before.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_list->setCurrentItem(item);
        accept();
    });
}

DlgSelectProjectItem::~DlgSelectProjectItem() = default;

void DlgSelectProjectItem::storeData()
{
    m_selected = m_list->currentProjectItem();
}

void DlgSelectProjectItem::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(selectProjectItemGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
