/*
 * Loads stored picture files and pictures painted on the spot, then checks what BitmapData makes
 * of them: size, resolution, grey values, texture, and a result code with error text on failure.
 * Grey values count rows from the bottom of the picture while the texture image starts at the top,
 * so many of the expected numbers depend on which of the two is read. The last test goes one level
 * up to BitmapDataLoad, which loads the bitmap, has its texture uploaded and passes ownership to
 * the caller. Each case uses a fresh bitmap and a fresh progress recorder.
 */
#include "geometry/bitmap_data.h"

#include "foundation/platform/memory_info.h"
#include "geometry/io/cad_load_result.h"
#include "geometry_fakes.h"
#include "support/test_env.h"

#include <QColor>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

// Colour weights are exact in double; HSL lightness comes from Qt as a float.
constexpr double kGreyTol = 1e-6;

std::string fixture(const std::string& name)
{
    return test::dataPath("geometry/data/bitmap/" + name);
}

TEST(BitmapData, ImageMagickFixturesLoadWithSizeResolutionAndGreys)
{
    // Picture rows from the top: red, green, blue / white, black, grey 100. Row 0 of the grey
    // values is the bottom row; colours weigh (11 R + 16 G + 5 B) / 8160.
    const std::vector<double> colours = {1.0, 0.0, 3200.0 / 8160, 11 * 255.0 / 8160, 0.5, 5 * 255.0 / 8160};
    // Greys from the top: 0 64 128 255 / 32 96 160 224, read as lightness.
    const std::vector<double> greys = {32 / 255.0, 96 / 255.0, 160 / 255.0, 224 / 255.0,
                                       0.0,        64 / 255.0, 128 / 255.0, 1.0};
    struct Case {
        const char* file;
        int width, height, dpi, bitsPerPixel;
        bool greyscale;
        // Row by row from the bottom, so pixel (x, y) is at x + y * width. In the 3 x 2 colour
        // picture, (1, 1) is entry 4, the green pixel: 16 * 255 / 8160 = 0.5.
        const std::vector<double>* values;
    };
    const Case cases[] = {
        {"colours-300dpi.png", 3, 2, 300, 24, false, &colours}, {"colours-150dpi.bmp", 3, 2, 150, 24, false, &colours},
        {"colours.gif", 3, 2, 96, 8, false, &colours},          {"greys-72dpi.tif", 4, 2, 72, 8, true, &greys},
        {"greys-16bit.png", 4, 2, 96, 16, true, &greys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        BitmapData bitmap;
        test::RecordingProgress progress;
        // A failed load ends the test here, since nothing checked below would mean anything
        // without a picture.
        ASSERT_EQ(bitmap.load(progress, fixture(c.file)), LoadResult::Loaded);
        EXPECT_EQ(bitmap.width(), c.width);
        EXPECT_EQ(bitmap.height(), c.height);
        EXPECT_EQ(bitmap.dpi(), c.dpi);
        EXPECT_EQ(bitmap.bitsPerPixel(), c.bitsPerPixel);
        EXPECT_EQ(bitmap.isGreyscale(), c.greyscale);
        EXPECT_EQ(bitmap.fileName(), fixture(c.file));
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_NEAR(bitmap.greyValue(x, y), (*c.values)[std::size_t(x + y * c.width)], kGreyTol)
                    << x << "," << y;
        // Pixels become millimetres through the resolution: 3 pixels at 300 dpi are 3 * 25.4 / 300
        // = 0.254 mm.
        EXPECT_DOUBLE_EQ(bitmap.sizeInMm().maxX, c.width * 25.4 / c.dpi);
        EXPECT_EQ(progress.captions, std::vector<int>{18});
        // The complete sequence is compared, so adding, dropping or moving one progress report in
        // the load changes this test too.
        EXPECT_EQ(progress.percentages, (std::vector<int>{1, 25, 30, 35, 40, 80, 85, 100}));
    }
}

TEST(BitmapData, TransparencyIsFlattenedOntoWhite)
{
    BitmapData bitmap;
    test::RecordingProgress progress;
    ASSERT_EQ(bitmap.load(progress, fixture("transparent.png")), LoadResult::Loaded);
    EXPECT_EQ(bitmap.greyValue(0, 0), 1.0);                           // alpha 0
    EXPECT_NEAR(bitmap.greyValue(1, 0), 127 * 32 / 8160.0, kGreyTol); // black at alpha 128: 50 %
    EXPECT_EQ(bitmap.dpi(), 96);                                      // no resolution stored
    EXPECT_EQ(bitmap.maxGreyValue(), 1.0);
    EXPECT_EQ(bitmap.lightestColour(), QColor(255, 255, 255));
    // The darkest colour is taken after flattening: black at alpha 128 over white leaves 255 - 128
    // = 127, and pure black no longer occurs.
    EXPECT_EQ(bitmap.darkestColour(), QColor(127, 127, 127));
}

TEST(BitmapData, TextureIsReducedAndPaddedToPowersOfTwo)
{
    struct Case {
        const char* name;
        int width, height;
        int textureWidth, textureHeight;
        // Share of the texture that the picture fills; the rest is padding. V is negative because
        // the texture's rows run from the top down while the picture's run up.
        double extentU, extentV;
    };
    // 2000 x 100 is reduced to 1024 x 51 and padded to 64 rows, of which 51 are picture. 600 x 400
    // becomes 512 x 341, padded to 512. 3 x 5 is not reduced but only padded to 4 x 8, so 3 / 4 of
    // the columns and 5 / 8 of the rows are used.
    const Case cases[] = {
        {"long and thin", 2000, 100, 1024, 64, 1.0, -51.0 / 64},
        {"landscape photo", 600, 400, 512, 512, 1.0, -341.0 / 512},
        {"already powers of two", 256, 128, 256, 128, 1.0, -1.0},
        {"odd small", 3, 5, 4, 8, 0.75, -5.0 / 8},
    };
    const std::string dir = test::makeTempDir("bitmap_texture");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(QColor(200, 200, 200));
        // One black pixel in an otherwise even picture marks a corner, which shows further down
        // whether the rows were flipped.
        image.setPixelColor(0, 0, QColor(0, 0, 0)); // top left
        // The cases share one file name, so each picture overwrites the one before and has to be
        // loaded before the next is saved.
        const std::string path = dir + "/image.png";
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
        BitmapData bitmap;
        test::RecordingProgress progress;
        ASSERT_EQ(bitmap.load(progress, path), LoadResult::Loaded);
        const QImage* texture = bitmap.textureImage();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), c.textureWidth);
        EXPECT_EQ(texture->height(), c.textureHeight);
        EXPECT_EQ(texture->format(), QImage::Format_RGBA8888);
        EXPECT_DOUBLE_EQ(bitmap.textureExtentU(), c.extentU);
        EXPECT_DOUBLE_EQ(bitmap.textureExtentV(), c.extentV);
        EXPECT_NEAR(bitmap.greyValue(0, c.height - 1), 0.0, kGreyTol); // the top row is last
    }
}

