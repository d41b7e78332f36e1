/*
 * Lays out a form that proposes a pocketing operation to follow a V-carve, with the cutter as its
 * one editable choice. The constructor does nearly all the work: it creates the widgets, fills the
 * combo with flat cutters, then takes the texts and the allowance from the V-carve operation.
 * Nothing here creates the new operation or writes to the old one; the chosen cutter is fetched
 * afterwards through selectedCutter. The window geometry is restored in the constructor and saved
 * in closeEvent.
 */
#include "dialogs/data/dlg_vcarve_flattening.h"

#include "drivers/cutter.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/combo_box_items.h"
#include "ui/toolkit/txt.h"
#include "vector/extra_curves.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// Supplies tr() with the translation context DlgVCarveFlattening, so the lookups in this file
// depend on that name.
struct VCarveFlatteningText {
    Q_DECLARE_TR_FUNCTIONS(DlgVCarveFlattening)
};

// Restoring and saving must share this key; renaming it would lose the geometry that users have
// stored under it.
const QString vcarveFlatteningGeometryKey = QStringLiteral("DlgVCarveCleanUp");

// The cutter of the default project's default vector operation, when there is one.
Cutter* defaultVectorCutter()
{
    // Each link may be absent, so a missing context, project, part or operation ends in null, and
    // the constructor then leaves the combo's own selection alone.
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* defaults = context ? context->defaultProject() : nullptr;
    Part* part = defaults ? defaults->defaultPart() : nullptr;
    OperationBase* operation = part ? part->defaultOperation(0) : nullptr;
    return operation ? operation->cutter() : nullptr;
}

} // namespace

// The operation is read while the constructor runs and the texts are not refreshed later, so they
// show its state at that moment.
DlgVCarveFlattening::DlgVCarveFlattening(VectorOperation* vcarveOperation, const std::string& cleanupName,
                                         const QString& title, QWidget* parent)
    : DlgBase(parent), m_vcarveOperation(vcarveOperation), m_cleanupName(cleanupName)
{
    setObjectName(QStringLiteral("DlgVCarveFlattening"));
    setHelpTopic(QStringLiteral("hidd_vcarvecleanup.htm"));

    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(VCarveFlatteningText::tr(
                       "Here you can let Kelvora generate a cleanup operation for the current V-Carve operation."),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* group = new QGroupBox(VCarveFlatteningText::tr("Pocketing operation settings"), this);
    auto* grid = new QGridLayout(group);
    m_name = new QLineEdit(group);
    // Name and allowance are shown for information; being disabled, they cannot be typed in.
    m_name->setEnabled(false);
    m_cutter = new ComboBoxToolBase(group);
    m_cutter->setObjectName(QStringLiteral("comboCutter"));
    m_allowance = new QLineEdit(group);
    m_allowance->setEnabled(false);
    grid->addWidget(new QLabel(VCarveFlatteningText::tr("Name"), group), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(VCarveFlatteningText::tr("Cutter"), group), 1, 0);
    grid->addWidget(m_cutter, 1, 1);
    grid->addWidget(new QLabel(VCarveFlatteningText::tr("XY allowance"), group), 2, 0);
    grid->addWidget(m_allowance, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);

    m_settingsText = new QLabel(this);
    m_settingsText->setWordWrap(true);
    layout->addWidget(m_settingsText);
    auto* added = new QLabel(VCarveFlatteningText::tr("The Operation will be added when pressing OK."), this);
    added->setWordWrap(true);
    layout->addWidget(added);
    auto* noteRow = new QHBoxLayout;
    auto* noteCaption = new QLabel(VCarveFlatteningText::tr("Note:"), this);
    auto* note = new QLabel(
        VCarveFlatteningText::tr("The generated Operation may become incorrect when the V-Carve operation is "
                                 "edited.\nIn that case use the Update button to fix it."),
        this);
    note->setWordWrap(true);
    for (QLabel* red : {noteCaption, note})
        red->setStyleSheet(QStringLiteral("color : rgb(222,0,0);"));
    noteRow->addWidget(noteCaption, 0, Qt::AlignTop);
    noteRow->addWidget(note, 1);
    layout->addLayout(noteRow);
    layout->addStretch();
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setCenterButtons(true);
    layout->addWidget(buttons);

    // Only flat cutters can clear the floor the V-bit leaves.
    m_cutterGui.setupFlatCutterCombo(m_cutter);

    QString settings =
        VCarveFlatteningText::tr("Curve selection, Speeds and Machining depth will be copied from the V-Carving "
                                 "operation.\nThe XY allowance has been calculated from the depth and the angle of "
                                 "the V-cutter.");
    // The profile selection may be null, in which case the sentence about the block edge is left
    // out.
    const ExtraCurves* profiling = m_vcarveOperation->extraCurveSelection(VectorOperation::kProfile);
    if (profiling && profiling->extraCurveAtBlockEdge())
        settings += QLatin1Char('\n') + VCarveFlatteningText::tr("An extra curve at the block edge is used.");
    m_settingsText->setText(settings);

    // adjustSize comes after the restore, so the size follows sizeHint rather than a restored one.
    restoreWindowGeometry(vcarveFlatteningGeometryKey);
    adjustSize();
    connectButtonBox(buttons);

    m_name->setText(QString::fromStdString(m_cleanupName));
    // The default cutter is preselected when it is flat; another kind does not belong in a list of
    // flat cutters. This has to come after setupFlatCutterCombo has filled the combo.
    Cutter* preferred = defaultVectorCutter();
    if (preferred && preferred->isFlat())
        m_cutter->setCurrentTool(preferred);
    m_allowance->setText(
        QString::fromStdString(::Txt::formatDistanceWithUnit(m_vcarveOperation->vCarveCleanupAllowance())));
    setWindowTitle(title);
}

DlgVCarveFlattening::~DlgVCarveFlattening() = default;

Cutter* DlgVCarveFlattening::selectedCutter() const
{
    // Null when the combo has no current tool or holds something that is not a Cutter, so callers
    // must test the result.
    return dynamic_cast<Cutter*>(m_cutter->currentTool());
}

void DlgVCarveFlattening::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(vcarveFlatteningGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
