/*
 * Creates an offscreen framebuffer and hands it over only after every check has passed; any
 * failure gives null. The cheap checks on context, support and size come before the allocation,
 * and the caller owns the result.
 */
#include "drawing/gl/framebuffer.h"

#include "drawing/gl/gl_functions.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>

namespace kelvora::gl {

std::unique_ptr<QOpenGLFramebufferObject> createFramebuffer(const QSize& size, int samples)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context || !QOpenGLFramebufferObject::hasOpenGLFramebufferObjects() || size.isEmpty())
        return nullptr;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (size.width() > maxSize || size.height() > maxSize)
        return nullptr;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setSamples(samples);
    // Clears errors left by earlier calls; otherwise the check after the allocation would blame
    // them on this framebuffer.
    drainGlErrors();
    auto framebuffer = std::make_unique<QOpenGLFramebufferObject>(size, format);
    // Qt reports incomplete attachments through isValid; an allocation failure only through
    // the error flag.
    const bool failed = !framebuffer->isValid() || drainGlErrors();
    if (failed)
        return nullptr;
    // The status query looks at the bound framebuffer, hence the bind. It is released before the
    // status is judged, so the failure path does not leave it bound either.
    if (!framebuffer->bind())
        return nullptr;
    const GLenum status = context->extraFunctions()->glCheckFramebufferStatus(GL_FRAMEBUFFER);
    framebuffer->release();
    if (status != GL_FRAMEBUFFER_COMPLETE)
        return nullptr;
    return framebuffer;
}

} // namespace kelvora::gl