TEST(BitmapData, KeepsOneTextureRowForAPictureThousandsOfTimesLongerThanHigh)
{
    // Reduced to 1024 pixels, the short side rounded to none and the padding copied the row
    // before the image.
    struct Case {
        int width, height;
        int textureWidth, textureHeight;
    };
    // Scaled by 1024 / 3000, the short sides come to 0.34 and 0.68 pixels; one row or column must
    // remain. A side of 1 is already a power of two and needs no padding.
    const Case cases[] = {{3000, 1, 1024, 1}, {1, 3000, 1, 1024}, {3000, 2, 1024, 1}};
    const std::string dir = test::makeTempDir("bitmap_thin");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        QImage image(c.width, c.height, QImage::Format_RGB32);
        image.fill(QColor(200, 200, 200));
        const std::string path = dir + "/thin.png";
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
        BitmapData bitmap;
        test::RecordingProgress progress;
        ASSERT_EQ(bitmap.load(progress, path), LoadResult::Loaded);
        ASSERT_TRUE(bitmap.textureImage());
        EXPECT_EQ(bitmap.textureImage()->width(), c.textureWidth);
        EXPECT_EQ(bitmap.textureImage()->height(), c.textureHeight);
    }
}

TEST(BitmapData, PaddingRepeatsTheEdgesAndTheTextureStartsAtTheTop)
{
    // 3 x 3 greys; the texture becomes 4 x 4 with one added row and column.
    QImage image(3, 3, QImage::Format_Grayscale8);
    // Gives the nine pixels the distinct greys 10 to 90, so each value found in the texture tells
    // which pixel it came from.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(10 * (3 * y + x + 1), 10 * (3 * y + x + 1), 10 * (3 * y + x + 1)));
    const std::string path = test::makeTempDir("bitmap_pad") + "/pad.png";
    ASSERT_TRUE(image.save(QString::fromStdString(path)));
    BitmapData bitmap;
    test::RecordingProgress progress;
    ASSERT_EQ(bitmap.load(progress, path), LoadResult::Loaded);
    const QImage& t = *bitmap.textureImage();
    // Asserted and not merely expected, because the checks below read coordinates up to 3.
    ASSERT_EQ(t.size(), QSize(4, 4));
    // One channel is enough, as the red, green and blue of a grey are equal.
    const auto grey = [&](int x, int y) { return qRed(t.pixel(x, y)); };
    // Picture rows from the top: 10 20 30 / 40 50 60 / 70 80 90. The padding works on the
    // flipped image, whose first row is the picture's bottom row; the one added row ends as a
    // copy of it. Flipped back, the texture reads from the top: the added row, then the picture.
    EXPECT_EQ(grey(0, 0), 70);
    EXPECT_EQ(grey(0, 1), 10);
    EXPECT_EQ(grey(2, 1), 30);
    EXPECT_EQ(grey(3, 1), 10); // the added column repeats the first column
    EXPECT_EQ(grey(1, 3), 80);
    // The corner lies in the added column but in a picture row, so it repeats that row's first
    // pixel, 70.
    EXPECT_EQ(grey(3, 3), 70);
    // Padding has to be as opaque as the picture, or the edge would show through where the texture
    // is drawn.
    EXPECT_EQ(qAlpha(t.pixel(3, 3)), 255);
}

