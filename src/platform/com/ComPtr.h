#pragma once

#include "platform/com/IUnknown.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace com {

// A counted reference to an interface, possibly empty. Copies add a reference, moves steal it, and the
// destructor releases it.
template <class T>
class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}

    // Shares `pointer`: adds a reference. Use attach() to take over one the caller already owns.
    explicit ComPtr(T* pointer) noexcept : pointer_(pointer) { addRef(); }

    ComPtr(const ComPtr& other) noexcept : pointer_(other.pointer_) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    ComPtr(const ComPtr<U>& other) noexcept : pointer_(other.get())
    {
        addRef();
    }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    ComPtr(ComPtr<U>&& other) noexcept : pointer_(other.detach())
    {
    }

    ~ComPtr() { release(); }

    ComPtr& operator=(const ComPtr& other) noexcept
    {
        ComPtr(other).swap(*this);
        return *this;
    }

    ComPtr& operator=(ComPtr&& other) noexcept
    {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }

    ComPtr& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }

    T* get() const noexcept { return pointer_; }
    T* operator->() const noexcept { return pointer_; }
    T& operator*() const noexcept { return *pointer_; }
    explicit operator bool() const noexcept { return pointer_ != nullptr; }

    void reset() noexcept { release(); }

    // Takes over a reference the caller owns, releasing the current one.
    void attach(T* pointer) noexcept
    {
        release();
        pointer_ = pointer;
    }

    // Hands the reference to the caller, who must release it.
    [[nodiscard]] T* detach() noexcept { return std::exchange(pointer_, nullptr); }

    // Out-parameter access: releases the current reference and lets a callee store a new one.
    [[nodiscard]] T** put() noexcept
    {
        release();
        return &pointer_;
    }

    [[nodiscard]] void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

    // Queries for U; empty when the object does not have it.
    template <class U>
    ComPtr<U> as() const noexcept
    {
        ComPtr<U> result;
        if (pointer_)
            (void)pointer_->QueryInterface(U::iid, result.putVoid());
        return result;
    }

    // Queries for U and answers the HRESULT of QueryInterface (E_POINTER when this is empty).
    template <class U>
    [[nodiscard]] HRESULT as(ComPtr<U>& result) const noexcept
    {
        if (!pointer_) {
            result.reset();
            return E_POINTER;
        }
        return pointer_->QueryInterface(U::iid, result.putVoid());
    }

    void swap(ComPtr& other) noexcept { std::swap(pointer_, other.pointer_); }

    friend bool operator==(const ComPtr& left, const ComPtr& right) noexcept
    {
        return left.pointer_ == right.pointer_;
    }
    friend bool operator==(const ComPtr& left, std::nullptr_t) noexcept { return left.pointer_ == nullptr; }

private:
    void addRef() const noexcept
    {
        if (pointer_)
            pointer_->AddRef();
    }

    void release() noexcept
    {
        if (T* old = std::exchange(pointer_, nullptr))
            old->Release();
    }

    T* pointer_ = nullptr;
};

} // namespace com
