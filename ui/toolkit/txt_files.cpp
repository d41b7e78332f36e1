// File messages, operating-system errors, the print caption, HTML of rich-text messages, the
// script and wizard messages and the hints of the catalogue.

#include "ui/toolkit/txt.h"

#include "geometry/io/file_dxf.h"
#include "geometry/io/file_geometry.h"
#include "ui/toolkit/printf_text.h"

#include <QDir>
#include <QStringList>

QString Txt::getFileMissingText(const QString& path)
{
    return tr("File '%1' does not seem to be present anymore.").arg(path);
}

// The text may be any finished message: arg() fills the heading before the text is appended, so a
// "%1" within the text stays untouched.
QString Txt::getNamedFileText(const QString& path, const QString& text)
{
    if (path.isEmpty())
        return text;
    return tr("File '%1':").arg(QDir::toNativeSeparators(path)) + newLine + text;
}

QString Txt::getFolderMissingText(const QString& path)
{
    return tr("Folder '%1' does not seem to be present anymore.").arg(path);
}

// The code picks a source text kept below the user interface, and the translation happens here;
// getVectorFileError works the same way.
QString Txt::getBitmapFileError(int code)
{
    return translated(bitmapLoadResultText(code));
}
QString Txt::getVectorFileError(int code)
{
    return translated(vectorLoadResultText(code));
}

QString Txt::getVectorFileErrorAt(int code, const std::string& stopElement, int stopLine)
{
    QString text = getVectorFileError(code);
    if (!stopElement.empty())
        text += newLine
                + tr("The element '%1' on line %2 cannot be read. Remove it, or convert it to a path.")
                      .arg(QString::fromStdString(stopElement))
                      .arg(stopLine);
    return text;
}

// Starts from the text for the code and the place where reading stopped, then adds what the reader
// knows: the unread DXF entities and a facet count that does not match. Without a reader, byte 0
// and an empty line leave just the text for the code.
QString Txt::getGeometryFileError(int code, const kelvora::File_Geometry* reader)
{
    if (!reader)
        return getGeometryFileErrorAt(code, 0, std::string());
    QString text = getGeometryFileErrorAt(code, reader->getErrorPosition(), reader->getErrorText());
    // An empty DXF names what it held instead: a modeller's MESH or solids are no faces.
    const auto* dxf = dynamic_cast<const kelvora::File_DXF*>(reader);
    // The cast gives null for readers of other formats, and the entities are named only when the
    // result is Empty; a DXF that failed for another reason gets no such list.
    if (dxf && code == kelvora::loadResultCode(kelvora::LoadResult::Empty) && !dxf->reader().unreadEntities().empty()) {
        QStringList kinds;
        // Two MESH entities and one 3DSOLID give "2 MESH, 1 3DSOLID".
        for (const auto& [name, count] : dxf->reader().unreadEntities())
            kinds << QStringLiteral("%1 %2").arg(count).arg(QString::fromStdString(name));
        text += newLine
                + tr("Entities in the file that are not read as geometry: %1. Only 3DFACE entities and "
                     "polyface or polygon meshes (POLYLINE) are read; export the model as one of those, or "
                     "as STL.")
                      .arg(kinds.join(QStringLiteral(", ")));
    }
    // Checked whatever the code and the format are. With 12 facets declared and 10 found the
    // sentence is added; equal counts add nothing.
    const kelvora::File_Geometry::CountMismatch& counts = reader->getCountMismatch();
    if (counts.declared != counts.found)
        text +=
            newLine
            + tr("The file's header counts %1 facets, but the file holds %2.").arg(counts.declared).arg(counts.found);
    return text;
}

// Byte 0 and an empty line each stand for "not known" and leave out their sentence, so the result
// can have one, two or three lines.
QString Txt::getGeometryFileErrorAt(int code, std::int64_t stopByte, const std::string& stopLine)
{
    QString text = translated(geometryLoadResultText(code));
    if (stopByte != 0)
        text += newLine + printftext::format(tr("Reading stopped near byte %d."), stopByte);
    if (!stopLine.empty()) {
        // stopLine is the text of a line, not its number, so the %d of the translated sentence is
        // exchanged for a quoted '%1': with "vertex 1 2" it ends in "near line 'vertex 1 2'." A
        // translation must keep the %d, or the line's text has no place to go.
        QString sentence = tr("Reading stopped near line %d.");
        sentence.replace(QLatin1String("%d"), QLatin1String("'%1'"));
        text += newLine + sentence.arg(QString::fromStdString(stopLine));
    }
    return text;
}

