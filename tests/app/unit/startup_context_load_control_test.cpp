/*
 * Checks two texts about drivers: the box that reports generated default drivers, and the list of
 * driver names with their file names. A scripted runner answers and records the box, so its text,
 * caption and icon can be compared with a table. The list comes from a static function and is
 * compared directly, once above its limit and once exactly at it.
 */
#include "app/load/context_load_control.h"

#include "drivers/cutter.h"
#include "drivers/file_cutter.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The box is a friendly note at the first start or when all three drivers were generated, and a
// warning otherwise. So a missing machine alone is an error later, while two missing drivers at
// the first start are not.
TEST(StartupContextLoadControl, DefaultDriversCreated)
{
    using Start = ContextLoadControl::Start;
    struct Case {
        const char* name;
        Start start;
        // Each flag says that a default driver of this kind was generated. Each adds one line to
        // the text, in the order cutter, postprocessor, machine.
        bool cutter, postProcessor, machine;
        const char* text; // empty: no box
        const char* caption;
    };
    const char* const firstStartNote = "\n\nThis is what the first start of a new configuration does. The drivers "
                                       "can be edited in the Options menu's libraries.";
    const std::string noMachine = "No machines available. One default machine generated.";
    const std::string postProcessorAndMachine =
        "No postprocessors available. One default postprocessor generated.\n" + noMachine;
    const std::string all = "No cutters available. One default cutter generated.\n" + postProcessorAndMachine;
    const std::string checkLocation = "\n\nPlease check the drivers location, which can be found in the preferences.";
    // These strings own the characters that the table's pointers refer to, so they must stay alive
    // and unchanged until the loop has ended.
    const std::string allNote = all + firstStartNote;
    const std::string handMadeNote = postProcessorAndMachine + firstStartNote;
    const std::string machineError = noMachine + checkLocation;
    const std::string twoError =
        "No cutters available. One default cutter generated.\nNo postprocessors available. One default "
        "postprocessor generated."
        + checkLocation;
    const std::vector<Case> cases = {
        // A fresh configuration: a note, not an error.
        {"all three at the first start", Start::First, true, true, true, allNote.c_str(),
         "Kelvora - Drivers Generated"},
        {"all three later", Start::Later, true, true, true, allNote.c_str(), "Kelvora - Drivers Generated"},
        // A drivers folder the new user made by hand with a cutter in it.
        {"hand-made folder at the first start", Start::First, false, true, true, handMadeNote.c_str(),
         "Kelvora - Drivers Generated"},
        {"machine only later", Start::Later, false, false, true, machineError.c_str(), "Kelvora - Library Error"},
        {"cutter and postprocessor later", Start::Later, true, true, false, twoError.c_str(),
         "Kelvora - Library Error"},
        {"none", Start::First, false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runner for each row, so that neither recorded requests nor queued answers carry
        // over.
        test::ScriptedMessageRunner messages;
        // An answer is queued only where a box is expected.
        if (*c.text)
            messages.answer(QMessageBox::Ok);
        ContextLoadControl(nullptr, c.start).defaultDriversCreated(c.cutter, c.postProcessor, c.machine);
        if (!*c.text) {
            EXPECT_TRUE(messages.requests.empty());
            continue;
        }
        // Stops the test here if no box came, because the lines below read the first request.
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(messages.requests[0].caption, QString::fromUtf8(c.caption));
        // The expected icon is derived from the caption: "Drivers Generated" goes with
        // Information, "Library Error" with Warning.
        const bool note = QString::fromUtf8(c.caption).endsWith("Generated");
        EXPECT_EQ(messages.requests[0].icon, note ? QMessageBox::Information : QMessageBox::Warning);
    }
}

TEST(StartupContextLoadControl, DriverListShowsAtMostItsPlaces)
{
    // Owns the drivers, while the second vector holds plain pointers into it. It has to outlive
    // every use of that list.
    std::vector<std::unique_ptr<File_Cutter>> files;
    std::vector<File_ToolBase*> drivers;
    for (int i = 1; i <= 7; ++i) {
        auto cutter = std::make_unique<Cutter>();
        cutter->setName("Cutter " + std::to_string(i));
        files.push_back(std::make_unique<File_Cutter>("/d/c" + std::to_string(i) + ".ctr", std::move(cutter)));
        drivers.push_back(files.back().get());
    }
    // Both %1 marks are filled by the one argument, so line(3) is "- Cutter 3  (c3.ctr)". The
    // folder "/d" is not part of the line.
    auto line = [](int i) { return QStringLiteral("- Cutter %1  (c%1.ctr)\n").arg(i); };

    // Seven newer cutters: the first five and "...".
    QString seven = QStringLiteral("\n");
    for (int i = 1; i <= 5; ++i)
        seven += line(i);
    // The dots take the sixth place themselves, which is why seven drivers show five names and not
    // six.
    EXPECT_EQ(ContextLoadControl::driverList(drivers, 6), seven + QStringLiteral("...\n\n"));

    // Exactly six: all of them.
    drivers.pop_back();
    // Only the pointer to the seventh driver was removed. The expected text already holds five
    // lines, so the sixth is all that is added before the closing blank line.
    EXPECT_EQ(ContextLoadControl::driverList(drivers, 6), seven + line(6) + QStringLiteral("\n"));
}

} // namespace
} // namespace kelvora
