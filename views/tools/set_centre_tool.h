#pragma once
// The mouse tool of the set-centre dialog: a left press puts the centre under the mouse, while a
// cross-hair replaces the pointer in the view.

#include "views/tools/abstract_tool.h"

namespace kelvora {

class SetCentreControl;

class SetCentreTool final : public AbstractTool {
    Q_OBJECT

public:
    explicit SetCentreTool(SetCentreControl* control);
    ~SetCentreTool() override;

    void activate(GLBaseWindow* window) override;
    void deactivate() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SetCentreControl* m_control;
};

} // namespace kelvora
