#include "dialogs/data/dlg_save_options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

DlgSaveOptions::DlgSaveOptions(const QString& title, const QString& text, const QString& groupTitle,
                               const QString& note, const QString& key, QWidget* parent)
    : DlgBase(parent), m_key(key), m_note(note)
{
    setObjectName(key);
    setWindowTitle(title);
    resize(360, 320);
    setMinimumSize(360, 320);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
    auto* group = new QGroupBox(groupTitle, this);
    m_grid = new QGridLayout(group);
    layout->addWidget(group);
}

DlgSaveOptions::~DlgSaveOptions() = default;

QCheckBox* DlgSaveOptions::addTransformation(const QString& text, int row, int column, bool partHasIt)
{
    auto* box = new QCheckBox(text, this);
    box->setEnabled(partHasIt);
    m_grid->addWidget(box, row, column);
    m_boxes.push_back(box);
    m_transformations.push_back(box);
    connect(box, &QCheckBox::clicked, this, &DlgSaveOptions::onCheckTransformation);
    return box;
}

QCheckBox* DlgSaveOptions::addDependent(const QString& text, int row, int column, bool partHasIt)
{
    auto* box = new QCheckBox(text, this);
    m_grid->addWidget(box, row, column);
    m_boxes.push_back(box);
    m_dependents.emplace_back(box, partHasIt);
    return box;
}

void DlgSaveOptions::finish()
{
    auto* note = new QLabel(m_note, this);
    note->setWordWrap(true);
    m_grid->addWidget(note, m_grid->rowCount(), 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setCenterButtons(true);
    layout()->addWidget(buttons);
    QWidget* previous = nullptr;
    for (QCheckBox* box : m_boxes) {
        if (previous)
            setTabOrder(previous, box);
        previous = box;
    }
    if (previous)
        setTabOrder(previous, buttons);
    updateControls();
    restoreWindowGeometry(m_key);
    connectButtonBox(buttons);
}

void DlgSaveOptions::onCheckTransformation()
{
    updateControls();
}

void DlgSaveOptions::updateControls()
{
    const bool allIncluded = std::all_of(m_transformations.begin(), m_transformations.end(),
                                         [](const QCheckBox* box) { return !box->isEnabled() || box->isChecked(); });
    for (const auto& [box, partHasIt] : m_dependents)
        box->setEnabled(allIncluded && partHasIt);
}

bool DlgSaveOptions::isIncluded(const QCheckBox* box)
{
    return box->isChecked() && box->isEnabled();
}

void DlgSaveOptions::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(m_key);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
