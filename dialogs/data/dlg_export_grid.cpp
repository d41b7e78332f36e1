/*
 * Collects a file type, a subtype, a file name and, unless the simulation is exported, an
 * operation, and then writes the grid. The constructor fills the controls before it connects their
 * signals. Afterwards a change of file type refills the subtypes, a change of subtype adapts the
 * file name, and a change of name or operation decides whether OK is enabled. storeData carries
 * out the export: it checks that the grid is current, has the host calculate it if needed, runs
 * the job and reports a failure. Throughout, a null operation stands for the part's simulation.
 */
#include "dialogs/data/dlg_export_grid.h"

#include "dialogs/data/grid_export_host.h"
#include "grid/operation_zgrid.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/simulation/export_grid.h"
#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/dialog_button_row.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/list_widget.h"
#include "ui/toolkit/messenger.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace kelvora {

namespace {

struct ExportGridText {
    Q_DECLARE_TR_FUNCTIONS(DlgExportGrid)
};

const QString exportGridGeometryKey = QStringLiteral("DlgExportGrid");

// The id is what the combo box returns and what the exporter receives; it is independent of the
// position in the list. The filter serves as the entry's text, as the file dialog's filter and as
// the source of the extension.
struct SubType {
    int id;
    const char* filter; // the save commands use the same plain texts
};

const SubType bitmapTypes[] = {
    {0, "BMP-file (*.bmp)"},         {1, "JPEG-file (*.jpg *.jpeg)"}, {2, "PNG-file (*.png)"},
    {3, "TIFF-file (*.tiff *.tif)"}, {4, "WEBP-file (*.webp)"},
};
// Ids repeat between the tables, so one has a meaning only together with the file type: 2 is
// binary STL here and PNG among the bitmaps.
const SubType geometryTypes[] = {
    {4, "DXF-file, Polyface Mesh (*.dxf)"},
    {5, "DXF-file, 3D Face (*.dxf)"},
    {1, "STL-file, ASCII (*.stl)"},
    {2, "STL-file, Binary (*.stl)"},
    {6, "VRML-file, Version 1.0 (*.wrl *.vrml)"},
    {7, "VRML-file, Version 2.0 (*.wrl *.vrml)"},
    {8, "3MF-file, 3D manufacturing format (*.3mf)"},
};
const SubType xyzTypes[] = {{0, "XYZ Files (*.xyz)"}};

} // namespace

DlgExportGrid::DlgExportGrid(Part* part, bool exportSimulation, IGridExportHost* host, QWidget* parent)
    : DlgBase(parent), m_part(part), m_exportSimulation(exportSimulation), m_host(host)
{
    setHelpTopic(QStringLiteral("hidd_export_zgrid.htm"));
    // The controls must exist before they can be connected. Both methods are virtual, but a call
    // from this constructor does not reach an override in a derived class.
    initControls();
    connectSignals();
}

DlgExportGrid::~DlgExportGrid() = default;

