#pragma once
// The application context the main window needs: the scenario drivers and a stored default
// project whose first part machines with a 3D operation and whose notes and name mark what a
// new project copied from it. The user settings store is emptied before and after.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "geometry/geometry.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "projectfile/stored_default_project.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {

inline const std::vector<std::string> kDefaultNotes{"made from the default project"};
inline const std::string kDefaultName = "Template Project";

// A closed cube of side size from the origin: six faces of two triangles, each vertex with
// its face normal, one index per vertex.
inline std::unique_ptr<Geometry> makeCube(float size)
{
    struct Face {
        std::array<float, 3> normal;
        std::array<std::array<float, 3>, 4> corners; // counter-clockwise seen from outside
    };
    const float s = size;
    const std::array<Face, 6> faces = {{
        {{0, 0, -1}, {{{0, 0, 0}, {0, s, 0}, {s, s, 0}, {s, 0, 0}}}},
        {{0, 0, 1}, {{{0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}}}},
        {{0, -1, 0}, {{{0, 0, 0}, {s, 0, 0}, {s, 0, s}, {0, 0, s}}}},
        {{0, 1, 0}, {{{0, s, 0}, {0, s, s}, {s, s, s}, {s, s, 0}}}},
        {{-1, 0, 0}, {{{0, 0, 0}, {0, 0, s}, {0, s, s}, {0, s, 0}}}},
        {{1, 0, 0}, {{{s, 0, 0}, {s, s, 0}, {s, s, s}, {s, 0, s}}}},
    }};
    std::vector<float> vertices;
    for (const Face& f : faces)
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            const auto& p = f.corners[std::size_t(corner)];
            vertices.insert(vertices.end(), {p[0], p[1], p[2], f.normal[0], f.normal[1], f.normal[2]});
        }
    const auto count = std::uint32_t(vertices.size() / 6);
    std::vector<std::uint32_t> indices(count);
    for (std::uint32_t i = 0; i < count; ++i)
        indices[i] = i;
    std::vector<std::unique_ptr<MeshChunk>> chunks;
    chunks.push_back(std::make_unique<MeshChunk>(vertices.data(), count, indices.data(), count, 0));
    return std::make_unique<Geometry>(std::move(chunks));
}

class AppContextFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearUserStore();
        context = std::make_unique<ApplicationContext>();
        const std::string folder = dataPath("model/data/drivers/");
        ASSERT_TRUE(context
                        ->loadDriverFiles({folder + "scenario.ppr", folder + "scenario.mch", folder + "ball6.ctr",
                                           folder + "flat3.ctr"})
                        .empty());
        auto* machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName("Scenario Router", true));
        auto* ball = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Ball 6", true));
        ASSERT_TRUE(machine && ball);
        auto defaults = std::make_unique<StoredDefaultProject>();
        KvProject& project = *defaults->project();
        project.addNewPart(ball);
        project.setMillingMachine(machine);
        project.setName(kDefaultName);
        project.setNotes(kDefaultNotes);
        project.setUnmodified();
        context->setDefaultProject(std::move(defaults));
    }
    void TearDown() override
    {
        context.reset();
        clearUserStore();
    }
    static void clearUserStore()
    {
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Quillon Works", "Kelvora");
        raw.clear();
        raw.sync();
    }

    std::unique_ptr<ApplicationContext> context;
};

} // namespace kelvora::test
