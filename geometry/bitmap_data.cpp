#include "geometry/bitmap_data.h"

#include "foundation/core/progress.h"
#include "foundation/platform/memory_info.h"
#include "foundation/text/numtext.h"
#include "foundation/text/path_utils.h"
#include "foundation/text/string_utils.h"
#include "geometry/cad_io_controller.h"
#include "geometry/graphics_data.h"
#include "geometry/io/bmp_header_check.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/progress_report.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>

namespace kelvora {

namespace {

// What is wrong with the header of a BMP file against its size; empty for other files.
std::string bmpHeaderProblemOf(const std::string& fileName)
{
    std::ifstream in(toPath(fileName), std::ios::binary);
    std::string head(64, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(toPath(fileName), ec);
    return ec ? std::string() : bmpHeaderProblem(head, size);
}

// Blends a partly transparent pixel onto white: p = alpha * 100 / 255 percent of the colour.
QRgb flattenOntoWhite(QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    if (alpha == 255)
        return pixel;
    if (alpha == 0)
        return qRgba(255, 255, 255, 255);
    const int p = std::clamp(alpha * 100 / 255, 0, 100);
    const double k = double(p) / double(100 - p);
    const auto blend = [k](int c) { return int(std::floor((255.0 + c * k) / (k + 1.0))); };
    return qRgba(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)), 255);
}

int nextIntPowerOfTwo(int n)
{
    return int(std::bit_ceil(unsigned(std::max(n, 1))));
}

// Qt gives an image without resolution data the process's default (the screen's, or 100 without
// a screen), which would make sizes depend on where the file is read; such files count as 96.
int fileDpi(const QImage& image)
{
    const QImage unresolved(1, 1, QImage::Format_RGB32);
    const bool hasX = image.dotsPerMeterX() != unresolved.dotsPerMeterX();
    const bool hasY = image.dotsPerMeterY() != unresolved.dotsPerMeterY();
    if (hasX && image.physicalDpiX() > 0)
        return image.physicalDpiX();
    if (hasY && image.physicalDpiY() > 0)
        return image.physicalDpiY();
    return 96;
}

QColor greyColour(double value)
{
    const int g = int(std::lround(value * 255.0));
    return QColor(g, g, g, 255);
}

// Bytes per pixel a load holds at its peak besides the decoded picture: the 32-bit copy the
// colours are flattened in, the grey values (double) and the 8-bit grey picture of the texture.
constexpr std::uint64_t kLoadBytesPerPixel = 4 + 8 + 1;

// "14.2 GB", or whole megabytes below a gigabyte; roundUp for what is needed, down for what is
// available, so the two never read alike.
std::string memoryText(std::uint64_t bytes, bool roundUp)
{
    constexpr std::uint64_t MiB = 1ULL << 20;
    if (bytes >= (1ULL << 30))
        return numtext::fixed(double(bytes) / double(1ULL << 30), 1) + " GB";
    return numtext::toText(roundUp ? (bytes + MiB - 1) / MiB : bytes / MiB) + " MB";
}

// Raises the process-wide image allocation limit for one read when the image needs more.
class AllocationLimitGuard {
public:
    explicit AllocationLimitGuard(std::uint64_t imageBytes)
    {
        const long long needMiB = static_cast<long long>(imageBytes >> 20) + 1;
        if (QImageReader::allocationLimit() >= needMiB)
            return;
        m_oldLimit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(int(std::min<long long>(needMiB, std::numeric_limits<int>::max())));
    }
    ~AllocationLimitGuard()
    {
        if (m_oldLimit >= 0)
            QImageReader::setAllocationLimit(m_oldLimit);
    }
    AllocationLimitGuard(const AllocationLimitGuard&) = delete;
    AllocationLimitGuard& operator=(const AllocationLimitGuard&) = delete;

private:
    int m_oldLimit = -1;
};

} // namespace

BitmapData::BitmapData() = default;

BitmapData::~BitmapData()
{
    if (m_textureId != 0)
        if (IGraphicsHooks* hooks = graphicsHooks())
            hooks->deleteTexture(m_textureId);
}

