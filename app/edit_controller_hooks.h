#pragma once
// The application's side of what the views' editors call (views/views_shell.h): the freeform
// editor's loaders and dialogs, the vector editors' preview calculation and the tab editor's
// sync dialog.

#include "views/views_shell.h"

namespace kelvora {

class AppViewsShell final : public IViewsShell {
public:
    LoadResult loadVectorFile(QWidget* parent, std::unique_ptr<VectorData>* data) override;
    bool ensureFramebufferObjects(QWidget* parent) override;
    bool askBitmapContourColours(QWidget* parent, Part& part) override;
    void saveVectorFile(QWidget* parent, VectorData* data, const QString& proposedName) override;
    bool calculatePreview(OperationBase& operation, QWidget* parent) override;
    void reportNoToolpath(OperationBase& operation, QWidget* parent) override;
    void runGeoTabsSyncDialog(EditGeoTabsController& controller, QWidget* parent) override;
};

// Installs the views' shell; called once at start-up.
void installEditControllerHooks();

} // namespace kelvora
