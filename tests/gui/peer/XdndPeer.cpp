// The other application of the window's drag-and-drop tests: a program of raw Xlib and XTest, so that
// nothing of the toolkit the window uses stands on both sides. It drives the pointer itself (XTest),
// and tells the test what happens on stdout, one line each; a line "go" on stdin lets it go on where it
// waits for the test (for a look at the screen).
//
//   xdnd-peer source X Y [ctrl] [now] URI...
//                                        drags the URIs from its window to the screen point X,Y and drops
//                                        them there; prints "status ACCEPT ACTION" once the target
//                                        answers the hover, waits for "go" (not with "now"), then drops
//                                        and prints "finished ACCEPTED ACTION".
//   xdnd-peer target xds|uri FOLDER X Y [ctrl]
//                                        presses at X,Y (a list row of the window; with Ctrl, to join the
//                                        rows selected), drags onto its own window and takes the drop into FOLDER: by direct save (prints
//                                        "xds ANSWER") or by copying the files of the uri-list (prints
//                                        "copied NAME" for each); then "done".
//   xdnd-peer pointer X1 Y1 X2 Y2 [ctrl] presses at X1,Y1, drags to X2,Y2 and lets go there (a drag inside
//                                        the window); then "done".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
// The protocol version, told twice: in the XdndAware property of the peer's window and in the top
// byte of the XdndEnter message.
constexpr long kVersion = 5;

// One display connection with a visible window on it, used by the source and target modes. The
// window owns the selection when dragging out and receives messages and data when taking a drop.
struct Peer {
    Display* display = nullptr;
    Window window = 0;
    Atom aware, enter, position, status, leave, drop, finished, selection, actionCopy, typeList, uriList, directSave,
        textPlain, property;

    explicit Peer(int x, int y)
    {
        display = XOpenDisplay(nullptr);
        if (!display) {
            std::fprintf(stderr, "xdnd-peer: no X display\n");
            std::exit(2);
        }
        auto atom = [this](const char* name) { return XInternAtom(display, name, False); };
        aware = atom("XdndAware");
        enter = atom("XdndEnter");
        position = atom("XdndPosition");
        status = atom("XdndStatus");
        leave = atom("XdndLeave");
        drop = atom("XdndDrop");
        finished = atom("XdndFinished");
        selection = atom("XdndSelection");
        actionCopy = atom("XdndActionCopy");
        typeList = atom("XdndTypeList");
        uriList = atom("text/uri-list");
        directSave = atom("XdndDirectSave0");
        textPlain = atom("text/plain");
        property = atom("XDND_PEER_DATA");
        XSetWindowAttributes attributes{};
        // Keeps the window manager from moving or framing the window. At 1040,40 with 220 by 300
        // pixels it covers x 1040 to 1259 and y 40 to 339, so the press at 1100,100 and the drop
        // at 1130,150, fixed in the run functions, land inside it.
        attributes.override_redirect = True;
        attributes.background_pixel = 0xC0D0E0;
        attributes.event_mask = PropertyChangeMask;
        window = XCreateWindow(display, DefaultRootWindow(display), x, y, 220, 300, 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
        // A long even though the property's format is 32: Xlib reads such data as longs whatever
        // their size.
        const long version = kVersion;
        XChangeProperty(display, window, aware, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&version), 1);
        XMapRaised(display, window);
        // Waits until the server has handled the mapping, so the window is there before the
        // pointer is moved onto it.
        XSync(display, False);
    }
    // Closing the connection also destroys the window and gives up the selection, so neither is
    // released separately.
    ~Peer() { XCloseDisplay(display); }

