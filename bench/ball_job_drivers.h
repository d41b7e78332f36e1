#pragma once
// The drivers a fresh install generates, but a 6 mm ball-nose cutter for finishing: the whole
// job's benchmarks calculate and write their programs with them.

#include "drivers/cutter.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/settings/ini_settings.h"
#include "toolpath/strategies/installed_strategies.h"

namespace kelvora::bench {

struct BallJobDrivers {
    Library_PostProcessor postProcessors;
    MillingMachine machine;
    Cutter ball{CutterType::BallNose, 6.0};
    IniSettings programNumbers{File()};

    BallJobDrivers()
    {
        test::installStrategies();
        postProcessors.createDefault();
        machine.setPostProcessor(dynamic_cast<PostProcessor*>(postProcessors.first()));
        ball.setNumberInMachine(1);
        programNumbers.beginGroup("Settings");
    }
};

// One set for the whole run: made on first use.
inline BallJobDrivers& ballJobDrivers()
{
    static BallJobDrivers drivers;
    return drivers;
}

} // namespace kelvora::bench
