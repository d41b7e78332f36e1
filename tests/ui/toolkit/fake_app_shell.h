/*
 * Stands in for the application shell, so widgets that call it can run in tests without a main
 * window. The base class keeps one pointer to a next shell: with it a call is forwarded unchanged,
 * without it a quiet default is given. The scoped class fills that pointer with the shell it
 * displaces on construction and puts that shell back on destruction, so the chain works like a
 * stack. Its instances therefore have to be destroyed in the reverse order of their construction.
 * Subclasses override single calls, and the rest still travels down the chain.
 */
#pragma once
// Test implementations of the application shell. FakeAppShell answers every call as the
// program does without a shell (nothing shown, nothing edited, false or null), or hands it on
// to the shell it was given; a test overrides what it watches. ScopedAppShell installs itself
// while it lives and hands on to the shell installed before, so fakes nest.

#include "model/project/kv_project.h"
#include "ui/toolkit/i_app_shell.h"
#include "vector/vector_data.h"

#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"

#include <memory>
#include <string>
#include <utility>

namespace kelvora::test {

class FakeAppShell : public IAppShell {
public:
    // The next shell is borrowed, not owned, and has to outlive this object. Null makes this the
    // end of the chain.
    explicit FakeAppShell(IAppShell* next = nullptr) : m_next(next) {}

