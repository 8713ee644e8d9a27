/*
 * Applies the parsed options to a phone emulator: the clock and the log limit first, then the file
 * system, the settings and the faults. With the faults last, none of them is in place while the
 * file system is mounted or loaded.
 */
#include "host/core/PhoneSetup.h"

#include "host/core/FaultParser.h"
#include "host/core/HostOptions.h"
#include "host/core/ScriptError.h"
#include "host/core/ScriptLexer.h"

#include <iostream>
#include <stdexcept>

namespace host {

void setUpPhone(emulator::PhoneEmulator& phone, const HostOptions& options)
{
    if (options.phoneClock)
        phone.clock().setFixed(*options.phoneClock);
    // A long session (a start-up on a large phone is a call per entry) keeps its log bounded.
    if (options.callLogLimit != 0)
        phone.callLog().setLimit(options.callLogLimit);
    if (options.phoneFolder) {
        // Entries the mount refuses are reported on standard error, and the set-up goes on without
        // them.
        for (const std::string& refused : phone.mount(*options.phoneFolder))
            std::cerr << "kivexp: the phone folder leaves out " << refused << '\n';
    } else {
        phone.loadDemoImage();
    }
    // A copy, changed for both file systems and handed back whole by setOptions.
    emulator::PhoneOptions settings = phone.options();
    for (emulator::FileSystemOptions* fileSystem : {&settings.primary, &settings.alternate}) {
        if (options.notExtended)
            fileSystem->extended = false;
        // A throttle of 0 is passed on as it stands, whereas a chunk of 0 leaves the present size
        // alone.
        fileSystem->bytesPerSecond = options.throttle;
        if (options.chunk != 0)
            fileSystem->chunkSize = options.chunk;
        fileSystem->holdAt = options.holdAt;
        fileSystem->keepsPartialWrites = options.partialWrites;
    }
    if (options.noAlternate)
        settings.alternate.presence = emulator::Presence::Absent;
    phone.setOptions(settings);
    for (const std::string& fault : options.faults) {
        try {
            phone.faults().add(parseFault(tokenizeLine(fault)));
        } catch (const ScriptError& error) {
            // ScriptError is itself a runtime_error; the new one puts the option's name in front
            // of the message.
            throw std::runtime_error(std::string("--fail: ") + error.what());
        }
    }
}

} // namespace host
