#pragma once

#include "exceptions/NullPointerException.h"
#include "exceptions/Throw.h"
#include "exceptions/TypeName.h"

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Rc {

// The counting interface of shared objects. release() destroys the object when the count reaches zero.
class IRefCount {
public:
    virtual std::int32_t addRef() = 0;
    virtual std::int32_t count() const = 0;
    virtual std::int32_t release() = 0;

protected:
    virtual ~IRefCount() = default;
};

template <class T>
class Pointer;

// T on the heap together with its count. create() hands the first reference to the caller's Pointer.
template <class T>
class Heap final : public T {
public:
    template <class... Args>
    static Pointer<T> create(Args&&... args);

    std::int32_t addRef() override { return ++count_; }
    std::int32_t count() const override { return count_; }

    std::int32_t release() override
    {
        const std::int32_t remaining = --count_;
        if (remaining == 0)
            delete this; // The last reference owns the object: this is the one place it is destroyed.
        return remaining;
    }

private:
    ~Heap() override = default;

    template <class... Args>
    explicit Heap(Args&&... args) : T(std::forward<Args>(args)...)
    {
    }

    std::atomic<std::int32_t> count_{1};
};

// A counted reference to T (which derives from IRefCount), possibly empty.
template <class T>
class Pointer {
public:
    Pointer() = default;
    Pointer(const Pointer& other) : object_(other.object_) { acquire(); }
    Pointer(Pointer&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}

    // A pointer to a derived object converts to one to its base (Pointer<File> to Pointer<BasicStream>).
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Pointer(const Pointer<U>& other) : object_(other.get())
    {
        acquire();
    }

    ~Pointer() { releaseHeld(); }

    // The new object gains its reference before the old one loses its own, so self-assignment is safe.
    Pointer& operator=(const Pointer& other)
    {
        T* previous = object_;
        if (other.object_)
            other.object_->addRef();
        object_ = other.object_;
        if (previous)
            previous->release();
        return *this;
    }

    Pointer& operator=(Pointer&& other) noexcept
    {
        if (this != &other) {
            releaseHeld();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    // Throws Lang::NullPointerException when empty.
    T* operator->() const
    {
        if (!object_) {
            LANG_THROW((Lang::SourcePlace{u"Mem/RefCount", 720,
                           u"Rc::Pointer<" + Lang::typeName(typeid(T)) + u">::operator ->"}),
                Lang::NullPointerException(typeid(T)));
        }
        return object_;
    }

    T& operator*() const { return *operator->(); }
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { releaseHeld(); }

private:
    template <class U>
    friend class Heap;

    struct Adopt {};
    Pointer(T* object, Adopt) : object_(object) {}

    void acquire()
    {
        if (object_)
            object_->addRef();
    }

    void releaseHeld()
    {
        if (T* held = std::exchange(object_, nullptr))
            held->release();
    }

    T* object_ = nullptr;
};

template <class T>
template <class... Args>
Pointer<T> Heap<T>::create(Args&&... args)
{
    return Pointer<T>(new Heap(std::forward<Args>(args)...), typename Pointer<T>::Adopt{});
}

} // namespace Rc
