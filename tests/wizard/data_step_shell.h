#pragma once
// What the data-step tests share: an application shell whose open dialog answers with queued
// paths (none queued: the user cancelled) and that reads them with the real readers, and a
// wizard of one type holding a data step between two stand-in steps.

#include "wizard_fixture.h"

#include "ui/toolkit/fake_app_shell.h"

#include <deque>
#include <string>

namespace kelvora::test {

class DataStepShell : public test::FakeAppShell {
public:
    DataStepShell();
    ~DataStepShell() override;

    QPixmap machinePicture() const override { return {}; }
    std::unique_ptr<Geometry> loadGeometryFile(const std::string& path, const KvProject& project,
                                               const TransformSet* transform, QWidget*,
                                               std::string* chosenPath) override;
    std::unique_ptr<BitmapData> loadBitmapFile(const std::string& path, QWidget*, std::string* chosenPath) override;

    std::deque<std::string> browsed; // what the open dialog answers next
    int dialogs = 0;

private:
    std::string choose(const std::string& path, std::string* chosenPath);
    IAppShell* m_previous;
};

// Start, the data step (made by makePage), then one more stand-in so that Next leaves it.
class DataStepWizard : public DlgWizardBase {
public:
    template <typename MakePage>
    DataStepWizard(Wizard* runner, KvProject* project, MakePage makePage) : DlgWizardBase(nullptr, runner, project)
    {
        auto* start = new PlaceholderPage(this, QStringLiteral("Type"));
        dataPage = makePage(this);
        after = new PlaceholderPage(this, QStringLiteral("Material"));
        addWizardPage(start);
        addWizardPage(dataPage);
        addWizardPage(after);
        setStartId(1);
        connectPageSignals();
    }

    void completeProject() override {}
    OperationBase* createOperation(Part*, const QString&) override { return nullptr; }
    // Next, with the events it posts handled.
    void next();

    WizardPageBase* dataPage = nullptr;
    PlaceholderPage* after = nullptr;
};

} // namespace kelvora::test
