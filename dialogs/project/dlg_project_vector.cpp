#include "dialogs/project/dlg_project_vector.h"

#include "dialogs/project/dlg_project.h"

#include "dialogs/data/dlg_transform_vector_data.h"
#include "dialogs/data/dlg_vector_info.h"

#include "foundation/text/path_utils_qt.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/small_widgets.h"
#include "vector/vector_data.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

#include <string>

using kelvora::KvProject;
using kelvora::OperationBase;
using kelvora::VectorData;
using kelvora::VectorDataCollection;

namespace {

// What the vector operations do with their custom curve selections on a data change.
constexpr int kSelectionsReloaded = 4; // match the remembered selections to the new curves
constexpr int kRememberSelections = 7;
constexpr int kRestoreSelections = 8;

bool hasNonZeroZ(const kelvora::Box3D& box)
{
    return box.isValid() && (box.minZ != 0.0 || box.maxZ != 0.0);
}

} // namespace

DlgProjectVector::DlgProjectVector(DlgProject* dialog) : DlgProjectDataPage(dialog, OperationBase::kVector)
{
    setWindowTitle(tr("Vector"));
    setHelpTopic(QStringLiteral("#hidd_parameters_project_vector"));
    takeSnapshot();
    setupControls();
    bindFields();
    loadData();
    connectSignals();
    project()->handleDataChange(OperationBase::kVector, kRememberSelections, true);
}

DlgProjectVector::~DlgProjectVector() = default;

void DlgProjectVector::setupControls()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 8);
    grid->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    auto* label = new QLabel(tr("Vector files"), this);
    label->setObjectName(QStringLiteral("labelGeometryFiles"));
    label->setIndent(2);
    grid->addWidget(label, 1, 0, 1, 2);
    grid->addLayout(buildFileRow(QStringLiteral("listVectorFiles")), 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    m_checkUseZValues = new CheckBox(this);
    m_checkUseZValues->setObjectName(QStringLiteral("checkUseZValues"));
    m_checkUseZValues->setText(tr("Use Z-values (vector support tabs are not possible when used)"));
    grid->addWidget(m_checkUseZValues, 3, 0, 1, 2);
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Fixed), 4, 0);
    m_checkPrewrapped = new CheckBox(this);
    m_checkPrewrapped->setObjectName(QStringLiteral("checkUsesPrewrappedData"));
    m_checkPrewrapped->setText(tr("For rotary parts do NOT wrap around cylinder"));
    grid->addWidget(m_checkPrewrapped, 4, 1);
    m_checkPreserveCurveDirection = new CheckBox(this);
    m_checkPreserveCurveDirection->setObjectName(QStringLiteral("checkPreserveCurveDirection"));
    m_checkPreserveCurveDirection->setText(tr("Preserve curve direction when loading (might take more time)"));
    grid->addWidget(m_checkPreserveCurveDirection, 5, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    fillFileList(m_snapshot.paths());
    updateButtons();
    m_list->setFocus();
    m_checkUseZValues->addDependentControl(m_checkPrewrapped);
    if (isDefaultsMode())
        m_list->setEnabled(false);
}

void DlgProjectVector::bindFields()
{
    using kelvora::KvProject;
    m_fields
        // A changed choice is applied to the data at once, outside the default project.
        .hook(
            {m_checkUseZValues}, {}, [this](const KvProject&) { loadUseZValues(); },
            [this](KvProject& p) {
                const bool useZ = m_checkUseZValues->isChecked();
                if (m_checkUseZValues->isEnabled() && useZ != m_snapshotUseZValues) {
                    p.setUseVectorDataZValues(useZ);
                    p.setIsUseVectorDataZValuesSet(true);
                    if (!isDefaultsMode()) {
                        applyUseZValuesChange();
                        projectdata::refreshAfterDataEdit();
                    }
                }
            },
            [this]() { m_checkUseZValues->setChecked(false); })
        // Prewrapped data need their Z values.
        .bind(
            m_checkPrewrapped, &KvProject::usesPrewrappedVectorDataForRotational,
            [this](KvProject& p, bool on) {
                p.setUsesPrewrappedVectorDataForRotational(on && m_checkUseZValues->isChecked());
            },
            false)
        .bind(m_checkPreserveCurveDirection, &KvProject::preserveCurveDirection, &KvProject::setPreserveCurveDirection,
              false);
}

