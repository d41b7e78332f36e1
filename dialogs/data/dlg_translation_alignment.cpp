#include "dialogs/data/dlg_translation_alignment.h"

#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "ui/toolkit/dialog_button_row.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kelvora {

namespace {

struct TranslationAlignmentText {
    Q_DECLARE_TR_FUNCTIONS(DlgTranslationAlignment)
};

const QString translationAlignmentGeometryKey = QStringLiteral("DlgTranslationAlignment");
constexpr double kSameTol = 1e-6;

} // namespace

Point2D alignmentTranslation(int xId, int yId, const Box3D& reference, const Rect2D& data)
{
    Point2D t;
    t.x = xId == 0   ? reference.minX - data.minX
          : xId == 1 ? reference.centerX() - data.centerX()
                     : reference.maxX - data.maxX;
    t.y = yId == 0   ? reference.minY - data.minY
          : yId == 1 ? reference.centerY() - data.centerY()
                     : reference.maxY - data.maxY;
    return t;
}

DlgTranslationAlignment::DlgTranslationAlignment(const Setup& setup, QWidget* parent)
    : DlgBase(parent), m_mode(setup.mode), m_part(setup.part), m_translation(setup.translation), m_data(setup.data),
      m_customBlock(setup.customBlock), m_geometry(setup.geometry), m_otherData(setup.otherData)
{
    setObjectName(QStringLiteral("DlgTranslationAlignment"));
    setHelpTopic(QStringLiteral("hidd_panningalignment.htm"));
    const bool vector = m_mode == VectorMode;
    setWindowTitle(vector ? TranslationAlignmentText::tr("Align Vector Data")
                          : TranslationAlignmentText::tr("Align Bitmap Data"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int g = 0; g < 3; ++g) {
        m_buttons[g] = new QButtonGroup(this);
        m_groups[g] = new RadioGroup(this);
    }
    const auto addButton = [this](int group, int id, const QString& text, QLayout* into, QWidget* parent) {
        auto* button = new QRadioButton(text, parent);
        m_buttons[group]->addButton(button, id);
        into->addWidget(button);
        return button;
    };
    // The side buttons show the side they align: below the button in the X row, beside it in
    // the Y column.
    const auto addSide = [&](int group, int id, const QString& text, const QString& picture, QBoxLayout* into,
                             QWidget* parent) {
        QBoxLayout* cell = group == 0 ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
        addButton(group, id, text, cell, parent);
        auto* label = new QLabel(parent);
        label->setPixmap(QPixmap(picture));
        label->setFixedSize(40, 40);
        label->setScaledContents(true);
        cell->addWidget(label);
        into->addLayout(cell);
    };
    auto* xGroup = new QGroupBox(TranslationAlignmentText::tr("X Alignment"), this);
    auto* xRow = new QHBoxLayout(xGroup);
    addSide(0, 0, TranslationAlignmentText::tr("Left"), QStringLiteral(":/gfx/part/align_hor_left.svg"), xRow, xGroup);
    addSide(0, 1, TranslationAlignmentText::tr("Center"), QStringLiteral(":/gfx/part/align_hor_center.svg"), xRow,
            xGroup);
    addSide(0, 2, TranslationAlignmentText::tr("Right"), QStringLiteral(":/gfx/part/align_hor_right.svg"), xRow,
            xGroup);
    auto* yGroup = new QGroupBox(TranslationAlignmentText::tr("Y Alignment"), this);
    auto* yColumn = new QVBoxLayout(yGroup);
    addSide(1, 2, TranslationAlignmentText::tr("Back"), QStringLiteral(":/gfx/part/align_ver_top.svg"), yColumn,
            yGroup);
    addSide(1, 1, TranslationAlignmentText::tr("Center"), QStringLiteral(":/gfx/part/align_ver_center.svg"), yColumn,
            yGroup);
    addSide(1, 0, TranslationAlignmentText::tr("Front"), QStringLiteral(":/gfx/part/align_ver_bottom.svg"), yColumn,
            yGroup);
    const QString referenceTitle =
        (vector ? TranslationAlignmentText::tr("Align sides of the vector data with same side of")
                : TranslationAlignmentText::tr("Align sides of the bitmap with same side of"))
        + QStringLiteral(" ...");
    auto* referenceGroup = new QGroupBox(referenceTitle, this);
    auto* referenceColumn = new QVBoxLayout(referenceGroup);
    const KvProject* project = m_part ? m_part->project() : nullptr;
    addButton(2, CadZero, TranslationAlignmentText::tr("CAD zero-point"), referenceColumn, referenceGroup);
    addButton(2, VectorData, TranslationAlignmentText::tr("Vector data"), referenceColumn, referenceGroup)
        ->setEnabled(!vector && project && project->isVectorDataPresent());
    addButton(2, GeometryData, TranslationAlignmentText::tr("Geometry data"), referenceColumn, referenceGroup)
        ->setEnabled(project && project->isGeometryDataPresent());
    addButton(2, BitmapData, TranslationAlignmentText::tr("Bitmap data"), referenceColumn, referenceGroup)
        ->setEnabled(vector && project && project->isBitmapDataPresent());
    addButton(2, CustomBlock, TranslationAlignmentText::tr("Custom Material block"), referenceColumn, referenceGroup)
        ->setEnabled(m_customBlock.isValid());
    grid->addWidget(xGroup, 0, 1);
    grid->addWidget(yGroup, 1, 0);
    grid->addWidget(referenceGroup, 1, 1);
    // An incomplete choice is refused by checkValues with the dialog's own message.
    for (int g = 0; g < 3; ++g) {
        m_groups[g]->setButtonGroup(m_buttons[g]);
        m_groups[g]->setOptional();
    }

    QDialogButtonBox* box =
        addButtonRow(layout, this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    restoreWindowGeometry(translationAlignmentGeometryKey);

    selectCurrentAlignment();
    connectButtonBox(box);
}

DlgTranslationAlignment::~DlgTranslationAlignment() = default;

Box3D DlgTranslationAlignment::referenceBox(int id) const
{
    switch (id) {
    case CustomBlock: return m_customBlock;
    case GeometryData: return m_geometry;
    case BitmapData:
    case VectorData: return m_otherData;
    default: return Box3D{};
    }
}

void DlgTranslationAlignment::selectCurrentAlignment()
{
    for (int reference = 0; reference <= VectorData; ++reference) {
        const QAbstractButton* button = m_buttons[2]->button(reference);
        if (!button || !button->isEnabled())
            continue;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                const Point2D t = alignmentTranslation(x, y, referenceBox(reference), m_data);
                if (std::abs(t.x - m_translation.x) <= kSameTol && std::abs(t.y - m_translation.y) <= kSameTol) {
                    m_groups[0]->setCheckedId(x);
                    m_groups[1]->setCheckedId(y);
                    m_groups[2]->setCheckedId(reference);
                    return;
                }
            }
    }
}

bool DlgTranslationAlignment::checkValues(bool showMessages)
{
    for (const QButtonGroup* group : m_buttons)
        if (group->checkedId() < 0) {
            if (showMessages)
                Messenger::error(this, TranslationAlignmentText::tr("You need to select an alignment first!"));
            return false;
        }
    return true;
}

void DlgTranslationAlignment::storeData()
{
    m_translation = alignmentTranslation(m_buttons[0]->checkedId(), m_buttons[1]->checkedId(),
                                         referenceBox(m_buttons[2]->checkedId()), m_data);
}

void DlgTranslationAlignment::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry(translationAlignmentGeometryKey);
    DlgBase::closeEvent(event);
}

} // namespace kelvora
