#pragma once
// An offscreen picture with depth and stencil, for view images and tests. A framebuffer the
// driver cannot complete is reported, never drawn into.

#include <QSize>

#include <memory>

class QOpenGLFramebufferObject;

namespace kelvora::gl {

// Null when the framebuffer could not be made complete (too large, out of memory, no support).
std::unique_ptr<QOpenGLFramebufferObject> createFramebuffer(const QSize& size, int samples);

} // namespace kelvora::gl
