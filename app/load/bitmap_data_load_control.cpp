/*
 * Drives one bitmap load from the chosen path to the error box. The path and the last result live
 * in the BitmapDataLoad object alone, so choosing a file, loading and reporting all work on the
 * same state: the path has to be set before the load, and the error box reads what the load left
 * behind. The upload controller belongs to this class and is lent to the load object just for the
 * length of a load.
 */
#include "app/load/bitmap_data_load_control.h"

#include "app/load/cad_open_dialogs.h"
#include "app/progress_handler.h"
#include "drawing/render/cad_io_controller.h"
#include "geometry/bitmap_data.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QCoreApplication>

namespace kelvora {

namespace {

// Texts are looked up under the class name without the namespace: the context the
// translation files hold.
struct BitmapDataLoadControlText {
    Q_DECLARE_TR_FUNCTIONS(BitmapDataLoadControl)
};

} // namespace

BitmapDataLoadControl::BitmapDataLoadControl(QWidget* parent)
    : m_load(std::make_unique<BitmapDataLoad>()), m_parent(parent), m_cadIO(std::make_unique<CadIOController>())
{
}

BitmapDataLoadControl::~BitmapDataLoadControl() = default;

void BitmapDataLoadControl::setFilePath(const std::string& path)
{
    m_load->setFileName(path);
}

std::string BitmapDataLoadControl::filePath() const
{
    return m_load->getFileName();
}

void BitmapDataLoadControl::setGraphicsUpload(GraphicsUpload upload)
{
    // Without a controller loadBitmapData passes a null pointer to the load. Asking for an upload
    // twice keeps the controller that exists.
    if (upload == GraphicsUpload::None)
        m_cadIO.reset();
    else if (!m_cadIO)
        m_cadIO = std::make_unique<CadIOController>();
}

bool BitmapDataLoadControl::selectFile()
{
    // A cancelled dialog gives an empty path, and that replaces the earlier one too: after false
    // the previous path is gone.
    setFilePath(bitmapOpenDialog(m_parent).toStdString());
    return !filePath().empty();
}

LoadResult BitmapDataLoadControl::loadBitmapData(std::unique_ptr<BitmapData>* result)
{
    ProgressHandler handler(m_parent);
    m_load->setCadIOController(m_cadIO.get());
    try {
        // The handler carries the result as its number.
        const auto code =
            static_cast<LoadResult>(handler.run([&] { return loadResultCode(m_load->load(handler, result)); }, true));
        m_load->setCadIOController(nullptr);
        return code;
    } catch (...) {
        // The borrowed pointer is cleared on this way out as well, since setGraphicsUpload may
        // destroy the controller before the next load.
        m_load->setCadIOController(nullptr);
        throw;
    }
}

LoadResult BitmapDataLoadControl::result() const
{
    return m_load->getResult();
}

void BitmapDataLoadControl::showLoadError()
{
    QString text = ::Txt::getNamedFileText(QString::fromStdString(filePath()),
                                           ::Txt::getBitmapFileError(loadResultCode(result())));
    // The reader's own sentence says what in the file is wrong or too large.
    if (!m_load->errorText().empty())
        text += QStringLiteral("\n\n") + QString::fromStdString(m_load->errorText());
    Messenger::warningWithHelp(m_parent, text, QString(), QStringLiteral("kv_bitmap_data.htm"),
                               BitmapDataLoadControlText::tr("Bitmap File Error"));
}

} // namespace kelvora
