#pragma once
// 2D RGBA textures (8 bits per component) of bitmaps and indicators.

namespace kelvora::gl {

// False when no name was obtained or the upload reported an error; a name obtained stays in id
// and is freed with deleteTexture.
bool createTexture(unsigned& id, int width, int height, const unsigned char* rgba);
// Deletes a non-zero id and sets it to 0.
void deleteTexture(unsigned& id);
void bindTexture(unsigned id);
void unbindTexture();

} // namespace kelvora::gl
