#pragma once
// The operation dialog's tests run on a project read from a .kvj file: the scenario machine, the
// cutters "Ball 6" and "Disc 20" (a disc 20 mm across and 2 mm thick) in the application's
// library, and one part over a 50 x 40 x 12 box with the geometry operations A1 and A2 chained
// in that order. The test answers every message box.

#include "projectfile/project_file_fixture.h"
#include "ui/toolkit/scripted_message_runner.h"

#include "dialogs/operation/dlg_operation.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/operation/dlg_operation_strategy_page.h"

#include "model/operation/operation.h"
#include "model/part/part.h"
#include "toolpath/strategies/installed_strategies.h"

#include <QApplication>
#include <QDir>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace kelvora::test {

class OperationDialogFixture : public ProjectFileFixture {
public:
    void SetUp() override
    {
        ProjectFileFixture::SetUp();
        test::installStrategies();
        ASSERT_TRUE(context->loadDriverFiles({discFile()}).empty());
        disc = dynamic_cast<Cutter*>(context->cutterLibrary().findByName("Disc 20", true));
        ASSERT_NE(disc, nullptr);
        project = readFixture();
        ASSERT_NE(project, nullptr);
        part = project->part(0);
        a1 = static_cast<Operation*>(part->operation(0));
        a2 = static_cast<Operation*>(part->operation(1));
    }
    void TearDown() override
    {
        project.reset();
        test::removeStrategies();
        ProjectFileFixture::TearDown();
    }

    // A copy of the disc's driver file: a library that removes the disc deletes its file.
    static std::string discFile()
    {
        const std::string path = dataFolder() + "/disc20.ctr";
        std::filesystem::copy_file(toPath(dataPath("dialogs/operation/data/disc20.ctr")), toPath(path),
                                   std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    // The project as written to the fixture file: both operations waterline with the ball
    // cutter, distance 1 and stepsize 0.5; A1 chained to A2.
    std::unique_ptr<KvProject> makeProject()
    {
        auto made = std::make_unique<KvProject>(false, machine);
        addBox(*made);
        made->addNewPart(ball);
        Part* p = made->part(0);
        p->addGeometryOperation(ball);
        p->operation(0)->setName("A1");
        p->operation(1)->setName("A2");
        for (OperationBase* o : p->allOperations()) {
            auto* op = static_cast<Operation*>(o);
            op->setStrategy(WaterlineTopDown);
            op->setToolpathStepsizeDistance(0.5, 1.0, 3);
            op->setSpeeds(20.0, 10000);
        }
        p->operation(0)->setChainedOperation(p->operation(1));
        p->updateBoundings(true);
        return made;
    }

    std::unique_ptr<KvProject> readFixture()
    {
        std::unique_ptr<KvProject> made = makeProject();
        bareDataNames(*made);
        kvjPath = dataFolder() + "/operation_dialog.kvj";
        std::ofstream(kvjPath, std::ios::binary) << write(*made);
        std::ifstream in(kvjPath, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto read = std::make_unique<KvProject>(false, machine);
        EXPECT_EQ(this->read(*read, text), 0);
        read->part(0)->updateBoundings(true);
        return read;
    }

    // "section/key" -> value of the INI text.
    static std::map<std::string, std::string> keys(const std::string& text)
    {
        std::map<std::string, std::string> out;
        std::istringstream in(text);
        std::string line;
        std::string section;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.size() > 1 && line.front() == '[') {
                section = line.substr(1, line.size() - 2);
                continue;
            }
            const auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            std::string key = line.substr(0, eq);
            while (!key.empty() && key.back() == ' ')
                key.pop_back();
            out[section + "/" + key] = line.substr(eq + 1);
        }
        return out;
    }

    // The keys whose values differ between two texts (or that only one holds).
    static std::set<std::string> changedKeys(const std::string& before, const std::string& after)
    {
        const auto a = keys(before);
        const auto b = keys(after);
        std::set<std::string> out;
        for (const auto& [k, v] : a)
            if (!b.count(k) || b.at(k) != v)
                out.insert(k);
        for (const auto& [k, v] : b)
            if (!a.count(k))
                out.insert(k);
        return out;
    }

    // The project written to .kvj text and read back into a new project.
    std::unique_ptr<KvProject> roundTrip(KvProject& from)
    {
        bareDataNames(from);
        const std::string text = write(from);
        auto read = std::make_unique<KvProject>(false, machine);
        EXPECT_EQ(this->read(*read, text), 0);
        if (read->numberOfParts() > 0)
            read->part(0)->updateBoundings(true);
        return read;
    }

    std::string writeAsStored()
    {
        bareDataNames(*project);
        return write(*project);
    }

    ScriptedMessageRunner messages;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    Operation* a1 = nullptr;
    Operation* a2 = nullptr;
    Cutter* disc = nullptr;
    std::string kvjPath;
};

} // namespace kelvora::test
