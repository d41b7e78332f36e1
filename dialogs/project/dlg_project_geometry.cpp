#include "dialogs/project/dlg_project_geometry.h"

#include "dialogs/project/dlg_project.h"

#include "foundation/text/path_utils_qt.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/kv_project.h"
#include "model/operation_base.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/small_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

using kelvora::Geometry;
using kelvora::GeometryCollection;
using kelvora::KvProject;
using kelvora::OperationBase;

namespace {

// The parts drop what they derived from the data set the dialog edited.
constexpr int kDataSetEdited = 9;

} // namespace

DlgProjectGeometry::DlgProjectGeometry(DlgProject* dialog)
    : DlgProjectPropertyPage(dialog)
{
    setWindowTitle(tr("Geometry"));
    setHelpTopic(QStringLiteral("#hidd_parameters_project_geometry"));
    takeSnapshot();
    setupControls();
    loadData();
    connectSignals();
}

DlgProjectGeometry::~DlgProjectGeometry() = default;

void DlgProjectGeometry::setupControls()
{
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 8);
    main->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* label = new QLabel(tr("Geometry files"), this);
    label->setObjectName(QStringLiteral("labelGeometryFiles"));
    main->addWidget(label);
    auto* row = new QHBoxLayout;
    m_list = new FileListView(this);
    m_list->setObjectName(QStringLiteral("listGeometries"));
    row->addWidget(m_list, 1);
    row->addLayout(projectdata::buildButtonColumn(this, m_buttons, tr("Add..."), true));
    main->addLayout(row, 1);
    m_checkSkipBackfaces = new CheckBox(this);
    m_checkSkipBackfaces->setObjectName(QStringLiteral("checkSkipBackfaces"));
    m_checkSkipBackfaces->setText(tr("Skip backfaces with calculations"));
    main->addWidget(m_checkSkipBackfaces);
    m_checkFlipNormals = new CheckBox(this);
    m_checkFlipNormals->setObjectName(QStringLiteral("checkFlipNormals"));
    m_checkFlipNormals->setText(tr("Flip normals"));
    main->addWidget(m_checkFlipNormals);

    QStringList paths;
    for (const Entry& entry : m_snapshot)
        paths << entry.path;
    m_list->setFiles(paths);
    if (!paths.isEmpty())
        m_list->setCurrentFile(paths.front());
    updateButtons();
    m_list->setFocus();
    m_checkSkipBackfaces->addDependentControl(m_checkFlipNormals);
    // The placement and the file-information dialogs are not part of this program yet.
    m_buttons.transform->setEnabled(false);
    m_buttons.fileInfo->setEnabled(false);
    if (isDefaultsMode())
        m_list->setEnabled(false);
}

void DlgProjectGeometry::loadData()
{
    m_checkSkipBackfaces->setChecked(project()->skipBackfaces());
    m_checkFlipNormals->setChecked(project()->flipNormals() && project()->skipBackfaces());
}

void DlgProjectGeometry::connectSignals()
{
    connect(m_buttons.add, &QPushButton::clicked, this, &DlgProjectGeometry::onButtonAdd);
    connect(m_buttons.reload, &QPushButton::clicked, this, &DlgProjectGeometry::onButtonReload);
    connect(m_buttons.remove, &QPushButton::clicked, this, &DlgProjectGeometry::onButtonRemove);
    connect(m_buttons.transform, &QPushButton::clicked, this, &DlgProjectGeometry::onChangeTransformation);
    connect(m_buttons.save, &QPushButton::clicked, this, &DlgProjectGeometry::onButtonSave);
    connect(m_buttons.fileInfo, &QPushButton::clicked, this, &DlgProjectGeometry::onButtonFileInfo);
    connect(m_list, &FileListView::fileDoubleClicked, this, &DlgProjectGeometry::onChangeTransformation);
}

void DlgProjectGeometry::takeSnapshot()
{
    m_snapshot.clear();
    const GeometryCollection& geometries = project()->geometryCollection();
    for (int i = 0; i < geometries.count(); ++i) {
        Geometry* geometry = geometries.get(i);
        m_snapshot.push_back({geometry, geometry->getTransformSet(), kelvora::toNativeAbsolutePath(geometry->getFilePath())});
    }
}

void DlgProjectGeometry::updateButtons()
{
    m_buttons.add->setEnabled(!isDefaultsMode());
    const bool current = m_list->currentRow() >= 0;
    m_buttons.reload->setEnabled(current);
    m_buttons.remove->setEnabled(current);
    m_buttons.save->setEnabled(current);
}

bool DlgProjectGeometry::inSnapshot(const Geometry* geometry) const
{
    return std::any_of(m_snapshot.begin(), m_snapshot.end(),
                       [geometry](const Entry& entry) { return entry.geometry == geometry; });
}

void DlgProjectGeometry::release(Geometry* geometry)
{
    std::unique_ptr<Geometry> taken = project()->takeGeometry(geometry, true);
    if (taken && inSnapshot(taken.get()))
        m_heldAside.push_back(std::move(taken));
}

