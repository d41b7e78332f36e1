#pragma once
// The drawable family of every view: IDrawing, the owning composite that draws its children in
// list order or layer by layer, and Drawing with the visible and modified flags. The modified
// flag counts in the part's modified state, so only changes the project file records set it.

#include <vector>

namespace kelvora {

class CompositeDrawing;

class IDrawing {
public:
    virtual ~IDrawing() = default;
    virtual void draw() = 0;

    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    CompositeDrawing* parent() const { return m_parent; }
    void setParent(CompositeDrawing* parent) { m_parent = parent; }

private:
    int m_layer = 0;
    CompositeDrawing* m_parent = nullptr;
};

class CompositeDrawing : public IDrawing {
public:
    CompositeDrawing() = default;
    CompositeDrawing(const CompositeDrawing&) = delete;
    CompositeDrawing& operator=(const CompositeDrawing&) = delete;
    // Deletes every child.
    ~CompositeDrawing() override;
    // With a maximum layer of 0 every child in list order; otherwise one pass per layer 0 to
    // maxLayer, and a child outside that range is not drawn.
    void draw() override;

    // Takes ownership. A child that already has a parent keeps it: a drawable may be listed in
    // a second composite without moving.
    void addDrawing(IDrawing* child);
    // Removes every occurrence without deleting; the child's parent becomes null.
    void removeDrawing(IDrawing* child);
    void deleteDrawing(IDrawing* child);
    void clearDrawings();
    // Deletes the children after the first count ones.
    void truncateDrawings(std::size_t count);

    // Interactive tools raise selected children to a higher layer while they run.
    void setMaxLayer(unsigned maxLayer) { m_maxLayer = maxLayer; }
    unsigned maxLayer() const { return m_maxLayer; }
    std::size_t drawingCount() const { return m_children.size(); }
    IDrawing* drawing(std::size_t index) const { return m_children[index]; }

private:
    std::vector<IDrawing*> m_children; // owned; raw because a child may also be listed elsewhere
    unsigned m_maxLayer = 0;
};

class Drawing : public CompositeDrawing {
public:
    // Reads the debug switch "DebugDraw" once.
    Drawing();
    ~Drawing() override = 0;
    // Draws the children only while visible.
    void draw() override;
    // A temporarily hidden drawing counts as visible: a view copying from one in simulation
    // mode gets the user's choice.
    virtual void copyStateFrom(const Drawing& other);
    virtual void setVisible(bool visible);
    virtual void clearModified() { m_modified = false; }
    virtual bool isModified() const { return m_modified; }

    bool isVisible() const { return m_visible; }
    // The user's choice: visible, or hidden only for the time being.
    bool isVisibleToUser() const { return m_visible || m_hiddenVisible; }
    void setModified() { m_modified = true; }
    bool debugDraw() const { return m_debugDraw; }

    // Hide while the simulation or animation owns the view, then restore the user's choice.
    void hideTemporarily();
    void restoreVisibility();
    void forgetHiddenVisibility() { m_hiddenVisible = false; }

private:
    bool m_visible = true;
    bool m_modified = false;
    bool m_debugDraw = false;
    bool m_hiddenVisible = false;
};

} // namespace kelvora
