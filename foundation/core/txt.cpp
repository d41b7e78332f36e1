#include "foundation/core/txt.h"

namespace kelvora {

const char* Txt::progressCaption(int id)
{
    switch (id) {
    case CalculatingSimulation:
        return "Calculating Simulation...";
    case ReadingVectorFile:
        return "Loading Vector Curves...";
    case WritingVectorFile:
        return "Saving Vector Curves...";
    case ExportingGrid:
    case ExportingSimulation:
        return "Exporting...";
    default:
        return "";
    }
}

const char* Txt::progressStatus(int id)
{
    switch (id) {
    case ConvertingVectorData:
        return "Converting vector data to polylines...";
    case ProcessingVectorData:
        return "Processing vector data...";
    case ReadingVectorFile:
        return "Reading from vector file\n'%s'";
    case WritingVectorFile:
        return "Writing to vector file\n'%s'";
    case ExportingGrid:
        return "Exporting z-grid to\n'%s'";
    case ExportingSimulation:
        return "Exporting simulation to\n'%s'";
    default:
        return "";
    }
}

const char* Txt::vectorLoadResultText(int code)
{
    switch (code) {
    case 2:
        return "Vector file not specified.";
    case 3:
        return "Vector file not found.";
    case 4:
        return "Unable to open vector file.";
    case 6:
        return "Invalid vector file format.";
    case 7:
    case 8:
        return "File formatting error.";
    case 9:
        return "This vector file is empty (or the entities in this file are not supported).";
    case 10:
        return "This vector file type is not supported.";
    case 11:
        return "The version of this file type is not supported.";
    case 12:
        return "Not enough memory to read the vector file.";
    default:
        return "";
    }
}

} // namespace kelvora