// Prefix and number are joined without a space: "A" and 7 give "(code A7)" on the second line.
QString Txt::getLoadFileErrorWithCode(const QString& prefix, unsigned number)
{
    return tr("Unable to load file.") + QStringLiteral("\n(code %1%2)").arg(prefix, QString::number(number));
}

// Only codes 2 and 3 have a text; for any other code the result is empty, so a caller can't take a
// non-zero code as proof of a message.
QString Txt::getFileRenameError(int code, const std::filesystem::path& path)
{
    const QString text = QString::fromStdString(path.string());
    switch (code) {
    case 2: return tr("File '%1' already exists.").arg(text);
    case 3: return tr("Unable to rename file to '%1'.").arg(text);
    default: return {};
    }
}

// Begins with a blank line, so that it can be appended directly to the sentence saying which write
// failed.
QString Txt::getFileWriteErrorCauses()
{
    const QString causes = tr("Possible causes are:\n- the filename is too long\n- you have no rights to write at that "
                              "location\n- the file is opened by your control software\n- the disk is full");
    return twoNewLines + causes;
}

// Extends the caller's message in place. The heading is added even when osMessage is empty, so
// call it only when there is something to show.
void Txt::appendOsErrorMessage(QString& message, const std::string& osMessage)
{
    message += twoNewLines + tr("OS error message:") + twoNewLines + QString::fromStdString(osMessage);
}

// Still a template: both %s are left for the caller to fill, in this order.
std::string Txt::getPrintCaption()
{
    return tr("Kelvora Image;  printed by Kelvora %s on %s").toStdString();
}

// Takes plain text and escapes it, so tags passed in would show as characters. The colour is
// filled in before the text is added, which keeps a "%1" in the text intact.
QString Txt::getHtmlColoredText(const QString& text, const QString& colour)
{
    return QStringLiteral("<span style=\"color: %1;\">").arg(colour) + text.toHtmlEscaped() + QStringLiteral("</span>");
}

QString Txt::getHtmlLink(const QString& text, const QString& url, const QString& colour)
{
    // The colour sits on the span: message boxes do not apply the style sheet's link colours.
    return QStringLiteral("<a href=\"%1\">").arg(url) + getHtmlColoredText(text, colour) + QStringLiteral("</a>");
}

// The paragraphs are parted by newlines, as plain text; shown as markup they would run together
// unless the newlines were converted first.
QString Txt::getOldScriptInterfaceError()
{
    return tr("This Script seems to use an old scripting interface so it cannot be run with the current Kelvora "
              "Version/Revision.\n\nYou may have to run a full Setup of the most recent Kelvora version instead of "
              "running the Updater Setup, to get newer Script files.\n\nOr when using your own Script, you may have to "
              "include a MinKelvoraVersion variable and MinKelvoraRevision variable in your .kvs file. Check our .kvs "
              "files for examples or check our Script Documentation.");
}

QString Txt::getOldCustomWizardInterfaceError()
{
    return tr("This Custom Wizard seems to use an old scripting interface so it cannot be run with the current "
              "Kelvora Version/Revision.\n\nYou may have to run a full Setup of the most recent Kelvora version "
              "instead of running the Updater Setup, to get newer Custom Wizard files.\n\nOr when using your own "
              "Custom Wizard, you may have to include a MinKelvoraVersion key and MinKelvoraRevision key in your .kvw "
              "file. Check our .kvw files for examples or check our Script Documentation.");
}

QString Txt::getWizardWarningCaption()
{
    return tr("Wizard Warning");
}
QString Txt::getWizardErrorCaption()
{
    return tr("Wizard Error");
}

QString Txt::getRestartNeededNote()
{
    return tr("You need to restart the application for the changes to take effect.");
}

// The newline belongs to the source text by which tr() finds the translation: changing any
// character here, the newline included, loses the existing translations until they are updated.
QString Txt::getSelectToolHint()
{
    return tr("Select a tool by pressing a button,\nsee the tooltips for tool usage.");
}
QString Txt::getReadHelpHint()
{
    return tr("Please read the Help for more information.");
}
