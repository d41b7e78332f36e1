#include "dialogs/data/dlg_save_options.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

struct SaveOptionsText {
    Q_DECLARE_TR_FUNCTIONS(DlgSaveOptions)
};

} // namespace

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

void DlgSaveOptions::addScaleRotationMirror(bool scaled, bool rotated, bool mirrored)
{
    m_scale = addTransformation(SaveOptionsText::tr("Scale"), 0, 0, scaled);
    m_rotation = addTransformation(SaveOptionsText::tr("Rotation"), 1, 0, rotated);
    m_mirror = addTransformation(SaveOptionsText::tr("Mirror"), 2, 0, mirrored);
}

void DlgSaveOptions::addTranslation(const QString& text, int row, bool partTranslates)
{
    m_translation = addDependent(text, row, 1, partTranslates);
}

void DlgSaveOptions::storeData()
{
    m_includeMirror = m_mirror->isChecked();
    m_includeRotation = m_rotation->isChecked();
    m_includeScale = m_scale->isChecked();
    m_includeTranslation = isIncluded(m_translation);
}

void DlgSaveOptions::finish()
{
    auto* note = new QLabel(m_note, this);
    note->setWordWrap(true);
    m_grid->addWidget(note, m_grid->rowCount(), 0, 1, 2);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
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
