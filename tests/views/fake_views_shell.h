#pragma once
// Test implementations of the views' shell. FakeViewsShell answers every call as the editors do
// without a shell, or hands it on to the shell it was given; a test overrides what it watches.
// ScopedViewsShell installs itself while it lives and hands on to the shell installed before.

#include "vector/vector_data.h"
#include "views/views_shell.h"

#include <QString>

#include <memory>

namespace kelvora::test {

class FakeViewsShell : public IViewsShell {
public:
    explicit FakeViewsShell(IViewsShell* next = nullptr) : m_next(next) {}

    LoadResult loadVectorFile(QWidget* parent, std::unique_ptr<VectorData>* data) override
    {
        return m_next ? m_next->loadVectorFile(parent, data) : LoadResult::Cancelled;
    }
    bool ensureFramebufferObjects(QWidget* parent) override
    {
        return !m_next || m_next->ensureFramebufferObjects(parent);
    }
    bool askBitmapContourColours(QWidget* parent, Part& part) override
    {
        return m_next && m_next->askBitmapContourColours(parent, part);
    }
    void saveVectorFile(QWidget* parent, VectorData* data, const QString& proposedName) override
    {
        if (m_next)
            m_next->saveVectorFile(parent, data, proposedName);
    }
    bool calculatePreview(OperationBase& operation, QWidget* parent) override
    {
        return m_next && m_next->calculatePreview(operation, parent);
    }
    void reportNoToolpath(OperationBase& operation, QWidget* parent) override
    {
        if (m_next)
            m_next->reportNoToolpath(operation, parent);
    }
    void runGeoTabsSyncDialog(EditGeoTabsController& controller, QWidget* parent) override
    {
        if (m_next)
            m_next->runGeoTabsSyncDialog(controller, parent);
    }

protected:
    IViewsShell* m_next;
};

class ScopedViewsShell : public FakeViewsShell {
public:
    ScopedViewsShell() : FakeViewsShell(setViewsShell(this)) {}
    ~ScopedViewsShell() override { setViewsShell(m_next); }
    ScopedViewsShell(const ScopedViewsShell&) = delete;
    ScopedViewsShell& operator=(const ScopedViewsShell&) = delete;
};

} // namespace kelvora::test
