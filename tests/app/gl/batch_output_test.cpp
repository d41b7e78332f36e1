// The batch output on an X server where a display changes it: a picture, whose texture goes to
// the graphics card. The scenarios that need no display run in app_batch_tests only.

#include "app/batch_scenarios.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "support/test_env.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvora {
namespace {

using test::batch::BatchInstallation;
using test::batch::Display;
using Move = test::Rs274Move;
using test::readWithRs274;
using test::RunResult;

class BatchOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::rs274Available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    }
};

// The default project of a user who mills pictures: its first operation a bitmap operation
// with the flat cutter, 0.5 mm between its paths over the bitmap's area, the relief white 2 mm
// below the block top, black at the top.
void writeBitmapDefaultProject(const BatchInstallation& installation)
{
    writeDefaultProject(installation, "flat3.ctr", [](Part& part, test::ModelDrivers& drivers) {
        auto* relief = dynamic_cast<Operation*>(part.addOperation(OperationBase::kBitmap, drivers.flat));
        ASSERT_NE(relief, nullptr);
        relief->setToolpathStepsizeDistance(0.25, 0.5);
        relief->setAreaMethod(OperationArea::BitmapArea);
        ASSERT_TRUE(part.removeOperationAt(0, true, false));
        ASSERT_EQ(part.firstOperation()->type(), OperationBase::kBitmap);
    });
}

const QString kPicture = QString::fromStdString(kelvora::test::dataPath("model/data/bitmaps/text_o.png"));

// A picture through the default bitmap operation: the picture loads (its texture goes to the
// graphics card on the task worker) and the relief program rs274 reads cuts from the block top
// (the black letter) down to the white depth around it, no deeper.
TEST_F(BatchOutput, PictureGivesAReliefProgram)
{
    const BatchInstallation installation("batch_bitmap", BatchInstallation::Drivers::Scenario, Display::Present);
    writeBitmapDefaultProject(installation);
    const QString output = installation.folder() + "/picture.nc";
    const RunResult result = installation.batch({kPicture, output});
    EXPECT_EQ(result.exitCode, 0) << result.log.join('\n').toStdString();
    ASSERT_TRUE(QFileInfo::exists(output)) << result.log.join('\n').toStdString();
    const test::Rs274Program program = readWithRs274(output.toStdString());
    EXPECT_TRUE(program.errors.empty()) << test::joinedErrors(program);
    const double white = -2.0; // the unit's default depth of white; the block top is 0
    double lowest = 1e9, highest = -1e9;
    int feeds = 0;
    for (const Move& m : program.moves)
        if (m.feed) {
            ++feeds;
            lowest = std::min(lowest, m.z);
            highest = std::max(highest, m.z);
        }
    EXPECT_GT(feeds, 100);
    // "Use bitmap area": the cuts span the relief's depths, not the 10 mm block below it
    EXPECT_NEAR(lowest, white, 0.001);
    EXPECT_NEAR(highest, 0.0, 0.001);
}

// A BMP whose header places its colour table or its pixels past the end of the file, or declares
// rows the file does not hold, is no picture: the run says why, ends with a failure status and
// leaves no program, where the decoder used to make up a relief from nothing.
TEST_F(BatchOutput, DamagedBitmapHeadersEndWithTheirMessageAndNoProgram)
{
    const BatchInstallation installation("batch_bitmap_damaged", BatchInstallation::Drivers::Scenario,
                                         Display::Present);
    writeBitmapDefaultProject(installation);
    // 24 bits per pixel, 78 bytes, as the picture the bitmap tests read.
    const std::string picture = test::readFileBytes(test::dataPath("geometry/data/bitmap/colours-150dpi.bmp"));
    ASSERT_EQ(picture.size(), 78u);
    const auto withField = [&picture](std::size_t at, std::uint32_t value) {
        std::string bytes = picture;
        for (int i = 0; i < 4; ++i)
            bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xff);
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        QString message;
    };
    const Case cases[] = {
        {"colour count", withField(46, 100000),
         "The bitmap's colour table of 100000 colours would end at byte 400054, past the end of the file (78 bytes)."},
        {"pixel offset", withField(10, 1000000),
         "The bitmap's pixel data would start at byte 1000000, past the end of the file (78 bytes)."},
        // 102 bytes declaring 16384 x 16384 pixels (make-short-bmps.sh), once read as gigabytes of
        // rows made up from nothing.
        {"declared rows", test::readFileBytes(test::dataPath("geometry/data/bitmap/declared-16384.bmp")),
         "The bitmap declares 16384 x 16384 pixels, 805306368 bytes of pixel data from byte 54, but the file "
         "holds only 48 bytes of them."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString input = installation.folder() + "/" + c.name + ".bmp";
        ASSERT_TRUE(test::writeFileBytes(input.toStdString(), c.bytes));
        const QString output = installation.folder() + "/" + c.name + ".nc";
        const RunResult result = installation.batch({input, output});
        const QString log = result.log.join('\n');
        EXPECT_TRUE(log.contains("Bitmap File Error")) << log.toStdString();
        EXPECT_TRUE(log.contains(c.message)) << log.toStdString();
        EXPECT_NE(result.exitCode, 0) << log.toStdString();
        EXPECT_NE(result.exitCode, -1) << "ended by a signal";
        EXPECT_FALSE(QFileInfo::exists(output));
    }
}

TEST_F(BatchOutput, ProjectWithABitmapPartWritesEveryPartsProgram)
{
    projectWithABitmapPartWritesEveryPartsProgram(Display::Present);
}

} // namespace
} // namespace kelvora
