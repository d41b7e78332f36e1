#include "projectfile/project_section_keys.h"

namespace kelvora {

using P = ProjectKeys;

const StoredKeys<P>& versionKeys()
{
    static const StoredKeys<P> keys = {{"Version", &P::version}};
    return keys;
}

const StoredKeys<P>& geometryFileCountKeys()
{
    static const StoredKeys<P> keys = {{"NumberOfGeometryFiles", &P::geometryFiles}};
    return keys;
}

const StoredKeys<P>& vectorFileCountKeys()
{
    static const StoredKeys<P> keys = {{"NumberOfVectorFiles", &P::vectorFiles}};
    return keys;
}

const StoredKeys<P>& bitmapFileCountKeys()
{
    static const StoredKeys<P> keys = {{"NumberOfBitmapFiles", &P::bitmapFiles}};
    return keys;
}

const StoredKeys<P>& unitKeys()
{
    static const StoredKeys<P> keys = {{"CADFileUnit", &P::cadFileUnit}};
    return keys;
}

const StoredKeys<P>& partCountKeys()
{
    static const StoredKeys<P> keys = {{"NumberOfParts", &P::parts}, {"ActivePartIndex", &P::activePart}};
    return keys;
}

const StoredKeys<P>& machineKeys()
{
    static const StoredKeys<P> keys = {{"Machine", &P::machine}};
    return keys;
}

const StoredKeys<P>& ncFileCountKeys()
{
    static const StoredKeys<P> keys = {{"NCFileCount", &P::ncFiles}};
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

std::string ncFileKey(int index)
{
    return "NCFile" + std::to_string(index);
}

std::string ncFilePropertiesKey(int index)
{
    return ncFileKey(index) + "Properties";
}

} // namespace kelvora
