#pragma once
// Loading the project's bitmap for a command: the open dialog, the load job on the task worker
// (with a graphics context for the texture) and the error box of a failed load.

#include "app/load/graphics_upload.h"
#include "geometry/io/cad_load_result.h"

#include <QObject>

#include <memory>
#include <string>

class QWidget;

namespace kelvora {

class BitmapData;
class BitmapDataLoad;
class CadIOController;

class BitmapDataLoadControl : public QObject {
    Q_OBJECT

public:
    explicit BitmapDataLoadControl(QWidget* parent);
    ~BitmapDataLoadControl() override;

    void setFilePath(const std::string& path);
    std::string filePath() const;
    bool selectFile();
    // Without an upload the bitmap loads without its texture (nothing is drawn in a batch run
    // without a window).
    void setGraphicsUpload(GraphicsUpload upload);

    // *result holds the bitmap for Loaded and TextureUploadFailed.
    LoadResult loadBitmapData(std::unique_ptr<BitmapData>* result);
    LoadResult result() const;
    // The error box for the last result ("Bitmap File Error").
    void showLoadError();

private:
    std::unique_ptr<BitmapDataLoad> m_load;
    QWidget* m_parent;
    std::unique_ptr<CadIOController> m_cadIO;
};

} // namespace kelvora
