#pragma once
// The graphics driver's warnings that several commands share: the version note shown at the
// start and the missing-extension warning of the commands that render off screen.

#include <QString>

class QWidget;

namespace kelvora {

struct OpenGLVersion;

QString openGLVersionWarningText(const OpenGLVersion& current, bool hasFramebufferObjects);
void warnOpenGLExtensionMissing(QWidget* parent);
// Off-screen pictures need frame buffer objects: true when the driver offers them, else
// false after warnOpenGLExtensionMissing.
bool ensureFramebufferObjects(QWidget* parent);

} // namespace kelvora
