#pragma once
// What the tests of calculated programs read back through rs274 share: a G-code postprocessor
// rs274 reads, and a suite that installs the strategies and skips without rs274 (Debian package
// linuxcnc-uspace).

#include "nc_test_fixture.h"

#include "model/operation/strategy_factory.h"
#include "toolpath/strategies/strategy_factory.h"

#include "support/rs274_reader.h"

#include <gtest/gtest.h>

namespace kelvora::test {

// No numbering, three decimals, units and program end.
inline void prepareForRs274(NcFixture& f)
{
    f.pp->setLineNumbering(false, 1, "", "", 0, 1, 0, 0);
    f.pp->setStartEndCommands({"G21 G90 G17"}, {"M05", "M30"});
    f.useBarePauseToolChange();
}

class Rs274CalculationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!rs274Available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
        toolpath::registerStrategyFactory();
    }
    void TearDown() override
    {
        setStrategyFactory({});
        setStrategyInputsSupplier({});
    }
};

} // namespace kelvora::test