void DlgProjectVector::loadData()
{
    m_fields.load(*project());
}

void DlgProjectVector::loadUseZValues()
{
    m_checkUseZValues->setChecked(project()->useVectorDataZValues());
}

void DlgProjectVector::connectSignals()
{
    connectFileButtons();
    connect(m_checkUseZValues, &QCheckBox::clicked, this, &DlgProjectVector::onCheckUseZValues);
}

void DlgProjectVector::takeSnapshot()
{
    m_snapshotUseZValues = project()->useVectorDataZValues();
    m_snapshotUseZValuesSet = project()->isUseVectorDataZValuesSet();
    m_snapshot.take(*project());
}

bool DlgProjectVector::anyCustomCurveSelection() const
{
    const VectorDataCollection& collection = project()->vectorDataCollection();
    for (int i = 0; i < collection.count(); ++i)
        if (project()->isCurveSetUsed(collection.at(i)))
            return true;
    return false;
}

bool DlgProjectVector::isChangedSinceSnapshot() const
{
    return m_snapshot.isChanged(*project());
}

void DlgProjectVector::onButtonAdd()
{
    kelvora::IAppShell* shell = kelvora::appShell();
    if (!shell || !projectdata::confirmResetSimulation(this))
        return;
    std::string path;
    std::unique_ptr<VectorData> data = shell->loadVectorFile(std::string(), *project(), std::string(),
                                                             m_checkPreserveCurveDirection->isChecked(), this, &path);
    if (!data)
        return;
    VectorData* added = data.get();
    shell->addVectorDataToProject(*project(), std::move(data), this);
    m_list->addFile(kelvora::toNativeAbsolutePath(path));
    showFileListChanged();
    // The question about the file's Z values may have changed the setting.
    loadUseZValues();
    const VectorDataCollection& collection = project()->vectorDataCollection();
    if (collection.count() > 1 && collection.at(collection.count() - 1) == added && placesAddedFiles()) {
        kelvora::DlgTransformVectorData dialog(project(), added, this);
        runTransformation(dialog);
    }
}

void DlgProjectVector::onChangeTransformation()
{
    const int row = m_list->currentRow();
    const VectorDataCollection& collection = project()->vectorDataCollection();
    if (row < 0 || row >= collection.count())
        return;
    transformFile<kelvora::DlgTransformVectorData>(collection.at(row));
}

bool DlgProjectVector::reloadVectorData(VectorData* data, int index)
{
    kelvora::IAppShell* shell = kelvora::appShell();
    if (!shell)
        return false;
    // The same identifier keeps the curve selections' reference to these data.
    std::unique_ptr<VectorData> fresh =
        shell->loadVectorFile(data->getFilePath(), *project(), std::to_string(data->getId()),
                              m_checkPreserveCurveDirection->isChecked(), this, nullptr);
    if (!fresh) {
        updateButtons();
        return false;
    }
    const kelvora::TransformSet transform = data->getTransformSet();
    m_snapshot.release(*project(), data, true);
    fresh->setTransformSet(transform);
    fresh->transform(fresh->getMatrix());
    project()->addVectorData(std::move(fresh), true, index);
    project()->handleDataChange(OperationBase::kVector, kSelectionsReloaded, false);
    return true;
}

void DlgProjectVector::onButtonReload()
{
    const int row = m_list->currentRow();
    const VectorDataCollection& collection = project()->vectorDataCollection();
    if (row < 0 || row >= collection.count() || !projectdata::confirmResetSimulation(this))
        return;
    VectorData* data = collection.at(row);
    if (project()->isCurveSetUsed(data)
        && !Messenger::question(
            this, tr("Reloading may influence the curve selections:\nCurves in a custom selection (for Profiling, "
                     "Pocketing and/or Drilling) that have been changed in the new file, will no longer be selected. "
                     "Are you sure you want to reload %1?")
                      .arg(kelvora::fileNameOf(data->getFilePath()))))
        return;
    reloadVectorData(data, row);
    projectdata::refreshAfterDataEdit();
    setModified();
}

