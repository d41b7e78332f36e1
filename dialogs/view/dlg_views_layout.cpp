/*
 * Offers nine window layouts and the view sync, and writes the choice into a part. The button ids
 * carry the choice: an id above kStandardViewsOffset stands for a layout plus standard views. The
 * constructor hooks a load and a store function into m_fields and loads the part; storeData runs
 * the store function, which also turns the cameras when asked and sets m_viewsChanged.
 */
#include "dialogs/view/dlg_views_layout.h"

#include "dialogs/view/view_dialog_resources.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/part/part.h"
#include "ui/toolkit/check_box.h"
#include "ui/toolkit/dialog_button_row.h"
#include "ui/toolkit/radio_group.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QIcon>
#include <QVBoxLayout>

namespace kelvora {

namespace {

struct ViewsLayoutText {
    Q_DECLARE_TR_FUNCTIONS(DlgViewsLayout)
};

const QString viewsLayoutGeometryKey = QStringLiteral("DlgViewsLayout");

struct LayoutButton {
    const char* picture;
    int id;
};

// Row by row, as the grid shows them.
constexpr LayoutButton kButtons[9] = {
    {":/gfx/view/layout_1.svg", 0},    {":/gfx/view/layout_2HOR.svg", 3}, {":/gfx/view/layout_3HOR.svg", 5},
    {":/gfx/view/layout_2VER.svg", 4}, {":/gfx/view/layout_2L2R.svg", 1}, {":/gfx/view/layout_2L2R_default.svg", 10000},
    {":/gfx/view/layout_3VER.svg", 6}, {":/gfx/view/layout_3L1R.svg", 2}, {":/gfx/view/layout_3L1R_default.svg", 10001},
};

} // namespace

// Takes the angles from the first scene of the default project's default part. A step of that
// chain may be null, or the scene may be of another type; then the fixed angles are used.
ViewAngles defaultViewAngles()
{
    const ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* defaults = context ? context->defaultProject() : nullptr;
    const Part* part = defaults ? defaults->defaultPart() : nullptr;
    const auto* first = part ? dynamic_cast<const Drawing_ViewScene*>(part->scene(0)) : nullptr;
    if (!first)
        return ViewAngles{-75.0, 30.0, 7.6};
    return ViewAngles{first->camera().rotationX(), first->camera().rotationY(), first->camera().rotationZ()};
}

void setStandardViewpoints(Part& part, const ViewAngles& defaultAngles)
{
    // One code per scene, by index: scene 0 gets the default view, scenes 1 to 3 top, front and
    // right.
    constexpr int kCodes[Part::kSceneCount] = {ViewDefault, ViewTop, ViewFront, ViewRight};
    for (int view = 0; view < Part::kSceneCount; ++view) {
        auto* scene = dynamic_cast<Drawing_ViewScene*>(part.scene(view));
        if (!scene)
            continue;
        // The default angles go in first, so that ViewDefault for scene 0 refers to the new ones.
        scene->camera().setDefaultRotation(defaultAngles);
        scene->camera().setViewpoint(kCodes[view]);
    }
}

DlgViewsLayout::DlgViewsLayout(Part& part, int activeView, QWidget* parent)
    : DlgBase(parent), m_part(part), m_activeView(activeView)
{
    // The picture paths start with :/, Qt's resource prefix, so the resources are set up before an
    // icon is loaded.
    ensureViewDialogResources();
    setHelpTopic(QStringLiteral("hidd_views_layout.htm"));
    setObjectName(QStringLiteral("DlgViewsLayout"));
    setWindowTitle(ViewsLayoutText::tr("Views Layout"));

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(true);
    for (int i = 0; i < 9; ++i) {
        auto* button = new RadioButton(this);
        button->setObjectName(QStringLiteral("radioLayout%1").arg(kButtons[i].id));
        button->setIcon(QIcon(QString::fromLatin1(kButtons[i].picture)));
        button->setIconSize(QSize(64, 48));
        m_buttons->addButton(button, kButtons[i].id);
        grid->addWidget(button, i / 3, i % 3);
    }
    m_buttons->button(0)->setChecked(true);
    m_layouts = new RadioGroup(this);
    m_layouts->setButtonGroup(m_buttons);

    m_sync = new CheckBox(this);
    m_sync->setText(ViewsLayoutText::tr("Sync the Items Visible settings between all views"));
    m_sync->setObjectName(QStringLiteral("checkSyncViews"));
    layout->addWidget(m_sync);
    QDialogButtonBox* buttons =
        addButtonRow(layout, this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    buttons->setObjectName(QStringLiteral("buttonBox"));

    restoreWindowGeometry(viewsLayoutGeometryKey);
    // A layout with standard views also turns every view to its standard angle; whether the
    // views changed depends on the layout and the sync together.
    m_fields.hook(
        {m_layouts, m_sync}, {},
        [this](const Part& part) {
            m_layouts->setCheckedId(part.windowLayout());
            m_sync->setValue(part.syncViews());
        },
        [this](Part& part) {
            // Example: id 3 stores layout 3 and leaves the angles alone. An id above the offset is
            // first reduced to a plain layout code, and the cameras are turned as well.
            int code = m_layouts->checkedId();
            const bool standardViews = code > kStandardViewsOffset;
            if (standardViews)
                code -= kStandardViewsOffset;
            // A negative code, which QButtonGroup uses for nothing checked, keeps the layout as it
            // is.
            if (code >= 0)
                part.setWindowLayout(code);
            if (standardViews)
                setStandardViewpoints(part, defaultViewAngles());
            bool syncShowsSeveral = false;
            // Sync is set only when it differs, with the active view passed along. It counts as a
            // change of the views only when it was switched on and the layout is not 0, the single
            // view: switched on with layout 3 gives true, switched off gives false.
            if (m_sync->isChecked() != part.syncViews()) {
                part.setSyncViews(m_sync->isChecked(), m_activeView);
                syncShowsSeveral = part.syncViews() && code > 0;
            }
            m_viewsChanged = standardViews || syncShowsSeveral;
        },
        {});
    m_fields.load(m_part);
    connectButtonBox(buttons);
}

DlgViewsLayout::~DlgViewsLayout() = default;

// Runs the store function hooked in the constructor; m_viewsChanged holds its result only after
// this.
void DlgViewsLayout::storeData()
{
    m_fields.store(m_part);
}

void DlgViewsLayout::hideEvent(QHideEvent* event)
{
    saveWindowGeometry(viewsLayoutGeometryKey);
    DlgBase::hideEvent(event);
}

} // namespace kelvora
