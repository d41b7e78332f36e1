// Every widget of the postprocessor dialog's pages that holds a value is bound, and what a
// user changes in them reaches the postprocessor with OK and shows again in a dialog opened on
// it; a dialog confirmed unchanged stores back exactly what it loaded.

#include "post_processor_dialog_fixture.h"
#include "support/bound_widgets.h"

#include "dialogs/postprocessor/dlg_post_processor_feedrate_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_general_page.h"
#include "dialogs/postprocessor/dlg_post_processor_machine_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_movement_page.h"
#include "dialogs/postprocessor/dlg_post_processor_program_pages.h"
#include "dialogs/postprocessor/dlg_post_processor_rapid_spindle_pages.h"
#include "drivers/post_processor.h"
#include "foundation/settings/ini_settings.h"
#include "ui/toolkit/line_edit.h"
#include "ui/toolkit/line_edit_numeric.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::test {
namespace {

// The postprocessor as its driver file holds it.
std::string written(PostProcessor& post)
{
    IniSettings out{File()};
    post.write(out);
    return out.toText();
}

// All eleven pages, the rotary ones too whether the dialog shows them or not.
std::vector<DlgPostProcessorPropertyPage*> everyPage(const DlgPostProcessor& d)
{
    return {d.generalPage(),         d.startEndPage(),     d.movementPage(),
            d.rapidPage(),           d.feedratePage(),     d.inverseTimeFeedratePage(),
            d.angularFeedratePage(), d.spindlespeedPage(), d.toolchangePage(),
            d.laserPage(),           d.hotWirePage()};
}

// What a widget holds: a number edit's number, whatever digits it shows, else its text.
QString valueOf(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const LineEditDouble*>(w))
        return QString::number(edit->value(), 'g', 12);
    return shownValue(w);
}

// Edits the walk's own change would make invalid, typed as a user would type them.
const std::map<QString, QString>& typedValues()
{
    static const std::map<QString, QString> values = {{QStringLiteral("editOrder"), QStringLiteral("ZYXAB")},
                                                      {QStringLiteral("editXDefault"), QStringLiteral("1")},
                                                      {QStringLiteral("editYDefault"), QStringLiteral("2")},
                                                      {QStringLiteral("editZDefault"), QStringLiteral("3")},
                                                      {QStringLiteral("editADefault"), QStringLiteral("\"a\"")},
                                                      {QStringLiteral("editBDefault"), QStringLiteral("5.5")}};
    return values;
}

// Each axis's edits on the movement page by the axis format they should reach.
FieldsReached<PostProcessor> axisFields()
{
    FieldsReached<PostProcessor> fields;
    const std::string_view letters = "XYZAB";
    for (int axis = 0; axis < int(letters.size()); ++axis) {
        const QString edit = QStringLiteral("edit") + QChar::fromLatin1(letters[std::size_t(axis)]);
        const auto text = [axis](std::string PostProcessorAxisFormat::*field) {
            return
                [axis, field](const PostProcessor& p) { return QString::fromStdString(p.axisSettings(axis).*field); };
        };
        const auto number = [axis](auto PostProcessorAxisFormat::*field) {
            return [axis, field](const PostProcessor& p) { return fieldNumber(double(p.axisSettings(axis).*field)); };
        };
        fields[edit + QStringLiteral("StartCommand")] = text(&PostProcessorAxisFormat::valueStartCommand);
        fields[edit + QStringLiteral("EndCommand")] = text(&PostProcessorAxisFormat::valueEndCommand);
        fields[edit + QStringLiteral("Default")] = text(&PostProcessorAxisFormat::valueDefault);
        fields[edit + QStringLiteral("Positions")] = number(&PostProcessorAxisFormat::numberOfPositions);
        fields[edit + QStringLiteral("Decimals")] = number(&PostProcessorAxisFormat::numberOfDecimals);
        fields[edit + QStringLiteral("Factor")] = number(&PostProcessorAxisFormat::factor);
    }
    return fields;
}

// Widgets of the other pages checked against their field: the line numbering group box's
// check is the switch of the rows inside it; the start and end edits hold one command a line.
FieldsReached<PostProcessor> pageFields()
{
    const auto commands = [](bool start) {
        return [start](const PostProcessor& p) {
            std::vector<std::string> startLines, endLines;
            p.getStartEndCommands(startLines, endLines);
            QStringList lines;
            for (const std::string& line : start ? startLines : endLines)
                lines << QString::fromStdString(line);
            return lines.join(QLatin1Char('\n'));
        };
    };
    return {{QStringLiteral("groupLineNumbering"), FieldOf<PostProcessor>::check(&PostProcessor::isLineNumberingUsed)},
            {QStringLiteral("editStartCommands"), commands(true)},
            {QStringLiteral("editEndCommands"), commands(false)}};
}

// One changed widget: its page, its place among the page's editable widgets and what it showed.
struct Changed {
    QString page;
    std::size_t index;
    QString name;
    QString shown;
};

class PostProcessorRoundTripTest : public PostProcessorDialogFixture {
protected:
    // End commands enough for the General page's stop line to move off 0.
    void SetUp() override
    {
        PostProcessorDialogFixture::SetUp();
        post.setStartEndCommands({"%"}, {"M5", "M30"});
        // The axes' formats apart, so that after the walk no two axes hold the same value and
        // an edit bound to another axis shows.
        const std::string letters = "XYZAB";
        for (int axis = 0; axis < 5; ++axis)
            post.setAxisFormat(axis, letters.substr(std::size_t(axis), 1), "e" + std::to_string(axis), 1 + axis,
                               2 + axis, 1.0 + axis, "");
    }

