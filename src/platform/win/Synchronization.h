#pragma once

#include "platform/win/Types.h"

namespace win {

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

struct SECURITY_ATTRIBUTES; // only ever null here
using PTIMERAPCROUTINE = void (*)(void* argument, DWORD timerLowValue, DWORD timerHighValue);

// Kernel objects are unnamed here: a name would promise sharing that this layer does not give, so a
// non-null `name` fails (null handle).
HANDLE CreateEventW(SECURITY_ATTRIBUTES* attributes, BOOL manualReset, BOOL initialState, const char16_t* name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// `manualReset` FALSE makes a synchronisation timer, which releases one wait per tick.
HANDLE CreateWaitableTimerW(SECURITY_ATTRIBUTES* attributes, BOOL manualReset, const char16_t* name);
// `dueTime` in 100 ns units: 0 ticks at once, a negative value is relative to now, a positive one an
// absolute UTC time counted from 1601. `period` in milliseconds, 0 for a single tick. Completion routines
// are not supported: a non-null `routine` fails.
BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE routine,
                      void* routineArgument, BOOL resume);
BOOL CancelWaitableTimer(HANDLE timer);

BOOL CloseHandle(HANDLE handle);

// WAIT_OBJECT_0 + i for the first signalled handle (with `waitAll`, WAIT_OBJECT_0 once all are),
// WAIT_TIMEOUT when `milliseconds` pass first, WAIT_FAILED for a bad handle or count.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// Also returns WAIT_OBJECT_0 + count when a message of a kind in `wakeMask` (QS_ bits) is waiting in the
// calling thread's queue; a message that was already waiting counts. Messages sent from other threads
// are handled while it waits, whatever the mask. Only `waitAll` FALSE is supported (else WAIT_FAILED).
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);

void Sleep(DWORD milliseconds);

} // namespace win
