/*
 * Draws one operation's toolpath as styled line strips with optional points and arrows, a marker
 * at the start, and at the end a second marker or, during an animation, the tool. refreshLines()
 * converts the movements into vertices and coarser rest levels when their inputs change.
 * drawToolpath() then chooses between a rest level, a thinned form and the full vertices, draws
 * the lines through m_buffers and finishes with the solids. The animation position, a count of
 * completed movements, limits what is drawn and also drives the queries for tool position and
 * angle.
 */
#include "drawing/toolpath/drawing_toolpath.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/toolpath/tool_shape.h"
#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/math/angle_functions.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "toolpath/core/rotary_a_turns.h"
#include "toolpath/core/type_root.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace kelvora {

namespace {

// Read as bits, 0x0F0F is four pixels on and four off, 0x3333 two on and two off. The stipple
// factor in drawToolpath() stretches both.
constexpr std::uint16_t kRapidStipple = 0x0F0F;
constexpr std::uint16_t kLaserFreeStipple = 0x3333;
const QColor kRapidGrey(128, 128, 128);

void setToolpathColour(const QColor& c)
{
    float rgba[4];
    gl::toGlColor(c, rgba, 1.0f);
    glColor4fv(rgba);
}

// Draws a solid lit and flat-shaded at (x, y, z), turned about X by -angleDeg.
void drawSolid(const ToolMesh& mesh, const QColor& colour, const float at[3], double angleDeg)
{
    if (mesh.triangleCount() == 0)
        return;
    float diffuse[4];
    gl::toGlColor(colour, diffuse, 1.0f);
    // The changes below to material, shading, polygon mode and enables end with the matching pop,
    // so the caller's line state survives.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_FLAT);
    glDisable(GL_FOG);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glPushMatrix();
    // OpenGL applies the later call to the vertices first: the mesh turns about its own origin and
    // is then moved into place. The other order would swing it around the X axis of the scene.
    glTranslated(at[0], at[1], at[2]);
    if (angleDeg != 0.0)
        glRotated(-angleDeg, 1.0, 0.0, 0.0);
    glBegin(GL_TRIANGLES);
    // The mesh stores three floats of normal and nine of corners for a triangle, so triangle 2 has
    // its normal at 6 and its corners at 18, 21 and 24.
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        glNormal3fv(&mesh.normals[t * 3]);
        glVertex3fv(&mesh.vertices[t * 9]);
        glVertex3fv(&mesh.vertices[t * 9 + 3]);
        glVertex3fv(&mesh.vertices[t * 9 + 6]);
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}

// How far (pixels) the toolpath's lines come towards the viewer.
constexpr double kLineLiftPixels = 0.25;

// Pushes the model-view matrix and moves what it draws by eyeUnits towards the viewer. The view
// is orthographic, so that changes no pixel's place, only its depth.
void pushTowardsViewer(double eyeUnits)
{
    // The old matrix is multiplied in after the translation, so points are first brought into eye
    // space and then moved along the eye's Z. Translating the existing matrix directly would
    // follow the model's Z and shift the lines sideways in a tilted view. The caller owes the
    // glPopMatrix().
    GLdouble modelView[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(0.0, 0.0, eyeUnits);
    glMultMatrixd(modelView);
}

} // namespace

// The operation may be null: refreshLines() then returns no lines, and drawToolpath() stops before
// the helpers that use the operation unchecked.
Drawing_Toolpath::Drawing_Toolpath(const Drawing_ViewScene& scene, const OperationBase* operation)
    : m_scene(scene), m_operation(operation)
{
    Drawing::setVisible(false);
    Drawing::clearModified();
}

Drawing_Toolpath::~Drawing_Toolpath()
{
    m_buffers.release();
}

// Needs a non-null operation, which refreshLines() has checked before it calls this.
ToolpathLineSettings Drawing_Toolpath::lineSettings() const
{
    ToolpathLineSettings s;
    const Point3D c = m_scene.part().sceneCentre();
    s.offset[0] = c.x;
    s.offset[1] = c.y;
    s.offset[2] = c.z;
    s.showRapid = m_scene.showToolpathRapid();
    const toolpath::TypeRoot* root = m_operation->toolpathRoot();
    const bool rotary = m_scene.part().useRotationAxis();
    if (rotary) {
        s.fullRotation = root && root->isFullRotation();
        // Without a toolpath root a whole turn is assumed.
        s.fullRangeDeg = root ? root->rotationRange() : 360.0;
        if (m_operation->isVectorOperation()) {
            s.rotary = ToolpathRotary::ByAngle;
        } else {
            s.rotary = ToolpathRotary::ByIndex;
            s.angleStepDeg = m_operation->angleStep();
            s.stepsPerRev = stepsPerRevolution(s.angleStepDeg);
            // Index 0 is the area's first angle column.
            s.angleOffsetDeg = m_operation->areaMinA();
            const auto* operation3D = dynamic_cast<const Operation*>(m_operation);
            // The settings point at the operation's own transform, so they must not outlive the
            // operation.
            if (operation3D && m_scene.part().useTiltOption())
                s.tilt = &operation3D->tiltTransform();
        }
    }
    s.laser = m_operation->cutter() && m_operation->cutter()->isLaser();
    s.laserShading = s.laser && m_operation->isBitmapOperation();
    s.skip180 = m_skip180;
    // With arrows hidden arrowSize keeps its default, which is why showing or hiding them calls
    // for a rebuild of the lines.
    if (m_scene.showToolpathArrows())
        s.arrowSize = m_operation->halfToolpathDistance();
    return s;
}

namespace {

// A recalculation may refill the same array to the same length; a sample of the movements tells
// the new toolpath from the old without reading all of them at every draw.
std::uint64_t sampleFingerprint(const std::vector<toolpath::TCMovementBaseData>& movements)
{
    // The samples run evenly from the first movement to the last: with 1000 movements, k = 1 reads
    // index 999 / 63 = 15 and k = 63 reads index 999. A short array has some movements read
    // repeatedly, and an empty one contributes its length alone.
    constexpr std::size_t kSamples = 64;
    std::uint64_t h = 1469598103934665603ull ^ movements.size();
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    const std::size_t n = movements.size();
    for (std::size_t k = 0; k < kSamples && n > 0; ++k) {
        const toolpath::TCMovementBaseData::Raw r = movements[k * (n - 1) / (kSamples - 1)].raw();
        for (double v : {r.x, r.y, r.z}) {
            std::uint64_t bits;
            // The bit pattern goes into the hash, not a converted integer, for which 1.2 and 1.4
            // would both be 1.
            std::memcpy(&bits, &v, sizeof bits);
            mix(bits);
        }
        mix(std::uint64_t(r.gridColumn) << 32 | std::uint64_t(r.extraValue) << 24 | std::uint64_t(r.feedFactor) << 16
            | std::uint64_t(r.fraction) << 8 | r.flags);
    }
    return h;
}

} // namespace

const ToolpathLines* Drawing_Toolpath::refreshLines()
{
    const toolpath::TypeRoot* root = m_operation ? m_operation->toolpathRoot() : nullptr;
    if (!root || !root->isCalculated() || root->movementCount() < 1) {
        m_built = false; // whatever comes next is a new toolpath
        return nullptr;
    }
    const auto& movements = root->movements().movements();
    const bool showRapid = m_scene.showToolpathRapid();
    const bool showArrows = m_scene.showToolpathArrows();
    // The debug drawing shows one layer (DrawLayer n: the movements whose extra value is n - 1),
    // except while animating, which walks every movement.
    int layerFilter = -1;
    if (debugDraw() && !m_animation.isStarted()) {
        const DebugSettings debug;
        // The default of 0 gives -1, the same value as no filter.
        layerFilter = debug.value("DrawLayer", 0).toInt() - 1;
        m_skip180 = debug.value("DrawingSkip180Shortcut", m_skip180).toBool();
    }
    const std::uint64_t fingerprint = sampleFingerprint(movements);
    // The address alone proves nothing, because a recalculation can reuse the memory. A new
    // display switch that shapes the lines needs its own remembered value here, or toggling it
    // would leave the old lines on screen.
    if (!m_built || m_builtFrom != movements.data() || m_builtFingerprint != fingerprint
        || m_builtShowRapid != showRapid || m_builtShowArrows != showArrows || m_builtLayerFilter != layerFilter
        || m_builtSkip180 != m_skip180) {
        ToolpathLineSettings settings = lineSettings();
        settings.layerFilter = layerFilter;
        buildToolpathLines(movements, settings, m_lines);
        buildToolpathRestLevels(m_lines, m_rest);
        // The thinned lines were made from the old rest levels. A step of 0 equals none that
        // quickLines() compares, so its next thinning starts afresh.
        m_quickLines.clear();
        m_quickStep = 0;
        // m_lines keeps its address from build to build, so this number is what marks its content
        // as new for m_buffers.
        ++m_linesBuild;
        m_builtFrom = movements.data();
        m_builtFingerprint = fingerprint;
        m_builtShowRapid = showRapid;
        m_builtShowArrows = showArrows;
        m_builtLayerFilter = layerFilter;
        m_builtSkip180 = m_skip180;
        m_built = true;
    }
    return &m_lines;
}

double Drawing_Toolpath::movementDuration(std::uint64_t index) const
{
    const toolpath::TypeRoot* root = m_operation->toolpathRoot();
    // A duration belongs to the way from the previous movement, so the first one takes no time.
    if (!root || index == 0 || index >= std::uint64_t(root->movementCount()))
        return 0.0;
    const auto& m = root->movements().movements();
    const toolpath::TCMovementBaseData& from = m[std::size_t(index - 1)];
    const toolpath::TCMovementBaseData& to = m[std::size_t(index)];
    const double length = root->movementLength(from, to);
    const KvProject* project = m_scene.project();
    const MillingMachine* machine = project ? project->millingMachine() : nullptr;
    // Feed rates are kept in mm/s, the rotary limit in degrees per minute.
    double speed = 0.0;
    if (to.isRapid())
        speed = machine ? machine->getMaximumFeedrate() : 0.0;
    else
        speed = m_operation->feedrate() * to.feedFactor();
    // A machine whose postprocessor writes rotary feeds turns no faster than its limit.
    if (machine && machine->hasRotaryMethod() && m_scene.part().useRotationAxis()) {
        // The limit is divided by 60 to match the other speeds: 3600 degrees a minute is 60 a
        // second. Movements that do not turn keep their linear speed.
        const double turn = std::abs(turnOf(from, to, *root));
        if (turn > 0.0)
            speed = rotaryLimitedSpeed(speed, length, turn, machine->getMaxDegreesPerMinute() / 60.0);
    }
    // The namespace is needed, since the plain name would find this member function instead of the
    // free one.
    return kelvora::movementDuration(length, speed);
}

double Drawing_Toolpath::turnOf(const toolpath::TCMovementBaseData& from, const toolpath::TCMovementBaseData& to,
                                const toolpath::TypeRoot& root)
{
    // With a range of 360, a wrap-around from 0 to 360 comes out as a turn of 0 instead of a whole
    // revolution. The margin of 1e-6 still catches a difference that rounding left just short of
    // the range.
    double turn = to.y() - from.y();
    // A wrap-around movement on a full turn crosses the seam instead of turning back.
    if (to.isWrapAround() && root.isFullRotation() && std::abs(turn) >= root.rotationRange() - 1e-6)
        turn -= turn > 0.0 ? root.rotationRange() : -root.rotationRange();
    return turn;
}

const toolpath::TCMovementBaseData* Drawing_Toolpath::currentMovement() const
{
    const toolpath::TypeRoot* root = m_operation ? m_operation->toolpathRoot() : nullptr;
    const std::uint64_t position = m_animation.position();
    if (!root || position == 0 || root->movementCount() < 1)
        return nullptr;
    const auto& m = root->movements().movements();
    // The position is both the number of finished movements and the index of the one under way. At
    // position 5 this picks index 5 in mid-movement and index 4 when movement 5 has not begun.
    const std::uint64_t at = m_animation.isMidMovement() ? position : position - 1;
    return at < m.size() ? &m[std::size_t(at)] : nullptr;
}

double Drawing_Toolpath::currentAngle() const
{
    const toolpath::TypeRoot* root = m_operation ? m_operation->toolpathRoot() : nullptr;
    if (!root || root->movementCount() < 1 || !m_scene.part().useRotationAxis())
        return 0.0;
    const auto& m = root->movements().movements();
    const std::uint64_t position = m_animation.position();
    if (position == 0)
        return normalizeDegrees(m.front().y());
    // Held to the last movement, in case the position lies beyond the end of the current toolpath.
    const std::size_t before = std::min<std::size_t>(std::size_t(position - 1), m.size() - 1);
    double y = m[before].y();
    // The share of the turn comes from turnOf(), so a seam crossing does not spin the part back.
    // From 90 to 120 degrees at fraction 0.5 the angle is 105.
    if (m_animation.isMidMovement() && before + 1 < m.size())
        y += turnOf(m[before], m[before + 1], *root) * m_animation.fraction();
    return normalizeDegrees(y);
}

int Drawing_Toolpath::aTurnsBefore(std::uint64_t reached) const
{
    const KvProject* project = m_scene.project();
    const MillingMachine* machine = project ? project->millingMachine() : nullptr;
    const toolpath::TypeRoot* root = m_operation ? m_operation->toolpathRoot() : nullptr;
    // The wraps counted while building the lines suffice unless a known machine keeps A within one
    // turn and a calculated rotary toolpath is there to walk.
    if (!machine || machine->getRotationAxisExceeds360() || !root || !root->isCalculated()
        || !m_scene.part().useRotationAxis())
        return m_lines.wrapCountBefore(reached);
    // A limited to one turn: the writer's turn-backs count too.
    double x = 0.0, y = 0.0, z = 0.0, a = 0.0;
    m_operation->getPartOffsets(x, y, z, &a);
    // Rounding to the nearest turn absorbs floating-point error: 719.9999 degrees counts as 2
    // turns, where truncation would give 1.
    const double turned = aOffsetAfter(root->movements().movements(), std::size_t(reached), 0.0, a, 360.0, true);
    return int(std::lround(turned / 360.0));
}

bool Drawing_Toolpath::drawToolpath(int colourIndex)
{
    // Errors left by earlier drawing are cleared first, so that the result returned at the end
    // speaks for this toolpath.
    gl::drainGlErrors();
    if (!isVisible())
        return false;
    const ToolpathLines* lines = refreshLines();
    if (!lines || lines->vertexCount() == 0)
        return false;
    // The animation advances before its position is read below, so this frame already shows the
    // new place. The callback supplies the duration of whichever movement is asked for.
    if (m_animation.isStarted())
        m_animation.consumeAdvance([this](std::uint64_t index) { return movementDuration(index); });

    // How many movements are drawn: all, or the animation's position.
    std::uint64_t limit = lines->movementVertexEnd.size();
    if (m_animation.isStarted())
        limit = std::min<std::uint64_t>(limit, m_animation.position());
    // An animation at position 0 ends here without even a start marker, which also keeps limit - 1
    // a valid index.
    if (limit < 1)
        return false;
    // Each entry is the vertex count up to the end of its movement: with ends 2, 5 and 9, a limit
    // of 2 draws vertices 0 to 4.
    const std::uint32_t vertexEnd = lines->movementVertexEnd[std::size_t(limit - 1)];

    const Preferences& prefs = drawingPreferences();
    // Four colour pairs repeat, so index 5 uses pair 1.
    const QColor cut = toQColor(prefs.toolpathColor(colourIndex % 4));
    const QColor reduced = toQColor(prefs.toolpathReducedColor(colourIndex % 4));
    const double lineWidth = m_scene.lineWidth();
    const bool points = m_scene.showToolpathPoints() || lineWidth > 1.0;

    glPushAttrib(GL_POINT_BIT | GL_LINE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    if (m_scene.useFog())
        glEnable(GL_FOG);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPointSize(GLfloat(m_scene.pointSize(5.0, points)));
    // Dashes grow with the line: width 1 gives factor 1, width 3 gives 2.
    const GLint stippleFactor = GLint(std::ceil(lineWidth / 2.0));

    // A laser on a bitmap draws its burning movements as wide as the burnt line (unless the
    // points are asked for); seen from straight above or below, the points would cover them.
    const Cutter* cutter = m_operation->cutter();
    const auto* bitmap = dynamic_cast<const Operation*>(m_operation);
    const bool wideLaser =
        !m_scene.showToolpathPoints() && cutter && cutter->isLaser() && bitmap && m_operation->isBitmapOperation();
    const double laserWidth =
        wideLaser ? laserLineWidth(lineWidth, m_scene.camera().modelToPixels(bitmap->toolpathDistance()),
                                   m_scene.camera().modelToPixels(cutter->getFluteDiameter()))
                  : lineWidth;
    const bool laserPoints = points && !(wideLaser && m_scene.camera().isTopOrBottomView());
    const GLfloat basePointSize = GLfloat(m_scene.pointSize(5.0, points));
    // Remembers which width is current, so that line and point size change only where burning
    // starts or stops.
    bool wide = false;

    // The whole toolpath draws from its rest picture, or from its thinned form while the camera
    // moves; its points at rest, and a part of it, from all its vertices.
    const bool drawsPoints = wideLaser ? laserPoints : points;
    std::size_t restLevel = ToolpathLineBuffers::kNoRestLevel;
    const ToolpathLineIndices* indexed =
        !m_animation.isStarted() && vertexEnd == lines->vertexCount() ? wholePicture(drawsPoints, restLevel) : nullptr;
    const bool fromRest = restLevel != ToolpathLineBuffers::kNoRestLevel;
    m_restLevelDrawn = fromRest ? int(restLevel) : -1;
    // The buffers take over a new build before they are bound; bound first, they would still stand
    // for the previous lines.
    m_buffers.update(*lines, m_rest, m_linesBuild);
    glEnableClientState(GL_VERTEX_ARRAY);
    m_buffers.bindVertices(restLevel);
    // Leaves a matrix pushed until after the arrows and the partial movement, which thereby get
    // the same lift as the strips.
    pushLinesTowardsViewer(restLevel);
    const auto applyStyle = [&](const ToolpathStrip& strip) {
        if (strip.style & (StripRapid | StripLaserFree)) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(stippleFactor, (strip.style & StripRapid) ? kRapidStipple : kLaserFreeStipple);
        } else {
            glDisable(GL_LINE_STIPPLE);
        }
        const bool burn = strip.style & StripLaserBurn;
        if (burn) {
            // The stored byte becomes a share from 0 to 1. A shade of zero or more lightens the
            // cut colour, a negative one darkens it.
            const double shade = laserShadePercent(strip.fraction / 255.0);
            setToolpathColour(shade >= 0.0 ? gl::lighter(cut, shade) : gl::darker(cut, -shade));
        } else {
            // Reduced wins over rapid in colour, while the dash pattern above still follows the
            // rapid flag.
            setToolpathColour((strip.style & StripReduced) ? reduced : (strip.style & StripRapid) ? kRapidGrey : cut);
        }
        if (wideLaser && burn != wide) {
            wide = burn;
            glLineWidth(GLfloat(wide ? laserWidth : lineWidth));
            glPointSize(wide ? GLfloat(laserWidth) : basePointSize);
        }
    };
    // Without shaded strips the whole toolpath draws one call a look: the order of its strips
    // only decides the pixels where two of them meet.
    std::array<bool, 256> looks{};
    // The colour of a burning strip depends on its fraction as well as its style, so strips of
    // equal style cannot share a call. A single burning strip therefore sends the whole picture
    // through the strip loop further down.
    bool shaded = false;
    if (indexed) {
        for (const ToolpathStrip& strip : indexed->strips) {
            looks[strip.style] = true;
            shaded = shaded || (strip.style & StripLaserBurn);
        }
    }
    // Null stands for the indices of the bound rest level, which m_buffers received in update().
    // The thinned form is not among them and passes its own.
    const std::uint32_t* ownIndices = indexed && !fromRest ? indexed->indices.data() : nullptr;
    if (indexed && !shaded) {
        // At rest only the parts of the picture that can reach the view go to the driver.
        const std::vector<ToolpathStrip>* strips = &indexed->strips;
        if (fromRest) {
            const ToolpathRestLevel& level = m_rest[restLevel];
            visibleToolpathRuns(level.picture, level.blocks, gl::clipMatrix().data(), StripRapid | StripLaserFree,
                                m_visibleRuns);
            strips = &m_visibleRuns;
        }
        for (std::size_t look = 0; look < looks.size(); ++look) {
            if (!looks[look])
                continue;
            // The zero fraction has no effect, because no burning style gets into this branch.
            applyStyle(ToolpathStrip{0, 0, std::uint8_t(look), 0});
            m_buffers.drawIndexedStrips(GL_LINE_STRIP, *strips, std::uint8_t(look), ownIndices);
            if (drawsPoints)
                m_buffers.drawIndexedStrips(GL_POINTS, *strips, std::uint8_t(look), ownIndices);
        }
    }
    // Serves pictures with burning strips and drawing straight from the vertices; a picture
    // already drawn by style leaves at once.
    for (const ToolpathStrip& strip : indexed ? indexed->strips : lines->strips) {
        if (indexed && !shaded)
            break;
        // Relies on strips being stored in rising vertex order, so the first one beyond the limit
        // ends the loop.
        if (!indexed && strip.firstVertex >= vertexEnd)
            break;
        // The limit can fall inside a strip: one starting at vertex 100 with 50 vertices and
        // vertexEnd at 120 draws 20 of them.
        const std::uint32_t count =
            indexed ? strip.vertexCount : std::min(strip.vertexCount, vertexEnd - strip.firstVertex);
        if (count < 2)
            continue;
        applyStyle(strip);
        if (indexed) {
            m_buffers.drawIndexedStrip(GL_LINE_STRIP, strip, ownIndices);
            if (drawsPoints)
                m_buffers.drawIndexedStrip(GL_POINTS, strip, ownIndices);
        } else {
            glDrawArrays(GL_LINE_STRIP, GLint(strip.firstVertex), GLsizei(count));
            if (drawsPoints)
                glDrawArrays(GL_POINTS, GLint(strip.firstVertex), GLsizei(count));
        }
    }
    m_buffers.unbindVertices();
    // The last strip may have been a burning one, and the arrows and the partial movement must not
    // inherit its width.
    if (wide) {
        glLineWidth(GLfloat(lineWidth));
        glPointSize(basePointSize);
    }
    glDisable(GL_LINE_STIPPLE);

    drawArrows(*lines, limit, cut, reduced);
    // The movement under way during an animation: its line up to the fraction.
    if (m_animation.isStarted() && m_animation.isMidMovement())
        drawPartialMovement(*lines, limit, cut);
    glPopMatrix();
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopAttrib();

    // Comes after both pops, so the solids stand at their true depth without the lines' lift.
    drawEnds(*lines, limit, vertexEnd, cut);
    return gl::drainGlErrors();
}

void Drawing_Toolpath::drawArrows(const ToolpathLines& lines, std::uint64_t limit, const QColor& cut,
                                  const QColor& reduced)
{
    // During an animation the arrows stop at the completed movements, like the lines.
    const std::size_t arrowCount = lines.arrows.empty() ? 0 : lines.arrowCountBefore(limit);
    for (std::size_t k = 0; k < arrowCount; ++k) {
        const ToolpathArrow& arrow = lines.arrows[k];
        setToolpathColour((arrow.style & StripReduced) ? reduced : (arrow.style & StripRapid) ? kRapidGrey : cut);
        glBegin(GL_LINE_STRIP);
        for (int v = 0; v < 3; ++v)
            glVertex3fv(&arrow.vertices[v * 3]);
        glEnd();
    }
}

void Drawing_Toolpath::drawPartialMovement(const ToolpathLines& lines, std::uint64_t limit, const QColor& cut)
{
    // A movement can consist of several steps. Those already passed come from the stored vertices,
    // and the last piece ends at the interpolated point that toolPoint() also returns, so the line
    // meets the tool.
    const ToolpathLines::PartialMovement part = lines.partialMovement(limit, m_animation.fraction());
    setToolpathColour(cut);
    glBegin(GL_LINE_STRIP);
    glVertex3fv(part.from);
    for (std::uint32_t v = part.stepBegin; v < part.stepEnd; ++v)
        glVertex3fv(&lines.vertices[std::size_t(v) * 3]);
    glVertex3fv(part.at);
    glEnd();
}

void Drawing_Toolpath::drawEnds(const ToolpathLines& lines, std::uint64_t limit, std::uint32_t vertexEnd,
                                const QColor& cut)
{
    const bool animating = m_animation.isStarted();
    const double size = m_scene.pointSizeInModel(10.0);
    drawSolid(markerMesh(size, true), cut, lines.start, movementAngle(0));

    if (!animating && limit < lines.movementVertexEnd.size())
        return;
    float at[3];
    toolPoint(lines, limit, vertexEnd, at);
    // The interpolated angle turns the solid smoothly along with the movement under way; at rest
    // the last movement's own angle serves.
    const double angle = animating ? currentAngle() : movementAngle(limit - 1);
    // The tool appears on the toolpath the scene's animation is working on. Others that are
    // animating end in a plain marker, as does one still at position 0.
    const bool current = animating && m_animationOwner && m_animation.position() != 0
                         && m_scene.animation().currentDrawing() == m_animationOwner;
    if (!current) {
        drawSolid(markerMesh(size, false), cut, at, angle);
        return;
    }
    const Cutter* cutter = m_operation->cutter();
    ToolDimensions tool;
    // These defaults stand when the operation has no cutter.
    int slices = 16;
    bool trueCutter = false;
    if (cutter) {
        tool = toolDimensions(*cutter);
        slices = animationSlices(cutter->getMaximumDiameter());
        trueCutter =
            UserSettings(QStringLiteral("Settings")).value(QStringLiteral("AnimationTrueCutter"), false).toBool();
    }
    // A special cutter milling rows along X turns about X.
    DiscAxis axis = DiscAxis::AlongX;
    if (const auto* op = dynamic_cast<const Operation*>(m_operation);
        op && cutter && cutter->isSpecialNonLaser()
        && (op->strategy() == ParallelX || op->strategy() == ParallelXReversed))
        axis = DiscAxis::AlongY;
    // Taken from the background, so the tool stands out on dark and light backgrounds alike.
    const QColor toolColour = gl::inverseColor(toQColor(drawingPreferences().backgroundColor()));
    drawSolid(toolMesh(tool, trueCutter, size, slices, axis), toolColour, at, angle);
}

const ToolpathLineIndices* Drawing_Toolpath::wholePicture(bool drawsPoints, std::size_t& restLevel)
{
    restLevel = ToolpathLineBuffers::kNoRestLevel;
    // Null makes the caller draw from the full vertices. That happens without rest levels, and at
    // rest when points are wanted, since a rest level leaves vertices out.
    if (m_rest.empty())
        return nullptr;
    const std::size_t level = viewRestLevel();
    const ToolpathLineIndices* picture = nullptr;
    // quickLines() divides by the budget, so it gets at least 1.
    if (m_scene.isQuickDrawing())
        picture = &quickLines(level, std::uint32_t(std::max(1, m_scene.drawingBudget())));
    else if (!drawsPoints)
        picture = &m_rest[level].picture;
    // Compared by address because quickLines() hands back the level's own picture when nothing
    // needs thinning. That case then still draws from the buffered level instead of passing its
    // indices again.
    if (picture == &m_rest[level].picture)
        restLevel = level;
    return picture;
}

void Drawing_Toolpath::pushLinesTowardsViewer(std::size_t restLevel) const
{
    // A line on the surface it was calculated on shares the depth of the facets it crosses,
    // where the mesh's polygon offset, which grows with a facet's slope, does little: a share
    // of a pixel in depth shows it. A coarser level's lines may sink into the surface by their
    // deviation besides.
    double mm = 0.0;
    if (restLevel > 0 && restLevel < m_rest.size()) // kNoRestLevel lies past every level
        mm = double(m_rest[restLevel].deviation);
    // At 10 pixels to the millimetre, a level deviating by 0.05 mm adds 0.5 to the fixed 0.25, a
    // lift of 0.75. Level 0 and the full vertices get the fixed share alone.
    pushTowardsViewer(kLineLiftPixels + m_scene.camera().modelToPixels(mm));
}

std::size_t Drawing_Toolpath::viewRestLevel() const
{
    // Passes the size of a pixel in model units, so the level follows the zoom: at 4 pixels a unit
    // that is 0.25.
    return restLevelFor(m_rest, 1.0 / m_scene.camera().modelToPixels(1.0));
}

std::uint32_t Drawing_Toolpath::restVertexCount() const
{
    return m_rest.empty() ? 0 : m_rest[viewRestLevel()].picture.indexCount();
}

const ToolpathLineIndices& Drawing_Toolpath::quickLines(std::size_t level, std::uint32_t budget)
{
    const ToolpathLineIndices& rest = m_rest[level].picture;
    // Rounded up so that thinning meets the budget: 250000 indices with a budget of 100000 give
    // step 3, where plain division would give 2 and leave about 125000. The 64-bit sum cannot
    // wrap.
    const auto step =
        std::uint32_t(std::max<std::uint64_t>(1, (std::uint64_t(rest.indexCount()) + budget - 1) / budget));
    if (step == 1)
        return rest;
    // Kept between frames while step and level stay the same, so a steady camera movement does not
    // thin again at each draw.
    if (step != m_quickStep || level != m_quickLevel) {
        thinToolpathLines(rest, step, m_quickLines);
        m_quickStep = step;
        m_quickLevel = level;
    }
    return m_quickLines;
}

void Drawing_Toolpath::toolPoint(const ToolpathLines& lines, std::uint64_t limit, std::uint32_t vertexEnd,
                                 float at[3]) const
{
    // Outside a movement the tool stands on the last drawn vertex, which needs a vertexEnd of at
    // least 1.
    if (m_animation.isStarted() && m_animation.isMidMovement())
        std::copy_n(lines.partialMovement(limit, m_animation.fraction()).at, 3, at);
    else
        std::copy_n(&lines.vertices[std::size_t(vertexEnd - 1) * 3], 3, at);
}

bool Drawing_Toolpath::toolPosition(float at[3]) const
{
    // Works on the lines of the last refresh and does not rebuild them, so it gives no position
    // until a draw has built some.
    if (!m_built || m_lines.vertexCount() == 0)
        return false;
    std::uint64_t limit = m_lines.movementVertexEnd.size();
    if (m_animation.isStarted())
        limit = std::min<std::uint64_t>(limit, m_animation.position());
    if (limit < 1)
        return false;
    toolPoint(m_lines, limit, m_lines.movementVertexEnd[std::size_t(limit - 1)], at);
    return true;
}

double Drawing_Toolpath::movementAngle(std::uint64_t index) const
{
    const toolpath::TypeRoot* root = m_operation->toolpathRoot();
    // A flat part has no angle. On a rotary part the stored value is returned as it is, not
    // normalised as in currentAngle(); for a solid's rotation whole turns make no difference.
    if (!root || index >= std::uint64_t(root->movementCount()) || !m_scene.part().useRotationAxis())
        return 0.0;
    return root->movements().movements()[std::size_t(index)].y();
}

} // namespace kelvora
