/*
 * Exercises the three driver libraries on real folders: files are written to a temporary folder,
 * loaded, looked up by name, changed and saved, and the results are read back from disk. Order
 * matters throughout: postprocessors load before the machines that refer to them, and cutters last
 * where their old feed rates need a postprocessor. Tests that depend on the load order space the
 * creation times of their files. The later part covers the search for a default cutter, which
 * works on cutters built in memory.
 */
#include "drivers/cutter.h"
#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "driver_test_support.h"
#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace kelvora {
namespace {

using test::dataPath;
using test::readFileBytes;
using test::writeFileBytes;

// The smallest cutter file that loads under a given name. The extra keys are appended as they are,
// so each must bring its own line end.
std::string cutterText(const std::string& version, const std::string& name, const std::string& keys = "")
{
    return "[Kelvora Cutter]\r\nVersion = " + version + "\r\nName = " + name + "\r\n" + keys;
}

// Names of the library's drivers in library order.
std::vector<std::string> namesOf(const Library_ToolBase& library)
{
    std::vector<std::string> names;
    for (int i = 0; i < library.count(); ++i)
        names.push_back(library.entryAt(i)->getTool()->getName());
    return names;
}

// The committed drivers folder, copied so that each file is newer than the one before: the
// old postprocessor, a current one, a 7.1 machine, a machine naming a missing postprocessor,
// two cutters named Ballr3 and a 7.1 cutter with an automatic feed rate.
struct DriversFolder {
    std::string dir;
    explicit DriversFolder(const std::string& name) : dir(test::makeTempDir(name))
    {
        // The order of this table is the load order, since each file is made newer than the one
        // above it.
        const std::pair<std::string, std::string> files[] = {
            {"drivers/data/old_5_5.ppr", "old_5_5.ppr"},
            {"drivers/data/library/grbl.ppr", "grbl.ppr"},
            {"drivers/data/library/router_71.mch", "router_71.mch"},
            {"drivers/data/library/laser_table.mch", "laser_table.mch"},
            {"drivers/data/library/ballr3.ctr", "ballr3.ctr"},
            {"drivers/data/library/ballr3_copy.ctr", "ballr3_copy.ctr"},
            {"drivers/data/library/flat_71.ctr", "flat_71.ctr"},
        };
        // Empty for the first file, which therefore has nothing to be newer than.
        std::string previous;
        for (const auto& [source, target] : files) {
            const std::string path = dir + "/" + target;
            test::writeFileNewerThan(path, readFileBytes(dataPath(source)), previous);
            previous = path;
        }
    }
    std::string path(const std::string& fileName) const { return dir + "/" + fileName; }
};

TEST(DriverLibraries, FolderLoadsInOrderWithUniqueNamesConversionsAndGoldenSaves)
{
    const DriversFolder folder("library_fixture");
    // Declared and loaded before the machines, which keep a pointer to this library and look up
    // their postprocessors in it.
    Library_PostProcessor posts;
    Library_MillingMachine machines(&posts);
    Library_Cutter cutters;
    posts.loadFiles(folder.dir, {});
    machines.loadFiles(folder.dir, {});
    const auto* router = static_cast<MillingMachine*>(machines.findByName("Router 71", false));
    ASSERT_NE(router, nullptr);
    // Cutters come last because the router's postprocessor, known only once the machines are
    // loaded, converts the feed rates of the old cutter files.
    cutters.loadFilesConverting(folder.dir, {}, router->getPostProcessor());

    // Libraries are listed by name, not by load order: "Old Mill" comes from the oldest file and
    // still follows "Grbl".
    EXPECT_EQ(namesOf(posts), (std::vector<std::string>{"Grbl", "Old Mill"}));
    EXPECT_EQ(namesOf(machines), (std::vector<std::string>{"Laser Table", "Router 71"}));
    EXPECT_EQ(namesOf(cutters), (std::vector<std::string>{"Ballr3", "Ballr3 [#2]", "Flat 71"}));
    for (auto* library : {static_cast<Library_ToolBase*>(&posts), static_cast<Library_ToolBase*>(&machines),
                          static_cast<Library_ToolBase*>(&cutters)})
        EXPECT_TRUE(library->takeLoadErrors().empty());

    const auto* oldMill = static_cast<PostProcessor*>(posts.findByName("Old Mill", false));
    ASSERT_NE(oldMill, nullptr);
    EXPECT_EQ(oldMill->getOrder(), "ZXAYB");
    EXPECT_EQ(oldMill->lineEnd(), "\n");
    EXPECT_EQ(oldMill->spindlespeedStartCommand(), " S{SPINDLESPEED}");
    ASSERT_EQ(posts.getOldLaserPostProcessors().size(), 1u);
    EXPECT_EQ(posts.getOldLaserPostProcessors()[0]->getTool(), oldMill);

    EXPECT_EQ(router->getPostProcessor(), oldMill);
    EXPECT_DOUBLE_EQ(router->getMinimumFeedrate(), 1);
    EXPECT_DOUBLE_EQ(router->getDefaultFeedrate(), 10);
    EXPECT_DOUBLE_EQ(router->getMaximumFeedrate(), 100);
    EXPECT_TRUE(router->getHasAutoToolChanger());
    const auto* laser = static_cast<MillingMachine*>(machines.findByName("Laser Table", false));
    // The machine works with Grbl in place of the missing postprocessor but remembers the name it
    // asked for. It is not marked modified, so saving does not overwrite the reference in its
    // file.
    EXPECT_FALSE(laser->isPostProcessorFound());
    EXPECT_EQ(laser->getMissingPostProcessorName(), "Vanished Post");
    EXPECT_EQ(laser->getPostProcessor()->getName(), "Grbl");
    EXPECT_FALSE(laser->isModified());

    // The older file keeps the name; the later one is renamed and marked for writing.
    EXPECT_EQ(cutters.findFileByName("Ballr3")->getFileName(), "ballr3.ctr");
    EXPECT_FALSE(cutters.findByName("Ballr3", true)->isModified());
    EXPECT_TRUE(cutters.findByName("Ballr3 [#2]", true)->isModified());
    const auto* flat = static_cast<Cutter*>(cutters.findByName("Flat 71", true));
    // The converted feed rate differs from what the file holds, so the cutter counts as modified
    // and is written by the save below.
    EXPECT_DOUBLE_EQ(flat->getAutoFeedrate(), 10);
    EXPECT_TRUE(flat->isModified());

    // Marks the old postprocessor for writing, so that the save below stores it in its converted
    // form for the golden comparison.
    posts.markOldLaserPostProcessorsModified();
    // saveModified returns the files it could not write, so an empty list means success.
    EXPECT_TRUE(posts.saveModified().empty());
    EXPECT_TRUE(machines.saveModified().empty());
    EXPECT_TRUE(cutters.saveModified().empty());
    test::expectMatchesGolden(readFileBytes(folder.path("old_5_5.ppr")), "drivers/golden/old_converted.ppr");
    test::expectMatchesGolden(readFileBytes(folder.path("ballr3_copy.ctr")), "drivers/golden/library/ballr3_copy.ctr");
    test::expectMatchesGolden(readFileBytes(folder.path("flat_71.ctr")), "drivers/golden/library/flat_71.ctr");
    // Drivers without changes are not rewritten.
    for (const char* unchanged : {"grbl.ppr", "router_71.mch", "laser_table.mch", "ballr3.ctr"})
        EXPECT_EQ(readFileBytes(folder.path(unchanged)),
                  readFileBytes(dataPath(std::string("drivers/data/library/") + unchanged)))
            << unchanged;
}

TEST(DriverLibraries, CreationTimeDecidesOverNameAndFirstFilesComeFirst)
{
    const std::string dir = test::makeTempDir("library_order");
    const std::string outside = test::makeTempDir("library_order_outside") + "/listed.ctr";
    // The file names sort opposite to their creation times. If the name decided, a_new.ctr would
    // keep the plain name.
    test::writeFileNewerThan(dir + "/z_old.ctr", cutterText("8.1", "Same"), "");
    // Names are compared without regard to case, so "same" clashes with "Same". The later one is
    // numbered but keeps its own spelling.
    test::writeFileNewerThan(dir + "/a_new.ctr", cutterText("8.1", "same"), dir + "/z_old.ctr");
    test::writeFileNewerThan(outside, cutterText("8.1", "Same"), dir + "/a_new.ctr");
    {
        // Nothing is saved from this library, so the second one below finds the files as they were
        // written.
        Library_Cutter cutters;
        cutters.loadFiles(dir, {});
        EXPECT_EQ(cutters.findFileByName("Same")->getFileName(), "z_old.ctr");
        EXPECT_EQ(cutters.findFileByName("same [#2]")->getFileName(), "a_new.ctr");
    }
    Library_Cutter cutters;
    // Listed files load before the folder, in the order given. The newest file, from another
    // folder, takes the plain name, a_new.ctr gets 2, and the oldest file, z_old.ctr, ends up with
    // 3. a_new.ctr is both listed and in the folder but loads once, hence a count of 3.
    cutters.loadFiles(dir, {outside, dir + "/a_new.ctr"});
    EXPECT_EQ(cutters.count(), 3);
    EXPECT_EQ(cutters.findFileByName("Same")->getPath(), std::filesystem::path(outside));
    EXPECT_EQ(cutters.findFileByName("same [#2]")->getFileName(), "a_new.ctr");
    EXPECT_EQ(cutters.findFileByName("Same [#3]")->getFileName(), "z_old.ctr");
}

// A damaged file used to end the load of the whole library, leaving the later files out.
TEST(DriverLibraries, UnreadableFileIsSkippedAndReportedWhileTheRestLoads)
{
    const std::string dir = test::makeTempDir("library_damaged");
    test::writeFileNewerThan(dir + "/a.ctr", cutterText("8.1", "First"), "");
    // Has no Version, which a driver file must have.
    test::writeFileNewerThan(dir + "/broken.ctr", "[Kelvora Cutter]\r\nName = Broken\r\n", dir + "/a.ctr");
    // Parses as a file, but the free length is no number. The two damaged files thus fail at
    // different steps, with a good file on either side.
    test::writeFileNewerThan(dir + "/bad_value.ctr", cutterText("8.1", "Bad", "FreeLength = long\r\n"),
                             dir + "/broken.ctr");
    test::writeFileNewerThan(dir + "/z.ctr", cutterText("8.1", "Last"), dir + "/bad_value.ctr");
    Library_Cutter cutters;
    cutters.loadFiles(dir, {});
    EXPECT_EQ(namesOf(cutters), (std::vector<std::string>{"First", "Last"}));
    const std::vector<DriverFileError> errors = cutters.takeLoadErrors();
    // Reported in load order. Has to stop the test on failure, as the entries are indexed below.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].path.filename(), "broken.ctr");
    EXPECT_EQ(errors[0].message, "Value 'Version' not found");
    EXPECT_EQ(errors[1].path.filename(), "bad_value.ctr");
    // The wording for a bad number is left open and just has to be there.
    EXPECT_FALSE(errors[1].message.empty());
    // Taking the errors also empties the list, so a caller sees each of them once.
    EXPECT_TRUE(cutters.takeLoadErrors().empty());
}

// A file that exists but cannot be decoded used to vanish from its library without a word.
TEST(DriverLibraries, UndecodableFileIsReportedWithTheParseErrors)
{
    const std::string dir = test::makeTempDir("library_undecodable");
    test::writeFileNewerThan(dir + "/a.ctr", cutterText("8.1", "First"), "");
    // A UTF-8 mark followed by a byte sequence that is no UTF-8.
    test::writeFileNewerThan(dir + "/garbled.ctr",
                             "\xEF\xBB\xBF[Kelvora Cutter]\r\nVersion = 8.1\r\nName = \xC3\x28\r\n", dir + "/a.ctr");
    Library_Cutter cutters;
    cutters.loadFiles(dir, {});
    // The good file loads although its neighbour cannot be decoded, just as with a file that fails
    // to parse.
    EXPECT_EQ(namesOf(cutters), (std::vector<std::string>{"First"}));
    const std::vector<DriverFileError> errors = cutters.takeLoadErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path.filename(), "garbled.ctr");
    EXPECT_FALSE(errors[0].message.empty());
}

