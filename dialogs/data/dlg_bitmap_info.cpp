#include "dialogs/data/dlg_bitmap_info.h"

#include "foundation/math/rect2d.h"
#include "geometry/bitmap_data.h"
#include "ui/toolkit/label.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(DlgBitmapInfo)
};

} // namespace

DlgBitmapInfo::DlgBitmapInfo(BitmapData* bitmap, QWidget* parent)
    : DlgDataInfo(Text::tr("Bitmap Information"), QStringLiteral("DlgBitmapInfo"),
                  {Text::tr("Pixels:"), Text::tr("Resolution:"), Text::tr("Colours:")}, parent)
{
    showFile(bitmap->fileName());
    valueLabel(3)->setText(Text::tr("%1 x %2").arg(bitmap->width()).arg(bitmap->height()));
    valueLabel(4)->setText(Text::tr("%1 DPI").arg(bitmap->dpi()));
    valueLabel(5)->setText(bitmap->isGreyscale() ? Text::tr("%1 bits per pixel, greyscale").arg(bitmap->bitsPerPixel())
                                                 : Text::tr("%1 bits per pixel").arg(bitmap->bitsPerPixel()));
    const Rect2D mm = bitmap->sizeInMm();
    showExtent(Box3D::fromValues(mm.minX, mm.minY, 0.0, mm.maxX, mm.maxY, 0.0));
}

DlgBitmapInfo::~DlgBitmapInfo() = default;

} // namespace kelvora