TEST(BitmapData, FailuresAreResultCodes)
{
    const std::string dir = test::makeTempDir("bitmap_bad");
    // Named like a PNG but holding plain text, so the content has to decide and not the extension.
    ASSERT_TRUE(test::writeFileBytes(dir + "/text.png", "this is no picture"));
    struct Case {
        const char* name;
        std::string path;
        LoadResult result;
    };
    const Case cases[] = {
        {"<none>", "<none>", LoadResult::NoFileName},
        {"empty", "", LoadResult::NoFileName},
        {"missing", dir + "/missing.png", LoadResult::FileMissing},
        {"not an image", dir + "/text.png", LoadResult::WrongContent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapData bitmap;
        test::RecordingProgress progress;
        EXPECT_EQ(bitmap.load(progress, c.path), c.result);
        // Without a name or a file the load ends before it reports a caption; for wrong content it
        // has already begun the work.
        EXPECT_EQ(progress.captions.empty(), c.result != LoadResult::WrongContent);
    }
}

// Fixed memory figures: only the available virtual memory matters to the bitmap load.
class FixedMemory final : public platform::IMemoryInfo {
public:
    explicit FixedMemory(std::uint64_t available) { m_status.availableVirtual = available; }
    // Gives the same answer whatever the argument, which keeps the results independent of the
    // machine running the test.
    MemoryStatus memoryStatus(bool) const override { return m_status; }

private:
    MemoryStatus m_status;
};

TEST(BitmapData, RefusesAPictureDeclaringMorePixelsThanMemoryHoldsBeforeDecoding)
{
    constexpr std::uint64_t GiB = 1ULL << 30;
    struct Case {
        const char* name;
        const char* file;
        std::uint64_t available;
        LoadResult result;
        const char* message;
    };
    // The first message follows from 900 million * 17 = 15.3 * 10^9 bytes, which divided by 2^30
    // is 14.2. With 64 GB that demand is met, so the separate limit on the pixel count has to
    // refuse. The small PNG needs 6 * 17 = 102 bytes for its pixels, more than the 64 available;
    // its message shows the need as 1 MB and not as 0.
    const Case cases[] = {
        // 291 bytes declaring 30000 x 30000 pixels: 900 million pixels at 17 bytes.
        {"huge declared JPEG", "huge-declared.jpg", 8 * GiB, LoadResult::OutOfMemory,
         "The picture is 30000 x 30000 pixels: loading it needs about 14.2 GB of memory, but only 8.0 GB are "
         "available."},
        // Memory for it or not, no relief needs 900 million pixels.
        {"huge declared JPEG, memory to spare", "huge-declared.jpg", 64 * GiB, LoadResult::OutOfMemory,
         "The picture is 30000 x 30000 pixels: pictures of more than 268 million pixels are not read."},
        {"small PNG, memory to spare", "colours-300dpi.png", 8 * GiB, LoadResult::Loaded, ""},
        {"small PNG, no memory left", "colours-300dpi.png", 64, LoadResult::OutOfMemory,
         "The picture is 3 x 2 pixels: loading it needs about 1 MB of memory, but only 0 MB are available."},
    };
    // Qt keeps this limit once for the whole process. Loading may change it only for its own
    // duration, whether it succeeds or refuses, or later image reads elsewhere would run under
    // another limit.
    const int qtLimit = QImageReader::allocationLimit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the bitmap, which is given its address, so it is destroyed after the
        // bitmap.
        const FixedMemory memory(c.available);
        BitmapData bitmap;
        bitmap.setMemoryInfo(&memory);
        test::RecordingProgress progress;
        EXPECT_EQ(bitmap.load(progress, fixture(c.file)), c.result);
        EXPECT_EQ(bitmap.errorText(), c.message);
        // A refused picture leaves the bitmap without a size.
        EXPECT_EQ(bitmap.width() > 0, c.result == LoadResult::Loaded);
        EXPECT_EQ(QImageReader::allocationLimit(), qtLimit);
    }
}

