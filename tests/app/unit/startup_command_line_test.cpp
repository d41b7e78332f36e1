/*
 * Runs start-up arguments through the functions that sort them into switches, files and special
 * modes, then checks what is concluded from them: the kind of an input file, whether usage text is
 * printed, and whether a batch needs a window. Most tests loop over a table whose rows carry a
 * name or path, reported on failure so that the row identifies itself. The last test turns to the
 * suppression flags, where one general flag overrides the individual ones. The tests share no
 * state, so a row can be added without regard to order.
 */
#include "app/kv_app.h"
#include "app/startup_command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

// Decodes each literal as UTF-8, so a row may hold a path with non-ASCII characters. Rows without
// arguments use {} directly.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// Both switches are removed wherever they stand, and the words left keep their order.
// "/NOCALCULATIONWARNINGS a.kvj out.nc" leaves two words, so a.kvj is the input, out.nc the
// output, and the warnings are off.
TEST(StartupCommandLine, SwitchesAreTakenOutAnywhereIgnoringCase)
{
    struct Case {
        const char* name;
        QStringList in;
        QStringList arguments;
        // The first two flags depend only on how many words remain: one sets input, two or more
        // set both. The last two record which switches were removed.
        bool input, output, noWarnings, suppressed;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}, false, false, false, false},
        {"input only", list({"/home/u/a.stl"}), list({"/home/u/a.stl"}), true, false, false, false},
        {"switch first, mixed case", list({"/NOCALCULATIONWARNINGS", "a.kvj", "out.nc"}), list({"a.kvj", "out.nc"}),
         true, true, true, false},
        {"switch between the files", list({"a.kvj", "/UserInteractionSuppressed", "out.nc"}), list({"a.kvj", "out.nc"}),
         true, true, false, true},
        {"suppression alone", list({"/userinteractionsuppressed"}), {}, false, false, false, true},
        {"both switches after the files", list({"a", "b", "/nocalculationwarnings", "/userinteractionsuppressed"}),
         list({"a", "b"}), true, true, true, true},
        // The second copy is no switch any more: it becomes the output file.
        {"switch given twice", list({"/nocalculationwarnings", "a.kvj", "/nocalculationwarnings"}),
         list({"a.kvj", "/nocalculationwarnings"}), true, true, true, false},
        {"third file ignored but kept", list({"a", "b", "c"}), list({"a", "b", "c"}), true, true, false, false},
        {"a switch inside a word is a file", list({"/nocalculationwarningsx"}), list({"/nocalculationwarningsx"}), true,
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandLine line = parseCommandLineArguments(c.in);
        EXPECT_EQ(line.arguments, c.arguments);
        EXPECT_EQ(line.hasInputFile, c.input);
        EXPECT_EQ(line.hasOutputFile, c.output);
        EXPECT_EQ(line.calculationWarningsDisabled, c.noWarnings);
        EXPECT_EQ(line.userInteractionSuppressed, c.suppressed);
    }
}

