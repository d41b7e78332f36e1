#pragma once
// Tabbed property dialogs: one page class per tab. The dialog runs the apply protocol and
// fans each step out to its pages in the order they were added; a user leaves a tab only
// while its values are valid. In defaults mode the dialog edits an item kind's default values
// and offers Restore Defaults.

#include "ui/toolkit/dlg_base.h"

#include <QSize>
#include <QString>

#include <vector>

class DlgPropertyPageTabs;
class QDialogButtonBox;
class QVBoxLayout;
class TabWidget;

class DlgPropertyPage : public QWidget {
    Q_OBJECT

public:
    explicit DlgPropertyPage(DlgPropertyPageTabs* dialog);

    // An anchor beginning with "#" (appended to the dialog's topic) or a complete topic.
    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    bool isDefaultsMode() const;
    // For changes the automatic tracking does not see.
    void setModified();
    bool isModified() const { return m_modified; }
    bool isCurrentPage() const;
    DlgPropertyPageTabs* dialog() const { return m_dialog; }
    void storeInitialSize() { m_initialSize = size(); }

    virtual bool validate(bool showMessages, bool onTabChange);
    virtual bool checkValues(bool /*showMessages*/, bool /*onTabChange*/) { return true; }
    virtual void prepareStore() {}
    virtual bool showWarnings() { return true; }
    virtual void preStore(bool /*closing*/) {}
    virtual void store(bool /*closing*/) {}
    virtual void postStore(bool /*closing*/) {}
    virtual bool checkAfterStore() { return true; }
    virtual void cancel() {}
    virtual void setDefaults() {}
    // False when the page has no topic of its own.
    virtual bool showHelp();
    virtual void markModified(bool isCurrent);
    virtual void clearModified(bool isCurrent);
    virtual void pageActivated() {}
    virtual void setupControls() {}
    virtual void loadData() {}
    virtual void connectSignals() {}
    virtual void updateControls() {}

    QSize sizeHint() const override { return m_initialSize; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSize m_initialSize;
    DlgPropertyPageTabs* m_dialog;
    QString m_helpTopic;
    bool m_modified = false;
};

class DlgPropertyPageTabs : public DlgBase {
    Q_OBJECT

public:
    DlgPropertyPageTabs(QWidget* parent, bool defaultsMode, bool withApply);

    // The tab takes the page's window title; returns the tab's index.
    int addPage(DlgPropertyPage* page, bool restoreSize = false);
    void removePage(DlgPropertyPage* page);
    // The page widgets are kept.
    void clearPages();
    // The switch is checked like a user's; returns the resulting current index.
    int setCurrentPage(DlgPropertyPage* page);
    DlgPropertyPage* currentPage() const;
    void updatePages();
    void setTitle(const QString& kind, const QString& name);

    bool isDefaultsMode() const { return m_defaultsMode; }
    int currentIndex() const { return m_currentIndex; }
    TabWidget* tabs() const { return m_tabs; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

    virtual void createPages() = 0;
    virtual void restoreDefaults() {}
    // The pages the apply steps walk; a dialog that moves pages in and out of its tabs
    // returns its own list.
    virtual std::vector<DlgPropertyPage*> pages() const { return m_pages; }

public slots:
    void onRestoreDefaults();
    void onTabChanged(int index);

protected:
    bool validate(bool showMessages) override;
    void markModified() override;
    void modifiedCleared() override;
    bool checkValues(bool showMessages) override;
    bool confirmApply() override { return true; }
    void prepareApply() override;
    void showWarnings() override;
    void apply(bool closing) override;
    void storeData() override;
    void applied() override;
    void cancel() override;
    void showHelp() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void connectButtons();

    std::vector<DlgPropertyPage*> m_pages;
    QVBoxLayout* m_layout = nullptr;
    TabWidget* m_tabs = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    bool m_defaultsMode;
    bool m_withApply;
    int m_currentIndex = 0;
};
