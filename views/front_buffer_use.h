#pragma once
// A tool's claim on a view's front buffer: while held, the view copies each finished picture to
// its front buffer, so XOR drawing there lands on the shown picture (software drivers keep the
// front buffer apart and never fill it at a swap). Holding makes the view draw once, to fill it.

#include "views/gl_base_window.h"

#include <QPointer>

namespace kelvora {

class FrontBufferUse {
public:
    FrontBufferUse() = default;
    FrontBufferUse(const FrontBufferUse&) = delete;
    FrontBufferUse& operator=(const FrontBufferUse&) = delete;
    ~FrontBufferUse() { release(); }

    void hold(GLBaseWindow* window)
    {
        if (window == m_window)
            return;
        release();
        m_window = window;
        if (window)
            window->addFrontBufferUser();
    }
    void release()
    {
        if (m_window)
            m_window->removeFrontBufferUser();
        m_window = nullptr;
    }

private:
    QPointer<GLBaseWindow> m_window;
};

} // namespace kelvora
