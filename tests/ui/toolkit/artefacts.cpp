#include "artefacts.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

namespace kelvora::test {

std::string saveScreenshot(QWidget& widget, const std::string& name)
{
    const QString folder = QStringLiteral(KELVORA_TEST_BUILD_DIR "/ui/toolkit/artefacts");
    QDir().mkpath(folder);
    widget.show();
    QApplication::processEvents();
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    const bool saved = widget.grab().save(path);
    widget.hide();
    return saved ? path.toStdString() : std::string();
}

} // namespace kelvora::test
