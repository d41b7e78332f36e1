#pragma once
// The freeform area editor reads vector files and asks for the bitmap contour's colours through
// dialogs and loaders that live above the views: the application installs these hooks at
// start-up. Without them the editor's Import, Export and bitmap contour do nothing.

#include "geometry/io/cad_load_result.h"

#include <functional>
#include <memory>

class QString;
class QWidget;

namespace kelvora {

class Part;
class VectorData;

struct EditFreeformHooks {
    // Asks for a vector file and loads it into *data. Returns Loaded, Cancelled when the user
    // cancelled (also the file choice); any other result after the loader's own message.
    std::function<LoadResult(QWidget* parent, std::unique_ptr<VectorData>* data)> loadVectorFile;
    // The bitmap contour's background colour and tolerance for the part, kept in the user's
    // settings; true when the user accepted them.
    std::function<bool(QWidget* parent, Part& part)> askBitmapContourColours;
    // Asks for a file (proposing proposedName) and writes data to it as a vector file.
    std::function<void(QWidget* parent, VectorData* data, const QString& proposedName)> saveVectorFile;

    // Installed only with every member.
    explicit operator bool() const { return loadVectorFile && askBitmapContourColours && saveVectorFile; }
};

// Returns the previous hooks; empty hooks remove them.
EditFreeformHooks setEditFreeformHooks(EditFreeformHooks hooks);
const EditFreeformHooks& editFreeformHooks();

} // namespace kelvora