// A failed save used to clear the modified flag, so the change was lost silently.
TEST(DriverLibraries, FailedSaveIsReportedAndKeepsTheDriverModified)
{
    const std::string dir = test::makeTempDir("library_save_failure");
    writeFileBytes(dir + "/a.ctr", cutterText("8.1", "A"));
    writeFileBytes(dir + "/b.ctr", cutterText("8.1", "B"));
    Library_Cutter cutters;
    cutters.loadFiles(dir, {});
    ASSERT_EQ(cutters.count(), 2);
    // A folder where the file was makes the write fail whoever runs the test.
    std::filesystem::remove(dir + "/a.ctr");
    std::filesystem::create_directory(dir + "/a.ctr");
    // Renaming marks both drivers modified, so the save has to try both files.
    cutters.findByName("A", true)->setName("A2");
    cutters.findByName("B", true)->setName("B2");
    const std::vector<DriverFileError> failed = cutters.saveModified();
    // One failure must not end the save: b.ctr is written even though a.ctr could not be.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].path.filename(), "a.ctr");
    // The flag stays set, so a later save tries this driver again.
    EXPECT_TRUE(cutters.findByName("A2", true)->isModified());
    EXPECT_FALSE(cutters.findByName("B2", true)->isModified());
    // The driver keeps its file: after renaming it to B2 the text is still written to b.ctr.
    EXPECT_NE(readFileBytes(dir + "/b.ctr").find("Name = B2"), std::string::npos);
}

