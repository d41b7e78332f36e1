/*
 * Fills the common information form with the facts of one bitmap. The base constructor creates the
 * rows first, and the body then writes file, pixel, resolution, colour and extent values into them
 * once.
 */
#include "dialogs/data/dlg_bitmap_info.h"

#include "foundation/math/rect2d.h"
#include "geometry/bitmap_data.h"
#include "ui/toolkit/label.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

struct BitmapInfoText {
    Q_DECLARE_TR_FUNCTIONS(DlgBitmapInfo)
};

} // namespace

DlgBitmapInfo::DlgBitmapInfo(BitmapData* bitmap, QWidget* parent)
    : DlgDataInfo(BitmapInfoText::tr("Bitmap Information"), QStringLiteral("DlgBitmapInfo"),
                  {BitmapInfoText::tr("Pixels:"), BitmapInfoText::tr("Resolution:"), BitmapInfoText::tr("Colours:")},
                  parent)
{
    showFile(bitmap->fileName());
    // The base form owns rows 0 to 2, so the first caption passed to it above lands in row 3.
    valueLabel(3)->setText(BitmapInfoText::tr("%1 x %2").arg(bitmap->width()).arg(bitmap->height()));
    valueLabel(4)->setText(BitmapInfoText::tr("%1 DPI").arg(bitmap->dpi()));
    valueLabel(5)->setText(bitmap->isGreyscale()
                               ? BitmapInfoText::tr("%1 bits per pixel, greyscale").arg(bitmap->bitsPerPixel())
                               : BitmapInfoText::tr("%1 bits per pixel").arg(bitmap->bitsPerPixel()));
    const Rect2D mm = bitmap->sizeInMm();
    // A bitmap is flat: both Z values are 0, so the Z row shows 0 for Min, Max and Delta.
    showExtent(Box3D::fromValues(mm.minX, mm.minY, 0.0, mm.maxX, mm.maxY, 0.0));
}

DlgBitmapInfo::~DlgBitmapInfo() = default;

} // namespace kelvora
