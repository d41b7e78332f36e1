#pragma once
// What the views' editors ask of the application layer above them: the loaders, dialogs and
// the calculation controller they cannot include. The application implements every function
// and installs it once at start-up. Before that (tests of the views, headless use) viewsShell()
// is null and the editors leave out what needs it, as the comments say.

#include "geometry/io/cad_load_result.h"

#include <memory>

class QString;
class QWidget;

namespace kelvora {

class EditGeoTabsController;
class OperationBase;
class Part;
class VectorData;

class IViewsShell {
public:
    virtual ~IViewsShell() = default;

    // The freeform area editor. Import: asks for a vector file and loads it into *data; Loaded,
    // Cancelled when the user cancelled (also the file choice), any other result after the
    // loader's own message. Without the shell Import does nothing.
    virtual LoadResult loadVectorFile(QWidget* parent, std::unique_ptr<VectorData>* data) = 0;
    // The geometry's contour is rendered off screen: true when the graphics driver offers frame
    // buffer objects, else false after the message that says so. Without the shell the contour
    // is generated unasked.
    virtual bool ensureFramebufferObjects(QWidget* parent) = 0;
    // The bitmap contour's background colour and tolerance for the part, kept in the user's
    // settings; true when the user accepted them. Without the shell no bitmap contour is made.
    virtual bool askBitmapContourColours(QWidget* parent, Part& part) = 0;
    // Export: asks for a file (proposing proposedName) and writes data to it as a vector file.
    virtual void saveVectorFile(QWidget* parent, VectorData* data, const QString& proposedName) = 0;

    // The toolpath preview of the vector-operation editors. Checks the operation (showing its
    // parameter error over parent), then calculates its toolpath behind the progress dialog and
    // reports a failed run: true when the operation has a calculated toolpath afterwards.
    // Without the shell nothing is calculated and no preview shown.
    virtual bool calculatePreview(OperationBase& operation, QWidget* parent) = 0;
    // Tells the user the calculated toolpath is empty.
    virtual void reportNoToolpath(OperationBase& operation, QWidget* parent) = 0;

    // The tab editor's "Sync all ..." dialog over parent; without the shell the button does
    // nothing.
    virtual void runGeoTabsSyncDialog(EditGeoTabsController& controller, QWidget* parent) = 0;
};

// Not owned; null removes it. Returns the previous one.
IViewsShell* setViewsShell(IViewsShell* shell);
IViewsShell* viewsShell();

} // namespace kelvora
