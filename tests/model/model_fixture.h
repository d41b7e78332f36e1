#pragma once
// Drivers for the model tests, read from the driver files under tests/model/data/drivers:
// one postprocessor, one machine and a ball-nose and a flat cutter, held by their libraries
// and outliving every project built on them.

#include "drivers/cutter.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

namespace kelvora::test {

struct ModelDrivers {
    Library_PostProcessor postLibrary;
    Library_MillingMachine machineLibrary{&postLibrary};
    Library_Cutter cutterLibrary;
    PostProcessor* post = nullptr;
    MillingMachine* machine = nullptr;
    Cutter* ball = nullptr;
    Cutter* flat = nullptr;

    ModelDrivers()
    {
        const std::string folder = dataPath("model/data/drivers/");
        EXPECT_TRUE(postLibrary.loadFile(folder + "scenario.ppr"));
        EXPECT_TRUE(machineLibrary.loadFile(folder + "scenario.mch"));
        EXPECT_TRUE(cutterLibrary.loadFile(folder + "ball6.ctr"));
        EXPECT_TRUE(cutterLibrary.loadFile(folder + "flat3.ctr"));
        post = dynamic_cast<PostProcessor*>(postLibrary.findByName("Scenario Post", true));
        machine = dynamic_cast<MillingMachine*>(machineLibrary.findByName("Scenario Router", true));
        ball = dynamic_cast<Cutter*>(cutterLibrary.findByName("Ball 6", true));
        flat = dynamic_cast<Cutter*>(cutterLibrary.findByName("Flat 3", true));
        EXPECT_TRUE(post && machine && ball && flat);
        EXPECT_EQ(machine ? machine->getPostProcessor() : nullptr, post);
    }

    // Feed rates in mm/s, spindle speeds in rpm.
    void setMachineRanges(double minFeed, double defaultFeed, double maxFeed, int minSpeed, int defaultSpeed,
                          int maxSpeed)
    {
        machine->setFeedrates(minFeed, defaultFeed, maxFeed);
        machine->setSpindlespeeds(minSpeed, defaultSpeed, maxSpeed);
    }
    void setPostWrites(bool feed, bool spindle)
    {
        post->setFeedrate(feed, false, "F", "", 0, 0, 1.0, 0, 0, 0, 0);
        post->setSpindlespeed(spindle, "S", "", 0, 0, 1.0, 0, false);
    }
    void setTimeCorrection(double factor) { machine->setMillingTimeCorrectionFactor(factor); }
};

} // namespace kelvora::test
