/*
 * Maps numeric ids and result codes to English source texts, as plain lookups without state.
 * QT_TRANSLATE_NOOP only marks a text for lupdate and yields the literal unchanged, so the caller
 * still has to translate the result in the context "Txt". That translation is found by the source
 * text itself: changing one character here cuts a text off from its existing translations. Results
 * are never null and point to string literals, so they stay valid for the whole run and must not
 * be freed.
 */
#include "foundation/core/txt.h"

#include <QtGlobal>

namespace kelvora {

// Ids such as OptimizingToolpath or BuildingVrmlTree have a status but no case here, so asking for
// their caption gives the empty text.
const char* Txt::progressCaption(int id)
{
    switch (id) {
    case CalculatingZGrid: return QT_TRANSLATE_NOOP("Txt", "Calculating Z-Grid...");
    case CalculatingToolpath: return QT_TRANSLATE_NOOP("Txt", "Calculating Toolpath...");
    case CalculatingSimulation: return QT_TRANSLATE_NOOP("Txt", "Calculating Simulation...");
    // Both ids share one caption; their statuses tell them apart, one naming graphics memory and
    // the other the file.
    case SendingGeometry:
    case ReadingGeometryFile: return QT_TRANSLATE_NOOP("Txt", "Loading Geometry...");
    case ConvertingZGrid:
    case ConvertingSimulation: return QT_TRANSLATE_NOOP("Txt", "Converting...");
    case ReadingVectorFile: return QT_TRANSLATE_NOOP("Txt", "Loading Vector Curves...");
    case WritingVectorFile: return QT_TRANSLATE_NOOP("Txt", "Saving Vector Curves...");
    case WritingGeometryFile: return QT_TRANSLATE_NOOP("Txt", "Saving Geometry...");
    case ReadingBitmapFile: return QT_TRANSLATE_NOOP("Txt", "Loading Bitmap...");
    case WritingToolpathFile: return QT_TRANSLATE_NOOP("Txt", "Saving Toolpaths...");
    case ReadingToolpathFile: return QT_TRANSLATE_NOOP("Txt", "Loading Toolpaths...");
    case WritingNcProgram: return QT_TRANSLATE_NOOP("Txt", "Saving Toolpath In NC-Program...");
    case SendingNcProgram: return QT_TRANSLATE_NOOP("Txt", "Sending NC-Program To Machine...");
    case ExportingGrid:
    case ExportingSimulation: return QT_TRANSLATE_NOOP("Txt", "Exporting...");
    // Also reached by 4, which has no constant, and by ids outside 0 to 25.
    default: return "";
    }
}

// Every id constant has a status, unlike the captions. The texts hold zero, one or two %s markers
// while setStatus passes two strings, so whoever fills a text has to match its markers:
// ConvertingZGrid takes none, ReadingVectorFile takes the file, and the calculation texts take the
// operation first and the part second.
const char* Txt::progressStatus(int id)
{
    switch (id) {
    case CalculatingZGrid:
        return QT_TRANSLATE_NOOP("Txt", "Processing operation '%s'\nof part '%s'\n...calculating z-values...");
    case CalculatingCutterCorrections:
        return QT_TRANSLATE_NOOP("Txt",
                                 "Processing operation '%s'\nof part '%s'\n...calculating cutter corrections...");
    case CalculatingToolpath:
        return QT_TRANSLATE_NOOP("Txt", "Processing operation '%s'\nof part '%s'\n...creating the toolpath...");
    case CalculatingSimulation:
        return QT_TRANSLATE_NOOP("Txt", "Processing operation '%s'\nof part '%s'\n...calculating simulation...");
    case OptimizingToolpath:
        return QT_TRANSLATE_NOOP("Txt", "Processing operation '%s'\nof part '%s'\n...optimizing the toolpath...");
    case ConvertingVectorData: return QT_TRANSLATE_NOOP("Txt", "Converting vector data to polylines...");
    case ProcessingVectorData: return QT_TRANSLATE_NOOP("Txt", "Processing vector data...");
    case SendingGeometry: return QT_TRANSLATE_NOOP("Txt", "Sending geometry to graphics memory...");
    case SendingNcProgramTo: return QT_TRANSLATE_NOOP("Txt", "Sending NC-program to\n'%s'");
    case ConvertingZGrid: return QT_TRANSLATE_NOOP("Txt", "Converting z-grid");
    case ConvertingSimulation: return QT_TRANSLATE_NOOP("Txt", "Converting simulation");
    case ReadingVectorFile: return QT_TRANSLATE_NOOP("Txt", "Reading from vector file\n'%s'");
    case WritingVectorFile: return QT_TRANSLATE_NOOP("Txt", "Writing to vector file\n'%s'");
    case ReadingGeometryFile: return QT_TRANSLATE_NOOP("Txt", "Reading from geometry file\n'%s'");
    case WritingGeometryFile: return QT_TRANSLATE_NOOP("Txt", "Writing to geometry file\n'%s'");
    case BuildingVrmlTree:
        return QT_TRANSLATE_NOOP("Txt",
                                 "Constructing VRML-tree structure for\n'%s'\n(progress bar may stop for a while)");
    case BuildingVrmlGeometry:
        return QT_TRANSLATE_NOOP(
            "Txt", "Constructing geometry from VRML-tree structure for\n'%s'\n(progress bar may stop for a while)");
    case ReadingBitmapFile: return QT_TRANSLATE_NOOP("Txt", "Reading from bitmap file\n'%s'");
    case WritingToolpathFile: return QT_TRANSLATE_NOOP("Txt", "Writing to toolpath file\n'%s'");
    case ReadingToolpathFile: return QT_TRANSLATE_NOOP("Txt", "Reading from toolpath file\n'%s'");
    case WritingNcProgram: return QT_TRANSLATE_NOOP("Txt", "Processing NC-program...\n'%s'");
    case ProcessingNcProgram: return QT_TRANSLATE_NOOP("Txt", "Processing NC-program...");
    // The program comes first and the destination second. Both markers are plain %s, so only their
    // order tells them apart, and a translation has to keep it.
    case SendingNcProgram: return QT_TRANSLATE_NOOP("Txt", "Sending NC-program\n'%s'\nto\n'%s'");
    case ExportingGrid: return QT_TRANSLATE_NOOP("Txt", "Exporting z-grid to\n'%s'");
    case ExportingSimulation: return QT_TRANSLATE_NOOP("Txt", "Exporting simulation to\n'%s'");
    default: return "";
    }
}

// The three result functions share one numbering, but each lists only the codes it has a text for.
// Here 11 has none, and 13 has a text in this function alone.
const char* Txt::bitmapLoadResultText(int code)
{
    switch (code) {
    case 2: return QT_TRANSLATE_NOOP("Txt", "Bitmap file not specified.");
    case 3: return QT_TRANSLATE_NOOP("Txt", "The bitmap file was not found.");
    case 4: return QT_TRANSLATE_NOOP("Txt", "Unable to open bitmap file.");
    case 6: return QT_TRANSLATE_NOOP("Txt", "Invalid bitmap file format.");
    // Two codes give one message, so the text does not show which of them was returned.
    case 7:
    case 8: return QT_TRANSLATE_NOOP("Txt", "File formatting error.");
    case 9: return QT_TRANSLATE_NOOP("Txt", "Empty bitmap file.");
    case 10: return QT_TRANSLATE_NOOP("Txt", "Bitmap file type not supported.");
    case 12: return QT_TRANSLATE_NOOP("Txt", "Not enough memory to read the bitmap file.");
    case 13:
        return QT_TRANSLATE_NOOP("Txt", "An error occured while transferring the bitmap data to your videocard. "
                                        "Kelvora is unable to display this bitmap.");
    // Empty means only that the code has no text, as with 0, 1 and 5; it does not say whether the
    // load succeeded.
    default: return "";
    }
}

const char* Txt::geometryLoadResultText(int code)
{
    switch (code) {
    case 2: return QT_TRANSLATE_NOOP("Txt", "Geometry file not specified.");
    case 3: return QT_TRANSLATE_NOOP("Txt", "Geometry file not found.");
    case 4: return QT_TRANSLATE_NOOP("Txt", "Unable to open geometry file.");
    case 6: return QT_TRANSLATE_NOOP("Txt", "Invalid geometry file format.");
    // The bitmap and vector functions use the same words; within one context a single translation
    // serves all three.
    case 7:
    case 8: return QT_TRANSLATE_NOOP("Txt", "File formatting error.");
    case 9:
        return QT_TRANSLATE_NOOP("Txt",
                                 "This geometry file is empty (or the entities in this file are not supported).");
    case 10: return QT_TRANSLATE_NOOP("Txt", "This geometry file type is not supported.");
    case 11: return QT_TRANSLATE_NOOP("Txt", "The version of this file type is not supported.");
    case 12:
        // Adjacent literals join into one source text, so each piece but the last ends with a
        // space.
        return QT_TRANSLATE_NOOP("Txt", "There is not enough system memory available to load this geometry file. "
                                        "Releasing the used memory may take up to several minutes, because most "
                                        "system resources are in use.");
    default: return "";
    }
}

// Covers the same codes as the geometry function, 2 to 4 and 6 to 12, so a code added to one may
// need a text in the other.
const char* Txt::vectorLoadResultText(int code)
{
    switch (code) {
    case 2: return QT_TRANSLATE_NOOP("Txt", "Vector file not specified.");
    case 3: return QT_TRANSLATE_NOOP("Txt", "Vector file not found.");
    case 4: return QT_TRANSLATE_NOOP("Txt", "Unable to open vector file.");
    case 6: return QT_TRANSLATE_NOOP("Txt", "Invalid vector file format.");
    case 7:
    case 8: return QT_TRANSLATE_NOOP("Txt", "File formatting error.");
    case 9:
        return QT_TRANSLATE_NOOP("Txt", "This vector file is empty (or the entities in this file are not supported).");
    case 10: return QT_TRANSLATE_NOOP("Txt", "This vector file type is not supported.");
    case 11: return QT_TRANSLATE_NOOP("Txt", "The version of this file type is not supported.");
    case 12: return QT_TRANSLATE_NOOP("Txt", "Not enough memory to read the vector file.");
    default: return "";
    }
}

} // namespace kelvora
