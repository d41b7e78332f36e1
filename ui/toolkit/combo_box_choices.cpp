/*
 * Fills three combos with fixed entries whose ids, not positions, carry the meaning. The direction
 * and strategy combos need one call of setup(): it adds the entries and connects
 * currentIndexChanged to onComboChange, which puts the entry's icon in the label. The 3D-mouse
 * combo fills itself in its constructor, taking texts from actions found in the top-level windows.
 */
#include "ui/toolkit/combo_box_choices.h"

#include "model/operation/operation.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QStandardItemModel>

#include <cmath>

// ---- milling direction ----

ComboBoxDirection::ComboBoxDirection(QWidget* parent) : ComboBoxWithIDs(parent) {}

// Id 0 has an icon although setup() adds no entry for it; direction() returns 0 when nothing is
// selected.
QString ComboBoxDirection::iconPath(int id)
{
    switch (id) {
    case 0: return QStringLiteral(":/gfx/oper/milling_direction_meander.svg");
    case 1: return QStringLiteral(":/gfx/oper/milling_direction_conventional.svg");
    case 2: return QStringLiteral(":/gfx/oper/milling_direction_climb.svg");
    default: return {};
    }
}

void ComboBoxDirection::setup(QLabel* iconLabel)
{
    m_iconLabel = iconLabel;
    addItem(tr("Conventional"), 1);
    addItem(tr("Climb"), 2);
    // Connected after the entries are added, so filling the combo does not touch the label; the
    // next change of index does.
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBoxDirection::onComboChange);
}

int ComboBoxDirection::direction() const
{
    const int id = currentId();
    return id < 0 ? 0 : id;
}

void ComboBoxDirection::onComboChange(int index)
{
    if (index < 0 || !m_iconLabel)
        return;
    const QString path = iconPath(idAt(index));
    m_iconLabel->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

// ---- 3D strategy ----

ComboBoxStrategy::ComboBoxStrategy(QWidget* parent) : ComboBoxWithIDs(parent) {}

QString ComboBoxStrategy::iconPath(int id)
{
    // Indexed by strategy id, so the order must match the ids given in setup().
    static const char* const paths[] = {":/gfx/oper/strategy_parallel.svg",  ":/gfx/oper/strategy_crosswise.svg",
                                        ":/gfx/oper/strategy_block.svg",     ":/gfx/oper/strategy_circular.svg",
                                        ":/gfx/oper/strategy_radial.svg",    ":/gfx/oper/strategy_offset.svg",
                                        ":/gfx/oper/strategy_waterline.svg", ":/gfx/oper/strategy_contouronly.svg"};
    if (id < 0 || id > 7)
        return {};
    return QString::fromLatin1(paths[id]);
}

void ComboBoxStrategy::setup(bool contourOnly, bool withoutRoundStrategies, QLabel* iconLabel)
{
    m_iconLabel = iconLabel;
    if (contourOnly) {
        addItem(tr("Contour"), 7);
    } else {
        addItem(tr("Parallel"), 0);
        addItem(tr("Crosswise"), 1);
        addItem(tr("Block"), 2);
        // Leaving out the round strategies shifts positions but not ids: Offset then sits at index
        // 3 and still has id 5.
        if (!withoutRoundStrategies) {
            addItem(tr("Circular"), 3);
            addItem(tr("Radial"), 4);
        }
        addItem(tr("Offset"), 5);
        addItem(tr("Waterlines"), 6);
    }
    connect(this, &QComboBox::currentIndexChanged, this, &ComboBoxStrategy::onComboChange);
}

int ComboBoxStrategy::mainStrategy() const
{
    const int id = currentId();
    return id < 0 ? 0 : id;
}

int ComboBoxStrategy::strategyType() const
{
    // The entry ids are cast straight to MainStrategyType, so they must keep that enum's values.
    return static_cast<int>(kelvora::toStrategyType(static_cast<kelvora::Operation::MainStrategyType>(mainStrategy())));
}

// Disables entries through their model flags instead of removing them, so ids and positions stay,
// and passing false enables all of them again. The current selection is not moved, even when its
// entry becomes disabled.
void ComboBoxStrategy::setParallelOnly(bool only)
{
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items)
        return;
    for (int i = 0; i < count(); ++i)
        if (QStandardItem* item = items->item(i)) {
            Qt::ItemFlags flags = item->flags();
            flags.setFlag(Qt::ItemIsEnabled, !only || idAt(i) == 0);
            item->setFlags(flags);
        }
}

