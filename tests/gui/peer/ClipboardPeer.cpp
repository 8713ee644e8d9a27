// The other application of the clipboard tests, in raw Xlib (nothing of the window's toolkit), as a file
// manager speaks the CLIPBOARD selection:
//   clipboard-peer own LIST       owns CLIPBOARD with files copied: x-special/gnome-copied-files is "copy",
//                                 a line end and LIST (URIs, one a line); text/uri-list is LIST with CR LF.
//                                 Prints "owned", answers until it loses the selection ("lost") or its
//                                 standard input closes.
//   clipboard-peer paste TARGET FOLDER
//                                 asks the CLIPBOARD's owner for TARGET, keeps the answer in FOLDER/selection,
//                                 and copies every file it names into FOLDER, as a paste does. Prints
//                                 "refused" (status 1) when the owner gave nothing, else "file NAME SIZE" for
//                                 each file and "done"; status 2 when a named file cannot be read.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Atoms interned once per connection and shared by owning and pasting. With only_if_exists False,
// an atom is created when no program has named it yet, so none of these is None.
struct Atoms {
    Atom clipboard, targets, uriList, copiedFiles, utf8, incr, property;
    explicit Atoms(Display* display)
        : clipboard(XInternAtom(display, "CLIPBOARD", False)), targets(XInternAtom(display, "TARGETS", False)),
          uriList(XInternAtom(display, "text/uri-list", False)),
          copiedFiles(XInternAtom(display, "x-special/gnome-copied-files", False)),
          utf8(XInternAtom(display, "UTF8_STRING", False)), incr(XInternAtom(display, "INCR", False)),
          property(XInternAtom(display, "KIV_PEER_SELECTION", False))
    {
    }
};

// Splits at '\n' and drops one '\r' before it, so both forms the clipboard uses read alike:
// "a\r\nb\r\n" and "a\nb" each give "a", "b". Empty lines in between are kept; paste skips them
// itself.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        found.push_back(line);
    }
    return found;
}

