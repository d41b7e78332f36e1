#pragma once
// The delete and move tools that the freeform area editor and the support tab editor share: a
// click deletes the item (a polygon or a tab) under the pointer, a drag moves it in the view's
// plane. Each editor's tool says how an item is found, removed, moved and committed.

#include "views/tools/abstract_tool.h"

#include <QPoint>

namespace kelvora {

class EditBaseControl;

class DeleteItemTool : public AbstractTool {
    Q_OBJECT

public:
    void mouseReleaseEvent(QMouseEvent* event) override;

protected:
    explicit DeleteItemTool(EditBaseControl* control);

    // Device pixels; the screen mapping is up to date. -1 for none.
    virtual int itemAt(const QPoint& devicePixel) const = 0;
    virtual void deleteItem(int index) = 0;

private:
    EditBaseControl* m_base;
};

class MoveItemTool : public AbstractTool {
    Q_OBJECT

public:
    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

protected:
    explicit MoveItemTool(EditBaseControl* control);

    // Whether a press in the current view may pick an item at all.
    virtual bool picksInThisView() const { return true; }
    // Device pixels; the screen mapping is up to date. -1 for none.
    virtual int itemAt(const QPoint& devicePixel) const = 0;
    // The press found the item that the drag moves.
    virtual void picked(int /*index*/) {}
    // Plane units of the view.
    virtual void translateItem(int index, double dx, double dy) = 0;
    // The release: one change for the whole drag.
    virtual void commit() = 0;
    bool isDragging() const { return m_item >= 0; }

private:
    EditBaseControl* m_base;
    int m_item = -1; // the one being dragged
    QPoint m_last;   // device pixel of the last move
};

} // namespace kelvora
