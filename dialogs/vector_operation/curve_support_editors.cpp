/*
 * Runs the two modal curve editors, one for tabs and one for dog bones, on a single vector
 * operation. In each, a small editor object sits between the dialog and the edit controller: the
 * dialog's calls come in through an interface and go on to the controller, while the controller
 * reaches the dialog through a link of pointers and callbacks. The link and the dialog pointer are
 * valid only while run() has its dialog open, so they are set after the dialog is built and
 * cleared before it is destroyed.
 */
#include "dialogs/vector_operation/curve_support_editors.h"

#include "dialogs/vector_operation/dlg_edit_curve_dog_bones.h"
#include "dialogs/vector_operation/dlg_edit_curve_profiling_tabs.h"
#include "dialogs/vector_operation/edit_curve_controls.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/label_coord.h"
#include "views/edit/edit_curve_dog_bones_control.h"
#include "views/edit/edit_curve_profiling_tabs_control.h"
#include "views/gl_base_window.h"

#include <QDialog>
#include <QToolButton>
#include <QWidget>

namespace kelvora {

namespace {

// The dialog's view: a GL window in a container the dialog takes in place of its placeholder.
QWidget* makeView(QPointer<GLBaseWindow>& view)
{
    // The container takes ownership of the window. The editor therefore holds it only through a
    // QPointer, which turns null by itself once the container has been destroyed.
    view = new GLBaseWindow;
    QWidget* container = QWidget::createWindowContainer(view);
    container->setObjectName(QStringLiteral("sideView"));
    container->setMinimumSize(300, 300);
    view->setContainer(container);
    return container;
}

// The offsets callback is kept inside the link, so it captures the labels through QPointers
// instead of raw pointers. A label that was null from the start or has since been deleted is
// skipped, and the other one still gets its offset.
EditCurveDialogLink linkOf(QDialog* dialog, QToolButton* showToolpaths, std::function<void()> refreshCount,
                           LabelCoord* x, LabelCoord* y)
{
    EditCurveDialogLink link;
    link.dialog = dialog;
    link.showToolpaths = showToolpaths;
    link.refreshCount = std::move(refreshCount);
    QPointer<LabelCoord> lx(x);
    QPointer<LabelCoord> ly(y);
    link.setCoordinateOffsets = [lx, ly](double ox, double oy) {
        if (lx)
            lx->setOffset(ox);
        if (ly)
            ly->setOffset(oy);
    };
    return link;
}

// What both editors do alike: they own the controller and give the dialog its view, the
// read-out labels and the navigation buttons.
template <typename Interface, typename Control>
class CurveSupportEditor : public Interface {
public:
    explicit CurveSupportEditor(VectorOperation& operation) : m_control(&operation) {}

    VectorOperation* operation() const override { return m_control.operation(); }
    int curveCount() const override { return m_control.curveCount(); }
    // Fills m_view as a side effect. run() hands m_view to exec(), so the dialog has to ask for
    // its view before that; until then the pointer is null.
    QWidget* viewWidget() override { return makeView(m_view); }
    // The labels passed in must really be LabelCoord objects, or null, because static_cast checks
    // nothing at run time. They are also remembered here since run() puts them into the link, so
    // this has to be called before the link is made.
    void setCoordinateLabels(QLabel* x, QLabel* y) override
    {
        m_labelX = static_cast<LabelCoord*>(x);
        m_labelY = static_cast<LabelCoord*>(y);
        m_control.setCoordinateLabels(m_labelX, m_labelY, nullptr);
    }
    void setViewButtons(const EditViewButtons& buttons) override
    {
        m_control.setViewControls(buttons);
        m_control.connectViewButtons();
    }
    void setUseTranslatedCoordinates(bool translated) override { m_control.setUseTranslatedCoordinates(translated); }
    void refreshView() override { m_control.refreshView(); }
    void onButtonItemsVisible() override { m_control.onButtonItemsVisible(); }

protected:
    Control m_control;
    QPointer<GLBaseWindow> m_view;
    LabelCoord* m_labelX = nullptr;
    LabelCoord* m_labelY = nullptr;
};

class TabsEditor final : public CurveSupportEditor<IEditCurveTabsControl, EditCurveProfilingTabsControl> {
public:
    using CurveSupportEditor::CurveSupportEditor;

