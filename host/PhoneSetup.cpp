/*
 * Prepares the emulated phone from the command-line options: clock and call log limit, then its
 * contents from a folder or the demo image, then the file system settings, and last the faults to
 * inject.
 */
#include "host/PhoneSetup.h"

#include "host/FaultParser.h"
#include "host/HostOptions.h"
#include "host/ScriptError.h"
#include "host/ScriptLexer.h"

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
        // What the mount leaves out is only reported; the set-up goes on with the rest.
        for (const std::string& refused : phone.mount(*options.phoneFolder))
            std::cerr << "kivexp: the phone folder leaves out " << refused << '\n';
    } else {
        phone.loadDemoImage();
    }
    // This is a copy, so the changes below take effect only with setOptions.
    emulator::PhoneOptions settings = phone.options();
    // notExtended can only switch the extension off, while the throttle is written to both file
    // systems whatever its value.
    for (emulator::FileSystemOptions* fileSystem : {&settings.primary, &settings.alternate}) {
        if (options.notExtended)
            fileSystem->extended = false;
        fileSystem->bytesPerSecond = options.throttle;
    }
    if (options.noAlternate)
        settings.alternate.presence = emulator::Presence::Absent;
    phone.setOptions(settings);
    for (const std::string& fault : options.faults) {
        try {
            phone.faults().add(parseFault(tokenizeLine(fault)));
        } catch (const ScriptError& error) {
            // The new message starts with the option's name, since a fault from the command line
            // has no script line to point to.
            throw std::runtime_error(std::string("--fail: ") + error.what());
        }
    }
}

} // namespace host
