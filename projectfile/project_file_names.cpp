/*
 * Builds the section names shared by the reader and the writer, so changing a word here makes
 * stored files unreadable under the new name. Longer names extend shorter ones:
 * viewOperationSectionName(0, 1, 2) gives "Part0 View1 Operation2". File sections start with the
 * project section's name, part sections do not.
 */
#include "projectfile/project_file_names.h"

namespace kelvora {

const std::string& projectSectionName()
{
    static const std::string name = "Kelvora Project";
    return name;
}

std::string geometryFileSectionName(int fileIndex)
{
    return projectSectionName() + " GeometryFile" + std::to_string(fileIndex);
}

std::string vectorFileSectionName(int fileIndex)
{
    return projectSectionName() + " VectorFile" + std::to_string(fileIndex);
}

std::string bitmapFileSectionName()
{
    return projectSectionName() + " BitmapFile0";
}

std::string partSectionName(int partIndex)
{
    return "Part" + std::to_string(partIndex);
}

std::string viewSectionName(int partIndex, int viewIndex)
{
    return partSectionName(partIndex) + " View" + std::to_string(viewIndex);
}

std::string operationSectionName(int partIndex, int operationIndex)
{
    return partSectionName(partIndex) + " Operation" + std::to_string(operationIndex);
}

std::string viewOperationSectionName(int partIndex, int viewIndex, int operationIndex)
{
    return viewSectionName(partIndex, viewIndex) + " Operation" + std::to_string(operationIndex);
}

std::string defaultOperationSectionName(int partIndex, int dataType, bool olderForm)
{
    static const char* const current[] = {"DefaultVectorOperation", "DefaultGeometryOperation",
                                          "DefaultBitmapOperation"};
    static const char* const older[] = {"DefaultOperation2D", "DefaultOperation3D", "DefaultOperationBitmap"};
    // A type outside 0 to 2 falls back to geometry, so 7 picks index 1. readOperation recognises a
    // default section by these words in its name.
    const int type = dataType >= 0 && dataType <= 2 ? dataType : 1;
    return partSectionName(partIndex) + " " + (olderForm ? older : current)[type];
}

} // namespace kelvora