LoadResult BitmapData::load(IProgress& progress, const std::string& fileName)
{
    m_textureImage = std::make_unique<QImage>();
    m_errorText.clear();
    if (fileName.empty() || fileName == cadload::NoFileText)
        return LoadResult::NoFileName;
    std::error_code ec;
    if (!std::filesystem::exists(toPath(fileName), ec))
        return LoadResult::FileMissing;

    progresstext::start(&progress, progresstext::ReadingBitmap, fileName);
    progress.setPercentage(1);

    const QString path = QString::fromStdString(fileName);
    if (const std::string problem = bmpHeaderProblemOf(fileName); !problem.empty()) {
        m_errorText = problem;
        progress.setPercentage(25);
        return LoadResult::Unreadable;
    }
    QImage image;
    {
        QImageReader reader(path);
        reader.setAutoDetectImageFormat(true);
        // A photograph whose camera was turned is read as it was taken: upright.
        reader.setAutoTransform(true);
        // The header's size decides before a row is decoded: a small file may declare a
        // picture that needs more memory than the machine has, or more pixels than a relief
        // can use.
        const QSize declared = reader.size();
        std::uint64_t imageBytes = 0;
        if (declared.isValid() && declared.width() > 0 && declared.height() > 0) {
            const std::uint64_t pixels = std::uint64_t(declared.width()) * std::uint64_t(declared.height());
            const int depth = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
            imageBytes = pixels * std::max<std::uint64_t>(4, std::uint64_t(depth + 7) / 8);
            const std::uint64_t need = imageBytes + pixels * kLoadBytesPerPixel;
            const platform::IMemoryInfo& memory = m_memory ? *m_memory : platform::systemMemoryInfo();
            const std::uint64_t available = memory.memoryStatus(true).availableVirtual;
            if (need > available) {
                m_errorText = "The picture is " + numtext::toText(declared.width()) + " x "
                              + numtext::toText(declared.height()) + " pixels: loading it needs about "
                              + memoryText(need, true) + " of memory, but only " + memoryText(available, false)
                              + " are available.";
                progress.setPercentage(25);
                return LoadResult::OutOfMemory;
            }
            if (pixels > kMaxBitmapPixels) {
                m_errorText = "The picture is " + numtext::toText(declared.width()) + " x "
                              + numtext::toText(declared.height()) + " pixels: pictures of more than "
                              + numtext::toText(kMaxBitmapPixels / 1000000) + " million pixels are not read.";
                progress.setPercentage(25);
                return LoadResult::OutOfMemory;
            }
        }
        AllocationLimitGuard limit(imageBytes);
        image = reader.read();
    }
    if (image.isNull()) {
        progress.setPercentage(25);
        return LoadResult::WrongContent;
    }

    progress.setPercentage(25);
    m_fileName = fileName;
    m_imageFormat = int(image.format());
    m_pixelFormat = image.pixelFormat();
    m_bitsPerPixel = image.depth();
    m_isGreyscale = image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16;
    if (toUpperCopy(QFileInfo(path).suffix().toStdString()) == "GIF")
        m_bitsPerPixel = 8;
    else if (m_bitsPerPixel == 32 && m_pixelFormat.alphaUsage() == QPixelFormat::IgnoresAlpha)
        m_bitsPerPixel = 24;
    if (image.format() != QImage::Format_RGB32 && !m_isGreyscale) {
        if (image.format() != QImage::Format_ARGB32)
            image.convertTo(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = flattenOntoWhite(line[x]);
        }
        image.convertTo(QImage::Format_RGB32);
    }

    progress.setPercentage(30);
    image.mirror(false, true);

    progress.setPercentage(35);
    if (static_cast<long long>(image.width()) * image.height() != pixelCount())
        m_greyValues.reset();
    m_width = image.width();
    m_height = image.height();
    m_dpi = fileDpi(image);
    if (!m_greyValues) {
        try {
            m_greyValues = std::make_unique_for_overwrite<double[]>(std::size_t(m_width) * std::size_t(m_height));
        } catch (const std::bad_alloc&) {
            m_errorText = "The picture is " + numtext::toText(m_width) + " x " + numtext::toText(m_height)
                          + " pixels: there is not enough memory for its grey values.";
            m_width = m_height = 0;
            return LoadResult::OutOfMemory;
        }
    }

    progress.setPercentage(40);
    computeGreyValues(image);

    progress.setPercentage(80);
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);

    progress.setPercentage(85);
    makeTextureImage(grey);

    progress.setPercentage(100);
    return LoadResult::Loaded;
}

void BitmapData::computeGreyValues(const QImage& image)
{
    for (int y = 0; y < m_height; ++y) {
        double* row = m_greyValues.get() + std::size_t(y) * m_width;
        if (m_isGreyscale) {
            for (int x = 0; x < m_width; ++x)
                row[x] = image.pixelColor(x, y).lightnessF();
        } else {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < m_width; ++x)
                row[x] = (11.0 * qRed(line[x]) + 16.0 * qGreen(line[x]) + 5.0 * qBlue(line[x])) / 8160.0;
        }
    }
}

