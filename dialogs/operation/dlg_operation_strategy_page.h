/*
 * Ties a family number from 0 to 7 to one radio button and one strategy widget, both kept in
 * arrays indexed by that number. The strategy widgets point back to this page and ask it for the
 * operation, the part, the current area and the current cutter, so what they show can depend on
 * unsaved values from elsewhere in the dialog.
 */
#pragma once
// The Strategy page of the operation dialog: one of eight strategy families, chosen by radio
// buttons with pictures, and below them the chosen family's widget. Only the shown widget is
// checked and stored.

#include "dialogs/operation/dlg_operation_property_page.h"

#include <array>

class QButtonGroup;
class RadioButton;
class RadioGroup;
class StackedWidget;
class WidgetBaseOperationStrategy;
class WidgetOperationStrategyCircular;
class WidgetOperationStrategyContourOnly;
class WidgetOperationStrategyParallel;

class DlgOperationStrategyPage : public DlgOperationPropertyPage {
    Q_OBJECT

public:
    explicit DlgOperationStrategyPage(DlgOperation* dialog);

    bool checkValues(bool showMessage, bool onTabChange) override;
    bool showWarnings() override;
    bool checkAfterStore() override;
    void setupControls() override;
    void connectSignals() override;
    void updateControls() override;

    void cutterChanged();
    void showStrategy(int family);

    int currentStrategyType() const;
    int checkedMainStrategy() const;
    int currentSubsampling() const;
    double currentParallelAngle() const;
    double currentContourOffset() const;
    bool isRoundStrategySelected() const;
    bool isParallelAlongY() const;
    bool isParallelAlongX() const;
    bool isHelixSelected() const;
    bool isOneWayStrategy() const;
    bool isMeanderSortPossible() const;

    // family must be 0 to 7: the cast turns a negative number into a huge index, and operator[]
    // does not check the range.
    WidgetBaseOperationStrategy* widget(int family) const { return m_widgets[std::size_t(family)]; }
    WidgetBaseOperationStrategy* currentWidget() const;
    RadioGroup* strategyGroup() const { return m_group; }
    RadioButton* radio(int family) const { return m_radios[std::size_t(family)]; }
    StackedWidget* stackDetails = nullptr;

public slots:
    void onRadioChangeStrategy(int family);

private:
    void bindFields();
    void storeStrategy(kelvora::Operation& op);
    WidgetOperationStrategyParallel* parallelWidget() const;
    WidgetOperationStrategyCircular* circularWidget() const;
    WidgetOperationStrategyContourOnly* contourWidget() const;

    RadioGroup* m_group;
    QButtonGroup* m_buttons = nullptr;
    // Value-initialised, so a slot holds null until its widget is made; the radio array below
    // works the same way.
    std::array<WidgetBaseOperationStrategy*, 8> m_widgets{};
    std::array<RadioButton*, 8> m_radios{};
};