    QPixmap machinePicture() const override { return m_next ? m_next->machinePicture() : QPixmap(); }
    // With no next shell the result is false and preselect is left as the caller passed it, which
    // reads as a library closed without a choice.
    bool showCutterLibrary(Cutter* preselect, bool fromDialog, QWidget* parent) override
    {
        return m_next && m_next->showCutterLibrary(preselect, fromDialog, parent);
    }
    bool showPostProcessorLibrary(PostProcessor* preselect, QWidget* parent) override
    {
        return m_next && m_next->showPostProcessorLibrary(preselect, parent);
    }
    void checkEditedOperation(OperationBase* operation, QWidget* parent) override
    {
        if (m_next)
            m_next->checkEditedOperation(operation, parent);
    }
    // Without a next shell, commands keeps its text and the result is false, so a caller sees an
    // edit that changed nothing.
    bool editNcCommands(std::string& commands, const OperationBase* operation, double feedRate, int spindleSpeed,
                        QWidget* parent) override
    {
        return m_next && m_next->editNcCommands(commands, operation, feedRate, spindleSpeed, parent);
    }
    void checkEditedPart(Part* part, QWidget* parent) override
    {
        if (m_next)
            m_next->checkEditedPart(part, parent);
    }
    void showMachineLibrary(MillingMachine* preselect, bool fromDialog, QWidget* parent) override
    {
        if (m_next)
            m_next->showMachineLibrary(preselect, fromDialog, parent);
    }
    bool isProjectNotesVisible() const override { return m_next && m_next->isProjectNotesVisible(); }
    void togglePartInformation() override
    {
        if (m_next)
            m_next->togglePartInformation();
    }
    // With a next shell, both the result and chosenPath are that shell's business. The default
    // path below has to fill in both itself.
    std::unique_ptr<Geometry> loadGeometryFile(const std::string& path, const KvProject& project,
                                               const TransformSet* transform, QWidget* parent,
                                               std::string* chosenPath) override
    {
        if (m_next)
            return m_next->loadGeometryFile(path, project, transform, parent, chosenPath);
        // The out parameter is optional. It is emptied along with the null result, so a string
        // that the caller reuses cannot keep the path of an earlier load.
        if (chosenPath)
            chosenPath->clear();
        return nullptr;
    }
    std::unique_ptr<VectorData> loadVectorFile(const std::string& path, const KvProject& project,
                                               const std::string& idText, bool preserveCurveDirection, QWidget* parent,
                                               std::string* chosenPath) override
    {
        if (m_next)
            return m_next->loadVectorFile(path, project, idText, preserveCurveDirection, parent, chosenPath);
        // Same contract as for geometry: null data goes with an empty chosen path.
        if (chosenPath)
            chosenPath->clear();
        return nullptr;
    }
    std::unique_ptr<BitmapData> loadBitmapFile(const std::string& path, QWidget* parent,
                                               std::string* chosenPath) override
    {
        if (m_next)
            return m_next->loadBitmapFile(path, parent, chosenPath);
        // Same contract again: a null bitmap goes with an empty chosen path.
        if (chosenPath)
            chosenPath->clear();
        return nullptr;
    }
    // Unlike the other defaults, this one does real work: without a next shell the data goes
    // straight into the project. Ownership of data moves on in both branches, so the caller's
    // pointer is empty afterwards.
    void addVectorDataToProject(KvProject& project, std::unique_ptr<VectorData> data, QWidget* parent) override
    {
        if (m_next)
            m_next->addVectorDataToProject(project, std::move(data), parent);
        else
            project.addVectorData(std::move(data), false);
    }
    void saveDataFile(KvProject& project, int dataKind, int index, QWidget* parent) override
    {
        if (m_next)
            m_next->saveDataFile(project, dataKind, index, parent);
    }
    void refreshAfterDataEdit() override
    {
        if (m_next)
            m_next->refreshAfterDataEdit();
    }
    // The one query whose default is true: the end of the chain answers yes, and only a next shell
    // can say no.
    bool placesAddedDataFiles() const override { return !m_next || m_next->placesAddedDataFiles(); }
    void openFileLocation(const QString& path) override
    {
        if (m_next)
            m_next->openFileLocation(path);
    }
    KvProject* currentProject() const override { return m_next ? m_next->currentProject() : nullptr; }
    void showHelp(QWidget* parent, const QString& topic, const QString& anchor) override
    {
        if (m_next)
            m_next->showHelp(parent, topic, anchor);
    }
    Cutter* chooseVCarveCleanupCutter(QWidget* parent, VectorOperation& vCarve, const std::string& name,
                                      const QString& title) override
    {
        return m_next ? m_next->chooseVCarveCleanupCutter(parent, vCarve, name, title) : nullptr;
    }
    // The same default as editNcCommands: false, with commands left unchanged.
    bool editStartEndCommands(QWidget* parent, OperationBase& operation, bool defaultsMode,
                              OperationStartEndCommands& commands, double feedRate, int spindleSpeed) override
    {
        return m_next
               && m_next->editStartEndCommands(parent, operation, defaultsMode, commands, feedRate, spindleSpeed);
    }

protected:
    // Protected because the scoped subclass needs it in its destructor, to reinstall the shell it
    // displaced.
    IAppShell* m_next;
};

// Declared as a local or a fixture member, it covers exactly that lifetime. With A installed and
// then B, B forwards to A; destroying B makes A current again, and destroying A brings back what
// was there before.
class ScopedAppShell : public FakeAppShell {
public:
    // setAppShell returns the shell installed until now, and that becomes m_next. Installing and
    // remembering are thus one step.
    ScopedAppShell() : FakeAppShell(setAppShell(this)) {}
    ~ScopedAppShell() override { setAppShell(m_next); }
    // A copy would reinstall m_next a second time from its own destructor, possibly after another
    // shell had been installed, so copying is ruled out.
    ScopedAppShell(const ScopedAppShell&) = delete;
    ScopedAppShell& operator=(const ScopedAppShell&) = delete;
};

// The main window's project as the shell answers it; null for none.
class ProjectShell final : public ScopedAppShell {
public:
    explicit ProjectShell(KvProject* current) : project(current) {}
    // Answers from the field even when it is null, without asking the next shell. A test can thus
    // show "no project open" although an outer shell has one.
    KvProject* currentProject() const override { return project; }

    // Not owned. It is public and read on each call, so a test can switch projects while the shell
    // stays installed.
    KvProject* project;
};

} // namespace kelvora::test
