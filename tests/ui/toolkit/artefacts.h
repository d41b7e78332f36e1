#pragma once
// Screenshots of what a person would see, saved under the build tree for a look by eye.

#include <QWidget>

#include <string>

namespace kelvora::test {

// Shows the widget, lets it lay out, saves its picture as <build>/ui/toolkit/artefacts/<name>.png
// and returns the file path (empty when it could not be saved).
std::string saveScreenshot(QWidget& widget, const std::string& name);

} // namespace kelvora::test