    // Changes every page's widgets in a dialog on post and presses OK. Only the pages the
    // dialog shows at the end store, so only their changes are kept.
    std::vector<Changed> changeEveryPage(PostProcessor& post)
    {
        std::vector<Changed> changed;
        std::string title = "round-trip";
        ScriptedMessageRunner messages;
        DlgPostProcessor dialog(nullptr, &post, true, &title);
        dialog.show();
        std::map<DlgPostProcessorPropertyPage*, std::vector<Changed>> byPage;
        for (DlgPostProcessorPropertyPage* page : everyPage(dialog)) {
            // The rotary page the feed rate page did not choose is not shown.
            const std::vector<DlgPropertyPage*> shownPages = dialog.pages();
            if (std::find(shownPages.begin(), shownPages.end(), page) == shownPages.end())
                continue;
            dialog.setCurrentPage(page);
            EXPECT_EQ(dialog.currentPage(), page)
                << page->objectName().toStdString() << " "
                << (messages.requests.empty() ? QString() : messages.requests.back().text).toStdString();
            const std::vector<QWidget*> widgets = editableWidgets(page);
            std::vector<QWidget*> walked;
            std::map<QWidget*, QString> shown;
            for (QWidget* w : widgets) {
                const auto typed = typedValues().find(w->objectName());
                if (typed == typedValues().end()) {
                    walked.push_back(w);
                } else if (auto* edit = qobject_cast<LineEdit*>(w)) {
                    edit->setValueText(typed->second, true);
                    shown[w] = shownValue(w);
                }
            }
            shown.merge(PageEditor(walked).changeAll());
            for (std::size_t i = 0; i < widgets.size(); ++i)
                if (shown.count(widgets[i]))
                    byPage[page].push_back({page->objectName(), i, widgets[i]->objectName(), valueOf(widgets[i])});
        }
        const std::vector<DlgPropertyPage*> storing = dialog.pages();
        for (const auto& [page, list] : byPage)
            if (std::find(storing.begin(), storing.end(), page) != storing.end())
                changed.insert(changed.end(), list.begin(), list.end());
        press(dialog, QDialogButtonBox::Ok);
        EXPECT_EQ(dialog.result(), QDialog::Accepted)
            << (messages.requests.empty() ? QString() : messages.requests[0].text).toStdString();
        return changed;
    }

    PostProcessor post;
};

TEST_F(PostProcessorRoundTripTest, EveryEditableWidgetIsBound)
{
    std::string title = "bound";
    DlgPostProcessor dialog(nullptr, &post, true, &title);
    for (DlgPostProcessorPropertyPage* page : everyPage(dialog)) {
        ASSERT_NE(page, nullptr);
        SCOPED_TRACE(page->objectName().toStdString());
        const auto bound = [page](const QObject* o) { return page->bindsWidget(o); };
        for (QWidget* w : editableWidgets(page))
            EXPECT_TRUE(isBoundWidget(page, w, bound))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

TEST_F(PostProcessorRoundTripTest, ChangedWidgetsReachThePostprocessorAndShowAgain)
{
    const std::string before = written(post);
    const std::vector<Changed> changed = changeEveryPage(post);
    EXPECT_GT(changed.size(), 60U);
    EXPECT_NE(written(post), before);
    const FieldsReached<PostProcessor> axes = axisFields();
    const FieldsReached<PostProcessor> others = pageFields();
    std::size_t othersReached = 0;
    for (const Changed& c : changed) {
        if (c.page == QLatin1String("DlgPostProcessorMovementPage") && axes.count(c.name))
            expectWidgetReachedItsField(c.name, c.shown, axes, post);
        if (others.count(c.name)) {
            expectWidgetReachedItsField(c.name, c.shown, others, post);
            ++othersReached;
        }
    }
    EXPECT_EQ(othersReached, others.size());

    std::string title = "again";
    DlgPostProcessor again(nullptr, &post, false, &title);
    again.show();
    for (const Changed& c : changed) {
        const auto pages = everyPage(again);
        const auto page = std::find_if(pages.begin(), pages.end(), [&](const DlgPostProcessorPropertyPage* p) {
            return p->objectName() == c.page;
        });
        ASSERT_NE(page, pages.end());
        const std::vector<QWidget*> widgets = editableWidgets(*page);
        ASSERT_LT(c.index, widgets.size());
        // The file title is the library's, not the postprocessor's.
        if (c.name == QLatin1String("editFileTitle"))
            continue;
        EXPECT_EQ(valueOf(widgets[c.index]).toStdString(), c.shown.toStdString())
            << c.page.toStdString() << " " << c.name.toStdString();
    }
}

TEST_F(PostProcessorRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    changeEveryPage(post);
    const std::string edited = written(post);

    std::string title = "unchanged";
    ScriptedMessageRunner messages;
    DlgPostProcessor dialog(nullptr, &post, false, &title);
    dialog.show();
    for (DlgPostProcessorPropertyPage* page : everyPage(dialog))
        page->setModified();
    press(dialog, QDialogButtonBox::Ok);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(written(post), edited);
}

} // namespace
} // namespace kelvora::test
