#pragma once
// What the per-curve tab and dog-bone editors need of the edit controller that runs them: the
// controller holds the working list and the 3D view, implements the mouse tools, Delete All and
// Generate, and stores on OK. The controllers come with the views; tests use fakes.

class QLabel;
class QWidget;

namespace kelvora {
struct EditViewButtons;
class VectorOperation;
} // namespace kelvora

class IEditCurveControl {
public:
    virtual ~IEditCurveControl() = default;

    virtual kelvora::VectorOperation* operation() const = 0;
    // Curves of the operation counted when the controller was made.
    virtual int curveCount() const = 0;
    // The view the dialog puts in place of its placeholder; null leaves the placeholder.
    virtual QWidget* viewWidget() { return nullptr; }
    virtual void setCoordinateLabels(QLabel* /*x*/, QLabel* /*y*/) {}
    // The view's navigation buttons (previous/next view, pan, zoom, zoom window, zoom all).
    virtual void setViewButtons(const kelvora::EditViewButtons& /*buttons*/) {}
    virtual void setUseTranslatedCoordinates(bool /*translated*/) {}
    virtual void refreshView() {}
    // tool: 0 add, 1 delete, 2 move (tabs only); on is the button's new state.
    virtual void onToolButton(int /*tool*/, bool /*on*/) {}
    virtual void onButtonItemsVisible() {}
    virtual void onButtonShowToolpaths(bool /*show*/) {}
    virtual void onButtonDeleteAll() {}
    virtual void onButtonAutoGenerate() {}
    // Method 2 with the working list, then the dialog's current settings, into the operation.
    virtual void storeToOperation() = 0;
};

class IEditCurveTabsControl : public IEditCurveControl {
public:
    virtual int tabCount() const = 0;
    // The fixed length or height field changed: the drawn tabs follow.
    virtual void onChangeTabLength() {}
    virtual void onChangeTabHeight() {}
};

class IEditCurveDogBonesControl : public IEditCurveControl {
public:
    virtual int boneCount() const = 0;
};
