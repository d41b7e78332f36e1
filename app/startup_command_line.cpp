/*
 * Sorts command-line arguments into switches, files and special modes, and from these tells
 * whether a run is a batch and whether it needs a window. The functions work on their parameters
 * alone and keep no state. The batch checks drop the dash options first, then use the same parsing
 * as a normal start, so both count files alike.
 */
#include "app/startup_command_line.h"

#include <QFileInfo>

namespace kelvora {

namespace {

// Removes the first match, whatever its case, and returns at once, so the loop never goes on over
// a shortened list.
bool takeSwitch(QStringList& arguments, const QString& name)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i].compare(name, Qt::CaseInsensitive) == 0) {
            arguments.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace

CommandLine parseCommandLineArguments(const QStringList& positional)
{
    CommandLine line;
    line.arguments = positional;
    if (line.arguments.isEmpty())
        return line;
    line.calculationWarningsDisabled = takeSwitch(line.arguments, QStringLiteral("/nocalculationwarnings"));
    line.userInteractionSuppressed = takeSwitch(line.arguments, QStringLiteral("/userinteractionsuppressed"));
    // Counted only after the switches are out: part.stl /nocalculationwarnings out.nc leaves two
    // arguments, so there is an input and an output file.
    line.hasInputFile = !line.arguments.isEmpty();
    line.hasOutputFile = line.arguments.size() >= 2;
    return line;
}

// The size is tested before any indexing. /install must be in lower case and be followed by a
// two-character argument and one more; /help is accepted in any case, but only alone.
SpecialMode specialModeOf(const QStringList& arguments)
{
    if (arguments.size() == 3 && arguments[0] == QStringLiteral("/install") && arguments[1].size() == 2)
        return SpecialMode::Setup;
    if (arguments.size() == 1
        && (arguments[0].compare(QStringLiteral("/help"), Qt::CaseInsensitive) == 0
            || arguments[0] == QStringLiteral("/?")))
        return SpecialMode::Help;
    return SpecialMode::None;
}

// Expects the suffix in upper case and without its dot: STL is geometry, stl is unknown. DXF is
// settled before the table because its kind depends on the default project.
InputFileKind inputFileKindOfSuffix(const QString& suffix, bool defaultProjectIsGeometry)
{
    static const struct {
        const char* suffixes[10];
        InputFileKind kind;
    } table[] = {
        {{"KVJ"}, InputFileKind::Project},
        {{"KVW"}, InputFileKind::Wizard},
        {{"KVS"}, InputFileKind::Script},
        {{"STL", "WRL", "VRML"}, InputFileKind::Geometry},
        {{"SVG", "AI", "EPS", "PS"}, InputFileKind::Vector},
        {{"BMP", "GIF", "PNG", "JPG", "JPEG", "JPE", "TIFF", "TIF", "WEBP"}, InputFileKind::Bitmap},
    };
    if (suffix.isEmpty())
        return InputFileKind::Unknown;
    if (suffix == QStringLiteral("DXF"))
        return defaultProjectIsGeometry ? InputFileKind::Geometry : InputFileKind::Vector;
    for (const auto& row : table)
        for (const char* known : row.suffixes)
            if (known && suffix == QLatin1String(known))
                return row.kind;
    return InputFileKind::Unknown;
}

bool isSetupModeCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return specialModeOf(arguments) == SpecialMode::Setup;
}

// The dash forms count anywhere on the line, with or without a window system. /help and /? count
// only as the sole argument and when no window can show the help.
bool isUsageOnStandardOutput(const QStringList& arguments, bool windowSystem)
{
    for (const QString& argument : arguments)
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")
            || argument == QLatin1String("--help-all") || argument == QLatin1String("-?"))
            return true;
    return !windowSystem && specialModeOf(arguments) == SpecialMode::Help;
}

namespace {

// The command line's files and switches without the dash options.
CommandLine batchCommandLine(const QStringList& arguments)
{
    QStringList files;
    for (const QString& argument : arguments)
        if (!argument.startsWith(u'-'))
            files << argument;
    return parseCommandLineArguments(files);
}

} // namespace

bool isBatchCommandLine(const QStringList& arguments)
{
    const CommandLine line = batchCommandLine(arguments);
    // The special mode must be ruled out too: /install with its two arguments leaves three entries
    // and would otherwise pass as input and output files.
    return line.hasOutputFile && specialModeOf(line.arguments) == SpecialMode::None;
}

bool isWindowlessBatch(const QStringList& arguments)
{
    if (!isBatchCommandLine(arguments))
        return false;
    const CommandLine line = batchCommandLine(arguments);
    // Only the file name is searched for the dot, so v1.2/part has no suffix, not 2/part. Index 0
    // exists, as a batch has at least two arguments.
    const QString name = QFileInfo(line.arguments[0]).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1).toUpper();
    // A DXF is geometry or vector data by the default project: no bitmap either way.
    return inputFileKindOfSuffix(suffix, true) != InputFileKind::Bitmap;
}

// Whatever follows a colon in the platform name is ignored: offscreen:x is offscreen, so false. An
// empty name is treated as xcb and needs a display; names not listed here count as having a window
// system.
bool hasWindowSystem(const QString& platform, const QString& display, const QString& waylandDisplay)
{
    const QString name = platform.section(u':', 0, 0).trimmed().toLower();
    if (name.isEmpty() || name == QLatin1String("xcb"))
        return !display.isEmpty();
    if (name.startsWith(QLatin1String("wayland")))
        return !waylandDisplay.isEmpty();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

} // namespace kelvora
