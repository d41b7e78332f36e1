#pragma once
// What the model asks of the layers above it: the strategy objects of new operations and the
// inputs they trace, the view scenes of new parts, and the silhouette of a part's geometry for
// the area contours. The strategies and the drawing layer live above the model; the application
// implements this by handing each call to them and installs it once at start-up. Without a shell
// (headless use, tests of the model alone) operations get no strategy, parts no scenes and the
// geometry source of the area contours no polygon.

#include <memory>

namespace kelvora {

class BitBooleanArray2D;
class Drawing_Scene;
class GeometryCollection;
class OperationBase;
class Part;
struct SilhouetteFrame;

namespace toolpath {
struct OperationGridInputs;
class TypeRoot;
} // namespace toolpath

class IModelShell {
public:
    virtual ~IModelShell() = default;

    // Null when no strategy fits the operation's kind and main strategy.
    virtual std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation) = 0;
    // Hands a strategy object the inputs its operation's calculation has just built from the
    // grids it filled, before the strategy traces them: 0, or the calculation's result code when
    // the strategy cannot calculate from them (a grid strategy given none: no grid over the
    // area). The calculation builds the inputs itself, so that no strategy reads its transient
    // state.
    virtual int supplyStrategyInputs(toolpath::TypeRoot& root,
                                     std::shared_ptr<const toolpath::OperationGridInputs> inputs) = 0;
    virtual std::unique_ptr<Drawing_Scene> createScene(Part& part) = 0;
    // Draws the geometries in black on white as the frame says and sets mask (kSize rows by
    // kSize columns, row = framebuffer x, column = framebuffer y) where a pixel was drawn. False
    // when no framebuffer could be made; the mask then stays clear. Runs on a calculation thread
    // with a current context.
    virtual bool renderSilhouette(const SilhouetteFrame& frame, const GeometryCollection& geometries,
                                  BitBooleanArray2D& mask) = 0;
};

// Not owned; null removes it. Returns the previous one. Read from any thread.
IModelShell* setModelShell(IModelShell* shell);
IModelShell* modelShell();

} // namespace kelvora
