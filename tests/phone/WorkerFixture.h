#pragma once

#include "emulator/PhoneEmulator.h"
#include "emulator/PhoneEntry.h"
#include "phone/HarlProxyWorkerThread.h"
#include "phone/IPhoneDevice.h"
#include "phone/IPhoneFileSystem2.h"
#include "phone/KivWorker.h"
#include "phone/PhoneDeviceCalls.h"
#include "phone/TransferProgress.h"
#include "platform/com/Apartment.h"
#include "platform/com/ComError.h"
#include "platform/com/Stream.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace phone::test {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

inline std::vector<std::uint8_t> pattern(std::size_t size)
{
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return data;
}

inline com::ComPtr<com::IStream> memoryStream(const std::vector<std::uint8_t>& data = {})
{
    com::ComPtr<com::IStream> stream;
    EXPECT_EQ(com::CreateStreamOnHGlobal(nullptr, 1, stream.put()), com::S_OK);
    if (!data.empty()) {
        com::ULONG written = 0;
        EXPECT_EQ(stream->Write(data.data(), static_cast<com::ULONG>(data.size()), &written), com::S_OK);
    }
    return stream;
}

// The whole stream, from its start.
inline std::vector<std::uint8_t> contents(com::IStream& stream)
{
    EXPECT_EQ(stream.Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr), com::S_OK);
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[4096];
    com::ULONG read = 0;
    while (stream.Read(chunk, sizeof chunk, &read) == com::S_OK && read != 0)
        data.insert(data.end(), chunk, chunk + read);
    return data;
}

template <class Object>
com::ULONG references(Object* object)
{
    object->AddRef();
    return object->Release();
}

// A failure as the phone server returns it.
constexpr com::HRESULT phoneFailure(int resultCode)
{
    return static_cast<com::HRESULT>(0x80040000u + 0x2000u + static_cast<unsigned>(resultCode));
}

// The HRESULT raised by a call, S_OK when it raised nothing; a raise must carry no error information.
template <class Call>
com::HRESULT raised(Call call)
{
    try {
        call();
    } catch (const com::_com_error& error) {
        EXPECT_FALSE(error.ErrorInfo());
        return error.Error();
    }
    return com::S_OK;
}

// What a wait dialog would show.
class RecordingProgress final : public TransferProgress {
public:
    std::vector<com::DWORD> positions;
    // Runs after a position is recorded, on the waiting thread, while the transfer may still be on.
    std::function<void()> onPosition;

    void SetProgressPosition(com::DWORD position) override
    {
        positions.push_back(position);
        if (onPosition)
            onPosition();
    }
};

// A top-level window of the test thread that notes the messages dispatched to it.
class MessageRecorder final : public win::Window {
public:
    MessageRecorder()
    {
        create();
        received.clear(); // its creation is not what a test looks at
    }

    std::vector<win::UINT> received;
    std::function<void(win::UINT)> onMessage;

    void post(win::UINT message, win::WPARAM wParam = 0) { ASSERT_TRUE(win::PostMessageW(hwnd(), message, wParam, 0)); }

protected:
    win::LRESULT windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam) override
    {
        if (message != win::WM_DESTROY) {
            received.push_back(message);
            if (onMessage)
                onMessage(message);
        }
        return Window::windowProc(message, wParam, lParam);
    }
};

// Runners whose thread never starts.
class ThreadlessKivWorker final : public CKivWorker {
protected:
    std::thread startThread(WorkerThread::Procedure) override { return {}; }
};

class ThreadlessHarlProxyWorkerThread final : public HarlProxyWorkerThread {
protected:
    std::thread startThread(WorkerThread::Procedure) override { return {}; }
};

// The emulated phone's primary file system, reached from a test thread that is in an apartment and has a
// message queue, as the control's user-interface thread is.
class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        discardPending();
        ASSERT_EQ(apartment.result(), com::S_OK);
        ASSERT_EQ(emu.phoneObject().as<IPhoneDevice>(device), com::S_OK);
        ASSERT_EQ(getFileSystemObject(device.get(), 14).as<IPhoneFileSystem>(fileSystem), com::S_OK);
        emu.callLog().clear();
    }

    void TearDown() override { discardPending(); }

    static void discardPending()
    {
        win::MSG message;
        while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) {
        }
    }

    void addFile(std::u16string_view path, std::size_t size)
    {
        ASSERT_EQ(emu.fileSystem().writeFile(path, false, emulator::attributes::kDefault, pattern(size)),
                  emulator::FsError::None);
    }

    std::vector<std::uint8_t> phoneFile(std::u16string_view path)
    {
        emulator::FileBytes bytes;
        EXPECT_EQ(emu.fileSystem().readFile(path, bytes), emulator::FsError::None);
        return bytes ? *bytes : std::vector<std::uint8_t>{};
    }

    // Transfers of the primary file system move this many bytes per second, in chunks of 4096.
    void throttle(std::uint32_t bytesPerSecond)
    {
        emulator::PhoneOptions options = emu.options();
        options.primary.bytesPerSecond = bytesPerSecond;
        emu.setOptions(options);
    }

    void withoutExtendedInterface()
    {
        emulator::PhoneOptions options = emu.options();
        options.primary.offersExtendedInterface = false;
        emu.setOptions(options);
    }

    std::vector<std::string> calls() { return emu.callLog().calls(); }
    std::vector<std::string> calls(std::string_view method) { return emu.callLog().calls(method); }

    com::Apartment apartment; // first: the last to go
    emulator::PhoneEmulator emu;
    com::ComPtr<IPhoneDevice> device;
    com::ComPtr<IPhoneFileSystem> fileSystem;
};

} // namespace phone::test
