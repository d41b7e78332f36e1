#pragma once
// Flat, two-sided lighting of a surface by light 0 in one program: each vertex is lit once and
// carries its front and its back colour, and each fragment takes the colour of the side it
// shows. Fixed function lights every vertex for both sides and picks the side per triangle
// before setup, which costs a software renderer about a fifth of a large mesh's frame. The
// program follows the fixed-function sums on the same light and material state, so the picture
// stays the same; a context that cannot run it keeps fixed function.

namespace kelvora::gl {

// Where the front's diffuse colour comes from; the back's is always its material.
enum class FrontDiffuse { Material, VertexColour };

// While it lives, the program is bound in the current context when that can run it. The light
// and materials are read as they are set (glLight, glMaterial), so the caller sets them as for
// fixed function. VertexColour stands for GL_COLOR_MATERIAL on GL_FRONT and GL_DIFFUSE.
class LitSurfaceScope {
public:
    explicit LitSurfaceScope(FrontDiffuse front);
    ~LitSurfaceScope();
    LitSurfaceScope(const LitSurfaceScope&) = delete;
    LitSurfaceScope& operator=(const LitSurfaceScope&) = delete;
    bool active() const { return m_active; }

private:
    bool m_active = false;
};

// Tests draw with fixed function to compare the pictures; false leaves every scope inactive.
void setLitSurfaceProgramAllowed(bool allowed);

} // namespace kelvora::gl
