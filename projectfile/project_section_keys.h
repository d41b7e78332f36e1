#pragma once
// The keys of the project section, the data file sections and the NC file list: each named
// once, in tables the project file writer and reader both walk.

#include "foundation/settings/stored_keys.h"

#include <string>

namespace kelvora {

struct ProjectKeys {
    std::string version;
    int geometryFiles = 0;
    int vectorFiles = 0;
    int bitmapFiles = 0;
    int cadFileUnit = 0; // 0 millimetre, 1 inch
    int parts = 1;
    int activePart = 0;
    std::string machine;
    int ncFiles = 0;
};

// The tables in written order; notes, data files, flags and parts stand between them.
const StoredKeys<ProjectKeys>& versionKeys();
const StoredKeys<ProjectKeys>& geometryFileCountKeys();
const StoredKeys<ProjectKeys>& vectorFileCountKeys();
const StoredKeys<ProjectKeys>& bitmapFileCountKeys();
const StoredKeys<ProjectKeys>& unitKeys();
const StoredKeys<ProjectKeys>& partCountKeys();
// In the project section, and in the part sections of older files.
const StoredKeys<ProjectKeys>& machineKeys();
// Of the "NCFiles" section.
const StoredKeys<ProjectKeys>& ncFileCountKeys();

// The key of a table that holds field.
template <class Field>
const std::string& projectKey(const StoredKeys<ProjectKeys>& keys, Field field)
{
    return storedKeyOf(keys, field).key;
}

// A data file section: its path, and for vector data the identifier curves refer to.
struct DataFileKeys {
    std::string path;
    std::string id;
};

const StoredKeys<DataFileKeys>& dataFilePathKeys();
const StoredKeys<DataFileKeys>& dataFileIdKeys();

// Entry index of the NC file list and the properties of that entry.
std::string ncFileKey(int index);
std::string ncFilePropertiesKey(int index);

} // namespace kelvora
