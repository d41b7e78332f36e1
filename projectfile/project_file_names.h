#pragma once
// The section names of a project file. Indices are zero-based decimals without padding.

#include <string>

namespace kelvora {

const std::string& projectSectionName();
std::string geometryFileSectionName(int fileIndex);
std::string vectorFileSectionName(int fileIndex);
std::string bitmapFileSectionName();
std::string partSectionName(int partIndex);
std::string viewSectionName(int partIndex, int viewIndex);
std::string operationSectionName(int partIndex, int operationIndex);
std::string viewOperationSectionName(int partIndex, int viewIndex, int operationIndex);
// dataType 0 vector, 1 geometry, 2 bitmap; olderForm gives the names of files before 7.0.
std::string defaultOperationSectionName(int partIndex, int dataType, bool olderForm);

} // namespace kelvora
