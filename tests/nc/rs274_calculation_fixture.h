#pragma once
// What the tests of calculated programs read back through rs274 share: a G-code postprocessor
// rs274 reads, and a suite that installs the strategies and skips without rs274 (Debian package
// linuxcnc-uspace).

#include "nc_test_fixture.h"

#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "nc/nc_program_collect.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/rs274_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora::test {

// No numbering, three decimals, units and program end.
inline void prepareForRs274(NcFixture& f)
{
    f.pp->setLineNumbering(false, 1, "", "", 0, 1, 0, 0);
    f.pp->setStartEndCommands({"G21 G90 G17"}, {"M05", "M30"});
    f.useBarePauseToolChange();
}

// The project's first part, on the given mesh.
inline Part& addMeshPart(KvProject& project, Cutter* cutter, const std::vector<Facet>& mesh)
{
    project.addNewPart(cutter);
    GeometryBuilder builder;
    for (const Facet& facet : mesh)
        builder.addFacet(facet);
    project.addGeometry(builder.createGeometry());
    return *project.part(0);
}

// Writes the part's program with the writing machine's postprocessor (three decimals, mm).
inline std::string writeProgram(Part& part, const MillingMachine& machine, NcFixture& f, const std::string& folder,
                                const std::string& stem)
{
    // Every operation of the part, as a view showing them all would have it.
    NcProgramInput input = collectNcProgram(part, 0, false);
    input.chained = true;
    input.machine = &machine;
    const std::string path = folder + "/" + stem + ".nc";
    NcProgramWriter writer(path, false, &f.numbers);
    EXPECT_EQ(writer.write(input, nullptr), NcWriteResult::Written) << writer.errorText();
    return path;
}

class Rs274CalculationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rs274Available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
        test::installStrategies();
    }
    void TearDown() override { test::removeStrategies(); }
};

} // namespace kelvora::test