void DlgExportGrid::initControls()
{
    setObjectName(QStringLiteral("DlgExportGrid"));
    setWindowTitle(ExportGridText::tr("Export ZGrid As..."));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    m_fileType = new ComboBoxWithIDs(this);
    m_subType = new ComboBoxWithIDs(this);
    m_fileName = new LineEditCompactPath(this);
    // The name cannot be typed; it changes through Browse and through the extension following the
    // subtype.
    m_fileName->setReadOnly(true);
    m_fileName->setFocusPolicy(Qt::NoFocus);
    m_browse = new QPushButton(ExportGridText::tr("Browse..."), this);
    m_operations = new ListWidget(this);
    m_operationLabel = new QLabel(ExportGridText::tr("Operation"), this);

    grid->addWidget(new QLabel(ExportGridText::tr("File type"), this), 0, 0);
    grid->addWidget(m_fileType, 0, 1, 1, 2);
    grid->addWidget(new QLabel(ExportGridText::tr("Subtype"), this), 1, 0);
    grid->addWidget(m_subType, 1, 1, 1, 2);
    grid->addWidget(new QLabel(ExportGridText::tr("File name"), this), 2, 0);
    grid->addWidget(m_fileName, 2, 1);
    grid->addWidget(m_browse, 2, 2);
    grid->addWidget(m_operationLabel, 3, 0, Qt::AlignTop);
    grid->addWidget(m_operations, 3, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    m_buttons = addButtonRow(layout, this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    setTabOrder(m_fileType, m_subType);
    setTabOrder(m_subType, m_browse);
    setTabOrder(m_browse, m_operations);
    setTabOrder(m_operations, m_buttons);

    setFixedWidth(500);
    if (m_exportSimulation) {
        setWindowTitle(ExportGridText::tr("Export Simulation As..."));
        m_operationLabel->hide();
        m_operations->hide();
        setFixedHeight(170);
    } else {
        setMinimumHeight(240);
        resize(500, 240);
        for (OperationBase* operation : m_part->projectingOperations()) {
            auto* item = new QListWidgetItem(QString::fromStdString(operation->name()), m_operations);
            // The list holds bare pointers, so the operations must outlive the dialog. The pointer
            // goes in as an OperationBase and selectedOperation casts it back to exactly that
            // type, as a round trip through void* requires.
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(operation)));
        }
        // A single operation is selected at once. With none or several, row -1 leaves nothing
        // selected, and OK stays disabled until the user picks one.
        m_operations->setCurrentRow(m_operations->count() == 1 ? 0 : -1);
    }

    // A simulation around a rotation axis can be exported as geometry only, so the image and point
    // types are not offered.
    if (m_exportSimulation && m_part->useRotationAxis()) {
        m_fileType->addItem(ExportGridText::tr("Geometry File"), GeometryFile);
    } else {
        m_fileType->addItem(ExportGridText::tr("Bitmap File"), BitmapFile);
        m_fileType->addItem(ExportGridText::tr("Geometry File"), GeometryFile);
        m_fileType->addItem(ExportGridText::tr("XYZ File"), XyzFile);
    }
    m_fileType->setCurrentIndex(0);
    // No signal is connected yet, so the first subtype fill and the first state of OK have to be
    // requested by hand.
    onFileTypeChange();
    updateOkButton();
    restoreWindowGeometry(exportGridGeometryKey);
}

void DlgExportGrid::connectSignals()
{
    connectButtonBox(m_buttons);
    connect(m_fileType, &QComboBox::currentIndexChanged, this, &DlgExportGrid::onFileTypeChange);
    connect(m_subType, &QComboBox::currentIndexChanged, this, &DlgExportGrid::onSubTypeChange);
    connect(m_browse, &QPushButton::clicked, this, &DlgExportGrid::onBrowseClicked);
    connect(m_fileName, &QLineEdit::textChanged, this, &DlgExportGrid::updateOkButton);
    if (!m_exportSimulation)
        connect(m_operations, &QListWidget::currentItemChanged, this, &DlgExportGrid::updateOkButton);
}

int DlgExportGrid::fileType() const
{
    return m_fileType->currentId();
}

int DlgExportGrid::subType() const
{
    return m_subType->currentId();
}

