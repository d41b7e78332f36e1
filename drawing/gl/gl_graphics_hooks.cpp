/*
 * Connects the geometry layer's interface to the OpenGL classes and texture functions of this
 * layer. It holds no state: each create call returns a new object owned by the caller, and the
 * rest is passed on.
 */
#include "drawing/gl/gl_graphics_hooks.h"

#include "drawing/gl/gl_functions.h"
#include "drawing/gl/texture.h"
#include "drawing/gl/vertex_data.h"

namespace kelvora::gl {

bool GlGraphicsHooks::bufferObjectsSupported() const
{
    // The gl:: is needed: without it the name would find this method itself and recurse without
    // end. The same holds for deleteTexture below.
    return gl::bufferObjectsSupported();
}

std::unique_ptr<VertexData> GlGraphicsHooks::createVertexBuffer()
{
    return std::make_unique<VertexBuffer>();
}

std::unique_ptr<IndexData> GlGraphicsHooks::createIndexBuffer()
{
    return std::make_unique<IndexBuffer>();
}

std::unique_ptr<VertexData> GlGraphicsHooks::createVertexArray()
{
    return std::make_unique<VertexArray>();
}

std::unique_ptr<IndexData> GlGraphicsHooks::createIndexArray()
{
    return std::make_unique<IndexArray>();
}

bool GlGraphicsHooks::createRgbaTexture(unsigned& textureName, int width, int height, const unsigned char* rgba)
{
    return createTexture(textureName, width, height, rgba);
}

void GlGraphicsHooks::deleteTexture(unsigned textureName)
{
    gl::deleteTexture(textureName);
}

} // namespace kelvora::gl
