#pragma once
// The base of every dialog: a help topic (F1 or the Help button), Apply enabled only while
// changes are unapplied, change tracking of the child widgets, and one apply protocol of
// virtual steps: validate, check values, confirm, prepare, warn, store, after-store.
// Subclasses restore their geometry when built or shown and save it in closeEvent under a key
// of their own (normally the class name).

#include <QAbstractButton>
#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QString>

class QDialogButtonBox;
class QToolButton;

class DlgBase : public QDialog {
    Q_OBJECT

public:
    explicit DlgBase(QWidget* parent = nullptr);

    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    const QString& helpTopic() const { return m_helpTopic; }

    // Accept, reject and help (F1 moves to the Help button); the box must hold a Help button.
    void connectButtonBox(QDialogButtonBox* box);
    void connectAccept(QDialogButtonBox* box);
    void connectReject(QDialogButtonBox* box);
    void connectHelp(QDialogButtonBox* box);
    void connectAcceptReject(QDialogButtonBox* box);
    void connectAcceptHelp(QDialogButtonBox* box);
    // The box's Apply button becomes the dialog's: disabled until a change.
    void connectApply(QDialogButtonBox* box);

    // Before the first show.
    void excludeFromModified(QWidget* widget) { m_excluded.append(widget); }
    void createCloseButton();
    void setLabelsBlack();
    void setFixedSizeLayout();
    void setCloseOnAccept(bool close) { m_closeOnAccept = close; }

    bool isModified() const { return m_modified; }
    // Some change was registered since construction; never cleared.
    bool hasBeenModified() const { return m_hasBeenModified; }
    void markModifiedNow();
    void clearModified();
    bool applyChanges(bool closing);

    // Stored as key + "Geometry" in the user window-state settings; without a stored value the
    // dialog is centred and false returned.
    bool restoreWindowGeometry(const QString& key);
    void saveWindowGeometry(const QString& key);
    void centreOnScreen();

    QAbstractButton* applyButton() const { return m_applyButton; }
    QToolButton* closeButton() const { return m_closeButton; }

signals:
    void committed();
    void shown();
    void modified();

public slots:
    void accept() override;
    void reject() override;
    void onDataModified() { markModifiedNow(); }
    void onApply() { applyChanges(false); }
    void onHelp() { showHelp(); }
    void onShowDialog() { emit shown(); }

protected:
    virtual void connectModifiedSignals();
    virtual bool validate(bool showMessages);
    virtual void markModified() {}
    virtual void modifiedCleared() {}
    virtual void updateControls() {}
    virtual bool checkValues(bool /*showMessages*/) { return true; }
    virtual bool confirmApply() { return true; }
    virtual void prepareApply() {}
    virtual void showWarnings() {}
    virtual void apply(bool /*closing*/) {}
    virtual void storeData() {}
    virtual void applied() {}
    virtual void cancel() {}
    virtual void showHelp();

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_helpTopic;
    QPointer<QAbstractButton> m_applyButton;
    bool m_modified = false;
    bool m_hasBeenModified = false;
    bool m_rejecting = false;
    bool m_closeOnAccept = true;
    QShortcut m_helpShortcut;
    QToolButton* m_closeButton = nullptr;
    QList<QPointer<QWidget>> m_excluded;
    // Connections made by the last show; dropped before the next so a second show does not
    // double them.
    QList<QMetaObject::Connection> m_modifiedConnections;
};

// Every Label takes the colour through its own setter; other labels, check boxes and radio
// buttons get a palette with that window-text colour.
void setWidgetTextColour(QWidget* widget, const QColor& colour);
