#pragma once
// What the tab and dog-bone controllers need of their dialog, which is built above the views:
// the parent of their messages, the show-toolpaths button, the count field's refresh and the
// read-out's offsets. Any member may be empty; the controllers then skip that step.

#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace kelvora {

struct EditCurveDialogLink {
    QPointer<QWidget> dialog;
    QPointer<QAbstractButton> showToolpaths;
    std::function<void()> refreshCount;
    std::function<void(double x, double y)> setCoordinateOffsets;
};

} // namespace kelvora
