#pragma once
// Saves what a person would see of a dialog under <build>/tests/app/artefacts/<name>.png.

#include "support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QWidget>

#include <string>

namespace kelvora::test {

inline std::string saveAppScreenshot(QWidget& widget, const std::string& name)
{
    const QString folder = QString::fromStdString(kelvora::test::buildPath("app/artefacts"));
    QDir().mkpath(folder);
    widget.adjustSize();
    QApplication::processEvents();
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    return widget.grab().save(path) ? path.toStdString() : std::string();
}

} // namespace kelvora::test
