#pragma once
// A project holding one of the bitmaps under tests/model/data/bitmaps (made by make_bitmaps.sh
// with ImageMagick) and one part, on the model tests' machine; the cutters are a ball-nose and
// a laser.

#include "model_fixture.h"

#include "drivers/cutter.h"
#include "geometry/bitmap_data.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"

#include "support/fake_progress.h"
#include "support/test_env.h"

#include <memory>
#include <string>

namespace kelvora::test {

inline std::unique_ptr<BitmapData> loadTestBitmap(const std::string& name)
{
    auto bitmap = std::make_unique<BitmapData>();
    FakeProgress progress;
    EXPECT_EQ(bitmap->load(progress, dataPath("model/data/bitmaps/" + name)), LoadResult::Loaded) << name;
    return bitmap;
}

struct BitmapProject {
    ModelDrivers drivers;
    Cutter laser{SpecialCutterKind::Laser};
    KvProject project{false, drivers.machine};
    Part* part = nullptr;

    explicit BitmapProject(const std::string& bitmap = {})
    {
        project.addNewPart(drivers.ball);
        part = project.part(0);
        if (!bitmap.empty())
            project.setBitmapData(loadTestBitmap(bitmap));
    }
};

} // namespace kelvora::test
