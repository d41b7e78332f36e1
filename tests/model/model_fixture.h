#pragma once
// Drivers and a project for the model tests: one postprocessor, one machine and a ball-nose
// and a flat cutter, owned by the fixture and outliving every project built on them.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"

#include <memory>

namespace kelvora::test {

struct ModelDrivers {
    std::unique_ptr<PostProcessor> post = std::make_unique<PostProcessor>();
    std::unique_ptr<MillingMachine> machine = std::make_unique<MillingMachine>();
    std::unique_ptr<Cutter> ball = std::make_unique<Cutter>(CutterType::BallNose, 6.0);
    std::unique_ptr<Cutter> flat = std::make_unique<Cutter>(CutterType::Flat, 3.0);

    ModelDrivers()
    {
        machine->m_post = post.get();
        setPostWrites(true, true);
    }

    // Feed rates in mm/s, spindle speeds in rpm.
    void setMachineRanges(double minFeed, double defaultFeed, double maxFeed, int minSpeed, int defaultSpeed,
                          int maxSpeed)
    {
        machine->m_minF = minFeed;
        machine->m_defF = defaultFeed;
        machine->m_maxF = maxFeed;
        machine->m_minS = minSpeed;
        machine->m_defS = defaultSpeed;
        machine->m_maxS = maxSpeed;
    }
    void setPostWrites(bool feed, bool spindle)
    {
        post->setFeedrate(feed, false, "F", "", 0, 0, 1.0, 0, 0, 0, 0);
        post->setSpindlespeed(spindle, "S", "", 0, 0, 1.0, 0, false);
    }
    void setTimeCorrection(double factor) { machine->m_corr = factor; }
};

} // namespace kelvora::test