bool DlgProjectGeometry::isChangedSinceSnapshot() const
{
    const GeometryCollection& geometries = project()->geometryCollection();
    if (geometries.count() != int(m_snapshot.size()))
        return true;
    for (int i = 0; i < geometries.count(); ++i) {
        const Geometry* geometry = geometries.get(i);
        const Entry& entry = m_snapshot[std::size_t(i)];
        if (geometry != entry.geometry || kelvora::toNativeAbsolutePath(geometry->getFilePath()) != entry.path
            || geometry->getTransformSet().notEquals(entry.transform))
            return true;
    }
    return false;
}

void DlgProjectGeometry::onButtonAdd()
{
    if (!projectdata::confirmResetSimulation(this))
        return;
    kelvora::IAppShell* shell = kelvora::appShell();
    if (!shell)
        return;
    std::string path;
    std::unique_ptr<Geometry> geometry = shell->loadGeometryFile(std::string(), nullptr, this, &path);
    if (!geometry) {
        projectdata::refreshAfterDataEdit();
        return;
    }
    project()->addGeometry(std::move(geometry));
    m_list->addFile(kelvora::toNativeAbsolutePath(path));
    setModified();
    projectdata::refreshAfterDataEdit();
    updateButtons();
}

void DlgProjectGeometry::onChangeTransformation()
{
    // The placement dialog comes with the data dialogs; the button stays disabled until then.
}

void DlgProjectGeometry::onButtonReload()
{
    const int row = m_list->currentRow();
    GeometryCollection& geometries = project()->geometryCollection();
    kelvora::IAppShell* shell = kelvora::appShell();
    if (row < 0 || row >= geometries.count() || !shell || !projectdata::confirmResetSimulation(this))
        return;
    Geometry* old = geometries.get(row);
    const kelvora::TransformSet transform = old->getTransformSet();
    std::unique_ptr<Geometry> fresh = shell->loadGeometryFile(old->getFilePath(), &transform, this, nullptr);
    if (fresh) {
        release(old);
        project()->addGeometry(std::move(fresh), row);
    } else {
        updateButtons();
    }
    projectdata::refreshAfterDataEdit();
    setModified();
}

void DlgProjectGeometry::onButtonRemove()
{
    const int row = m_list->currentRow();
    GeometryCollection& geometries = project()->geometryCollection();
    if (row < 0 || row >= geometries.count())
        return;
    Geometry* geometry = geometries.get(row);
    if (!Messenger::question(this, tr("Are you sure you want to remove %1?")
                                                .arg(kelvora::fileNameOf(geometry->getFilePath()))))
        return;
    if (!projectdata::confirmResetSimulation(this))
        return;
    release(geometry);
    project()->handleDataChange(OperationBase::kGeometry, KvProject::kDataRemoved, false);
    m_list->removeRow(row);
    setModified();
    projectdata::refreshAfterDataEdit();
    updateButtons();
}

void DlgProjectGeometry::onButtonSave()
{
    const int row = m_list->currentRow();
    kelvora::IAppShell* shell = kelvora::appShell();
    if (row >= 0 && shell)
        shell->saveDataFile(*project(), OperationBase::kGeometry, row, this);
}

void DlgProjectGeometry::onButtonFileInfo()
{
    // The file information dialog comes with the data dialogs; disabled until then.
}

void DlgProjectGeometry::store(bool closing)
{
    if (isChangedSinceSnapshot())
        project()->handleDataChange(OperationBase::kGeometry, kDataSetEdited, false);
    const bool skip = m_checkSkipBackfaces->isChecked();
    const bool flip = m_checkFlipNormals->isChecked() && skip;
    const bool redraw = skip != project()->skipBackfaces() || flip != project()->flipNormals();
    project()->setSkipBackfaces(skip);
    project()->setFlipNormals(flip);
    if (redraw)
        projectdata::refreshAfterDataEdit();
    if (!closing) {
        takeSnapshot();
        m_heldAside.clear();
    }
}

void DlgProjectGeometry::cancel()
{
    if (!isChangedSinceSnapshot())
        return;
    // Everything leaves the project; the snapshot's own geometries come back in their order
    // and placement, the ones the dialog read are dropped.
    std::vector<std::unique_ptr<Geometry>> pool = std::move(m_heldAside);
    m_heldAside.clear();
    GeometryCollection& geometries = project()->geometryCollection();
    while (geometries.count() > 0)
        pool.push_back(project()->takeGeometry(geometries.get(0), true));
    project()->handleDataChange(OperationBase::kGeometry, KvProject::kDataRemoved, false);
    for (const Entry& entry : m_snapshot) {
        const auto found = std::find_if(pool.begin(), pool.end(),
                                        [&entry](const auto& held) { return held.get() == entry.geometry; });
        if (found == pool.end())
            continue;
        std::unique_ptr<Geometry> geometry = std::move(*found);
        if (geometry->getTransformSet().notEquals(entry.transform))
            geometry->applyTransformSet(entry.transform);
        project()->addGeometry(std::move(geometry));
    }
    projectdata::refreshAfterDataEdit();
}

void DlgProjectGeometry::setDefaults()
{
    m_checkSkipBackfaces->setChecked(true);
    m_checkFlipNormals->setChecked(false);
}
