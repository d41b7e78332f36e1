#pragma once
// Screenshots of what a person would see, saved under the build tree for a look by eye, and
// QString printing for the widget suites.

#include <QString>
#include <QWidget>

#include <ostream>
#include <string>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace kelvora::test {

// Shows the widget, lets it lay out, saves its picture as <build>/ui/toolkit/artefacts/<name>.png
// and returns the file path (empty when it could not be saved).
std::string saveScreenshot(QWidget& widget, const std::string& name);

} // namespace kelvora::test
