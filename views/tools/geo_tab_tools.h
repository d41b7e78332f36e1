#pragma once
// The mouse tools of the support tab editor: a click adds a tab where the part's outline is
// nearest, selects the tab under the pointer, or deletes it; a drag moves it. The tabs belong to
// the controller; these tools only hand it the pixels.

#include "views/tools/abstract_tool.h"

#include <QCursor>

namespace kelvora {

class EditGeoTabsController;

class AddGeoTabTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit AddGeoTabTool(EditGeoTabsController* control);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    EditGeoTabsController* m_control;
    QCursor m_cursor;
};

class ActivateGeoTabTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit ActivateGeoTabTool(EditGeoTabsController* control);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    EditGeoTabsController* m_control;
};

class DeleteGeoTabTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit DeleteGeoTabTool(EditGeoTabsController* control);

    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EditGeoTabsController* m_control;
};

class MoveGeoTabTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit MoveGeoTabTool(EditGeoTabsController* control);

    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EditGeoTabsController* m_control;
    int m_tab = -1; // the one being dragged
    QPoint m_last;  // device pixel of the last move
};

// Side views: a drag of a tab's box edge resizes it (top and bottom edges its Z range, the side
// edges its X or Y range). Top and bottom views: a click picks the tab for the dialog's fields.
class ResizeGeoTabTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit ResizeGeoTabTool(EditGeoTabsController* control);

    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    EditGeoTabsController* m_control;
    QCursor m_verticalCursor;
    QCursor m_horizontalCursor;
    int m_tab = -1; // the one whose edge is dragged
    int m_edge = 0; // EditGeoTabsController::BoxEdge
};

} // namespace kelvora
