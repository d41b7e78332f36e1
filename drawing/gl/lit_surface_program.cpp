#include "drawing/gl/lit_surface_program.h"

#include <QOpenGLContext>
#include <QOpenGLShaderProgram>
#include <QThread>

#include <GL/gl.h>

#include <cmath>

namespace kelvora::gl {

namespace {

bool g_allowed = true;

// The fixed-function sums in their order: scene colour and ambient, then diffuse, then specular
// where the light falls on the side. Directional light, viewer at infinity: the half vector is
// the GL state's. The back side turns the normal, so both dot products only change sign.
const char* const kVertexShader = R"(#version 120
uniform vec3 lightDirection;
uniform bool frontFromColour;

vec4 lit(float nl, float nh, vec4 sceneColour, vec4 ambient, vec4 diffuse, vec4 specular, float shininess,
         float alpha)
{
    vec4 c = sceneColour + ambient;
    c = max(nl, 0.0) * diffuse + c;
    c = (nl > 0.0 ? pow(max(nh, 0.0), shininess) : 0.0) * specular + c;
    return vec4(c.rgb, alpha);
}

void main()
{
    gl_Position = ftransform();
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    float nl = dot(n, lightDirection);
    float nh = dot(n, gl_LightSource[0].halfVector.xyz);
    vec4 frontDiffuse = frontFromColour ? gl_Color * gl_LightSource[0].diffuse : gl_FrontLightProduct[0].diffuse;
    float frontAlpha = frontFromColour ? gl_Color.a : gl_FrontMaterial.diffuse.a;
    gl_FrontColor = lit(nl, nh, gl_FrontLightModelProduct.sceneColor, gl_FrontLightProduct[0].ambient, frontDiffuse,
                        gl_FrontLightProduct[0].specular, gl_FrontMaterial.shininess, frontAlpha);
    gl_FrontSecondaryColor = lit(-nl, -nh, gl_BackLightModelProduct.sceneColor, gl_BackLightProduct[0].ambient,
                                 gl_BackLightProduct[0].diffuse, gl_BackLightProduct[0].specular,
                                 gl_BackMaterial.shininess, gl_BackMaterial.diffuse.a);
}
)";

// Both colours are flat under the shade model; the side is the rasterizer's.
const char* const kFragmentShader = R"(#version 120
void main()
{
    gl_FragColor = gl_FrontFacing ? gl_Color : gl_SecondaryColor;
}
)";

constexpr const char* kProgramName = "kelvoraLitSurface";

QOpenGLShaderProgram* findProgram(const QOpenGLContext& context)
{
    return context.findChild<QOpenGLShaderProgram*>(kProgramName, Qt::FindDirectChildrenOnly);
}

// One program per context, owned by it. A context that could not build it keeps the unlinked
// program, so it is not tried again every frame.
QOpenGLShaderProgram* linkedProgram(QOpenGLContext& context)
{
    if (QOpenGLShaderProgram* existing = findProgram(context))
        return existing->isLinked() ? existing : nullptr;
    // A context lent to another thread (the task worker's) cannot take a child there.
    if (context.thread() != QThread::currentThread())
        return nullptr;
    auto* program = new QOpenGLShaderProgram(&context);
    program->setObjectName(kProgramName);
    if (QOpenGLShaderProgram::hasOpenGLShaderPrograms(&context)
        && program->addShaderFromSourceCode(QOpenGLShader::Vertex, kVertexShader)
        && program->addShaderFromSourceCode(QOpenGLShader::Fragment, kFragmentShader))
        program->link();
    return program->isLinked() ? program : nullptr;
}

// The light's direction normalised in single precision, as fixed function keeps it.
void lightDirection(GLfloat out[3])
{
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    const GLfloat length = std::sqrt(position[0] * position[0] + position[1] * position[1] + position[2] * position[2]);
    const GLfloat inverse = length > 0.0f ? 1.0f / length : 0.0f;
    for (int i = 0; i < 3; ++i)
        out[i] = position[i] * inverse;
}

} // namespace

LitSurfaceScope::LitSurfaceScope(FrontDiffuse front)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!g_allowed || !context)
        return;
    QOpenGLShaderProgram* program = linkedProgram(*context);
    if (!program || !program->bind())
        return;
    GLfloat direction[3];
    lightDirection(direction);
    program->setUniformValue("lightDirection", direction[0], direction[1], direction[2]);
    program->setUniformValue("frontFromColour", GLint(front == FrontDiffuse::VertexColour));
    m_active = true;
}

LitSurfaceScope::~LitSurfaceScope()
{
    if (!m_active)
        return;
    if (QOpenGLContext* context = QOpenGLContext::currentContext())
        if (QOpenGLShaderProgram* program = findProgram(*context))
            program->release();
}

void setLitSurfaceProgramAllowed(bool allowed)
{
    g_allowed = allowed;
}

} // namespace kelvora::gl