TEST(DriverLibraries, NamesAreNumberedAndLookedUpPerTable)
{
    const std::string dir = test::makeTempDir("library_names");
    writeFileBytes(dir + "/a.ctr", cutterText("8.1", "A"));
    writeFileBytes(dir + "/a2.ctr", cutterText("8.1", "A [#2]"));
    writeFileBytes(dir + "/lower.ctr", cutterText("8.1", "abc"));
    // Its title, name and localized name all differ, so the rows below can tell which of the three
    // a lookup has used.
    writeFileBytes(dir + "/Ballr3.ctr", cutterText("8.1", "Other", "Name_de = Kugel\r\n"));
    Library_Cutter cutters;
    cutters.loadFiles(dir, {});
    cutters.addTool(std::make_unique<Cutter>(), "upper");
    // Renaming the cutter directly bypasses the library's numbering. That is how "ABC" can stand
    // beside "abc", which the exact-match row needs.
    cutters.findByName("nameless-cutter", true)->setName("ABC");

    struct Case {
        const char* name;
        // Run in the loop, not while the table is built, against the one shared library. The rows
        // leave it unchanged: asking for a name does not reserve it, which is why two of them can
        // both get "A [#3]".
        std::function<std::string()> run;
        std::string expected;
    };
    // numberName changes its argument in place, so a copy is passed in and returned.
    const auto numbered = [&](std::string name) {
        cutters.numberName(name, true);
        return name;
    };
    // A number already in the name is stripped before counting: "A" and "A [#2]" share the base
    // "A", whose highest number in use is 2, so both give 3. numberName adds a number even to a
    // free name, while makeUniqueName leaves such a name alone and also treats file titles as
    // taken.
    const Case cases[] = {
        {"numbering continues after the highest taken", [&] { return numbered("A"); }, "A [#3]"},
        {"a numbered name counts on", [&] { return numbered("A [#2]"); }, "A [#3]"},
        {"a free name still gets a number", [&] { return numbered("Free"); }, "Free [#2]"},
        {"a file title makes a name taken", [&] { return cutters.makeUniqueName("ballr3"); }, "ballr3 [#2]"},
        {"a free name stays", [&] { return cutters.makeUniqueName("Free"); }, "Free"},
        {"exact match wins over an earlier case-blind one",
         [&] { return cutters.entryAt(cutters.indexOfName("ABC", true, nullptr))->getTool()->getName(); }, "ABC"},
        {"case-blind match", [&] { return cutters.findByName("ABc", true)->getName(); }, "abc"},
        {"localized name found exactly", [&] { return cutters.findByName("Kugel", false)->getName(); }, "Other"},
        {"localized name not found in another case",
         [&] { return std::string(cutters.findByName("kugel", false) ? "found" : "none"); }, "none"},
        {"own names only ignore localized names",
         [&] { return std::string(cutters.findByName("Kugel", true) ? "found" : "none"); }, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.run(), c.expected);
    }
    // The library remembers the position of this walk: getFirstCutterName starts it and each
    // getNextCutterName moves it on.
    EXPECT_EQ(cutters.getFirstCutterName(), cutters.getAllCutterNames().front());
    // Starts at 1 because the first name has been taken already. One more call after the last
    // cutter gives an empty string.
    for (int i = 1; i < cutters.count(); ++i)
        EXPECT_EQ(cutters.getNextCutterName(), cutters.getAllCutterNames()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(cutters.getNextCutterName(), "");
}

TEST(DriverLibraries, ExtensionsIgnoreCaseAndSuffixesSelectLanguageFiles)
{
    const std::string dir = test::makeTempDir("library_extensions");
    // An extension in capitals still marks a cutter file.
    writeFileBytes(dir + "/FOO.CTR", cutterText("8.1", "Foo"));
    writeFileBytes(dir + "/bar.ctr.de", cutterText("8.1", "Bar"));
    writeFileBytes(dir + "/baz.ctr.fr", cutterText("8.1", "Baz"));
    writeFileBytes(dir + "/qux.mch", "[Kelvora Machine]\r\nVersion = 8.1\r\n");
    Library_Cutter plain;
    // Without a suffix the two language files are passed over, as is the machine file.
    plain.loadFiles(dir, {});
    EXPECT_EQ(namesOf(plain), (std::vector<std::string>{"Foo"}));
    Library_Cutter german;
    // The suffix follows the usual extension, so ".de" picks bar.ctr.de and neither the French
    // file nor the plain one.
    german.loadFilesWithSuffix(dir, ".de", {});
    EXPECT_EQ(namesOf(german), (std::vector<std::string>{"Bar"}));
    Library_Cutter listed;
    // A listed file with a foreign extension is skipped, not reported as a cutter.
    listed.loadListedFiles({dir + "/qux.mch", dir + "/FOO.CTR"});
    EXPECT_EQ(namesOf(listed), (std::vector<std::string>{"Foo"}));
}

TEST(DriverLibraries, EmptyLibrariesGetDefaultsWrittenAtOnce)
{
    const std::string dir = test::makeTempDir("library_defaults");
    Library_PostProcessor posts;
    Library_MillingMachine machines(&posts);
    // Even from an empty folder the load is needed: it tells the library where the defaults are to
    // be written.
    posts.loadFiles(dir, {});
    machines.loadFiles(dir, {});
    // The postprocessor has to exist before the default machine, which takes the first one it
    // finds in the library.
    posts.createDefault();
    EXPECT_TRUE(posts.saveModified().empty());
    machines.createDefault();
    EXPECT_TRUE(machines.saveModified().empty());
    const auto* machine = static_cast<MillingMachine*>(machines.first());
    EXPECT_EQ(machine->getName(), "nameless-machine");
    EXPECT_EQ(machine->getPostProcessor(), posts.first());
    EXPECT_TRUE(machine->isPostProcessorFound());
    EXPECT_TRUE(machines.isPostProcessorUsed(machine->getPostProcessor()));
    EXPECT_TRUE(std::filesystem::exists(dir + "/nameless-postprocessor.ppr"));
    // The machine's file refers to its postprocessor by name, so that name must already be right
    // when the machine is saved.
    EXPECT_NE(readFileBytes(dir + "/nameless-machine.mch").find("PostProcessor = nameless-postprocessor\r\n"),
              std::string::npos);
    // Read back from its file, the default postprocessor's programs run on a G-code
    // controller left in any mode: millimetres, absolute, XY plane; the spindle on at the
    // operation's speed on its own line; feed rates per minute on every move; spindle off and
    // the program end. The postprocessor's own defaults are not what it writes.
    Library_PostProcessor reread;
    reread.loadFiles(dir, {});
    // Must stop the test on failure, because first() is dereferenced below.
    ASSERT_EQ(reread.count(), 1);
    const auto* post = static_cast<const PostProcessor*>(reread.first());
    EXPECT_TRUE(post->feedrate().toBeUsed);
    EXPECT_FALSE(post->feedrate().writeOnlyIfChanged);
    EXPECT_EQ(post->feedrate().distanceUnit, FeedDistanceUnit::Millimetre);
    EXPECT_EQ(post->feedrate().timeUnit, TimeUnit::Minute);
    EXPECT_TRUE(post->spindlespeed().toBeUsed);
    EXPECT_EQ(post->spindlespeed().placement, 0);
    // The speed is written between the two commands. With 12000 they have to join to exactly
    // "S12000 M3", including the blank.
    EXPECT_EQ(post->spindlespeed().startCommand + "12000" + post->spindlespeed().endCommand, "S12000 M3");
    ASSERT_EQ(post->startCommandLineCount(), 3);
    EXPECT_EQ(post->startCommandLine(0), "G21");
    EXPECT_EQ(post->startCommandLine(1), "G90");
    EXPECT_EQ(post->startCommandLine(2), "G17");
    ASSERT_EQ(post->endCommandLineCount(), 2);
    EXPECT_EQ(post->endCommandLine(0), "M5");
    EXPECT_EQ(post->endCommandLine(1), "M30");
    // A postprocessor built without createDefault writes no spindle speed and has no start lines,
    // so the values above do come from the file.
    const PostProcessor plain;
    EXPECT_FALSE(plain.spindlespeed().toBeUsed);
    EXPECT_EQ(plain.startCommandLineCount(), 0);

    // A default machine without any postprocessor is still written.
    Library_PostProcessor noPosts;
    Library_MillingMachine lonely(&noPosts);
    lonely.loadFiles(test::makeTempDir("library_defaults_lonely"), {});
    // There is nothing to link to here, yet the new machine is marked modified and its save must
    // report no failure.
    lonely.createDefault();
    EXPECT_TRUE(lonely.first()->isModified());
    EXPECT_TRUE(lonely.saveModified().empty());
}

TEST(DriverLibraries, CutterFeedOfOldFilesIsConvertedByThePostProcessor)
{
    const std::string postDir = test::makeTempDir("library_feed_post");
    writeFileBytes(postDir + "/p.ppr", "[Kelvora PostProcessor]\r\nVersion = 8.1\r\n[General]\r\nName = P\r\n"
                                       "[Feedrate]\r\nTimeUnit = 1\r\n");
    Library_PostProcessor posts;
    posts.loadFiles(postDir, {});
    const std::string dir = test::makeTempDir("library_feed");
    // The two files differ in version and name alone. With the same 600, the one from 7.1 comes
    // out as 10, a sixtieth, and the one from 7.2 stays as it is.
    writeFileBytes(dir + "/old.ctr", cutterText("7.1", "Old", "AutoFeedrate = 600\r\n"));
    writeFileBytes(dir + "/new.ctr", cutterText("7.2", "New", "AutoFeedrate = 600\r\n"));
    Library_Cutter cutters;
    cutters.loadFilesConverting(dir, {}, static_cast<PostProcessor*>(posts.first()));
    EXPECT_DOUBLE_EQ(static_cast<Cutter*>(cutters.findByName("Old", true))->getAutoFeedrate(), 10);
    EXPECT_DOUBLE_EQ(static_cast<Cutter*>(cutters.findByName("New", true))->getAutoFeedrate(), 600);
    // Without a postprocessor nothing is converted, and the conversion does not linger.
    Library_Cutter plain;
    plain.loadFiles(dir, {});
    EXPECT_DOUBLE_EQ(static_cast<Cutter*>(plain.findByName("Old", true))->getAutoFeedrate(), 600);
}

TEST(DriverLibraries, RemovingANewerDriverForgetsIt)
{
    const std::string dir = test::makeTempDir("library_newer");
    // Newer than the product's own version. The file still loads, and the library keeps track of
    // it.
    writeFileBytes(dir + "/future.ctr", cutterText("9.0", "Future"));
    writeFileBytes(dir + "/now.ctr", cutterText("8.1", "Now"));
    Library_Cutter cutters;
    cutters.loadFiles(dir, {});
    ASSERT_TRUE(cutters.hasNewerDrivers());
    // Reaches the newer drivers alone and leaves the other cutter unmodified.
    cutters.markNewerDriversModified();
    EXPECT_TRUE(cutters.findByName("Future", true)->isModified());
    EXPECT_FALSE(cutters.findByName("Now", true)->isModified());
    // Also deletes the driver's file and drops it from the record of newer drivers. A stale entry
    // there would keep hasNewerDrivers true and refer to a driver that is gone.
    cutters.removeTool(cutters.findByName("Future", true));
    EXPECT_FALSE(cutters.hasNewerDrivers());
    EXPECT_FALSE(std::filesystem::exists(dir + "/future.ctr"));
    EXPECT_EQ(cutters.count(), 1);
}

// ---- Default cutters --------------------------------------------------------------------

struct CutterRecipe {
    const char* fileTitle;
    const char* name;
    CutterType type;
    double diameter;
    double freeLength;
    double cuttingLength;
};

std::unique_ptr<Cutter> makeCutter(const CutterRecipe& recipe)
{
    // Tip and angle stay as the constructor leaves them, because the lookup rows differ just in
    // type, diameter and lengths.
    auto cutter = std::make_unique<Cutter>(recipe.type, recipe.diameter);
    cutter->setName(recipe.name);
    cutter->setFreeLength(recipe.freeLength);
    cutter->setCuttingLength(recipe.cuttingLength);
    return cutter;
}

// The rows fix the order of the search: a known file title, a known name, type with diameter and
// both lengths, type with diameter alone, and last the nearest cutter. A title counts only if the
// diameter fits too: "Ballr3" with diameter 8 is passed over.
TEST(DriverLibraries, DefaultCutterLookupPerTable)
{
    struct Case {
        const char* name;
        std::vector<CutterRecipe> cutters;
        CutterType type;
        bool inch;
        const char* expected; // name of the cutter found by getDefaultCutter, "" for none
        // False where just the nearest-cutter step gives a result. findDefaultCutter stops before
        // that step and returns null, while getDefaultCutter goes on.
        bool foundByDefaultNames;
    };
    const CutterType ball = CutterType::BallNose;
    const CutterType flat = CutterType::Flat;
    // Asked for a 6 mm ball nose, the nearest row weighs 5 (off by 1) against 8 (off by 2) and
    // picks 5. The flat cutter of exactly 6 loses because the type comes first. In the tolerance
    // row 6.0000005 is off by 5e-7, within the 1e-6 allowed. For inch the diameter is 6.35, and
    // both lengths are expected to be 6.35 too.
    const Case cases[] = {
        {"file title wins",
         {{"b", "Strict", ball, 6, 50, 25}, {"BALLR3", "By title", ball, 6, 10, 10}},
         ball,
         false,
         "By title",
         true},
        {"file title with wrong diameter falls to the name",
         {{"Ballr3", "Wrong", ball, 8, 50, 25}, {"x", "Ball nose, radius 3 = diameter 6 mm", ball, 6, 1, 1}},
         ball,
         false,
         "Ball nose, radius 3 = diameter 6 mm",
         true},
        {"strict dimensions before loose ones",
         {{"a", "Loose", ball, 6, 10, 10}, {"b", "Strict", ball, 6, 50, 25}},
         ball,
         false,
         "Strict",
         true},
        {"loose dimensions",
         {{"a", "Other type", flat, 6, 50, 25}, {"b", "Loose", ball, 6, 10, 10}},
         ball,
         false,
         "Loose",
         true},
        {"within 1e-6", {{"a", "Close", flat, 6.0000005, 50, 25}}, flat, false, "Close", true},
        {"inch names and 1/4 inch lengths",
         {{"Ifltr1d8", "Wrong size", flat, 6, 50, 25}, {"b", "Inch", flat, 6.35, 6.35, 6.35}},
         flat,
         true,
         "Inch",
         true},
        {"inch lengths are not 2 and 1 inch",
         {{"a", "Long", flat, 6.35, 50.8, 25.4}, {"b", "Short", flat, 6.35, 6.35, 6.35}},
         flat,
         true,
         "Short",
         true},
        {"nearest of the type",
         {{"a", "Five", ball, 5, 50, 20}, {"b", "Eight", ball, 8, 50, 20}, {"c", "Flat", flat, 6, 50, 20}},
         ball,
         false,
         "Five",
         false},
        {"nearest prefers the type over the size",
         {{"a", "Flat six", flat, 6, 50, 20}, {"b", "Ball twenty", ball, 20, 50, 20}},
         ball,
         false,
         "Ball twenty",
         false},
        {"empty library", {}, ball, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = test::makeTempDir("library_default_cutter");
        Library_Cutter cutters;
        // The folder is empty, so the library holds just what the row adds.
        cutters.loadFiles(dir, {});
        for (const CutterRecipe& recipe : c.cutters)
            cutters.addTool(makeCutter(recipe), recipe.fileTitle);
        Cutter* found = cutters.getDefaultCutter(c.type, c.inch);
        // An empty library gives null, which the table writes as an empty name.
        EXPECT_EQ(found ? found->getName() : std::string(), c.expected);
        EXPECT_EQ(cutters.findDefaultCutter(c.type, c.inch) != nullptr, c.foundByDefaultNames);
    }
}

TEST(DriverLibraries, OnlyASpecialCutterIsStillTheDefault)
{
    const std::string dir = test::makeTempDir("library_special_only");
    Library_Cutter cutters;
    cutters.loadFiles(dir, {});
    auto special = std::make_unique<Cutter>(SpecialCutterKind::Disc);
    // Taken before the unique_ptr is moved into the library, to compare with the object that comes
    // back.
    Cutter* disc = special.get();
    cutters.addTool(std::move(special), "disc");
    // No ball cutter exists, but a caller still gets a cutter as long as the library holds one.
    // The strict search below returns null instead.
    EXPECT_EQ(cutters.getDefaultBallCutter(false), disc);
    EXPECT_EQ(cutters.findDefaultCutter(false, false), nullptr);
}

// The search used to start from the entry stored first, not from the first by name: they
// differ once a cutter is renamed, since renaming does not sort the library again.
TEST(DriverLibraries, NearestCutterFallsBackToTheFirstByName)
{
    const std::string dir = test::makeTempDir("library_nearest_first");
    Library_Cutter cutters;
    cutters.loadFiles(dir, {});
    // Both are discs, so neither matches the flat type asked for below and the search has to fall
    // back.
    auto alpha = std::make_unique<Cutter>(SpecialCutterKind::Disc);
    alpha->setName("Alpha");
    auto beta = std::make_unique<Cutter>(SpecialCutterKind::Disc);
    beta->setName("Beta");
    Cutter* renamed = alpha.get();
    Cutter* first = beta.get();
    cutters.addTool(std::move(alpha), "alpha");
    cutters.addTool(std::move(beta), "beta");
    // By name "Beta" is now first, while the renamed cutter still sits at index 0.
    renamed->setName("Zulu");
    // Confirms that the two orders really differ. If the library had sorted itself again, the next
    // check would prove nothing.
    ASSERT_EQ(cutters.cutterAt(0), renamed);
    EXPECT_EQ(cutters.findNearestCutter(CutterType::Flat, 6.0), first);
    // With no cutters at all there is no fallback, and the result is null.
    EXPECT_EQ(Library_Cutter().findNearestCutter(CutterType::Flat, 6.0), nullptr);
}

// A new driver's file title names a file in the library's folder only.
TEST(DriverLibraries, UnsafeFileTitlesAreRefusedAndNothingIsWritten)
{
    struct Case {
        const char* title;
        bool safe;
    };
    // Dots are accepted inside a title, but not at its start and not two in a row, even in "a..b",
    // which names no other folder. Both kinds of slash and control characters are refused on every
    // platform, as is an empty title.
    const Case cases[] = {
        {"router", true},      {"router v2.1", true},  {"", false},        {"../router", false},
        {"sub/router", false}, {"sub\\router", false}, {"..", false},      {".hidden", false},
        {"a..b", false},       {"tab\there", false},   {"del\x7f", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(isSafeDriverFileTitle(c.title), c.safe);
    }
    const std::filesystem::path folder = test::makeTempDir("unsafe_titles");
    Library_PostProcessor library;
    library.loadFiles(folder, {});
    const int before = library.count();
    // A refused title makes addTool return false, and the library's count stays as it was.
    EXPECT_FALSE(library.addTool(std::make_unique<PostProcessor>(), "../escaped"));
    EXPECT_EQ(library.count(), before);
    // Looks in the parent folder, where "../escaped" with the library's extension would have ended
    // up.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escaped.ppr"));
}

} // namespace
} // namespace kelvora
