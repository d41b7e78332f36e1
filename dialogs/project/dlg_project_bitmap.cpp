/*
 * Lets the user load, reload, unload, save and inspect the project's bitmap, with an undo for
 * Cancel. The buttons change the project at once, not at store, so the page remembers the bitmap
 * it started from by pointer and path and keeps that object alive in m_heldAside once it leaves
 * the project. store reports a difference from this snapshot to the project, and takes a new
 * snapshot if the dialog stays open; cancel puts the old object back. Edits go through
 * releaseBitmap before a replacement is set, or the undo would lose its object.
 */
#include "dialogs/project/dlg_project_bitmap.h"

#include "dialogs/project/dlg_project.h"

#include "dialogs/data/dlg_bitmap_info.h"

#include "foundation/text/path_utils_qt.h"
#include "geometry/bitmap_data.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/messenger.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using kelvora::BitmapData;
using kelvora::OperationBase;

DlgProjectBitmap::DlgProjectBitmap(DlgProject* dialog) : DlgProjectPropertyPage(dialog)
{
    setWindowTitle(tr("Bitmap"));
    setHelpTopic(QStringLiteral("#hidd_parameters_project_bitmap"));
    // Taken before a button can act, so it describes the project as the dialog found it.
    takeSnapshot();
    setupControls();
    loadData();
    connectSignals();
}

DlgProjectBitmap::~DlgProjectBitmap() = default;

void DlgProjectBitmap::setupControls()
{
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(12, 12, 12, 8);
    auto* left = new QVBoxLayout;
    auto* label = new QLabel(tr("Bitmap file"), this);
    label->setObjectName(QStringLiteral("labelBitmapFile"));
    label->setIndent(2);
    left->addWidget(label);
    m_editPath = new LineEditCompactPath(this);
    m_editPath->setObjectName(QStringLiteral("editBitmapFilePath"));
    m_editPath->setReadOnly(true);
    left->addWidget(m_editPath);
    left->addStretch(1);
    main->addLayout(left, 1);
    main->addLayout(projectdata::buildButtonColumn(this, m_buttons, tr("Browse..."), false));
    updateButtons();
    if (isDefaultsMode())
        m_editPath->disable();
}

void DlgProjectBitmap::loadData()
{
    showPath();
}

void DlgProjectBitmap::connectSignals()
{
    connect(m_buttons.add, &QPushButton::clicked, this, &DlgProjectBitmap::onButtonBrowse);
    connect(m_buttons.reload, &QPushButton::clicked, this, &DlgProjectBitmap::onButtonReload);
    connect(m_buttons.remove, &QPushButton::clicked, this, &DlgProjectBitmap::onButtonRemove);
    connect(m_buttons.save, &QPushButton::clicked, this, &DlgProjectBitmap::onButtonSave);
    connect(m_buttons.fileInfo, &QPushButton::clicked, this, &DlgProjectBitmap::onButtonFileInfo);
}

void DlgProjectBitmap::takeSnapshot()
{
    m_snapshotBitmap = project()->bitmapData();
    m_snapshotPath = m_snapshotBitmap ? QString::fromStdString(m_snapshotBitmap->fileName()) : QString();
}

void DlgProjectBitmap::updateButtons()
{
    m_buttons.add->setEnabled(!isDefaultsMode());
    const bool present = project()->isBitmapDataPresent();
    m_buttons.reload->setEnabled(present);
    m_buttons.remove->setEnabled(present);
    m_buttons.save->setEnabled(present);
    m_buttons.fileInfo->setEnabled(present);
}

void DlgProjectBitmap::showPath()
{
    const BitmapData* bitmap = project()->bitmapData();
    m_editPath->setValue(bitmap ? bitmap->fileName() : std::string());
}

