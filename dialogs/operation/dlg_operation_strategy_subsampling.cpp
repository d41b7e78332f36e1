/*
 * Lets the user pick a refinement factor in a combo box and writes it to an int that the caller
 * owns. The constructor builds the form and selects the entry of the factor passed in;
 * prepareApply reads the combo into a local copy, and storeData moves that copy to the target.
 * Factor and combo index differ by one throughout.
 */
#include "dialogs/operation/dlg_operation_strategy_subsampling.h"

#include "dialogs/operation/dlg_operation_property_page.h"

#include "ui/toolkit/txt.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// factor must not be null and must outlive the dialog: it is read here and written through again
// in storeData.
DlgOperationStrategySubsampling::DlgOperationStrategySubsampling(int* factor, int defaultFactor,
                                                                 DlgOperationPropertyPage* page)
    : DlgBase(page), m_target(factor), m_chosen(*factor), m_default(defaultFactor), m_page(page)
{
    setObjectName(QStringLiteral("DlgOperationStrategySubsampling"));
    setHelpTopic(QStringLiteral("hidd_surface_sampling_refinement.htm"));
    setWindowTitle(tr("Surface Sampling Refinement"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Refinement factor"), this));
    comboFactor = new QComboBox(this);
    comboFactor->setObjectName(QStringLiteral("comboFactor"));
    layout->addWidget(comboFactor);
    auto* note = new QLabel(tr("(Changing this factor, influences calculation time)"), this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);
    setFixedSize(350, 150);
    fillFactorCombo();
    // The entries must already be filled in, or there is no index to select. Index 0 is factor 1:
    // a kept 4 selects index 3, a 0 the first entry and a 12 the last.
    comboFactor->setCurrentIndex(std::clamp(m_chosen, 1, 9) - 1);
    connectButtonBox(buttons);
}

QStringList DlgOperationStrategySubsampling::entryTexts(const std::function<QString(int, int)>& gridSize,
                                                        int defaultFactor)
{
    QStringList texts;
    int decimals = 2;
    QString previous;
    for (int i = 1; i <= 9; ++i) {
        QString g = gridSize(i, decimals);
        // Neighbouring factors can round to the same text: 0.104 and 0.096 both give 0.10 at two
        // decimals. This entry and the later ones then get one more decimal.
        if (g == previous) {
            ++decimals;
            g = gridSize(i, decimals);
        }
        QString text;
        if (i == 1 && i == defaultFactor)
            text = QStringLiteral("1 (%1, %2)").arg(tr("no refinement"), tr("fits most cases"));
        else if (i == 1)
            text = QStringLiteral("1 (%1)").arg(tr("no refinement"));
        else
            text = QStringLiteral("%1 (%2 %3, %4 x %5)")
                       .arg(QString::number(i), tr("gridsize"), g, tr("calculation time"), QString::number(i * i));
        if (i == defaultFactor)
            text += QStringLiteral(" = ") + tr("default");
        texts << text;
        previous = g;
    }
    return texts;
}

void DlgOperationStrategySubsampling::fillFactorCombo()
{
    auto gridSize = [this](int factor, int decimals) {
        return QString::fromStdString(Txt::formatDistance(m_page->gridDistanceForSubsampling(factor), decimals));
    };
    comboFactor->addItems(entryTexts(gridSize, m_default));
}

void DlgOperationStrategySubsampling::prepareApply()
{
    // With nothing selected the index is -1 and the factor 0, which storeData raises to 1.
    m_chosen = comboFactor->currentIndex() + 1;
}

void DlgOperationStrategySubsampling::storeData()
{
    *m_target = std::max(1, m_chosen);
}
