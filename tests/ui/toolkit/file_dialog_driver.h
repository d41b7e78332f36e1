#pragma once
// Drives the program's file dialogs in tests: each dialog that opens modally gets the next
// queued action (choose a filter and enter a name, check the folder, cancel); without one it
// is cancelled.

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace kelvora::test {

// Plays one action per file dialog that opens, in order, like a person at the screen.
class FileDialogDriver {
public:
    using Action = std::function<void(QFileDialog&)>;

    FileDialogDriver()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }

    void then(Action action) { m_actions.push_back(std::move(action)); }
    int dialogsSeen() const { return m_seen; }

    // Chooses the filter when one is given, puts a name into the file name field and clicks
    // the accept button. (Typing key by key would open the completer, whose popup takes the
    // Return key.)
    static void enter(QFileDialog& dialog, const QString& name, const QString& filter = QString())
    {
        if (!filter.isEmpty()) {
            ASSERT_TRUE(dialog.nameFilters().contains(filter)) << filter.toStdString();
            dialog.selectNameFilter(filter);
        }
        auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        ASSERT_TRUE(edit && buttons);
        edit->setText(name);
        QPushButton* accept = buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                             : QDialogButtonBox::Open);
        ASSERT_TRUE(accept);
        QTest::mouseClick(accept, Qt::LeftButton);
    }

private:
    void poll()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Dialogs of one loop may reuse an address: a handled dialog carries a mark.
        if (dialog->property("driven").toBool()) {
            // A dialog the action did not close would hang the test: give up on it.
            if (m_clock.elapsed() > 5000) {
                ADD_FAILURE() << "the file dialog stayed open";
                dialog->reject();
            }
            return;
        }
        dialog->setProperty("driven", true);
        m_clock.restart();
        ++m_seen;
        if (m_actions.empty()) {
            dialog->reject();
            return;
        }
        Action action = std::move(m_actions.front());
        m_actions.pop_front();
        action(*dialog);
    }

    QTimer m_timer;
    std::deque<Action> m_actions;
    QElapsedTimer m_clock;
    int m_seen = 0;
};

} // namespace kelvora::test