void BitmapData::makeTextureImage(const QImage& grey)
{
    int w = m_width;
    int h = m_height;
    m_textureExtentU = 1.0;
    m_textureExtentV = -1.0;
    if (w > 512 || h > 512) {
        // Long, thin pictures get a larger cap so their short side keeps some detail.
        const int m = std::max(w, h);
        const int target = m > 1024 && m / std::min(w, h) >= 4 ? 1024 : 512;
        const double f = double(target) / double(m);
        // At least one pixel: a picture thousands of times longer than high would round
        // its short side to nothing.
        w = std::max(1, int(std::lround(w * f)));
        h = std::max(1, int(std::lround(h * f)));
    }
    QImage scaled = grey.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const int pw = nextIntPowerOfTwo(w);
    const int ph = nextIntPowerOfTwo(h);
    if (pw != w || ph != h) {
        m_textureExtentU = double(w) / double(pw);
        m_textureExtentV = -double(h) / double(ph);
        QImage canvas(pw, ph, QImage::Format_Grayscale8);
        canvas.fill(0);
        for (int y = 0; y < h; ++y)
            std::memcpy(canvas.scanLine(y), scaled.constScanLine(y), std::size_t(w));
        // Edge rows and columns repeat the image so linear filtering does not fade into black.
        if (ph > h) {
            std::memcpy(canvas.scanLine(h), canvas.constScanLine(h - 1), std::size_t(pw));
            std::memcpy(canvas.scanLine(ph - 1), canvas.constScanLine(0), std::size_t(pw));
        }
        if (pw > w) {
            for (int y = 0; y < ph; ++y) {
                uchar* line = canvas.scanLine(y);
                line[w] = line[w - 1];
                line[pw - 1] = line[0];
            }
        }
        scaled = std::move(canvas);
    }
    QImage rgba = scaled.convertToFormat(QImage::Format_RGBA8888);
    rgba.mirror(false, true);
    *m_textureImage = std::move(rgba);
}

LoadResult BitmapData::uploadTexture()
{
    if (!m_textureImage || m_textureImage->isNull())
        return LoadResult::Loaded;
    IGraphicsHooks* hooks = graphicsHooks();
    if (!hooks)
        return LoadResult::TextureUploadFailed;
    unsigned name = 0;
    if (!hooks->createRgbaTexture(name, m_textureImage->width(), m_textureImage->height(), m_textureImage->constBits())
        || name == 0)
        return LoadResult::TextureUploadFailed;
    m_textureId = name;
    return LoadResult::Loaded;
}

Rect2D BitmapData::sizeInMm() const
{
    return Rect2D::fromCorners(0.0, 0.0, double(m_width) / m_dpi * 25.4, double(m_height) / m_dpi * 25.4);
}

double BitmapData::minGreyValue() const
{
    double v = 1.0;
    for (long long i = 0; i < pixelCount(); ++i)
        v = std::min(v, m_greyValues[std::size_t(i)]);
    return v;
}

double BitmapData::maxGreyValue() const
{
    double v = 0.0;
    for (long long i = 0; i < pixelCount(); ++i)
        v = std::max(v, m_greyValues[std::size_t(i)]);
    return v;
}

QColor BitmapData::darkestColour() const
{
    return greyColour(minGreyValue());
}

QColor BitmapData::lightestColour() const
{
    return greyColour(maxGreyValue());
}

BitmapDataLoad::~BitmapDataLoad() = default;

LoadResult BitmapDataLoad::load(IProgress& progress, std::unique_ptr<BitmapData>* result)
{
    m_errorText.clear();
    *result = std::make_unique<BitmapData>();
    try {
        m_result = (*result)->load(progress, m_fileName);
    } catch (...) {
        m_result = LoadResult::ExceptionWhileLoading;
    }
    if (m_result != LoadResult::Loaded) {
        m_errorText = *result ? (*result)->errorText() : std::string();
        result->reset();
        return m_result;
    }
    (*result)->setFileName(m_fileName);
    if (m_cadIO) {
        try {
            m_result =
                m_cadIO->loadBmpToGraphicsCard(result->get()) ? LoadResult::Loaded : LoadResult::TextureUploadFailed;
        } catch (...) {
            result->reset();
            m_result = LoadResult::ExceptionWhileHandingOver;
        }
    }
    return m_result;
}

} // namespace kelvora
