// Menu-bar menus open their own help page on F1; the collapsible pane's arrow follows its
// state and its splitter.

#include "ui/toolkit/menus.h"

#include "artefacts.h"
#include "help_recorder.h"
#include "ui/toolkit/duck_widget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Sends F1 to menus and reads which help pages were asked for, then drives two panes in a splitter
// and compares arrow, open state and signal count after each change. The recorder must exist
// before the keys are sent, and the splitter is shown before sizes are set. The second test is one
// sequence: later checks build on the state and signal count left by earlier steps.
TEST(Menus, F1OpensThePageOfTheOpenMenu)
{
    test::HelpRecorder help;
    MenuBarMenu file;
    file.setObjectName("menuFile");
    auto* recent = new MenuBarMenu(&file);
    recent->setObjectName("menuProject_OpenRecent");
    MenuBarMenu unknown;
    unknown.setObjectName("menuSomethingElse");
    // The submenu gets the key first, so its page comes first in the list; its parent adds no
    // request for that key. The unknown name adds none either.
    QTest::keyClick(recent, Qt::Key_F1);
    QTest::keyClick(&file, Qt::Key_F1);
    QTest::keyClick(&unknown, Qt::Key_F1);
    using Request = std::pair<QString, QString>;
    EXPECT_EQ(help.requests, (std::vector<Request>{{"hidm_file_recent_project.htm", ""}, {"hidm_file.htm", ""}}));
}

TEST(DuckWidgets, ArrowFollowsTheStateAndTheSplitter)
{
    QSplitter splitter(Qt::Vertical);
    auto* upper = new DuckWidget(&splitter, new QLabel("Items"), "Project", Qt::NoArrow, Qt::NoArrow);
    auto* lower = new DuckWidget(&splitter, new QLabel("Details"), "Properties", Qt::DownArrow, Qt::UpArrow);
    splitter.addWidget(upper);
    splitter.addWidget(lower);
    // Keeps a pane asked for size 0 at its minimum height instead of letting the splitter hide it.
    splitter.setChildrenCollapsible(false);
    splitter.resize(200, 300);
    splitter.show();
    EXPECT_TRUE(upper->button()->isHidden());
    EXPECT_EQ(lower->button()->arrowType(), Qt::DownArrow);

    QSignalSpy changed(lower, &DuckWidget::visibilityChanged);
    lower->button()->click();
    EXPECT_FALSE(lower->isOpen());
    EXPECT_EQ(lower->button()->arrowType(), Qt::UpArrow);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed[0][0].toBool());
    // With no arrow for either state the button stays hidden, even after a click handler call.
    upper->onButtonClick();
    EXPECT_TRUE(upper->button()->isHidden());

    lower->setOpen(true);
    splitter.setSizes({300, 0}); // dragged until only the title bar shows
    EXPECT_FALSE(lower->isOpen());
    EXPECT_EQ(lower->button()->arrowType(), Qt::UpArrow);
    splitter.setSizes({150, 150});
    EXPECT_TRUE(lower->isOpen());
    // Still the one signal from the button click: setOpen(true) added none either.
    EXPECT_EQ(changed.count(), 1); // dragging emits nothing
    EXPECT_FALSE(test::saveScreenshot(splitter, "duck_panes").empty());
}

} // namespace
} // namespace kelvora
