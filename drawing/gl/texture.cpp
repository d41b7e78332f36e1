/*
 * Turns RGBA pixels into a repeating, linearly filtered texture whose name the caller holds and
 * later frees through deleteTexture.
 */
#include "drawing/gl/texture.h"

#include "drawing/gl/gl_functions.h"

namespace kelvora::gl {

bool createTexture(unsigned& id, int width, int height, const unsigned char* rgba)
{
    drainGlErrors(); // an older error must not fail this upload
    GLuint name = 0;
    glGenTextures(1, &name);
    // Stored before any check, so the caller can free the name after a failed upload; an earlier
    // id is overwritten, not deleted.
    id = name;
    if (name == 0)
        return false;
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (drainGlErrors()) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return false;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Only level 0 is uploaded; the default minifying filter needs mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void deleteTexture(unsigned& id)
{
    if (id == 0)
        return;
    const GLuint name = id;
    glDeleteTextures(1, &name);
    id = 0;
}

void bindTexture(unsigned id)
{
    glBindTexture(GL_TEXTURE_2D, id);
}

void unbindTexture()
{
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace kelvora::gl
