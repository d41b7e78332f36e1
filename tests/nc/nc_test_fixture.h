/*
 * Builds a complete input for the NC writer in memory and runs the writer on it. The constructor
 * reads a driver file into the postprocessor, attaches that to the machine and adds one part. A
 * test then adjusts the driver or the program number settings, adds cutters and operations, and
 * writes last. The input refers by pointer to the machine, cutters and movement arrays that the
 * fixture owns, so the fixture has to stay alive and in place until writing is done.
 */
#pragma once
// A machine, its postprocessor read from a test driver file, cutters and hand-made movement
// arrays: everything an NC program is written from, without a project.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/settings/ini_settings.h"
#include "nc/nc_program_input.h"
#include "nc/nc_program_writer.h"
#include "support/test_env.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::test {

using Movements = std::vector<toolpath::TCMovementBaseData>;

inline toolpath::TCMovementBaseData move(double x, double y, double z, double feedFactor = 1.0)
{
    toolpath::TCMovementBaseData m(x, y, z);
    m.setFeedFactor(feedFactor);
    return m;
}

inline toolpath::TCMovementBaseData rapid(double x, double y, double z)
{
    toolpath::TCMovementBaseData m(x, y, z);
    m.setRapid();
    return m;
}

inline toolpath::TCMovementBaseData noCut(double x, double y, double z)
{
    toolpath::TCMovementBaseData m(x, y, z);
    m.setFlags(toolpath::TCMovementBaseData::kNoCut);
    return m;
}

inline toolpath::TCMovementBaseData wrap(toolpath::TCMovementBaseData m)
{
    m.setWrapAround();
    return m;
}

struct NcFixture {
    // The machine gets this as a plain pointer. Being declared before the machine, it is destroyed
    // after it.
    std::unique_ptr<PostProcessor> pp;
    MillingMachine machine;
    std::vector<std::unique_ptr<Cutter>> cutters;
    // Each array has its own heap allocation, so the pointers stored in the operations stay valid
    // when this vector grows.
    std::vector<std::unique_ptr<Movements>> arrays;
    NcProgramInput input;
    IniSettings numbers{File()};
    std::vector<NcFileRecord> records;

    explicit NcFixture(const std::string& postProcessorFile)
    {
        IniSettings store{File(std::filesystem::path(dataPath("nc/data/" + postProcessorFile + ".ppr")))};
        store.read();
        pp = std::make_unique<PostProcessor>();
        pp->read(store);
        machine.setName("Test mill");
        machine.setPostProcessor(pp.get());
        machine.setFeedrates(1.0, 20.0, 50.0);
        input.machine = &machine;
        input.projectName = "Project";
        input.parts.push_back(NcPartInput{});
        input.parts[0].name = "Part";
        input.parts[0].block = Box3D::fromValues(0, 0, -10, 100, 50, 0);
        // The group is left open on purpose: tests set and read these two keys on numbers without
        // naming a group.
        numbers.beginGroup("Settings");
        numbers.setInt("NCNextProgNumber", 7);
        numbers.setInt("NCProgNrNumDigits", 4);
    }

    Cutter* cutter(const std::string& name, int number)
    {
        cutters.push_back(std::make_unique<Cutter>(CutterType::Flat, 6.0));
        cutters.back()->setName(name);
        cutters.back()->setNumberInMachine(number);
        return cutters.back().get();
    }

    Cutter* special(SpecialCutterKind kind, const std::string& name, int number)
    {
        cutters.push_back(std::make_unique<Cutter>(kind));
        cutters.back()->setName(name);
        cutters.back()->setNumberInMachine(number);
        return cutters.back().get();
    }

    // Takes over the moves but not the cutter, which must outlive the write. The returned
    // reference is for changing the defaults below; finish with it before the next call, since
    // another push_back may move the operations.
    NcOperationInput& operation(const std::string& name, const Cutter* c, Movements moves)
    {
        arrays.push_back(std::make_unique<Movements>(std::move(moves)));
        NcOperationInput op;
        op.name = name;
        op.cutter = c;
        op.movements = arrays.back().get();
        // Per second here but per minute in the program: 10 mm/s comes out as F 600.
        op.feedrateMmPerS = 10.0;
        op.spindleSpeed = 12000;
        op.freeMovementHeightMm = 5.0;
        input.operations.push_back(op);
        return input.operations.back();
    }

    // Tool changes as a bare pause: no command lines and no tool numbers in the program.
    void useBarePauseToolChange()
    {
        PostProcessorToolChange pause;
        pause.method = 1; // the pause command, here empty
        pause.useFirstToolChangeNumber = false;
        pause.useSecondToolChangeNumber = false;
        pp->setToolChange(pause);
    }

    // Writes to <temp>/<stem>.nc; returns the result code.
    int writeTo(const std::string& folder, const std::string& stem = "part")
    {
        NcProgramWriter writer(std::filesystem::path(folder) / (stem + ".nc"), false, &numbers);
        writer.setDateTime("2026-01-02 03:04");
        // Records are appended and never cleared here, so a second write on the same fixture adds
        // to those of the first.
        writer.setFileRecorder([this](const NcFileRecord& r) { records.push_back(r); });
        lastResult = writer.write(input, nullptr);
        // The writer is local, so its error text is kept here for the test's failure message.
        lastError = writer.errorText();
        return lastResult;
    }

    int lastResult = -1;
    std::string lastError;
};

// Every file of folder, sorted by name, as "== name ==\r\n" followed by its bytes.
inline std::string folderListing(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order; sorting makes the listing comparable between
    // runs.
    std::sort(names.begin(), names.end());
    std::string all;
    for (const std::string& name : names)
        all += "== " + name + " ==\r\n" + readFileBytes(folder + "/" + name);
    return all;
}

} // namespace kelvora::test