    // Sends one message of the drag protocol, each being a ClientMessage with five longs. With
    // NoEventMask the server hands it to the client that created the window `to`.
    void send(Window to, Atom type, long l0, long l1, long l2, long l3, long l4)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = to;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        const long data[5] = {l0, l1, l2, l3, l4};
        for (int i = 0; i < 5; ++i)
            event.xclient.data.l[i] = data[i];
        XSendEvent(display, to, False, NoEventMask, &event);
        XFlush(display);
    }

    // XTest feeds the server as a real mouse or keyboard would, so the window under test gets
    // ordinary input. Screen -1 means the one the pointer is on; each call flushes, or the request
    // would stay in Xlib's buffer.
    void movePointer(int x, int y)
    {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XFlush(display);
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XFlush(display);
    }
    void controlKey(bool down)
    {
        // XTest wants a key's code, which depends on the keyboard map, so the symbol is looked up
        // each time.
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), down ? True : False, CurrentTime);
        XFlush(display);
    }

    // The next event of the kinds wanted, serving selection requests meanwhile with `offer`.
    XEvent next(const std::function<bool(const XEvent&)>& wanted, const std::string& offer = {})
    {
        // Blocks without a time limit and drops events that are not wanted. Requests are served
        // here because the other side may need the data before it sends the message awaited;
        // leaving them unanswered could make both wait on each other.
        for (;;) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest)
                answer(event.xselectionrequest, offer);
            if (wanted(event))
                return event;
        }
    }

    // Gives `offer` for text/uri-list only. For other targets the property stays None, which tells
    // the requestor there is no data in that form.
    void answer(const XSelectionRequestEvent& request, const std::string& offer)
    {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        reply.xselection.property = None;
        if (request.target == uriList) {
            XChangeProperty(display, request.requestor, request.property, uriList, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offer.data()), static_cast<int>(offer.size()));
            reply.xselection.property = request.property;
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &reply);
        XFlush(display);
    }

    // Reads a property without deleting it; an empty string comes back when it is missing or
    // cannot be read.
    std::string read(Window from, Atom name)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* bytes = nullptr;
        if (XGetWindowProperty(display, from, name, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count, &after,
                               &bytes) != Success || !bytes)
            return {};
        std::string text(reinterpret_cast<const char*>(bytes), count * (format / 8));
        XFree(bytes);
        return text;
    }

    std::string atomName(Atom atom)
    {
        // None is no atom, and asking the server for its name would be an X error, which ends the
        // program by default.
        if (atom == None)
            return "none";
        char* name = XGetAtomName(display, atom);
        std::string text = name;
        XFree(name);
        return text;
    }

    // The top-level window under a screen point, which carries XdndAware.
    Window windowAt(int x, int y)
    {
        Window root = DefaultRootWindow(display);
        Window child = None;
        int localX = 0;
        int localY = 0;
        // Translating from the root to itself leaves the point as it is; the call is made for
        // `child`, the mapped child of the root that holds the point, or None over the bare root.
        XTranslateCoordinates(display, root, root, x, y, &localX, &localY, &child);
        return child;
    }
};

// Other lines are passed over, and the end of the input counts as "go", so a test that has ended
// does not leave the peer waiting.
void waitForGo()
{
    std::string line;
    while (std::getline(std::cin, line) && line != "go") {
    }
}

