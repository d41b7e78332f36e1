#pragma once
// An allocator whose containers leave new items of a trivial type unset instead of zeroing them,
// so that large fresh memory is first written (and its pages faulted in) by the threads that fill
// it rather than by the thread that sized it.

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kelvora {

template <class T>
class UnsetAllocator : public std::allocator<T> {
    static_assert(std::is_trivially_default_constructible_v<T>);

public:
    using value_type = T;
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };

    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept
    {
    }

    // Value-initialisation (what resize would do) leaves the item unset.
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

template <class T, class U>
bool operator==(const UnsetAllocator<T>&, const UnsetAllocator<U>&) noexcept
{
    return true;
}

} // namespace kelvora
