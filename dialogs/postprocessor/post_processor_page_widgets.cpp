#include "dialogs/postprocessor/post_processor_page_widgets.h"

#include "ui/toolkit/combo_box.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/radio_group.h"
#include "ui/toolkit/txt.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct PageWidgetsText {
    Q_DECLARE_TR_FUNCTIONS(DlgPostProcessorPropertyPage)
};

LineEditStdString* command(QWidget* parent, const char* name)
{
    auto* edit = new LineEditStdString(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setVisibleSpaces(true);
    edit->setMinimumWidth(100);
    edit->setMaximumWidth(120);
    return edit;
}

LineEditInt* number(QWidget* parent, const char* name, int max, QLabel* label)
{
    auto* edit = new LineEditInt(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(0, max);
    edit->setFixedWidth(50);
    if (label)
        edit->takeLabelText(label);
    return edit;
}

} // namespace

NumberCommandControls buildNumberCommand(QWidget* page, int factorDecimals, bool namedByLabels)
{
    NumberCommandControls c;
    c.group = new QGroupBox(PageWidgetsText::tr("Command"), page);
    c.group->setObjectName(QStringLiteral("groupCommand"));
    auto* grid = new QGridLayout(c.group);
    auto row = [&](int r, const QString& text, QWidget* edit) {
        auto* label = new QLabel(text, c.group);
        label->setBuddy(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        return label;
    };
    c.startCommand = command(page, "editStartCommand");
    row(0, PageWidgetsText::tr("Start command"), c.startCommand);
    auto* positionsLabel = new QLabel(PageWidgetsText::tr("Positions"), c.group);
    c.positions = number(page, "editNumPositions", 12, namedByLabels ? positionsLabel : nullptr);
    grid->addWidget(positionsLabel, 1, 0);
    grid->addWidget(c.positions, 1, 1);
    auto* decimalsLabel = new QLabel(PageWidgetsText::tr("Decimals"), c.group);
    c.decimals = number(page, "editNumDecimals", 10, namedByLabels ? decimalsLabel : nullptr);
    grid->addWidget(decimalsLabel, 2, 0);
    grid->addWidget(c.decimals, 2, 1);
    c.factor = new LineEditDouble(page);
    c.factor->setObjectName(QStringLiteral("editFactor"));
    c.factor->setDecimals(factorDecimals);
    c.factor->setFixedWidth(50);
    row(3, PageWidgetsText::tr("Factor"), c.factor);
    c.endCommand = command(page, "editEndCommand");
    row(4, PageWidgetsText::tr("End command"), c.endCommand);
    return c;
}

QGroupBox* buildRadioChoice(QWidget* page, const QString& title, RadioGroup* group,
                            std::initializer_list<std::pair<int, QString>> buttons, const char* objectName)
{
    auto* box = new QGroupBox(title, page);
    box->setObjectName(QLatin1String(objectName));
    auto* column = new QVBoxLayout(box);
    auto* buttonGroup = new QButtonGroup(box);
    for (const auto& [id, text] : buttons) {
        auto* button = new QRadioButton(text, box);
        button->setObjectName(QStringLiteral("radio%1").arg(id));
        buttonGroup->addButton(button, id);
        column->addWidget(button);
    }
    group->setButtonGroup(buttonGroup);
    return box;
}

QString placementText(int id)
{
    switch (id) {
    case 0: return PageWidgetsText::tr("Place on separate line");
    case 1: return PageWidgetsText::tr("Place before movement");
    default: return PageWidgetsText::tr("Place after movement");
    }
}

ComboBoxWithIDs* timeUnitCombo(QWidget* page, const char* objectName)
{
    auto* combo = new ComboBoxWithIDs(page);
    combo->setObjectName(QLatin1String(objectName));
    // Milliseconds come first although their code is 3.
    for (int code : {3, 0, 1, 2})
        combo->addItem(::Txt::getTimeUnitName(code), code);
    combo->setRequired();
    return combo;
}

ComboBoxWithIDs* angleUnitCombo(QWidget* page, const char* objectName)
{
    auto* combo = new ComboBoxWithIDs(page);
    combo->setObjectName(QLatin1String(objectName));
    for (int code : {0, 1})
        combo->addItem(::Txt::getAngleUnitName(code), code);
    combo->setRequired();
    return combo;
}

} // namespace kelvora
