#pragma once
// The display state of one operation in one view: whether the operation, its toolpath, its
// Z-grids and its area are shown. The scene keeps one per operation of its part, in the part's
// order; the project file stores their flags in the view's section. The toolpath, grid and
// area pictures of the operation are drawn by the drawings built on this state.

#include "drawing/core/drawing.h"
#include "drawing/scene/scene_animation.h"
#include "model/part/drawing_scene.h"

#include <memory>

namespace kelvora::toolpath {
class TCMovementBaseData;
} // namespace kelvora::toolpath

namespace kelvora {

class Drawing_IGrid;
class Drawing_OperationSegment;
class Drawing_VectorOperationCurves;
class Drawing_Toolpath;
class Drawing_ViewScene;
class Drawing_ZGrid;
class Drawing_ZGridRendered;

class Drawing_OperationState : public Drawing, public Drawing_OperationBase, public IAnimatedDrawing {
public:
    // With a scene the state also draws the operation's toolpath in it.
    explicit Drawing_OperationState(OperationBase* operation, const Drawing_ViewScene* scene = nullptr);
    ~Drawing_OperationState() override;

    // Drawing_OperationBase
    const OperationBase* operation() const override { return m_operation; }
    bool isVisible() const override { return Drawing::isVisible(); }
    void setVisible(bool visible) override { Drawing::setVisible(visible); }
    bool isZGridVisible() const override { return m_zGrid.isVisible(); }
    void setZGridVisible(bool visible) override { m_zGrid.setVisible(visible); }
    bool isRenderedGridVisible() const override { return m_renderedGrid.isVisible(); }
    bool isToolpathVisible() const override { return m_toolpath.isVisible(); }
    void setToolpathVisible(bool visible) override { m_toolpath.setVisible(visible); }
    void hideCalculatedDisplays(bool onlyWhenInvalid) override;
    bool isSegmentVisible() const override { return m_segment.isVisible(); }
    void setSegmentVisible(bool visible) override { m_segment.setVisible(visible); }
    bool isSegmentTranslucent() const override { return m_segmentTranslucent; }
    void setSegmentTranslucent(bool translucent) override;
    // The opacity of the area's translucent faces (3D and bitmap operations).
    void setSegmentAlpha(float alpha);

    void copyStateFrom(const Drawing& other) override;
    // The display settings only (used after a calculation to give every view the active one's).
    void copyDisplayStateFrom(const Drawing_OperationState& other);
    void clearModified() override;
    bool isModified() const override;

    // The parts of the operation's picture the scene hides while the simulation or the
    // animation owns the view.
    Drawing& toolpathDrawing() { return m_toolpath; }
    Drawing& zGridDrawing() { return m_zGrid; }
    Drawing& renderedGridDrawing() { return m_renderedGrid; }
    Drawing& segmentDrawing() { return m_segment; }

    // The operation's pictures in colour set entry colourIndex (its index in the part).
    void drawPictures(int colourIndex);
    Drawing_Toolpath* toolpathPicture() const { return m_toolpathPicture.get(); }

    // The machining area of a 3D or bitmap operation, in colour set entry colourIndex.
    void drawSegment(int colourIndex);
    // The selected curves of a vector operation, over everything else.
    void drawCurves();
    // Null but for vector operations; the edit views dim it while they edit the selection.
    Drawing_VectorOperationCurves* curvesPicture() const { return m_curvesPicture.get(); }

    // IAnimatedDrawing, forwarded to the toolpath drawing
    bool isAnimationCandidate() const override;
    void startAnimation(bool start, std::uint64_t sequence) override;
    bool advanceAnimation(double seconds) override;
    bool stepAnimation(bool forward) override;
    bool canStepAnimation(bool forward) const override;
    bool resetAnimation(bool toEnd) override;
    bool setAnimationPosition(std::uint64_t position) override;
    std::uint64_t animationPosition() const override;
    std::uint64_t movementCount() const override;
    int wrapCount() const override;
    double currentAngle() const override;
    const toolpath::TCMovementBaseData* currentMovement() const;

private:
    // A flag with the visible and modified protocol and nothing to draw.
    class Flag final : public Drawing {
    public:
        explicit Flag(bool visible);
        ~Flag() override;
    };

    OperationBase* m_operation;
    Flag m_toolpath{false};
    Flag m_zGrid{false};
    Flag m_renderedGrid{false};
    Flag m_segment{true};
    bool m_segmentTranslucent = false;
    // The pictures, null without a scene.
    std::unique_ptr<Drawing_Toolpath> m_toolpathPicture;
    std::unique_ptr<Drawing_ZGrid> m_zGridPicture;
    std::unique_ptr<Drawing_ZGridRendered> m_renderedPicture;
    std::unique_ptr<Drawing_IGrid> m_interPicture;
    std::unique_ptr<Drawing_OperationSegment> m_segmentPicture;     // 3D and bitmap operations
    std::unique_ptr<Drawing_VectorOperationCurves> m_curvesPicture; // vector operations
};

} // namespace kelvora
