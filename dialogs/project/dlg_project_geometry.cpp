#include "dialogs/project/dlg_project_geometry.h"

#include "dialogs/project/dlg_project.h"

#include "dialogs/data/dlg_geometry_info.h"
#include "dialogs/data/dlg_transform_geometry.h"

#include "foundation/text/path_utils_qt.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/small_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

using kelvora::Geometry;
using kelvora::GeometryCollection;
using kelvora::KvProject;
using kelvora::OperationBase;

DlgProjectGeometry::DlgProjectGeometry(DlgProject* dialog) : DlgProjectDataPage(dialog, OperationBase::kGeometry)
{
    setWindowTitle(tr("Geometry"));
    setHelpTopic(QStringLiteral("#hidd_parameters_project_geometry"));
    m_snapshot.take(*project());
    setupControls();
    bindFields();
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
    main->addLayout(buildFileRow(QStringLiteral("listGeometries")), 1);
    m_checkSkipBackfaces = new CheckBox(this);
    m_checkSkipBackfaces->setObjectName(QStringLiteral("checkSkipBackfaces"));
    m_checkSkipBackfaces->setText(tr("Skip backfaces with calculations"));
    main->addWidget(m_checkSkipBackfaces);
    m_checkFlipNormals = new CheckBox(this);
    m_checkFlipNormals->setObjectName(QStringLiteral("checkFlipNormals"));
    m_checkFlipNormals->setText(tr("Flip normals"));
    main->addWidget(m_checkFlipNormals);

    fillFileList(m_snapshot.paths());
    updateButtons();
    m_list->setFocus();
    m_checkSkipBackfaces->addDependentControl(m_checkFlipNormals);
    if (isDefaultsMode())
        m_list->setEnabled(false);
}

void DlgProjectGeometry::bindFields()
{
    using kelvora::KvProject;
    // Normals are flipped only where back faces are skipped; a change of either redraws.
    m_fields.pair(
        m_checkSkipBackfaces, m_checkFlipNormals, &KvProject::skipBackfaces,
        [](const KvProject& p) { return p.flipNormals() && p.skipBackfaces(); },
        [](KvProject& p, bool skip, bool flip) {
            flip = flip && skip;
            const bool redraw = skip != p.skipBackfaces() || flip != p.flipNormals();
            p.setSkipBackfaces(skip);
            p.setFlipNormals(flip);
            if (redraw)
                projectdata::refreshAfterDataEdit();
        },
        true, false);
}

void DlgProjectGeometry::loadData()
{
    m_fields.load(*project());
}

void DlgProjectGeometry::connectSignals()
{
    connectFileButtons();
}

bool DlgProjectGeometry::isChangedSinceSnapshot() const
{
    return m_snapshot.isChanged(*project());
}

void DlgProjectGeometry::onButtonAdd()
{
    if (!projectdata::confirmResetSimulation(this))
        return;
    kelvora::IAppShell* shell = kelvora::appShell();
    if (!shell)
        return;
    std::string path;
    std::unique_ptr<Geometry> geometry = shell->loadGeometryFile(std::string(), *project(), nullptr, this, &path);
    if (!geometry) {
        projectdata::refreshAfterDataEdit();
        return;
    }
    Geometry* added = geometry.get();
    project()->addGeometry(std::move(geometry));
    m_list->addFile(kelvora::toNativeAbsolutePath(path));
    showFileListChanged();
    if (project()->geometryCollection().count() > 1 && placesAddedFiles()) {
        kelvora::DlgTransformGeometry dialog(project(), added, this);
        runTransformation(dialog);
    }
}

void DlgProjectGeometry::onChangeTransformation()
{
    const int row = m_list->currentRow();
    const GeometryCollection& geometries = project()->geometryCollection();
    if (row < 0 || row >= geometries.count())
        return;
    transformFile<kelvora::DlgTransformGeometry>(geometries.get(row));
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
    std::unique_ptr<Geometry> fresh =
        shell->loadGeometryFile(old->getFilePath(), *project(), &transform, this, nullptr);
    if (fresh) {
        m_snapshot.release(*project(), old, true);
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
    if (!confirmRemoval(geometry->getFilePath()))
        return;
    m_snapshot.release(*project(), geometry, true);
    project()->handleDataChange(OperationBase::kGeometry, KvProject::kDataRemoved, false);
    m_list->removeRow(row);
    showFileListChanged();
}

void DlgProjectGeometry::onButtonFileInfo()
{
    const int row = m_list->currentRow();
    const GeometryCollection& geometries = project()->geometryCollection();
    if (row < 0 || row >= geometries.count())
        return;
    kelvora::DlgGeometryInfo dialog(geometries.get(row), this);
    dialog.exec();
}

void DlgProjectGeometry::store(bool closing)
{
    if (isChangedSinceSnapshot())
        project()->handleDataChange(OperationBase::kGeometry, projectdata::kDataSetEdited, false);
    m_fields.store(*project());
    if (!closing) {
        m_snapshot.take(*project());
        m_snapshot.dropHeldAside();
    }
}

void DlgProjectGeometry::cancel()
{
    if (!isChangedSinceSnapshot())
        return;
    m_snapshot.restore(*project());
    projectdata::refreshAfterDataEdit();
}

void DlgProjectGeometry::setDefaults()
{
    m_fields.setDefaults();
}
