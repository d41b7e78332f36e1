/*
 * Moves the bitmap, its size and its two depths between the project and the wizard page. Loading
 * compares the stored size with the file's own to get the factors, storing reads the page back
 * into the settings, and browsing replaces the bitmap and starts again at the file's size. Storing
 * and browsing both change the settings first, then update the part's boundings, and only then
 * refresh the views and tree.
 */
#include "wizard/bitmap_machining_page_controller.h"

#include "wizard/i_wizard_shell.h"
#include "wizard/wizard.h"
#include "wizard/wizard_bitmap_machining_page.h"

#include "foundation/math/box3d.h"
#include "geometry/bitmap_data.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <QApplication>

#include <cmath>

namespace kelvora {

namespace {

// A factor this close to 1 keeps the size from the file's resolution.
constexpr double kUnscaledTol = 1e-6;

// The file's own size in millimetres, the base that the page's factors relate to.
Box3D bitmapBox(const KvProject& project)
{
    return Box3D::fromRect(project.bitmapSizeInMm(), 0.0, 0.0);
}

} // namespace

BitmapMachiningPageController::BitmapMachiningPageController(Wizard* wizard, KvProject* project,
                                                             WizardBitmapMachiningPage* page)
    : PageControllerBase(wizard, project, page), m_page(page)
{
}

Part* BitmapMachiningPageController::part() const
{
    return m_project->part(0);
}

bool BitmapMachiningPageController::isBitmapPresent() const
{
    return m_project->isBitmapDataPresent();
}

bool BitmapMachiningPageController::validate()
{
    return m_wizard->checkProject();
}

void BitmapMachiningPageController::loadValues()
{
    const BitmapSettings& settings = part()->bitmapSettings();
    if (isBitmapPresent()) {
        // The part's size against the file's own: the factors the page shows.
        const Box3D own = bitmapBox(*m_project);
        // The stored size starts at the same corner, so only the extents differ: a bitmap 100 mm
        // wide with a stored size of 150 mm gives a box 1.5 times as wide.
        const Box3D sized =
            Box3D::fromValues(own.minX, own.minY, 0.0, own.minX + settings.sizeX(), own.minY + settings.sizeY(), 0.0);
        m_page->scaleGui().setScalingFromBoxes(own, sized, m_project->useDimensionScalingForBitmap());
    } else {
        m_page->scaleGui().showValues(1.0, 1.0, 1.0, false);
    }
    m_page->setZLevels(settings.zDepthWhite(), settings.zDepthBlack());
    if (isBitmapPresent()) {
        m_page->setBitmapFile(QString::fromStdString(m_project->bitmapData()->fileName()));
        m_wizard->showPartInformationPage(PartInformationBitmap);
    }
    m_wizard->refreshViewsAndTree();
    m_firstLoad = false;
}

void BitmapMachiningPageController::storeValues()
{
    Part* p = part();
    BitmapSettings& settings = p->bitmapSettings();
    double white = 0.0, black = 0.0;
    m_page->getZLevels(white, black);
    m_project->setUseDimensionScalingForBitmap(m_page->scaleGui().isDimensionsMode());
    // Without a bitmap the editor has no size to give: only the depths are kept.
    if (isBitmapPresent()) {
        double dx = 0.0, dy = 0.0, dz = 0.0;
        m_page->scaleGui().getDimensions(dx, dy, dz);
        double fx = 1.0, fy = 1.0, fz = 1.0;
        m_page->scaleGui().getScaleFactors(fx, fy, fz, false, false, false);
        // A factor of 1.0000005 is off by 5e-7 and still counts as unscaled, while 1.01 in X or Y
        // makes the size custom; Z plays no part.
        const bool scaled = std::fabs(fx - 1.0) > kUnscaledTol || std::fabs(fy - 1.0) > kUnscaledTol;
        settings.setSizeMethod(scaled ? BitmapSettings::SizeCustom : BitmapSettings::SizeFromFileDpi);
        settings.setSizeCustom(dx, dy, false);
    }
    settings.setZDepths(white, black);
    p->updateBoundings(true);
    m_wizard->refreshViewsAndTree();
}

void BitmapMachiningPageController::browseBitmap()
{
    std::string chosen;
    std::unique_ptr<BitmapData> bitmap = m_wizard->shell()->loadBitmapFile(QApplication::activeWindow(), &chosen);
    // Nothing has been changed yet, so a cancelled or failed load keeps the old bitmap and
    // settings.
    if (!bitmap)
        return;
    // Ownership passes to the project here and the local pointer is left empty, so the lines below
    // read the bitmap through the project.
    m_project->setBitmapData(std::move(bitmap));
    Part* p = part();
    p->bitmapSettings().setSizeMethod(BitmapSettings::SizeFromFileDpi);
    // Entries that are not an Operation are passed over.
    for (OperationBase* operation : p->allOperations())
        if (auto* machining = dynamic_cast<Operation*>(operation))
            machining->resetAreaToBlock();
    p->updateBoundings(true);
    m_page->scaleGui().setScaling(bitmapBox(*m_project), 1.0, 1.0, 1.0, m_project->useDimensionScalingForBitmap());
    const std::string& name = m_project->bitmapData()->fileName();
    // The path from the dialog stands in when the bitmap carries no file name.
    m_page->setBitmapFile(QString::fromStdString(name.empty() ? chosen : name));
    m_page->setZLevels(p->bitmapSettings().zDepthWhite(), p->bitmapSettings().zDepthBlack());
    m_wizard->refreshViewsAndTree();
    m_wizard->showPartInformationPage(PartInformationBitmap);
}

} // namespace kelvora
