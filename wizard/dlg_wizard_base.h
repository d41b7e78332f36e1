#pragma once
// The frame of every machining wizard dialog: the step bar on top, coloured bold buttons with a
// custom button that reads "Apply" or "Calculate", Help, a Back that stores and validates the
// page first, the cancel question, the shared window geometry, and the protocol between the
// dialog, its pages and the runner. The wizard types derive from it and add their pages.

#include "wizard/flow_widget.h"

#include <QString>
#include <QWizard>

#include <initializer_list>

namespace kelvora {

class KvProject;
class OperationBase;
class Part;
class Wizard;
class WizardPageBase;

class DlgWizardBase : public QWizard {
    Q_OBJECT

public:
    DlgWizardBase(QWidget* parent, Wizard* runner, KvProject* project);

    Wizard* runner() const { return m_runner; }
    KvProject* project() const { return m_project; }
    FlowWidget& flowWidget() { return m_flow; }

    // ---- what the wizard types implement ----
    virtual void refresh() {}
    virtual void completeProject() = 0;
    virtual void removeExtraSides() {}
    virtual OperationBase* createOperation(Part* part, const QString& name) = 0;
    virtual void syncCutterToNextPages(WizardPageBase*) {}
    virtual void updateMaterialBlock() {}
    virtual void updateSupports() {}

    // Adds a page with the dialog's margins; the page's id (from 0 in the order of adding).
    int addWizardPage(QWizardPage* page);
    // Every input of the pages reports edits to onDataModified; call after adding the pages.
    void connectPageSignals();

    void showApplyButton();
    void showCalculateButton();
    void setCustomButtonEnabled(bool enabled);
    void hideCustomButton();
    bool isCustomButtonCalculate() const;

    // True on the steps before the first operation step.
    bool isBeforeOperationSteps() const;
    void disableCancelQuestion() { m_askOnCancel = false; }
    bool isCancelQuestionEnabled() const { return m_askOnCancel; }
    // Resets every operation's speeds when the machine is not the default project's or a speed
    // fails its check.
    void checkSpeeds();

    // The style sheet of a button colour ("006030") for the palette.
    static QString buttonStyleSheet(const QString& colour, bool darkPalette);
    bool isDarkPaletteDialog() const { return m_darkPalette; }

    // Stores the current page, refreshes; Back; the Calculate action.
    void applyCurrentPage();
    // The current page follows what the window's views show now.
    void followShownStates();
    bool goBack();
    void calculate();
    void showHelp();

public slots:
    void backClicked();
    void accept() override;
    void reject() override;
    void onCustomButton();
    void onCurrentIdChanged(int id);
    void onPrevRequested(int steps, int targetIndex);
    void onNextRequested(int steps, int targetIndex);
    void onDataModified();
    void prepareNext();

protected:
    // The construction every wizard type shares: the title, the pages in order, the run starting
    // on the step after the start page, and the pages' inputs reporting edits.
    void setUpPages(const QString& title, std::initializer_list<QWizardPage*> pages);
    // Part 0 active with fresh boundings, the views and the tree refreshed, the speeds checked.
    void startOnFirstPart();
    void showEvent(QShowEvent* event) override;
    void setDialogHelpTopic(const QString& topic) { m_helpTopic = topic; }

private:
    static constexpr int kStandardHeight = 644;

    void applyDialogSize();
    void fitHeightToPage();
    void setupButtons();
    void connectButtons();
    void afterApply();
    bool confirmCancel();
    WizardPageBase* page(int id) const;

    FlowWidget m_flow;
    KvProject* m_project;
    Wizard* m_runner;
    bool m_askOnCancel = true;
    bool m_darkPalette;
    QString m_helpTopic;
    QString m_applyText;
    QString m_calculateText;
};

} // namespace kelvora
