#pragma once
// The drawing layer's answer to the geometry layer's graphics hooks: buffer objects or client
// arrays and textures, installed once at start-up after loadGlFunctions.

#include "geometry/graphics_data.h"

namespace kelvora::gl {

class GlGraphicsHooks final : public IGraphicsHooks {
public:
    bool bufferObjectsSupported() const override;
    std::unique_ptr<VertexData> createVertexBuffer() override;
    std::unique_ptr<IndexData> createIndexBuffer() override;
    std::unique_ptr<VertexData> createVertexArray() override;
    std::unique_ptr<IndexData> createIndexArray() override;
    bool createRgbaTexture(unsigned& textureName, int width, int height, const unsigned char* rgba) override;
    void deleteTexture(unsigned textureName) override;
};

} // namespace kelvora::gl