// Answers one request for the selection. The data must be stored on the requestor's window before
// the SelectionNotify goes out, since that event tells the requestor to read it.
void answer(Display* display, const Atoms& atoms, const XSelectionRequestEvent& request, const std::string& list)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    // A requestor of the old convention names no property; the target atom then serves as the
    // property's name.
    reply.property = request.property == None ? request.target : request.property;
    if (request.target == atoms.targets) {
        // Xlib takes format 32 data as an array of longs, which is what Atom is, so the array goes
        // in as it stands.
        const Atom offered[] = {atoms.targets, atoms.copiedFiles, atoms.uriList};
        XChangeProperty(display, request.requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 3);
    } else if (request.target == atoms.copiedFiles || request.target == atoms.uriList) {
        std::string bytes;
        if (request.target == atoms.copiedFiles) {
            bytes = "copy\n" + list;
        } else {
            for (const std::string& line : lines(list))
                bytes += line + "\r\n";
        }
        XChangeProperty(display, request.requestor, reply.property, request.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    } else {
        // None in the property is how a refusal is told; without any reply the requestor would go
        // on waiting.
        reply.property = None;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    XFlush(display);
}

int own(Display* display, const Atoms& atoms, Window window, const std::string& list)
{
    XSetSelectionOwner(display, atoms.clipboard, window, CurrentTime);
    // XSetSelectionOwner reports nothing back, so ownership is asked for. "owned" is printed only
    // after this round trip, and a test that has read it can paste at once.
    if (XGetSelectionOwner(display, atoms.clipboard) != window) {
        std::cout << "not owned" << std::endl;
        return 1;
    }
    std::cout << "owned" << std::endl;
    const int xfd = ConnectionNumber(display);
    for (;;) {
        // Drain Xlib's queue before select: events already read from the socket no longer make it
        // readable, and select would sleep on them.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                answer(display, atoms, event.xselectionrequest, list);
            else if (event.type == SelectionClear) {
                std::cout << "lost" << std::endl;
                return 0;
            }
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(xfd, &readable);
        FD_SET(0, &readable);
        if (select(xfd + 1, &readable, nullptr, nullptr, nullptr) < 0)
            return 1;
        // What comes on standard input is ignored; only its end (0) or an error stops the owner.
        if (FD_ISSET(0, &readable)) {
            char ignored[64];
            if (read(0, ignored, sizeof ignored) <= 0)
                return 0;
        }
    }
}

// Turns %XX into the byte it stands for: "a%20b" becomes "a b". A '%' with fewer than two
// characters after it is copied as it is; otherwise two hexadecimal digits are expected, as
// std::stoi reads them.
std::string percentDecoded(const std::string& text)
{
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

int paste(Display* display, const Atoms& atoms, Window window, const std::string& targetName, const std::string& folder)
{
    const Atom target = XInternAtom(display, targetName.c_str(), False);
    // The answer comes later, as a SelectionNotify to this window, with the data in
    // atoms.property.
    XConvertSelection(display, atoms.clipboard, target, atoms.property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    // The owner may read a phone first; a paste waits as long as a person would.
    const int xfd = ConnectionNumber(display);
    for (;;) {
        if (XPending(display) == 0) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(xfd, &readable);
            timeval patience{60, 0};
            // The minute counts for each wait and starts again after any event. When it runs out,
            // the status is 3, apart from a refusal (1) and an unreadable file (2).
            if (select(xfd + 1, &readable, nullptr, nullptr, &patience) <= 0) {
                std::cout << "no answer" << std::endl;
                return 3;
            }
            continue;
        }
        XNextEvent(display, &event);
        if (event.type == SelectionNotify)
            break;
    }
    if (event.xselection.property == None) {
        std::cout << "refused" << std::endl;
        return 1;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // The length is in units of four bytes, so up to 64 MiB are read in one call. True deletes the
    // property once it has been read to its end.
    XGetWindowProperty(display, window, atoms.property, 0, 1 << 24, True, AnyPropertyType, &type, &format, &count,
                       &after, &data);
    // INCR announces a transfer in pieces, which this peer does not follow; it counts as a
    // refusal, as does a property that is not there.
    if (type == atoms.incr || !data) {
        if (data)
            XFree(data);
        std::cout << "refused" << std::endl;
        return 1;
    }
    const std::string text(reinterpret_cast<const char*>(data), count);
    XFree(data);
    // The answer is kept byte for byte, before lines() drops the line ends, so a test can compare
    // it exactly.
    std::ofstream(folder + "/selection", std::ios::binary) << text;
    std::vector<std::string> uris = lines(text);
    if (target == atoms.copiedFiles && !uris.empty())
        uris.erase(uris.begin()); // "copy" or "cut"
    int status = 0;
    for (const std::string& uri : uris) {
        // Lines starting with '#' are comments in a uri-list.
        if (uri.empty() || uri.front() == '#')
            continue;
        const std::string path = percentDecoded(uri.rfind("file://", 0) == 0 ? uri.substr(7) : uri);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cout << "unreadable " << path << std::endl;
            // The remaining files are still copied and "done" is still printed; only the status
            // tells of the failure.
            status = 2;
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Without a slash, rfind gives npos, and npos + 1 is 0, so the whole path is the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes.str();
        std::cout << "file " << name << " " << bytes.str().size() << std::endl;
    }
    std::cout << "done" << std::endl;
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::cout << "no display" << std::endl;
        return 2;
    }
    const Atoms atoms(display);
    // Selections need a window to own them or to receive the answer; it is never mapped, so
    // nothing shows on the screen.
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    // Stays 2 when the words fit neither form, after the usage line.
    int status = 2;
    if (words.size() == 2 && words[0] == "own")
        status = own(display, atoms, window, words[1]);
    else if (words.size() == 3 && words[0] == "paste")
        status = paste(display, atoms, window, words[1], words[2]);
    else
        std::cerr << "usage: clipboard-peer own LIST | clipboard-peer paste TARGET FOLDER\n";
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return status;
}
