#pragma once
// The project's one bitmap, read as a relief: every pixel's grey value from 0 (black) to 1
// (white), row 0 at the bottom of the picture, with the file's resolution, the facts the
// bitmap information shows, and a reduced power-of-two texture image for the views. The load
// job reads it on the task worker and hands the texture to the graphics controller.

#include "foundation/math/rect2d.h"
#include "geometry/io/cad_file_load.h"

#include <QPixelFormat>

#include <cstdint>

#include <memory>
#include <string>

class QColor;
class QImage;

namespace kelvora {

class IProgress;
namespace platform {
class IMemoryInfo;
} // namespace platform

// The most pixels a picture may have (16384 x 16384): more is refused from the declared size,
// before decoding, as no relief needs them and their grey values alone would take 2 GB.
inline constexpr std::uint64_t kMaxBitmapPixels = std::uint64_t(1) << 28;

class BitmapData {
public:
    BitmapData();
    // Deletes the texture through the graphics hooks when one was created.
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Reads the image: Loaded, NoFileName ("" or "<none>"), FileMissing, WrongContent
    // (unreadable), Unreadable (a BMP whose header points past the end of the file; errorText
    // says where), OutOfMemory (checked from the size the file declares, before decoding:
    // more memory than is available, or more than kMaxBitmapPixels; errorText says which). A
    // picture with an orientation tag is read upright. Progress is reported but cancelling is ignored.
    LoadResult load(IProgress& progress, const std::string& fileName);
    // Why the last load failed with Unreadable or OutOfMemory; empty otherwise.
    const std::string& errorText() const { return m_errorText; }
    // Where load takes the memory figures from; the machine's when null (tests fix them).
    void setMemoryInfo(const platform::IMemoryInfo* memory) { m_memory = memory; }
    // Creates the texture from the texture image through the graphics hooks: Loaded (also for
    // a null texture image), TextureUploadFailed when it could not be created. Needs a current
    // GL context.
    LoadResult uploadTexture();

    const std::string& fileName() const { return m_fileName; }
    void setFileName(const std::string& name) { m_fileName = name; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int dpi() const { return m_dpi; }
    int bitsPerPixel() const { return m_bitsPerPixel; }
    bool isGreyscale() const { return m_isGreyscale; }
    // The QImage::Format of the file's image as read.
    int imageFormat() const { return m_imageFormat; }
    QPixelFormat pixelFormat() const { return m_pixelFormat; }
    // Null before a load.
    const QImage* textureImage() const { return m_textureImage.get(); }
    unsigned textureId() const { return m_textureId; }
    double textureExtentU() const { return m_textureExtentU; }
    double textureExtentV() const { return m_textureExtentV; }

    long long pixelCount() const { return static_cast<long long>(m_width) * m_height; }
    double aspectRatio() const { return double(m_width) / double(m_height); }
    // (0, 0) to the image's size in mm at its dpi.
    Rect2D sizeInMm() const;
    // Pixel (x, y), y = 0 at the bottom.
    double greyValue(int x, int y) const { return m_greyValues[std::size_t(x) + std::size_t(y) * m_width]; }
    // Row by row from the bottom, width() values a row.
    const double* greyValues() const { return m_greyValues.get(); }
    // 1.0 and 0.0 for an empty image.
    double minGreyValue() const;
    double maxGreyValue() const;
    QColor darkestColour() const;
    QColor lightestColour() const;

private:
    void computeGreyValues(const QImage& image);
    void makeTextureImage(const QImage& grey);

    std::string m_fileName;
    std::string m_errorText;
    const platform::IMemoryInfo* m_memory = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_dpi = 96;
    int m_bitsPerPixel = 0;
    bool m_isGreyscale = false;
    int m_imageFormat = 0;
    QPixelFormat m_pixelFormat;
    std::unique_ptr<double[]> m_greyValues;
    std::unique_ptr<QImage> m_textureImage;
    unsigned m_textureId = 0;
    double m_textureExtentU = -1.0;
    double m_textureExtentV = -1.0;
};

// The job that loads the bitmap and hands its texture to the graphics controller.
class BitmapDataLoad final : public CadFileLoad {
public:
    using CadFileLoad::CadFileLoad;
    ~BitmapDataLoad() override;

    // *result holds the bitmap for Loaded and TextureUploadFailed, else null.
    // ExceptionWhileLoading when reading threw, ExceptionWhileHandingOver (and no bitmap) when
    // the hand-over threw. Without a controller nothing is uploaded and a read bitmap counts as
    // loaded.
    LoadResult load(IProgress& progress, std::unique_ptr<BitmapData>* result);
    // The failed read's own explanation (BitmapData::errorText); empty after a load.
    const std::string& errorText() const { return m_errorText; }

private:
    std::string m_errorText;
};

} // namespace kelvora