// Plays the source's part in order: own the selection, press, enter, position, await the status,
// then drop and await finished, or leave when refused. main has made sure that X, Y and one more
// word are there.
int runSource(int argc, char** argv)
{
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    int first = 4;
    bool control = false;
    bool now = false;
    // The two options may come in either order, but only before the first URI.
    for (; first < argc; ++first) {
        const std::string option = argv[first];
        if (option == "ctrl")
            control = true;
        else if (option == "now")
            now = true;
        else
            break;
    }
    // Each URI is ended by CR LF, the last one too, as text/uri-list has it.
    std::string offer;
    for (int i = first; i < argc; ++i)
        offer += std::string(argv[i]) + "\r\n";

    Peer peer(1040, 40);
    // Must come before the enter message, since from then on the target may ask the selection for
    // its data.
    XSetSelectionOwner(peer.display, peer.selection, peer.window, CurrentTime);
    // The person presses on a file of this program and drags it onto the window.
    peer.movePointer(1100, 100);
    std::this_thread::sleep_for(50ms);
    peer.button(true);
    if (control)
        peer.controlKey(true);
    // Looked up at the drop point, not under the pointer, which is still on this program's window.
    const Window target = peer.windowAt(x, y);
    // The second long is 0x05000000: version 5 in the top byte, and bit 0 clear because the types
    // fit in the message, where the first slot names text/uri-list.
    peer.send(target, peer.enter, static_cast<long>(peer.window), kVersion << 24, static_cast<long>(peer.uriList), 0, 0);
    const int steps = 4;
    XEvent answered{};
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on the target: with X 300
        // and Y 500 the pointer goes through 900,200, 700,300 and 500,400 to 300,500.
        const int atX = 1100 + (x - 1100) * step / steps;
        const int atY = 100 + (y - 100) * step / steps;
        peer.movePointer(atX, atY);
        if (step < steps)
            continue;
        // Only the last step is told to the target, so there is one status to wait for. The point
        // is packed as x in the high and y in the low 16 bits: 300,500 gives 300 * 65536 + 500 =
        // 19661300.
        peer.send(target, peer.position, static_cast<long>(peer.window), 0, (atX << 16) | atY, CurrentTime,
                  static_cast<long>(peer.actionCopy));
        answered = peer.next([&](const XEvent& e) { return e.type == ClientMessage && e.xclient.message_type == peer.status; },
                             offer);
    }
    // In the status, bit 0 of the second long says whether a drop would be taken, and the fifth
    // long is the action's atom.
    std::cout << "status " << (answered.xclient.data.l[1] & 1) << ' ' << peer.atomName(answered.xclient.data.l[4]) << std::endl;
    if (!now)
        waitForGo();
    peer.button(false);
    // A refused drag ends with leave instead of drop. No finished message would follow, so the
    // line is printed here and the test reads the same two lines either way.
    if (!(answered.xclient.data.l[1] & 1)) {
        peer.send(target, peer.leave, static_cast<long>(peer.window), 0, 0, 0, 0);
        if (control)
            peer.controlKey(false);
        std::cout << "finished 0 none" << std::endl;
        return 0;
    }
    // The target fetches the URIs between this message and its finished, so the wait below must go
    // on serving `offer`.
    peer.send(target, peer.drop, static_cast<long>(peer.window), 0, CurrentTime, 0, 0);
    const XEvent done =
        peer.next([&](const XEvent& e) { return e.type == ClientMessage && e.xclient.message_type == peer.finished; }, offer);
    if (control)
        peer.controlKey(false);
    std::cout << "finished " << (done.xclient.data.l[1] & 1) << ' ' << peer.atomName(done.xclient.data.l[2]) << std::endl;
    return 0;
}

// Percent-encodes a path for a file URI. Slashes are kept so that folders stay apart; a space
// (0x20) becomes "%20", its high and low halves each picking a digit.
std::string escaped(const std::string& path)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string uri;
    // Unsigned, since a byte above 0x7F as a negative char would be out of range for std::isalnum
    // and for the digits' index.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 0xF];
        }
    }
    return uri;
}

