#pragma once
// The command line after Qt's own parsing: the switches taken out of the positional arguments,
// the files that remain, and the two modes that end the process without a window.

#include <QString>
#include <QStringList>

namespace kelvora {

struct CommandLine {
    QStringList arguments; // what is left: [0] the input file, [1] the output file
    bool hasInputFile = false;
    bool hasOutputFile = false;
    bool calculationWarningsDisabled = false;
    bool userInteractionSuppressed = false;
};

// Takes the first "/nocalculationwarnings" and the first "/userinteractionsuppressed"
// (whole arguments, case ignored, anywhere) out of the positional arguments. A second copy
// stays and counts as a file.
CommandLine parseCommandLineArguments(const QStringList& positional);

enum class SpecialMode { None, Setup, Help };
// Setup: exactly three arguments, "/install" (exact case) and a two-character language code.
// Help: exactly one argument, "/help" (case ignored) or "/?".
SpecialMode specialModeOf(const QStringList& arguments);

// What the input file of the command line is, by its suffix (the application's fileKindOf).
enum class InputFileKind : int {
    Project = 0,
    Geometry = 1,
    Vector = 2,
    Bitmap = 3,
    Wizard = 4, // custom wizard file
    Script = 5,
    Unknown = 6,
};
// The kind of an input file by its upper-case suffix (no dot); "DXF" is geometry only when the
// default project works on geometry.
InputFileKind inputFileKindOfSuffix(const QString& upperSuffix, bool defaultProjectIsGeometry);

// The same test on the raw argv (program name first), before any application object exists:
// the installer runs the set-up mode without a display.
bool isSetupModeCommandLine(int argc, char** argv);

// A request for the usage text that is answered on the standard output, before any
// window-system connection: a dash form ("-h", "--help", "--help-all", "-?") anywhere on the
// command line, or the help mode's slash forms when no box can be shown (windowSystem false).
bool isUsageOnStandardOutput(const QStringList& arguments, bool windowSystem);
// A batch output: an input and an output file among the arguments that are not dash options.
bool isBatchCommandLine(const QStringList& arguments);
// A batch output whose input is no bitmap: it draws nothing, so it runs without a window or a display. A
// bitmap's texture upload needs the window's graphics context.
bool isWindowlessBatch(const QStringList& arguments);
// Whether the platform plug-in named by platform (QT_QPA_PLATFORM) can show a window with the
// environment given: xcb needs DISPLAY, wayland WAYLAND_DISPLAY; offscreen and minimal never.
bool hasWindowSystem(const QString& platform, const QString& display, const QString& waylandDisplay);

} // namespace kelvora