// Takes the bitmap out and keeps it only if it is the snapshot's own; otherwise it is deleted on
// return. Opened with A, browsing to B and then to C holds A aside, deletes B and leaves A ready
// for Cancel.
void DlgProjectBitmap::releaseBitmap()
{
    std::unique_ptr<BitmapData> taken = project()->takeBitmapData();
    if (taken && taken.get() == m_snapshotBitmap)
        m_heldAside = std::move(taken);
}

bool DlgProjectBitmap::isChangedSinceSnapshot() const
{
    const BitmapData* bitmap = project()->bitmapData();
    if (!bitmap)
        return !m_snapshotPath.isEmpty();
    // Reloading the same file yields a new object, so the pointers differ though the paths are
    // equal, and it counts as changed. The snapshot's object is held aside while out of the
    // project, so a new bitmap cannot reuse its address.
    return bitmap != m_snapshotBitmap || QString::fromStdString(bitmap->fileName()) != m_snapshotPath;
}

void DlgProjectBitmap::onButtonBrowse()
{
    kelvora::IAppShell* shell = kelvora::appShell();
    // Replacing the bitmap ends a simulation as adding a file on the other pages does.
    if (!shell || !projectdata::confirmResetSimulation(this))
        return;
    // Loading comes before the release, so a null result leaves the current bitmap in place.
    std::unique_ptr<BitmapData> bitmap = shell->loadBitmapFile(std::string(), this, nullptr);
    if (!bitmap)
        return;
    releaseBitmap();
    project()->setBitmapData(std::move(bitmap));
    showPath();
    // The store must reach the bitmap operations with the changed data set.
    setModified();
    projectdata::refreshAfterDataEdit();
    updateButtons();
}

void DlgProjectBitmap::onButtonReload()
{
    const BitmapData* current = project()->bitmapData();
    kelvora::IAppShell* shell = kelvora::appShell();
    if (!current || !shell || !projectdata::confirmResetSimulation(this))
        return;
    // The name is read from current here because releaseBitmap may delete that object; current
    // must not be used after it.
    std::unique_ptr<BitmapData> bitmap = shell->loadBitmapFile(current->fileName(), this, nullptr);
    if (bitmap) {
        releaseBitmap();
        project()->setBitmapData(std::move(bitmap));
    }
    projectdata::refreshAfterDataEdit();
    setModified();
}

void DlgProjectBitmap::onButtonRemove()
{
    if (!project()->isBitmapDataPresent())
        return;
    if (!Messenger::question(this, tr("Are you sure you want to unload?")))
        return;
    if (!projectdata::confirmResetSimulation(this))
        return;
    releaseBitmap();
    m_editPath->setValue(std::string());
    setModified();
    projectdata::refreshAfterDataEdit();
    updateButtons();
}

void DlgProjectBitmap::onButtonSave()
{
    kelvora::IAppShell* shell = kelvora::appShell();
    if (project()->isBitmapDataPresent() && shell)
        shell->saveDataFile(*project(), OperationBase::kBitmap, 0, this);
}

void DlgProjectBitmap::onButtonFileInfo()
{
    if (kelvora::BitmapData* bitmap = project()->bitmapData()) {
        kelvora::DlgBitmapInfo dialog(bitmap, this);
        dialog.exec();
    }
}

void DlgProjectBitmap::store(bool closing)
{
    // Compared before the new snapshot below, which would make the two equal.
    if (isChangedSinceSnapshot())
        project()->handleDataChange(OperationBase::kBitmap, projectdata::kDataSetEdited, false);
    if (!closing) {
        takeSnapshot();
        // The new snapshot no longer points at the held object, so it can be freed; on closing it
        // stays until the page is destroyed.
        m_heldAside.reset();
    }
}

void DlgProjectBitmap::cancel()
{
    if (!isChangedSinceSnapshot())
        return;
    // The bitmap the dialog read goes; the snapshot's comes back as it was, unread.
    project()->takeBitmapData();
    // Stays empty if the project had no bitmap at the snapshot, and the project is then left
    // without one.
    if (m_heldAside)
        project()->setBitmapData(std::move(m_heldAside));
    projectdata::refreshAfterDataEdit();
}
