#pragma once
// Items Visible of the active view: what the view shows of the part (general items, CAD data,
// toolpath style, the part's items and its simulation) and, per operation, whether it is shown
// and which of its drawings. Nothing reaches the scene before OK.

#include "ui/toolkit/dlg_base.h"

#include <array>
#include <memory>
#include <vector>

class CheckBox;
class ListBoxCheckableOperation;

namespace kelvora {

class Drawing;
class Drawing_ViewScene;
class Part;
class ViewItemsForm;

class DlgViewObjects : public DlgBase {
    Q_OBJECT

public:
    // The five drawings of an operation the boxes act on, in the order of their arrays.
    enum OperationDrawing { Segment, SegmentTranslucent, ZGrid, RenderedZGrid, Toolpath, OperationDrawingCount };
    // Check states kept per operation: 1 means the operation has no such drawing.
    static constexpr int kHidden = 0;
    static constexpr int kNotApplicable = 1;
    static constexpr int kShown = 2;

    // The scene is borrowed and must outlive the dialog; it and its part must not change while
    // the dialog runs.
    DlgViewObjects(Drawing_ViewScene& scene, QWidget* parent = nullptr);
    ~DlgViewObjects() override;

    // After OK: a Z-grid, rendered Z-grid or toolpath went from hidden to shown.
    bool newItemsShown() const { return m_newItemsShown; }

    ViewItemsForm& form() const { return *m_form; }
    CheckBox* simulationBox() const { return m_simulation; }
    ListBoxCheckableOperation* operationList() const { return m_list; }
    CheckBox* operationBox(OperationDrawing drawing) const { return m_operationBoxes[drawing]; }
    int state(int operation, OperationDrawing drawing) const { return m_states[std::size_t(operation)][drawing]; }

public slots:
    void onListOperationsSelectionChanged();
    void onCheckOperDrawings();

protected:
    void storeData() override;
    void hideEvent(QHideEvent* event) override;

private:
    void readOperationStates();
    void setDrawing(Drawing& drawing, int state);

    Drawing_ViewScene& m_scene;
    Part& m_part;
    std::unique_ptr<ViewItemsForm> m_form;
    CheckBox* m_simulation = nullptr;
    ListBoxCheckableOperation* m_list = nullptr;
    std::array<CheckBox*, OperationDrawingCount> m_operationBoxes{};
    std::vector<std::array<int, OperationDrawingCount>> m_states;
    bool m_newItemsShown = false;
};

} // namespace kelvora
