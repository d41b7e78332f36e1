#pragma once
// Plays one queued action on each modal dialog that opens, in order, as a person at the screen
// would; file dialogs are left to FileDialogDriver and the progress dialogs of long work to
// the work. A modal dialog that opens with no action queued for it fails the test and is
// rejected, so a surprise dialog cannot hang the run.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace kelvora::test {

class ModalDriver {
public:
    ModalDriver()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(10);
    }

    // The next modal dialog must be a Dialog; the action answers it (and should close it).
    template <class Dialog>
    void then(std::function<void(Dialog&)> action)
    {
        m_actions.push_back({[action](QDialog& dialog) {
            auto* typed = qobject_cast<Dialog*>(&dialog);
            if (!typed)
                return false;
            action(*typed);
            return true;
        }});
    }
    int dialogsSeen() const { return m_seen; }
    bool allPlayed() const { return m_actions.empty(); }

private:
    struct Entry {
        std::function<bool(QDialog&)> play; // false: the dialog is of another type
    };

    static bool isProgress(const QDialog& dialog)
    {
        const QLatin1String name(dialog.metaObject()->className());
        // A running script's Stop window is its progress: the script closes it.
        return name == QLatin1String("kelvora::DlgProgress") || name == QLatin1String("kelvora::DlgCalcProgress")
               || name == QLatin1String("kvscript::DlgScriptRunning");
    }

    void poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || qobject_cast<QFileDialog*>(dialog) || isProgress(*dialog))
            return;
        // Dialogs of one loop may reuse an address: a handled dialog carries a mark.
        if (dialog->property("modalDriven").toBool()) {
            if (m_clock.elapsed() > 10000) {
                ADD_FAILURE() << "the modal dialog '" << dialog->windowTitle().toStdString() << "' stayed open";
                dialog->reject();
            }
            return;
        }
        dialog->setProperty("modalDriven", true);
        m_clock.restart();
        ++m_seen;
        const std::string title = dialog->windowTitle().toStdString();
        const std::string type = dialog->metaObject()->className();
        if (m_actions.empty()) {
            ADD_FAILURE() << "no action for the modal dialog '" << title << "' (" << type << ")";
            dialog->reject();
            return;
        }
        Entry entry = std::move(m_actions.front());
        m_actions.pop_front();
        // Played from the event loop, not from this poll: the action may open a dialog itself.
        QPointer<QDialog> guard(dialog);
        QTimer::singleShot(0, [entry = std::move(entry), guard, title, type] {
            if (!guard)
                return;
            if (!entry.play(*guard)) {
                ADD_FAILURE() << "the modal dialog '" << title << "' (" << type << ") is not the one expected";
                guard->reject();
            }
        });
    }

    QTimer m_timer;
    std::deque<Entry> m_actions;
    QElapsedTimer m_clock;
    int m_seen = 0;
};

} // namespace kelvora::test
