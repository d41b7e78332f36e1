#pragma once
// A file holding vector data in the binary stream form of VectorDataCollection::readFrom (the
// program keeps its sample shapes in this form). Curves only: no path, id, layer or placement.

#include "foundation/core/file.h"

namespace kelvora {

class VectorDataCollection;

class File_VectorDataCollection : public File {
public:
    using File::File;

    // Appends the file's vector data to collection, which must own its data. False when the
    // file cannot be opened, or when the stream ends early or is damaged: what was read before
    // stays in the collection.
    bool read(VectorDataCollection& collection) const;
};

} // namespace kelvora
