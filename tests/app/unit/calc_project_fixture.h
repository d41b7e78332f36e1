#pragma once
// The two-part project over a pyramid on a 30 x 30 mm plate, its operation displays hidden
// until the tests show them per view. Message boxes are answered by a script, and every box
// and step is logged in one event list.

#include "toolpath/strategies/two_part_project.h"

#include "geometry/facet.h"
#include "toolpath/core/calculation_pool.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <string>
#include <vector>

namespace kelvora::test {

// Logs every box as "<caption> | <text>" into a list it shares with the test's other steps,
// then answers as the scripted runner does.
class LoggingMessageRunner final : public ScriptedMessageRunner {
public:
    explicit LoggingMessageRunner(std::vector<std::string>& events) : m_events(events) {}
    MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) override
    {
        m_events.push_back((request.caption + " | " + request.text).toStdString());
        return ScriptedMessageRunner::run(parent, request);
    }

private:
    std::vector<std::string>& m_events;
};

class CalcProjectFixture : public TwoPartProject {
public:
    CalcProjectFixture() : TwoPartProject(pyramidFacets(), false) {}

    OperationBase* op(int part, int index) const { return project->part(part)->operation(index); }
    std::vector<OperationBase*> allOperations() const { return project->allOperations(); }

    // A four-sided pyramid (apex 8 mm high) on a 30 x 30 mm plate at Z 0.
    static std::vector<Facet> pyramidFacets()
    {
        const Point3D a{0, 0, 0}, b{30, 0, 0}, c{30, 30, 0}, d{0, 30, 0}, apex{15, 15, 8};
        return {Facet::fromVertices(a, b, apex), Facet::fromVertices(b, c, apex), Facet::fromVertices(c, d, apex),
                Facet::fromVertices(d, a, apex), Facet::fromVertices(a, c, b),    Facet::fromVertices(a, d, c)};
    }
};

} // namespace kelvora::test
