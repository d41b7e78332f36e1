#include "artefacts.h"

#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

namespace kelvora::test {

std::string saveScreenshot(QWidget& widget, const std::string& name)
{
    const QString folder = QString::fromStdString(kelvora::test::buildPath("ui/toolkit/artefacts"));
    QDir().mkpath(folder);
    // A shown widget stays shown: hiding a running dialog would end it.
    const bool wasVisible = widget.isVisible();
    widget.show();
    QApplication::processEvents();
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    const bool saved = widget.grab().save(path);
    if (!wasVisible)
        widget.hide();
    return saved ? path.toStdString() : std::string();
}

} // namespace kelvora::test
