#pragma once
// The base of the postprocessor dialog's pages: the edited postprocessor, the example line a
// page shows under its settings (placeholders filled from the current project's first
// operation, then quoted), and the reads of other pages' current, not yet stored controls.

#include "ui/toolkit/dlg_property_page.h"
#include "ui/toolkit/page_binding.h"

#include <QString>

#include <string>

class QGridLayout;
class QLabel;
class LineEditDouble;
class LineEditInt;
class LineEditStdString;

namespace kelvora {

class DlgPostProcessor;
class OperationBase;
class PostProcessor;

// The text between two double quote characters, so that blanks and an empty text show.
std::string quoteText(const std::string& text);

class DlgPostProcessorPropertyPage : public DlgPropertyPage {
    Q_OBJECT

public:
    // Neither pointer is owned; the page stores into postProcessor when the dialog applies.
    DlgPostProcessorPropertyPage(DlgPostProcessor* dialog, PostProcessor* postProcessor);

    // On the current page: the example follows the edit.
    void markModified(bool isCurrent) override;
    // Rebuilds the page's example label; pages without one keep this.
    virtual void updateExample() {}
    // Whether the page's field table binds this widget (or radio group).
    virtual bool bindsWidget(const QObject* widget) const = 0;

    // The first operation of the current project's first part, or null.
    static const OperationBase* exampleOperation();
    // printf "%W.Df" of value * factor (nc_example.h).
    static std::string formatExampleNumber(int width, int decimals, double value, double factor);
    // The placeholders replaced with the example values of the dialog's pages; the laser
    // power stands for the spindle speed when useLaserPower is set.
    std::string substituteExample(std::string text, bool useLaserPower, int laserPower) const;
    // quoteText of substituteExample(prefix + value + suffix).
    std::string buildExample(const std::string& prefix, const std::string& value, const std::string& suffix) const;

    // The other pages' current controls.
    int decimalCharacter() const;
    int endCommandLineCount() const;
    QString hotWireMovementExample(const std::string& zCharacter, const std::string& xSlaveCharacter,
                                   const std::string& zSlaveCharacter) const;
    bool isMovementLinear() const;
    bool isSpindlespeedChecked() const;
    std::string spindlespeedExampleValue() const;
    std::string spindlespeedExample(int speed) const;
    std::string laserPowerExampleValue(int power) const;
    std::string feedrateExampleNcValue() const;
    std::string feedrateExampleValue() const;
    std::string feedrateExample() const;

    PostProcessor* postProcessor() const { return m_postProcessor; }
    DlgPostProcessor* postProcessorDialog() const { return m_dialog; }

protected:
    // A page shows its example as it stands when it comes forward.
    void showEvent(QShowEvent* event) override;
    const QString& errorCaption() const { return m_errorCaption; }
    // The checked id of a radio group, or the stored value when no button matched it: a value
    // the dialog does not know is written back as it was.
    static int checkedOrStored(int checkedId, int stored);

    // Controls the pages build alike.
    LineEditStdString* commandEdit(const char* name, bool keepSpaces = true);
    LineEditInt* intEdit(const char* name, int min, int max, QLabel* label = nullptr);
    LineEditDouble* factorEdit(const char* name, int decimals);
    // The "Example:" label and the example text in row row of grid, spanning columns.
    QLabel* addExampleRow(QGridLayout* grid, int row, int columns, QLabel** label = nullptr);

private:
    DlgPostProcessor* m_dialog;
    PostProcessor* m_postProcessor;
    QString m_errorCaption;
};

// A page whose widgets are bound to one record of the postprocessor, in a table of its own.
template <class Record>
class DlgPostProcessorRecordPage : public DlgPostProcessorPropertyPage {
public:
    using DlgPostProcessorPropertyPage::DlgPostProcessorPropertyPage;

    bool bindsWidget(const QObject* widget) const override { return m_fields.isBound(widget); }

protected:
    PageBinding<Record> m_fields;
};

} // namespace kelvora