void DlgProjectVector::onButtonRemove()
{
    const int row = m_list->currentRow();
    const VectorDataCollection& collection = project()->vectorDataCollection();
    if (row < 0 || row >= collection.count())
        return;
    VectorData* data = collection.at(row);
    if (!confirmRemoval(data->getFilePath()))
        return;
    m_snapshot.release(*project(), data, false);
    m_list->removeRow(row);
    showFileListChanged();
}

void DlgProjectVector::onButtonFileInfo()
{
    const int row = m_list->currentRow();
    const VectorDataCollection& collection = project()->vectorDataCollection();
    if (row < 0 || row >= collection.count())
        return;
    kelvora::DlgVectorInfo dialog(collection.at(row), this);
    dialog.exec();
}

void DlgProjectVector::onCheckUseZValues()
{
    if (isDefaultsMode() || !anyCustomCurveSelection())
        return;
    const bool checked = m_checkUseZValues->isChecked();
    if (checked == m_snapshotUseZValues)
        return;
    QStringList lines{tr("Changing this setting may invalidate custom curve selections.")};
    if (checked)
        lines << tr("The files will be reloaded on apply.");
    lines << tr("Are you sure you want to change this setting?");
    if (!Messenger::question(this, lines.join(u'\n')))
        m_checkUseZValues->setChecked(!checked);
}

void DlgProjectVector::applyUseZValuesChange()
{
    VectorDataCollection& collection = project()->vectorDataCollection();
    if (!project()->useVectorDataZValues()) {
        project()->flattenVectorDataIfZValuesUnused();
        project()->handleDataChange(OperationBase::kVector, KvProject::kDataSettingChanged, false);
        return;
    }
    if (hasNonZeroZ(collection.loadedBounds())) {
        // The files that held Z values were flattened when they stopped being used: only a
        // new read brings the values back. Reloading replaces members, so collect them first.
        std::vector<VectorData*> flattened;
        for (int i = 0; i < collection.count(); ++i) {
            VectorData* data = collection.at(i);
            if (hasNonZeroZ(data->getLoadedBoundingBox()) && !hasNonZeroZ(data->getBoundingBox()))
                flattened.push_back(data);
        }
        for (VectorData* data : flattened) {
            int index = 0;
            while (index < collection.count() && collection.at(index) != data)
                ++index;
            if (index < collection.count())
                reloadVectorData(data, index);
        }
        return;
    }
    for (int i = 0; i < collection.count(); ++i) {
        VectorData* data = collection.at(i);
        const double dz = data->getTransformSet().translation.z;
        if (dz != 0.0)
            data->translate(0.0, 0.0, dz);
    }
}

void DlgProjectVector::store(bool closing)
{
    m_fields.store(*project());
    if (!closing) {
        project()->handleDataChange(OperationBase::kVector, kRestoreSelections, false);
        takeSnapshot();
        m_snapshot.dropHeldAside();
        project()->handleDataChange(OperationBase::kVector, kRememberSelections, true);
    }
}

void DlgProjectVector::cancel()
{
    if (isChangedSinceSnapshot()) {
        m_snapshot.restore(*project());
        project()->handleDataChange(OperationBase::kVector, kRestoreSelections, false);
        projectdata::refreshAfterDataEdit();
    }
    project()->setUseVectorDataZValues(m_snapshotUseZValues);
    project()->setIsUseVectorDataZValuesSet(m_snapshotUseZValuesSet);
}

void DlgProjectVector::closeEvent(QCloseEvent* event)
{
    if (isModified())
        project()->handleDataChange(OperationBase::kVector, kRestoreSelections, false);
    DlgProjectPropertyPage::closeEvent(event);
}

void DlgProjectVector::setDefaults()
{
    m_fields.setDefaults();
}