    bool run(QWidget* parent)
    {
        DlgEditCurveProfilingTabs dialog(this, parent);
        // Set only after the dialog's constructor has returned. Calls made from inside that
        // constructor still find null, and the methods that need the dialog's values then return
        // without doing anything.
        m_dialog = &dialog;
        m_control.setDialogLink(linkOf(
            &dialog, dialog.showToolpathsButton(), [&dialog] { dialog.updateTabCount(); }, m_labelX, m_labelY));
        // The drawn tabs take the sizes the dialog shows.
        m_control.onChangeTabLength(dialog.fixedTabLength());
        m_control.onChangeTabHeight(dialog.fixedTabHeight());
        const int result = m_control.exec(dialog, m_view);
        // The count callback refers to the local dialog by reference, so the link is emptied
        // before the dialog goes out of scope.
        m_control.setDialogLink({});
        m_dialog = nullptr;
        return result == QDialog::Accepted;
    }

    // The tool number selects the mode and the flag is passed on unchanged: tool 2 with on false
    // becomes onButtonMove(false). Numbers other than 0 to 2 are ignored.
    void onToolButton(int tool, bool on) override
    {
        switch (tool) {
        case 0: m_control.onButtonAdd(on); break;
        case 1: m_control.onButtonDelete(on); break;
        case 2: m_control.onButtonMove(on); break;
        default: break;
        }
    }
    void onButtonShowToolpaths(bool show) override { m_control.onButtonShowToolpaths(show); }
    void onButtonAutoGenerate() override
    {
        if (!m_dialog || !m_dialog->checkForGeneration())
            return;
        ProfilingTabSettings settings;
        m_control.autoGenerate(m_dialog->currentSettings(settings));
    }
    // Takes the dialog's settings as they stand, without the checkForGeneration() that has to pass
    // before tabs are generated.
    void storeToOperation() override
    {
        if (!m_dialog)
            return;
        ProfilingTabSettings settings;
        m_control.storeTabs(m_dialog->currentSettings(settings));
    }
    int tabCount() const override { return m_control.tabCount(); }
    void onChangeTabLength() override
    {
        if (m_dialog)
            m_control.onChangeTabLength(m_dialog->fixedTabLength());
    }
    void onChangeTabHeight() override
    {
        if (m_dialog)
            m_control.onChangeTabHeight(m_dialog->fixedTabHeight());
    }

private:
    DlgEditCurveProfilingTabs* m_dialog = nullptr;
};

class DogBonesEditor final : public CurveSupportEditor<IEditCurveDogBonesControl, EditCurveDogBonesControl> {
public:
    using CurveSupportEditor::CurveSupportEditor;

    bool run(QWidget* parent)
    {
        DlgEditCurveDogBones dialog(this, parent);
        m_dialog = &dialog;
        // This link has a second part, a callback that fetches the settings whenever the
        // controller asks. It sees what the dialog holds at that moment, so no starting sizes are
        // handed over as in the tabs editor.
        m_control.setDialogLink(
            linkOf(
                &dialog, dialog.showToolpathsButton(), [&dialog] { dialog.updateBoneCount(); }, m_labelX, m_labelY),
            [&dialog] { return dialog.currentSettings(); });
        const int result = m_control.exec(dialog, m_view);
        m_control.setDialogLink({}, {});
        m_dialog = nullptr;
        return result == QDialog::Accepted;
    }

    // There is no move tool here: only 0 and 1 have an effect, and a 2 is ignored.
    void onToolButton(int tool, bool on) override
    {
        if (tool == 0)
            m_control.onButtonAdd(on);
        else if (tool == 1)
            m_control.onButtonDelete(on);
    }
    void onButtonShowToolpaths(bool show) override { m_control.onButtonShowDogBoneToolpaths(show); }
    void onButtonDeleteAll() override { m_control.onButtonDeleteAll(); }
    void onButtonAutoGenerate() override
    {
        if (m_dialog && m_dialog->checkForGeneration())
            m_control.autoGenerate(m_dialog->currentSettings());
    }
    void storeToOperation() override
    {
        if (m_dialog)
            m_control.storeDogBones(m_dialog->currentSettings());
    }
    int boneCount() const override { return m_control.dogBoneCount(); }

private:
    DlgEditCurveDogBones* m_dialog = nullptr;
};

} // namespace

// Editor and controller are built for this one call and destroyed on return. The result only tells
// whether the dialog ended with Accepted.
bool runCustomTabsDialog(QWidget* parent, VectorOperation& operation)
{
    TabsEditor editor(operation);
    return editor.run(parent);
}

bool runCustomDogBonesDialog(QWidget* parent, VectorOperation& operation)
{
    DogBonesEditor editor(operation);
    return editor.run(parent);
}

} // namespace kelvora