void ComboBoxStrategy::onComboChange(int index)
{
    if (index < 0 || !m_iconLabel)
        return;
    const QPixmap pixmap(iconPath(idAt(index)));
    // Fits the height to the label's width: a 300 x 200 icon in a label 160 wide gives 106.67,
    // rounded to 107. An icon that failed to load has width 0, which must not become the divisor.
    if (pixmap.width() > 0)
        m_iconLabel->setMaximumHeight(
            static_cast<int>(std::floor(pixmap.height() * double(m_iconLabel->width()) / pixmap.width() + 0.5)));
    m_iconLabel->setPixmap(pixmap);
}

// ---- 3D-mouse button ----

namespace {

// Searches each top-level window with its descendants and returns the first action of that name.
QAction* mainWindowAction(const char* objectName)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* action = window->findChild<QAction*>(QLatin1String(objectName)))
            return action;
    return nullptr;
}

} // namespace

ComboBoxSpaceMouseButton::ComboBoxSpaceMouseButton(QWidget* parent) : ComboBoxWithIDs(parent)
{
    // Before the main window exists the commands show their menu texts.
    const auto action = [this](int id, const char* objectName, const QString& fallback) {
        // The text is read once, at construction; a later change of the action does not reach the
        // entry.
        QAction* a = mainWindowAction(objectName);
        addItem(a ? a->text() : fallback, id);
    };
    const auto tip = [this](int id, const char* objectName, const QString& fallback) {
        QAction* a = mainWindowAction(objectName);
        addItem((a ? a->toolTip() : fallback) + QStringLiteral("..."), id);
    };
    // Ids do not follow the list order: Top View has id 5 and stands before Front View with id 4.
    addItem(tr("None"), 0);
    action(1, "actionView_Previous", tr("&Previous View"));
    action(2, "actionView_Next", tr("&Next View"));
    addItem(tr("Step through standard views"), 3);
    action(5, "actionView_Top", tr("&Top View"));
    action(4, "actionView_Front", tr("&Front View"));
    action(7, "actionView_Right", tr("&Right View"));
    action(6, "actionView_Bottom", tr("&Bottom View"));
    action(8, "actionView_Back", tr("B&ack View"));
    action(9, "actionView_Left", tr("&Left View"));
    action(10, "actionView_Isometric", tr("&Isometric View"));
    action(11, "actionView_Default", tr("&Default View"));
    action(12, "actionView_ZoomAll", tr("Zoom &All (100%)"));
    addItem(tr("Enable / Disable Rotation"), 13);
    addItem(tr("Enable / Disable Panning"), 14);
    addItem(tr("Roll 90 degrees clockwise"), 15);
    addItem(tr("Roll 90 degrees counterclockwise"), 16);
    addItem(tr("Spin 90 degrees clockwise"), 18);
    addItem(tr("Spin 90 degrees counterclockwise"), 19);
    addItem(tr("Tilt 90 degrees clockwise"), 20);
    addItem(tr("Tilt 90 degrees counterclockwise"), 21);
    action(17, "actionView_Objects", tr("It&ems Visible..."));
    tip(24, "actionView_Viewpoint", tr("Custom Viewpoint"));
    tip(25, "actionView_Layout", tr("Views Layout"));
    action(23, "actionView_GeoInfo", tr("Part &Information"));
    action(22, "actionView_ProjectTree", tr("&Project Tree"));
}

void ComboBoxSpaceMouseButton::addItem(const QString& text, int id)
{
    QString plain = text;
    // Removes each &, wherever it stands: "It&ems Visible..." becomes "Items Visible...".
    plain.remove(u'&');
    ComboBoxWithIDs::addItem(plain, id);
}
