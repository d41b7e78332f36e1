#pragma once
// The calculated toolpath of one operation in a view: the line picture built once from the
// movement array (rebuilt when the toolpath changes) and kept on the graphics card, drawn one
// strip per run of one look: whole from its rest picture (the parts that can reach the view, at
// the level of detail of the view's pixel), thinned to the quick-drawing budget while the camera
// moves, or cut at the animation's position.

#include "drawing/core/drawing.h"
#include "drawing/toolpath/toolpath_animation.h"
#include "drawing/toolpath/toolpath_line_buffers.h"
#include "drawing/toolpath/toolpath_line_detail.h"
#include "drawing/toolpath/toolpath_lines.h"
#include "drawing/toolpath/toolpath_rest_levels.h"

#include <cstdint>
#include <vector>

class QColor;

namespace kelvora::toolpath {
class TCMovementBaseData;
class TypeRoot;
} // namespace kelvora::toolpath

namespace kelvora {

class Drawing_ViewScene;
class IAnimatedDrawing;
class OperationBase;

class Drawing_Toolpath final : public Drawing {
public:
    Drawing_Toolpath(const Drawing_ViewScene& scene, const OperationBase* operation);
    ~Drawing_Toolpath() override;

    // Draws in the colour set entry colourIndex (modulo 4); true when OpenGL reported an error.
    bool drawToolpath(int colourIndex);

    // The line picture as last drawn (rebuilt here when the toolpath changed); null without a
    // calculated toolpath.
    const ToolpathLines* refreshLines();
    const ToolpathLines& lines() const { return m_lines; }
    // The vertices the whole toolpath draws at rest in the view as it stands (0 before its
    // first draw): what it costs in the quick-drawing budget.
    std::uint32_t restVertexCount() const;
    // The rest picture's level the last frame drew from (0 the finest), or -1 when it drew
    // from another picture.
    int restLevelDrawn() const { return m_restLevelDrawn; }
    ToolpathAnimation& animation() { return m_animation; }
    const ToolpathAnimation& animation() const { return m_animation; }
    // Seconds the movement ending at index takes at the operation's feed or the machine's
    // rapid speed.
    double movementDuration(std::uint64_t index) const;
    // The movement the tool is on during an animation (the one under way, else the last one
    // done); null before the start or without a toolpath.
    const toolpath::TCMovementBaseData* currentMovement() const;
    // The rotation axis' angle at the tool in [0, 360) degrees (the movements carry the absolute
    // angle), 0 on a flat part.
    double currentAngle() const;
    // The whole turns A has made by the first reached movements, as the NC program counts them.
    int aTurnsBefore(std::uint64_t reached) const;
    // The turn of a rotary movement in degrees; a wrap-around across the seam turns the short way.
    static double turnOf(const toolpath::TCMovementBaseData& from, const toolpath::TCMovementBaseData& to,
                         const toolpath::TypeRoot& root);

    // Where the tool (or the end marker) was drawn last, in display coordinates; false when
    // nothing was drawn.
    bool toolPosition(float at[3]) const;

    // The operation drawing whose animation this is: the tool is drawn only while the scene
    // animates that one.
    void setAnimationOwner(const IAnimatedDrawing* owner) { m_animationOwner = owner; }

private:
    ToolpathLineSettings lineSettings() const;
    // The start marker, then the end marker or the animated tool at the last drawn point.
    // The direction arrows of the movements drawn, and the animation's movement under way.
    void drawArrows(const ToolpathLines& lines, std::uint64_t limit, const QColor& cut, const QColor& reduced);
    void drawPartialMovement(const ToolpathLines& lines, std::uint64_t limit, const QColor& cut);
    void drawEnds(const ToolpathLines& lines, std::uint64_t limit, std::uint32_t vertexEnd, const QColor& cut);
    // The picture the whole toolpath draws from (null: from all its vertices): the rest
    // picture's level for the view, or while the camera moves its thinned form; restLevel is
    // that level, or kNoRestLevel for another picture.
    const ToolpathLineIndices* wholePicture(bool drawsPoints, std::size_t& restLevel);
    // Pushes the model-view matrix lifted towards the viewer for the lines of the picture
    // drawn: restLevel as wholePicture gave it.
    void pushLinesTowardsViewer(std::size_t restLevel) const;
    // The rest picture's level for the view's pixel as it stands.
    std::size_t viewRestLevel() const;
    // The rest picture's level thinned to at most about budget vertices (rebuilt when either
    // changes).
    const ToolpathLineIndices& quickLines(std::size_t level, std::uint32_t budget);
    // The tool's point after `limit` movements, the one under way included.
    void toolPoint(const ToolpathLines& lines, std::uint64_t limit, std::uint32_t vertexEnd, float at[3]) const;
    // The rotation axis' angle at a movement, 0 on a flat part.
    double movementAngle(std::uint64_t index) const;

    const Drawing_ViewScene& m_scene;
    const OperationBase* m_operation;
    const IAnimatedDrawing* m_animationOwner = nullptr;
    ToolpathLines m_lines;
    std::vector<ToolpathRestLevel> m_rest; // finest first; built with m_lines
    int m_restLevelDrawn = -1;
    std::vector<ToolpathStrip> m_visibleRuns; // of the rest picture in the frame drawn
    ToolpathLineIndices m_quickLines;
    std::uint32_t m_quickStep = 0;
    std::size_t m_quickLevel = 0;
    std::uint64_t m_linesBuild = 0; // counts the builds of m_lines, so the card's copy follows
    ToolpathLineBuffers m_buffers;
    ToolpathAnimation m_animation;
    // What the lines were built from: a change of any rebuilds them.
    const void* m_builtFrom = nullptr;
    std::uint64_t m_builtFingerprint = 0;
    bool m_builtShowRapid = true;
    bool m_builtShowArrows = false;
    int m_builtLayerFilter = -1;
    bool m_builtSkip180 = false;
    bool m_built = false;
    // The debug drawing's shortcut for full turns; it keeps its value while the debug settings
    // do not name one.
    bool m_skip180 = false;
};

} // namespace kelvora