// make-oriented.sh: stored 40 x 20, black left and white right, with the orientation "turn a
// quarter clockwise": upright it is 20 x 40, black on top. Grey row 0 is the bottom row.
TEST(BitmapData, ReadsAPictureWithAnOrientationTagUpright)
{
    BitmapData bitmap;
    test::RecordingProgress progress;
    ASSERT_EQ(bitmap.load(progress, fixture("oriented.jpg")), LoadResult::Loaded);
    // Turning by a quarter swaps the stored 40 x 20; reading the pixels without the tag would give
    // width 40.
    EXPECT_EQ(bitmap.width(), 20);
    EXPECT_EQ(bitmap.height(), 40);
    // Away from the JPEG's blurred seam in the middle.
    EXPECT_NEAR(bitmap.greyValue(10, 5), 1.0, 0.05) << "white at the bottom";
    // Row 34 of 40 is near the top because rows count from the bottom. The wide tolerance allows
    // for the losses of JPEG compression.
    EXPECT_NEAR(bitmap.greyValue(10, 34), 0.0, 0.05) << "black on top";
}

TEST(BitmapDataLoad, HandsTheTextureToTheControllerAndKeepsTheBitmap)
{
    struct Case {
        const char* name;
        std::string file;
        bool texturesWork;
        bool controllerThrows;
        LoadResult result;
        // Whether the caller ends up owning a bitmap. This is not the same as success: with a
        // refused texture the picture itself is still usable and is handed over, while an
        // exception during the hand-over leaves the caller with none.
        bool kept;
    };
    const Case cases[] = {
        {"uploaded", fixture("colours-300dpi.png"), true, false, LoadResult::Loaded, true},
        {"texture refused", fixture("colours-300dpi.png"), false, false, LoadResult::TextureUploadFailed, true},
        {"hand-over throws", fixture("colours-300dpi.png"), true, true, LoadResult::ExceptionWhileHandingOver, false},
        {"unreadable file", test::dataPath("geometry/data/stl/cube-ascii.stl"), true, false, LoadResult::WrongContent,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the bitmap so that it outlives it: destroying a bitmap that owns a
        // texture reports the deletion here.
        test::FakeGraphicsHooks hooks;
        hooks.texturesWork = c.texturesWork;
        test::FakeCadIOController controller;
        controller.throwOnUpload = c.controllerThrows;
        BitmapDataLoad job(c.file);
        job.setCadIOController(&controller);
        std::unique_ptr<BitmapData> bitmap;
        test::RecordingProgress progress;
        EXPECT_EQ(job.load(progress, &bitmap), c.result);
        // The job remembers its result, so it can be asked for after the call as well.
        EXPECT_EQ(job.getResult(), c.result);
        EXPECT_EQ(bitmap != nullptr, c.kept);
        if (c.result == LoadResult::Loaded) {
            EXPECT_EQ(bitmap->textureId(), 1u);
            // The 3 x 2 picture is uploaded as 4 x 2, padded to powers of two.
            EXPECT_EQ(hooks.textureSizes, (std::vector<std::pair<int, int>>{{4, 2}}));
            // The bitmap owns its texture, and destroying it here is what triggers the deletion
            // checked next.
            bitmap.reset();
            EXPECT_EQ(hooks.deletedTextures, std::vector<unsigned>{1});
        }
    }
}

} // namespace
} // namespace kelvora
