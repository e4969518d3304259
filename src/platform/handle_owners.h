// Owners of what the program acquires from the platform and gives back in the same routine, one
// kind each: it is given back when its owner goes. Every owner moves and none copies, except COM
// initialisation, which belongs to its thread and so stays where it was made.
#pragma once

#include <utility>

#include "platform/win32.h"

namespace lornette {

namespace handle_kinds {

struct KernelObject {
    using Handle = HANDLE;
    static bool held(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }
    static void release(HANDLE handle) { CloseHandle(handle); }
};

struct RegistryKey {
    using Handle = HKEY;
    static bool held(HKEY key) { return key != nullptr; }
    static void release(HKEY key) { RegCloseKey(key); }
};

struct Menu {
    using Handle = HMENU;
    static bool held(HMENU menu) { return menu != nullptr; }
    static void release(HMENU menu) { DestroyMenu(menu); }
};

// What is held is whether OpenClipboard succeeded.
struct ClipboardOpening {
    using Handle = bool;
    static bool held(bool open) { return open; }
    static void release(bool) { CloseClipboard(); }
};

}  // namespace handle_kinds

template <typename Kind>
class HandleOwner {
  public:
    using Handle = typename Kind::Handle;

    HandleOwner() = default;
    explicit HandleOwner(Handle handle) : handle_(handle) {}
    ~HandleOwner() { giveBack(); }
    HandleOwner(HandleOwner&& other) noexcept : handle_(std::exchange(other.handle_, Handle{})) {}
    HandleOwner& operator=(HandleOwner&& other) noexcept {
        if (this != &other) {
            giveBack();
            handle_ = std::exchange(other.handle_, Handle{});
        }
        return *this;
    }
    HandleOwner(const HandleOwner&) = delete;
    HandleOwner& operator=(const HandleOwner&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return Kind::held(handle_); }

  private:
    void giveBack() {
        if (Kind::held(handle_)) {
            Kind::release(handle_);
        }
        handle_ = Handle{};
    }

    Handle handle_{};
};

// A kernel object's handle (CloseHandle): a thread, a process, a file, a timer. Neither null nor
// INVALID_HANDLE_VALUE counts as held, since functions fail with one or the other.
using KernelHandleOwner = HandleOwner<handle_kinds::KernelObject>;
// A tool-help snapshot is a kernel object too.
using SnapshotOwner = KernelHandleOwner;
using RegistryKeyOwner = HandleOwner<handle_kinds::RegistryKey>;
using MenuOwner = HandleOwner<handle_kinds::Menu>;
// Made with OpenClipboard's answer: `OpenClipboardOwner open(OpenClipboard(owner) != FALSE)`.
using OpenClipboardOwner = HandleOwner<handle_kinds::ClipboardOpening>;

// COM initialised on the calling thread for the owner's lifetime, nesting with any other
// initialisation of the thread and balanced when the owner goes.
class ComInitialisation {
  public:
    ComInitialisation() : initialised_(succeeded(CoInitialize(nullptr))) {}
    ~ComInitialisation() {
        if (initialised_) {
            CoUninitialize();
        }
    }
    ComInitialisation(const ComInitialisation&) = delete;
    ComInitialisation& operator=(const ComInitialisation&) = delete;

  private:
    // S_FALSE: already initialised on this thread, which still needs balancing.
    static bool succeeded(HRESULT result) { return result == S_OK || result == S_FALSE; }

    bool initialised_;
};

}  // namespace lornette
