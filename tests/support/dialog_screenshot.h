#pragma once
// Pictures of dialogs as a person sees them, kept under the build tree for a look by eye.

#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>

#include <string>

namespace kelvora::test {

// What the widget does after its picture is taken.
enum class AfterScreenshot {
    RestoreVisibility, // hidden again only when it was hidden: hiding a running dialog would end it
    KeepShown,         // the test goes on working with the shown dialog
};

// Shows the widget, lets it lay out and saves it at its own size as
// <build>/tests/dialogs/artefacts/<name>.png (spaces in the name become underscores).
// Returns the file's path, empty when it could not be saved.
inline std::string saveDialogScreenshot(QWidget& widget, const std::string& name,
                                        AfterScreenshot after = AfterScreenshot::RestoreVisibility)
{
    const QString folder = QString::fromStdString(buildPath("dialogs/artefacts"));
    QDir().mkpath(folder);
    const bool wasVisible = widget.isVisible();
    widget.show();
    QApplication::processEvents();
    const QString path = folder + "/" + QString::fromStdString(name).replace(u' ', u'_') + ".png";
    const bool saved = widget.grab().save(path);
    if (after == AfterScreenshot::RestoreVisibility && !wasVisible)
        widget.hide();
    return saved ? path.toStdString() : std::string();
}

} // namespace kelvora::test