// The reverse of escaped(): "a%20b" gives "a b". A '%' needs two characters after it to be
// decoded, else it is copied as it is.
std::string unescaped(const std::string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

// Plays both the hand that drags and the program that takes the drop. One loop moves the pointer
// and answers the source's messages; after the drop the data is fetched, the files are taken and
// the source is told how it ended.
int runTarget(int argc, char** argv)
{
    const std::string mode = argv[2];
    const std::filesystem::path folder = argv[3];
    const int x = std::atoi(argv[4]);
    const int y = std::atoi(argv[5]);
    const bool control = argc > 6 && std::string(argv[6]) == "ctrl";
    Peer peer(1040, 40);

    // The person presses on the rows and drags them over to this program's window, where they let go.
    peer.movePointer(x, y);
    std::this_thread::sleep_for(100ms);
    if (control)
        peer.controlKey(true);
    peer.button(true);
    Window source = None;
    std::vector<Atom> types;
    bool dropped = false;
    const int steps = 12;
    // A drop that never comes ends the peer after a while, so that a broken drag fails rather than hangs.
    for (int step = 1, rounds = 0; (step <= steps || !dropped) && rounds < 250; ++rounds) {
        // One step a round, ending at 1130,150 inside the peer's window. When step passes 12 the
        // button goes up, and later rounds skip this block, so it is released once. The 250 rounds
        // of 40 ms bound the wait at about ten seconds and more.
        if (step <= steps) {
            peer.movePointer(x + (1130 - x) * step / steps, y + (150 - y) * step / steps);
            ++step;
            // The counter has already moved on, so Ctrl goes up after the fifth of the twelve
            // moves.
            if (control && step == steps / 2)
                peer.controlKey(false); // the drag has begun: the rest of it is a plain one
            if (step > steps) {
                std::this_thread::sleep_for(200ms);
                peer.button(false);
            }
        }
        std::this_thread::sleep_for(40ms);
        // XPending keeps this from blocking: with no event waiting, the loop must go on to the
        // next move and count its rounds.
        while (XPending(peer.display)) {
            XEvent event;
            XNextEvent(peer.display, &event);
            if (event.type != ClientMessage)
                continue;
            const auto& message = event.xclient;
            // A new enter replaces the source and its types, so what counts after the drop is the
            // last drag that came in.
            if (message.message_type == peer.enter) {
                source = static_cast<Window>(message.data.l[0]);
                types.clear();
                if (message.data.l[1] & 1) {
                    const std::string list = peer.read(source, peer.typeList);
                    const auto* atoms = reinterpret_cast<const long*>(list.data());
                    types.assign(atoms, atoms + list.size() / sizeof(long));
                } else {
                    // With bit 0 clear the types stand in the message itself, in the last three
                    // longs, with zero in unused slots.
                    for (int i = 2; i < 5; ++i)
                        if (message.data.l[i])
                            types.push_back(static_cast<Atom>(message.data.l[i]));
                }
            } else if (message.message_type == peer.position) {
                // Each position is accepted as a copy, whatever types are offered; whether the
                // wanted type is among them is looked at only after the drop.
                peer.send(source, peer.status, static_cast<long>(peer.window), 1, 0, 0, static_cast<long>(peer.actionCopy));
            } else if (message.message_type == peer.drop) {
                dropped = true;
            }
        }
    }
    if (!dropped) {
        std::cout << "no drop" << std::endl;
        return 1;
    }
    const auto offers = [&](Atom type) { return std::find(types.begin(), types.end(), type) != types.end(); };
    bool accepted = false;
    if (mode == "xds") {
        if (!offers(peer.directSave)) {
            std::cout << "no direct save offered" << std::endl;
        } else {
            // Direct save: this folder and the name the source proposes, as a URI in the source's property.
            const std::string name = peer.read(source, peer.directSave);
            const std::string uri = "file://" + escaped((folder / name).string());
            XChangeProperty(peer.display, source, peer.directSave, peer.textPlain, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uri.data()), static_cast<int>(uri.size()));
            XConvertSelection(peer.display, peer.selection, peer.directSave, peer.property, peer.window, CurrentTime);
            XFlush(peer.display);
            peer.next([](const XEvent& e) { return e.type == SelectionNotify; });
            const std::string answer = peer.read(peer.window, peer.property);
            std::cout << "xds " << answer << std::endl;
            // "S" is the source's word for a file it has saved; any other answer is printed but
            // ends the drag as not accepted.
            accepted = answer == "S";
        }
    } else {
        XConvertSelection(peer.display, peer.selection, peer.uriList, peer.property, peer.window, CurrentTime);
        XFlush(peer.display);
        peer.next([](const XEvent& e) { return e.type == SelectionNotify; });
        std::string list = peer.read(peer.window, peer.property);
        std::size_t start = 0;
        while (start < list.size()) {
            // A last URI without CR LF runs to the end of the list; start then passes the size and
            // the loop ends.
            std::size_t end = list.find("\r\n", start);
            if (end == std::string::npos)
                end = list.size();
            const std::string uri = list.substr(start, end - start);
            start = end + 2;
            // Leaves out comments, empty lines and URIs of other kinds.
            if (uri.rfind("file://", 0) != 0)
                continue;
            const std::filesystem::path from = unescaped(uri.substr(7));
            std::error_code error;
            // Without an overwrite option, a file already in the folder makes the copy fail; the
            // error is reported as " failed" rather than thrown.
            std::filesystem::copy_file(from, folder / from.filename(), error);
            std::cout << "copied " << from.filename().string() << (error ? " failed" : "") << std::endl;
            // One file copied is enough for the drop to count as accepted.
            accepted = accepted || !error;
        }
    }
    // The source may keep its data until this message, so it is sent on failure too, with 0 and no
    // action.
    peer.send(source, peer.finished, static_cast<long>(peer.window), accepted ? 1 : 0,
              accepted ? static_cast<long>(peer.actionCopy) : 0, 0, 0);
    XSync(peer.display, False);
    std::cout << "done" << std::endl;
    // Keeps the window and the connection open until the test has looked at the screen; returning
    // closes both.
    waitForGo();
    return 0;
}

