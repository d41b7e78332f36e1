#pragma once
// The mouse tools of the tab and dog-bone editors: a left click adds or deletes a tab or a
// dog-bone, a left drag moves a tab along the curves. The tools measure the click in part
// coordinates and leave the lists to their controller.

#include "foundation/math/point2d.h"
#include "views/tools/abstract_tool.h"

namespace kelvora {

class EditBaseControl;

class IVecTabTarget {
public:
    virtual ~IVecTabTarget() = default;
    virtual bool addTabAt(const Point2D& at) = 0;
    virtual bool deleteTabAt(const Point2D& at) = 0;
    // -1 when no tab lies under the point.
    virtual int tabAt(const Point2D& at) const = 0;
    // Moves the tab to the curve spot nearest the point; false when none is near or nothing moved.
    virtual bool moveTabTo(int index, const Point2D& at) = 0;
};

class IVecBoneTarget {
public:
    virtual ~IVecBoneTarget() = default;
    virtual bool addDogBoneAt(const Point2D& at) = 0;
    virtual bool deleteDogBoneAt(const Point2D& at) = 0;
};

// The click's point on the part through the controller's mapping of the view.
class VecSupportTool : public AbstractTool {
    Q_OBJECT

public:
    explicit VecSupportTool(EditBaseControl* control);

protected:
    Point2D partPoint(QMouseEvent* event) const;

    EditBaseControl* m_control;
};

class AddVecTabTool final : public VecSupportTool {
    Q_OBJECT

public:
    AddVecTabTool(EditBaseControl* control, IVecTabTarget* target);
    void mousePressEvent(QMouseEvent* event) override;

signals:
    void tabListSizeChanged();

private:
    IVecTabTarget* m_target;
};

class DeleteVecTabTool final : public VecSupportTool {
    Q_OBJECT

public:
    DeleteVecTabTool(EditBaseControl* control, IVecTabTarget* target);
    void mousePressEvent(QMouseEvent* event) override;

signals:
    void tabListSizeChanged();

private:
    IVecTabTarget* m_target;
};

class MoveVecTabTool final : public VecSupportTool {
    Q_OBJECT

public:
    MoveVecTabTool(EditBaseControl* control, IVecTabTarget* target);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

signals:
    // During the drag, for the repaint; the end once, when the button is released after a move.
    void tabPositionChanged();
    void tabPositionChangeEnded();

private:
    IVecTabTarget* m_target;
    int m_tab = -1;
    bool m_moved = false;
};

class AddVecBoneTool final : public VecSupportTool {
    Q_OBJECT

public:
    AddVecBoneTool(EditBaseControl* control, IVecBoneTarget* target);
    void mousePressEvent(QMouseEvent* event) override;

signals:
    void boneListSizeChanged();

private:
    IVecBoneTarget* m_target;
};

class DeleteVecBoneTool final : public VecSupportTool {
    Q_OBJECT

public:
    DeleteVecBoneTool(EditBaseControl* control, IVecBoneTarget* target);
    void mousePressEvent(QMouseEvent* event) override;

signals:
    void boneListSizeChanged();

private:
    IVecBoneTarget* m_target;
};

} // namespace kelvora
