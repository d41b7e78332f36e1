/*
 * Builds the tables that pair stored key names with the struct fields they fill, split into small
 * groups so that a caller can put other content between them. Each table is a function-local
 * static, built on the first call and kept until the program ends, so a returned reference stays
 * valid. The two NC file helpers compose numbered key names instead, one on top of the other.
 */
#include "projectfile/project_section_keys.h"

namespace kelvora {

const StoredKeys<ProjectKeys>& versionKeys()
{
    static const StoredKeys<ProjectKeys> keys = {{"Version", &ProjectKeys::version}};
    return keys;
}

const StoredKeys<ProjectKeys>& geometryFileCountKeys()
{
    static const StoredKeys<ProjectKeys> keys = {{"NumberOfGeometryFiles", &ProjectKeys::geometryFiles}};
    return keys;
}

const StoredKeys<ProjectKeys>& vectorFileCountKeys()
{
    static const StoredKeys<ProjectKeys> keys = {{"NumberOfVectorFiles", &ProjectKeys::vectorFiles}};
    return keys;
}

const StoredKeys<ProjectKeys>& bitmapFileCountKeys()
{
    static const StoredKeys<ProjectKeys> keys = {{"NumberOfBitmapFiles", &ProjectKeys::bitmapFiles}};
    return keys;
}

const StoredKeys<ProjectKeys>& unitKeys()
{
    static const StoredKeys<ProjectKeys> keys = {{"CADFileUnit", &ProjectKeys::cadFileUnit}};
    return keys;
}

// One pass over this table handles both the part count and the active index.
const StoredKeys<ProjectKeys>& partCountKeys()
{
    static const StoredKeys<ProjectKeys> keys = {{"NumberOfParts", &ProjectKeys::parts},
                                                 {"ActivePartIndex", &ProjectKeys::activePart}};
    return keys;
}

const StoredKeys<ProjectKeys>& machineKeys()
{
    static const StoredKeys<ProjectKeys> keys = {{"Machine", &ProjectKeys::machine}};
    return keys;
}

const StoredKeys<ProjectKeys>& ncFileCountKeys()
{
    static const StoredKeys<ProjectKeys> keys = {{"NCFileCount", &ProjectKeys::ncFiles}};
    return keys;
}

const StoredKeys<DataFileKeys>& dataFilePathKeys()
{
    static const StoredKeys<DataFileKeys> keys = {{"FilePath", &DataFileKeys::path}};
    return keys;
}

const StoredKeys<DataFileKeys>& dataFileIdKeys()
{
    static const StoredKeys<DataFileKeys> keys = {{"FileId", &DataFileKeys::id}};
    return keys;
}

// The index goes in without an offset: 0 gives "NCFile0".
std::string ncFileKey(int index)
{
    return "NCFile" + std::to_string(index);
}

// Extends ncFileKey, so index 3 gives "NCFile3Properties", and a change to the base name moves
// both keys together.
std::string ncFilePropertiesKey(int index)
{
    return ncFileKey(index) + "Properties";
}

} // namespace kelvora