// Null when no row is current, which is always so for a simulation export because the list is
// never filled.
OperationBase* DlgExportGrid::selectedOperation() const
{
    const QListWidgetItem* item = m_operations->currentItem();
    return item ? static_cast<OperationBase*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

QPushButton* DlgExportGrid::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

void DlgExportGrid::onFileTypeChange()
{
    // Once the signals are connected, clearing and refilling call onSubTypeChange on the way.
    // After the clear it finds index -1 and returns; the call at the end settles the extension for
    // the final choice.
    m_subType->clear();
    // The table is taken by reference so that it keeps its array length; passed by value it would
    // decay to a pointer and the range loop would not compile.
    const auto fill = [this](const auto& entries, int current) {
        for (const SubType& entry : entries)
            m_subType->addItem(QString::fromLatin1(entry.filter), entry.id);
        m_subType->setCurrentId(current);
    };
    switch (fileType()) {
    // The second argument is an id, not an index: for geometry, 2 selects the fourth entry.
    case BitmapFile: fill(bitmapTypes, 2); break;
    case GeometryFile: fill(geometryTypes, 2); break;
    case XyzFile: fill(xyzTypes, 0); break;
    default: break;
    }
    // Before the connections exist (the first fill) the extension still has to follow.
    onSubTypeChange();
}

void DlgExportGrid::onSubTypeChange()
{
    QString path = QString::fromStdString(m_fileName->value());
    if (path.isEmpty() || m_subType->currentIndex() < 0)
        return;
    // The path is changed in place to suit the chosen filter and then written back to the edit.
    FileDialog::ensureExtension(path, m_subType->currentText(), true);
    m_fileName->setValue(path.toStdString());
}

void DlgExportGrid::onBrowseClicked()
{
    const QString chosen = FileDialog::getSaveFileName(
        2, this, windowTitle(), QString::fromStdString(m_fileName->value()), m_subType->currentText());
    // A cancelled file dialog returns an empty string, and the earlier name stays.
    if (!chosen.isEmpty())
        m_fileName->setValue(chosen.toStdString());
}

void DlgExportGrid::updateOkButton()
{
    const bool enabled = !m_fileName->value().empty() && (m_exportSimulation || m_operations->currentItem());
    okButton()->setEnabled(enabled);
}

// Null asks about the part's simulation. An operation needs both an existing Z-grid and a clear
// dirty flag, since a grid never calculated is as unusable as an outdated one.
bool DlgExportGrid::isGridUpToDate(OperationBase* operation) const
{
    if (!operation)
        return !m_part->needsUpdate();
    return operation->operationZGrid() && !operation->isZGridDirty();
}

void DlgExportGrid::storeData()
{
    OperationBase* operation = nullptr;
    if (!m_exportSimulation) {
        operation = selectedOperation();
        if (!operation)
            return;
    }
    if (!isGridUpToDate(operation)) {
        // Without a host nothing is calculated here, so the second check below still finds the
        // grid stale and ends the export.
        if (m_host && !m_host->calculateGrid(*m_part, operation, this))
            return;
        // A calculation that failed or was cancelled has reported itself; a stale grid is
        // never written.
        if (!isGridUpToDate(operation))
            return;
    }

    // The casts give both branches of the conditional one common pointer type.
    ExportGrid exporter(operation ? static_cast<ProjectItem*>(operation) : static_cast<ProjectItem*>(m_part));
    exporter.setFileName(m_fileName->value());
    const int type = fileType();
    const int sub = subType();
    // The job refers to the exporter on this stack frame, so it must not be run after storeData
    // returns. Type and subtype are read beforehand and copied, which keeps the job away from the
    // widgets.
    const std::function<int(IProgress*)> job = [&exporter, type, sub](IProgress* progress) {
        switch (type) {
        case BitmapFile: return exporter.exportImage(progress, static_cast<GridImageType>(sub));
        case GeometryFile: return exporter.exportGeometry(progress, sub);
        default: return exporter.exportPoints(progress);
        }
    };

    KvProject* project = m_part->project();
    // The dialog's own controller is lent to the project for the length of the export, and the
    // earlier one, which may be null, is remembered.
    ICadIOController* previous = project ? project->cadIOController() : nullptr;
    if (project)
        project->setCadIOController(&m_controller);
    bool failed = false;
    try {
        const int result = m_host ? m_host->runWithProgress(job, this) : job(nullptr);
        // A missing image plug-in or a full disk ends in a result, not an exception; only a
        // cancel (or an empty mesh) is silent.
        failed = result == ExportGrid::NoGrid || result == ExportGrid::WriteFailed;
    } catch (const std::exception&) {
        // An exception is turned into the same failure flag as a bad result, so both continue with
        // the clean-up below and share one message.
        failed = true;
    }
    if (project)
        project->setCadIOController(previous);
    if (m_host)
        m_host->refreshViews();
    if (failed)
        Messenger::warning(this, ExportGridText::tr("An error occured while exporting the grid"),
                           ExportGridText::tr("Export Grid Error"));
}

void DlgExportGrid::closeEvent(QCloseEvent* event)
{
    // Uses the key that initControls restores from, for operation and simulation exports alike.
    saveWindowGeometry(exportGridGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
