#pragma once
// The scene's half of the toolpath animation: which operation drawings take part, in which
// order, and the play / pause / step / rewind / slider requests walked over them. The
// animator's clock drives it through advance; the scene owns one and the operation drawings
// forward to their toolpath drawings.

#include <cstdint>
#include <functional>
#include <vector>

namespace kelvora {

// What the scene asks of an operation drawing while animating.
class IAnimatedDrawing {
public:
    virtual ~IAnimatedDrawing() = default;
    virtual bool isAnimationCandidate() const = 0; // visible when the animation is prepared
    virtual void startAnimation(bool start, std::uint64_t sequence) = 0;
    virtual bool advanceAnimation(double seconds) = 0;
    virtual bool stepAnimation(bool forward) = 0;
    virtual bool canStepAnimation(bool forward) const = 0;
    virtual bool resetAnimation(bool toEnd) = 0;
    virtual bool setAnimationPosition(std::uint64_t position) = 0;
    virtual std::uint64_t animationPosition() const = 0;
    virtual std::uint64_t movementCount() const = 0;
    // The seam crossings up to the animation's position (the current movement included).
    virtual int wrapCount() const = 0;
    virtual double currentAngle() const = 0;
};

class SceneAnimation {
public:
    enum Mode : int { Paused = 2, Running = 3 };

    // The scene's own display mode and moving switch; unbound, the animation keeps its own.
    void bind(int* mode, std::function<void(bool)> setMoving);

    // Without start every drawing stops; with start the candidates are numbered and listed.
    void prepare(const std::vector<IAnimatedDrawing*>& drawings, bool start);

    bool play();  // true when it was not running
    bool pause(); // true when it was running
    bool rewind();
    bool toEnd();
    bool step(bool forward);
    bool canStep(bool forward) const;
    bool stepOperation(bool forward);
    bool setSliderPosition(std::size_t index, std::uint64_t position);
    // True while one drawing still moves; false once every drawing has finished.
    bool advance(double seconds);

    int mode() const { return *m_mode; }
    bool isMoving() const { return m_moving; }
    std::size_t currentIndex() const;
    IAnimatedDrawing* currentDrawing() const;
    double currentAngle() const;
    std::uint64_t positionOf(std::size_t index) const;
    const std::vector<IAnimatedDrawing*>& animated() const { return m_animated; }
    const std::vector<std::uint64_t>& movementCounts() const { return m_counts; }
    std::uint64_t movementTotal() const { return m_total; }
    int wrapTotal() const;

private:
    void stopMoving();
    void setMoving(bool moving);
    bool resetAll(bool toEnd);

    std::vector<IAnimatedDrawing*> m_animated;
    std::vector<IAnimatedDrawing*> m_reversed;
    std::vector<std::uint64_t> m_counts;
    std::uint64_t m_total = 0;
    int m_ownMode = Paused;
    int* m_mode = &m_ownMode;
    std::function<void(bool)> m_setMoving;
    bool m_moving = false;
};

} // namespace kelvora
