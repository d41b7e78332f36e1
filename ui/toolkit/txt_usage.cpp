// The command-line usage text of the catalogue.

#include "ui/toolkit/txt.h"

#include "foundation/core/product_version.h"

QString Txt::getCommandLineUsage()
{
    const QString input = tr("INPUT_FILE");
    const QString output = tr("OUTPUT_FILE");
    const QString vector = tr("Vector file");
    const QString geometry = tr("Geometry file");
    const QString bitmap = tr("Bitmap file");
    const QString options = QStringLiteral("[/nocalculationwarnings]  [/userinteractionsuppressed]\n");

    QString text = tr("Kelvora, version %1 - build %2")
                       .arg(QString::fromStdString(kelvora::ProductVersion::current().toString()),
                            QString::fromStdString(kelvora::buildNumberText()))
                   + newLine;
    text += newLine;
    text += tr("Kelvora is a 3D CAM program (CAM = Computer Aided Manufacturing).") + newLine;
    text += tr("When starting Kelvora from the command line it is possible to use command line parameters.") + newLine;
    text += newLine;
    text += tr("Usage:") + newLine;
    text += QStringLiteral("Kelvora  ") + options;
    text += QStringLiteral("Kelvora  [%1]  ").arg(input) + options;
    text += QStringLiteral("Kelvora  [%1]  [%2]  ").arg(input, output) + options;
    text += newLine;
    text += QStringLiteral("[") + input + QStringLiteral("]\n");
    text += tr("When an input file is specified Kelvora will automatically open/load/start that file.") + newLine;
    const std::pair<const char*, QString> inputTypes[] = {
        {".KVJ\t%1\n", tr("Kelvora Project file")},
        {".KVS\t%1\n", tr("Kelvora Script file")},
        {".KVW\t%1\n", tr("Kelvora Wizard file")},
        {".STL\t%1\n", geometry},
        {".WRL\t%1\n", geometry},
        {".DXF\t%1 or %2\n", geometry},
        {".AI\t%1\n", vector},
        {".EPS\t%1\n", vector},
        {".SVG\t%1\n", vector},
        {".BMP\t%1\n", bitmap},
        {".GIF\t%1\n", bitmap},
        {".JPG\t%1\n", bitmap},
        {".PNG\t%1\n", bitmap},
        {".TIFF\t%1\n", bitmap},
        {".WEBP\t%1\n", bitmap},
    };
    for (const auto& [pattern, kind] : inputTypes) {
        const QString line = QString::fromLatin1(pattern);
        // The DXF line names both kinds; filled in one pass so no kind is read as a marker.
        text += line.contains(QLatin1String("%2")) ? line.arg(kind, vector) : line.arg(kind);
    }
    text += newLine;
    text += QStringLiteral("[") + output + QStringLiteral("]\n");
    text += tr("When an output file is specified Kelvora will calculate toolpaths (with default settings), write the "
               "NC file and then automatically close. Specify the NC file in which you want to store the calculated "
               "toolpaths.")
            + newLine;
    text += newLine;
    text += QStringLiteral("/nocalculationwarnings\n");
    text += tr("Before a calculation is executed a validation is done. There are some non-critical validations that "
               "can result in a warning message in which you can either cancel the calculation or let the calculation "
               "continue. Those warning messages can be ignored by using this parameter. This is especially useful "
               "when supplying an output file at the command line but also can be used in other cases.")
            + newLine;
    text += tr("However critical validations can still lead to error messages being shown, after which the calculation "
               "will not be started.")
            + newLine;
    text += newLine;
    text += QStringLiteral("/userinteractionsuppressed\n");
    text += tr("When supplied all dialogs and messageboxes (except for error situations) will not be shown when "
               "possible.")
            + newLine;
    text += tr("This option also includes the /nocalculationwarnings setting.") + newLine;
    text += newLine;
    text += tr("Notes:\n");
    text += tr("Please set your default project type (Vector, Geometry, Bitmap) in Kelvora to the corresponding file "
               "format you want to load via the command line.")
            + newLine;
    return text;
}