// Set-up needs "/install" in exactly this case, a two-character code and a third word whose
// content does not matter. Help ignores case but must be the only word. A leading slash alone
// proves nothing, because absolute paths start with one too.
TEST(StartupCommandLine, SpecialModes)
{
    struct Case {
        const char* name;
        QStringList arguments;
        SpecialMode mode;
    };
    const std::vector<Case> cases = {
        {"set-up", list({"/install", "en", "0"}), SpecialMode::Setup},
        {"set-up, third argument not read", list({"/install", "de", "anything"}), SpecialMode::Setup},
        {"set-up is case-sensitive", list({"/INSTALL", "en", "0"}), SpecialMode::None},
        {"one-character code", list({"/install", "e", "0"}), SpecialMode::None},
        {"three-character code", list({"/install", "eng", "0"}), SpecialMode::None},
        {"two arguments", list({"/install", "en"}), SpecialMode::None},
        {"help", list({"/help"}), SpecialMode::Help},
        {"help upper case", list({"/HELP"}), SpecialMode::Help},
        {"question mark", list({"/?"}), SpecialMode::Help},
        // With a second word both are files.
        {"help with a second argument", list({"/help", "x"}), SpecialMode::None},
        {"an absolute path", list({"/home/u/a.stl"}), SpecialMode::None},
        {"nothing", {}, SpecialMode::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(specialModeOf(c.arguments), c.mode);
    }
}

// This check works on argc and argv, where the program name counts as well: set-up's three words
// make a count of 4, and leaving out the last one gives 3.
TEST(StartupCommandLine, SetupModeIsRecognisedOnTheRawArguments)
{
    // Writable arrays, because argv consists of char* and a string literal does not convert to
    // that in C++.
    char program[] = "kelvora", install[] = "/install", en[] = "en", zero[] = "0", upper[] = "/Install";
    char* setup[] = {program, install, en, zero};
    char* wrongCase[] = {program, upper, en, zero};
    char* tooFew[] = {program, install, en};
    // The arrays have no closing null pointer as a real argv has, so the count is the only limit
    // the function can go by.
    EXPECT_TRUE(isSetupModeCommandLine(4, setup));
    EXPECT_FALSE(isSetupModeCommandLine(4, wrongCase));
    EXPECT_FALSE(isSetupModeCommandLine(3, tooFew));
}

// The usage text is printed, not shown, wherever a box could wait for ever: the dash forms
// always, the slash forms when the platform has no window system to show a box on.
TEST(StartupCommandLine, UsageOnStandardOutput)
{
    struct Case {
        const char* name;
        QStringList arguments;
        // These three go to hasWindowSystem, and an empty string means that the display is not
        // set. Each platform looks at its own display: xcb needs the first, wayland the second, so
        // "wayland-egl" with only ":0" has none.
        QString platform, display, wayland;
        bool printed;
    };
    const std::vector<Case> cases = {
        {"-h on a display", list({"-h"}), "xcb", ":0", "", true},
        {"--help offscreen", list({"--help"}), "offscreen", ":0", "", true},
        {"-h after a file", list({"a.stl", "-h"}), "xcb", "", "", true},
        {"--help-all", list({"--help-all"}), "xcb", ":0", "", true},
        {"-? ", list({"-?"}), "xcb", ":0", "", true},
        {"/help on a display shows its box", list({"/help"}), "xcb", ":0", "", false},
        {"/help offscreen", list({"/help"}), "offscreen", ":0", "", true},
        {"/? offscreen with arguments", list({"/?"}), "offscreen:fontengine=freetype", ":0", "", true},
        {"/help without DISPLAY", list({"/HELP"}), "xcb", "", "", true},
        {"/help on wayland", list({"/help"}), "wayland", "", "wayland-0", false},
        {"/help on wayland without its display", list({"/help"}), "wayland-egl", ":0", "", true},
        {"/help minimal", list({"/help"}), "minimal", ":0", "", true},
        {"a file only", list({"a.stl"}), "offscreen", "", "", false},
        {"an unknown option", list({"-x"}), "offscreen", "", "", false},
        {"nothing", {}, "offscreen", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window system matters to the slash forms only. With xcb and ":0", "-h" is printed
        // while "/help" is not; with "offscreen" both are. Without a help word the result is false
        // even where no box could be shown.
        EXPECT_EQ(isUsageOnStandardOutput(c.arguments, hasWindowSystem(c.platform, c.display, c.wayland)), c.printed);
    }
}

TEST(StartupCommandLine, InputFileKindBySuffix)
{
    // The kind comes from the text after the last dot of the file name, ignoring case:
    // "archive.stl.gz" is judged by "gz" and is unknown, and so is a name with no suffix or an
    // empty one.
    struct Case {
        const char* path;
        InputFileKind kind;
    };
    // Without an application context the default project is not a geometry project.
    const std::vector<Case> cases = {
        {"/home/u/project.kvj", InputFileKind::Project},
        {"wizard.KVW", InputFileKind::Wizard},
        {"run.kvs", InputFileKind::Script},
        {"model.Stl", InputFileKind::Geometry},
        {"scene.wrl", InputFileKind::Geometry},
        {"scene.vrml", InputFileKind::Geometry},
        {"drawing.dxf", InputFileKind::Vector},
        {"logo.svg", InputFileKind::Vector},
        {"logo.ai", InputFileKind::Vector},
        {"logo.eps", InputFileKind::Vector},
        {"logo.ps", InputFileKind::Vector},
        {"photo.jpe", InputFileKind::Bitmap},
        {"photo.JPEG", InputFileKind::Bitmap},
        {"scan.tif", InputFileKind::Bitmap},
        {"scan.webp", InputFileKind::Bitmap},
        {"notes.txt", InputFileKind::Unknown},
        {"README", InputFileKind::Unknown},
        {"trailing.", InputFileKind::Unknown},
        // Only the file name's suffix counts, not a dot in a folder name.
        {"/home/u/v1.2/model", InputFileKind::Unknown},
        {"archive.stl.gz", InputFileKind::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(KvApp::fileKindOf(QString::fromUtf8(c.path)), c.kind);
    }
}

TEST(StartupCommandLine, DxfFollowsTheDefaultProjectType)
{
    // The flag says whether the default project is a geometry project. It moves DXF between the
    // two kinds, while STL stays geometry even when the flag is false.
    EXPECT_EQ(inputFileKindOfSuffix("DXF", true), InputFileKind::Geometry);
    EXPECT_EQ(inputFileKindOfSuffix("DXF", false), InputFileKind::Vector);
    EXPECT_EQ(inputFileKindOfSuffix("STL", false), InputFileKind::Geometry);
}

// Only a batch output runs without a window, and a bitmap's not: its texture goes to the card.
TEST(StartupCommandLine, WindowlessBatchIsAnOutputOfAnythingButABitmap)
{
    // The arguments are raw, so switches have to be taken out before files are counted: "part.stl
    // /userinteractionsuppressed" leaves one file and needs the window. The set-up row has three
    // words and would pass for a batch if special modes were not excluded first.
    struct Case {
        const char* name;
        QStringList arguments;
        bool windowless;
    };
    const std::vector<Case> cases = {
        {"mesh", list({"/data/dome.stl", "/out/dome.nc"}), true},
        {"drawing, a switch first", list({"/nocalculationwarnings", "plate.DXF", "plate.nc"}), true},
        {"project", list({"job.kvj", "job.nc"}), true},
        {"unknown kind: its message needs no window", list({"notes.txt", "out.nc"}), true},
        {"dash options are Qt's, not files", list({"-style", "part.stl", "part.nc"}), true},
        {"bitmap", list({"picture.PNG", "picture.nc"}), false},
        {"bitmap, a dot in the folder", list({"/v1.2/picture.tif", "out"}), false},
        {"input only: the window", list({"part.stl"}), false},
        {"a switch is no output file", list({"part.stl", "/userinteractionsuppressed"}), false},
        {"set-up mode", list({"/install", "en", "0"}), false},
        {"nothing", {}, false},
    };
    // One expectation per row, so the name is streamed into it instead of being set as a trace.
    for (const Case& c : cases)
        EXPECT_EQ(isWindowlessBatch(c.arguments), c.windowless) << c.name;
}

TEST(KvAppFlags, EverySuppressionGetterFollowsUserInteractionSuppressed)
{
    using Getter = bool (SuppressionFlags::*)() const;
    // Ties a stored flag to the getter that reports it, through member pointers, so that one loop
    // covers every pair. A new flag needs a new row here to be checked.
    struct Row {
        const char* name;
        bool SuppressionFlags::*stored;
        Getter getter;
    };
    const Row rows[] = {
        {"calculation warnings", &SuppressionFlags::calculationWarnings,
         &SuppressionFlags::calculationWarningsDisabled},
        {"chain warning", &SuppressionFlags::chainWarning, &SuppressionFlags::chainWarningDisabled},
        {"template dialogs", &SuppressionFlags::templateLoadCADdataDialogs,
         &SuppressionFlags::templateLoadCADdataDialogsDisabled},
        {"transformation dialogs", &SuppressionFlags::cadDataTransformationDialogs,
         &SuppressionFlags::cadDataTransformationDialogsDisabled},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool suppressed : {false, true}) {
            for (const bool stored : {false, true}) {
                // A fresh object for each combination keeps the other stored flags at their
                // defaults. The checks below count on those defaults being false.
                SuppressionFlags flags;
                flags.userInteractionSuppressed = suppressed;
                flags.*row.stored = stored;
                // Either source is enough: with stored false and suppressed true the getter still
                // reports true.
                EXPECT_EQ((flags.*row.getter)(), stored || suppressed);
                // The other getters see only the suppression.
                for (const Row& other : rows) {
                    // Rows are told apart by address, which works because both loops take
                    // references into the same array and not copies.
                    if (&other != &row) {
                        // This fails if a getter reads a neighbour's stored flag, for instance
                        // when stored is true and suppressed is false.
                        EXPECT_EQ((flags.*other.getter)(), suppressed);
                    }
                }
            }
        }
    }
}

} // namespace
} // namespace kelvora
