// The tests' modal wait: steps reach a dialog that comes up late, and a modal widget nobody
// answers fails the test and is closed, so the exec() that shows it returns.

#include "support/modal_wait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::ModalExpected;
using test::ModalWait;

constexpr qint64 kBoundMs = 300;

// The dialog shows only after its building ran a nested event loop: the wait's first looks find
// no modal widget, and the steps still reach the dialog.
TEST(ModalWait, StepsReachADialogThatComesUpLate)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Late"));
    QString seenTitle;
    ModalWait<QDialog> wait([&](QDialog& shown) {
        seenTitle = shown.windowTitle();
        shown.accept();
    });
    QTest::qWait(100);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(wait.ran());
    EXPECT_EQ(seenTitle, QStringLiteral("Late"));
}

// Each way a modal widget is left unanswered ends in a failure that names it, and in its exec()
// returning within a few bounds.
TEST(ModalWait, AnUnansweredModalWidgetFailsTheTestAndIsClosed)
{
    struct Case {
        const char* name;
        const char* failure; // part of the failure's text
        bool wrongType;      // the wait expects a message box, a plain dialog opens
        bool stepsClose;     // the steps close the dialog
        bool stepsRaiseBox;  // the steps open a message box first
    };
    const Case cases[] = {
        {"another widget on top", "waited for the modal QMessageBox, but QDialog 'Shown'", true, false, false},
        {"the steps leave it open", "the modal QDialog 'Shown' stayed open after the test's steps", false, false,
         false},
        {"the steps' message box is not answered", "but QMessageBox 'Raised' stood on top unanswered", false, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Shown"));
        int result = -1;
        QElapsedTimer clock;
        clock.start();
        EXPECT_NONFATAL_FAILURE(
            {
                if (c.wrongType) {
                    ModalWait<QMessageBox> wait([](QMessageBox& box) { box.accept(); }, ModalExpected::MayOpen,
                                                kBoundMs);
                    result = dialog.exec();
                } else {
                    ModalWait<QDialog> wait(
                        [&](QDialog& shown) {
                            if (c.stepsRaiseBox) {
                                QMessageBox box(QMessageBox::Question, QStringLiteral("Raised"),
                                                QStringLiteral("Sure?"), QMessageBox::Yes | QMessageBox::No, &shown);
                                box.exec();
                            }
                            if (c.stepsClose)
                                shown.accept();
                        },
                        ModalExpected::Opens, kBoundMs);
                    result = dialog.exec();
                }
            },
            c.failure);
        // Closed by the wait: rejected, and well before a hang would be noticed.
        EXPECT_EQ(result, c.stepsClose ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_LT(clock.elapsed(), 20 * kBoundMs);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A dialog that never opens fails a wait that expects it, when the wait ends; one that may open
// does not.
TEST(ModalWait, ADialogThatNeverOpensFailsOnlyWhenExpected)
{
    EXPECT_NONFATAL_FAILURE({ ModalWait<QDialog> wait([](QDialog&) {}); }, "the modal QDialog never opened");
    ModalWait<QDialog> optional([](QDialog&) {}, ModalExpected::MayOpen);
    QTest::qWait(50);
    EXPECT_FALSE(optional.ran());
}

// One dialog object shown twice: a second wait reaches it after the first one let it go.
TEST(ModalWait, ADialogShownAgainIsReachedByTheNextWait)
{
    QDialog dialog;
    int played = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ModalWait<QDialog> wait([&](QDialog& shown) {
            ++played;
            shown.reject();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_TRUE(wait.ran());
    }
    EXPECT_EQ(played, 2);
}

} // namespace
} // namespace kelvora