// Needs no window or messages of its own: it only plays the person's hand, and both ends of the
// drag lie in the program under test.
int runPointer(int argc, char** argv)
{
    const int fromX = std::atoi(argv[2]);
    const int fromY = std::atoi(argv[3]);
    const int toX = std::atoi(argv[4]);
    const int toY = std::atoi(argv[5]);
    const bool control = argc > 6 && std::string(argv[6]) == "ctrl";
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    // Flushing before each pause makes the input arrive spread over time; left in the buffer, the
    // moves would reach the server in one burst.
    auto flushAndWait = [display](auto pause) {
        XFlush(display);
        std::this_thread::sleep_for(pause);
    };
    XTestFakeMotionEvent(display, -1, fromX, fromY, CurrentTime);
    flushAndWait(100ms);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    flushAndWait(100ms);
    const int steps = 12;
    for (int step = 1; step <= steps; ++step) {
        // Ctrl goes down before the sixth move, when the drag is under way, so the press itself is
        // a plain one. runTarget does the opposite, holding Ctrl for the press and letting go
        // during the drag.
        if (control && step == steps / 2)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), True, CurrentTime);
        XTestFakeMotionEvent(display, -1, fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps,
                             CurrentTime);
        flushAndWait(40ms);
    }
    flushAndWait(200ms);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    flushAndWait(100ms);
    // Released after the button, so Ctrl is still down at the moment of the drop.
    if (control)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Control_L), False, CurrentTime);
    // The server must have handled the last input before the connection closes and "done" lets the
    // test go on.
    XSync(display, False);
    XCloseDisplay(display);
    std::cout << "done" << std::endl;
    return 0;
}

} // namespace

// The counts include the program's name and the mode, so the run functions can read their fixed
// arguments unchecked: source needs X, Y and at least one more word; the other two take four words
// and an optional fifth. Anything else gets the usage line and status 2.
int main(int argc, char** argv)
{
    if (argc >= 5 && std::string(argv[1]) == "source")
        return runSource(argc, argv);
    if ((argc == 6 || argc == 7) && std::string(argv[1]) == "target")
        return runTarget(argc, argv);
    if ((argc == 6 || argc == 7) && std::string(argv[1]) == "pointer")
        return runPointer(argc, argv);
    std::fprintf(stderr, "usage: xdnd-peer source X Y [ctrl] [now] URI... | xdnd-peer target xds|uri FOLDER X Y [ctrl]\n");
    return 2;
}
