// The commands that use the control as a container does: persistence, verbs, the property page through
// kivexp's own frame, and the type information.
#include "host/CommandRunner.h"

#include "host/CommandArguments.h"
#include "host/HostSession.h"
#include "host/core/ScriptError.h"
#include "host/core/ValueText.h"
#include "platform/com/IPersist.h"
#include "platform/com/ITypeInfo.h"
#include "platform/com/Implements.h"
#include "platform/com/TaskMemory.h"
#include "platform/ui/DialogStyles.h"
#include "platform/ui/IOleObject.h"
#include "platform/ui/IPropertyPage.h"
#include "platform/ui/PropertyFrame.h"
#include "System/Io/HostPath.h"
#include "text/Utf8.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace host {

namespace {

// These commands ask the session's control for one COM interface each, drive it as a container
// would and print the outcome. save and load both read a control back through savedBytes, so their
// two hex lines can be compared to see whether the saved state survives the round trip. Most
// failing calls go through checked and end the command, but the results of DoVerb and Load are
// printed and the script goes on. Strings from type information pass through takeText, which also
// frees them.
std::string hostFile(const ScriptToken& word)
{
    const std::optional<std::string> path = System::Io::hostPath(wide(word));
    if (!path)
        throw ScriptError("\"" + word.text + "\" is on no drive of this PC");
    return *path;
}

// Two upper-case digits a byte, with single spaces between: 0x01 and 0xAB give "01 AB". No bytes
// give an empty string.
std::string hexBytes(const std::vector<std::uint8_t>& bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

// The bytes a control saves through IPersistStreamInit.
std::vector<std::uint8_t> savedBytes(com::IPersistStreamInit& persistence, com::HRESULT& hr)
{
    com::ComPtr<com::IStream> stream;
    // The 1 makes the stream own its global memory, which is freed when the last reference to the
    // stream goes. On failure the result is empty and hr holds the reason; callers must test hr,
    // since a control may also succeed in saving nothing.
    hr = com::CreateStreamOnHGlobal(nullptr, 1, stream.put());
    if (com::FAILED(hr))
        return {};
    // The 1 asks the control to clear its dirty flag, so printing its bytes also counts as saving
    // it.
    hr = persistence.Save(stream.get(), 1);
    if (com::FAILED(hr))
        return {};
    (void)stream->Seek({}, com::STREAM_SEEK_SET, nullptr);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[256];
    com::ULONG read = 0;
    // Saving left the position at the end, hence the rewind before this loop. A short read does
    // not end the loop, only an empty or failed one: 300 bytes arrive as 256, then 44, then 0.
    while (com::SUCCEEDED(stream->Read(chunk, sizeof chunk, &read)) && read > 0)
        bytes.insert(bytes.end(), chunk, chunk + read);
    return bytes;
}

// VT_EMPTY is shown as void because it stands for a method without a result. Types not listed
// print by number, so VT_R8 appears as "type 5".
std::string vtName(com::VARTYPE type)
{
    switch (type) {
    case com::VT_EMPTY: return "void";
    case com::VT_I2: return "short";
    case com::VT_I4: return "long";
    case com::VT_BSTR: return "BSTR";
    case com::VT_BOOL: return "BOOL";
    case com::VT_UNKNOWN: return "IUnknown*";
    default: return "type " + std::to_string(type);
    }
}

// Takes ownership: the string is freed here, and the caller must not touch it again. Null gives an
// empty text. The length comes from SysStringLen, so text after an embedded null character is
// kept.
std::string takeText(com::BSTR text)
{
    const std::string result = text ? Lang::Platform::toUtf8(std::u16string_view(text, com::SysStringLen(text))) : "";
    com::SysFreeString(text);
    return result;
}

// Success codes other than S_OK, such as S_FALSE, pass without an error.
void checked(com::HRESULT hr, const std::string& what)
{
    if (com::FAILED(hr))
        throw ScriptError(what + " failed: " + hresultText(hr));
}

} // namespace

void CommandRunner::save(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "save FILE");
    const std::string file = hostFile(command.arguments[0]);
    const auto persistence = session_.control().as<com::IPersistStreamInit>();
    if (!persistence)
        throw ScriptError("the control offers no IPersistStreamInit");
    com::HRESULT hr = com::S_OK;
    // The bytes are gathered and checked before the file is opened with trunc, so a control that
    // fails to save leaves an existing file as it was.
    const std::vector<std::uint8_t> bytes = savedBytes(*persistence, hr);
    checked(hr, "saving the control");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers opening, writing and flushing, since the stream keeps an earlier failure.
    // Without the flush, an error on buffered bytes would surface only in the destructor, where
    // nobody sees it.
    if (!out.flush())
        throw ScriptError("cannot write " + command.arguments[0].text);
    out_ << "saved the control to " << command.arguments[0].text << ": " << hexBytes(bytes) << '\n';
}

void CommandRunner::load(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "load FILE");
    std::ifstream in(hostFile(command.arguments[0]), std::ios::binary);
    if (!in)
        throw ScriptError("cannot read " + command.arguments[0].text);
    // The streambuf iterators copy the bytes unformatted; stream iterators would skip bytes such
    // as 0x20 and 0x0A as white space.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    // A new control, as a container makes one for a saved object.
    const com::ComPtr<com::IDispatch> fresh = session_.module().createControl();
    // All of this works on a local control that is released at the end of the command, so the
    // session's own control keeps its state.
    const auto persistence = fresh.as<com::IPersistStreamInit>();
    if (!persistence)
        throw ScriptError("the new control offers no IPersistStreamInit");
    checked(persistence->InitNew(), "InitNew");
    com::ComPtr<com::IStream> stream;
    checked(com::CreateStreamOnHGlobal(nullptr, 1, stream.put()), "making a stream");
    // An empty file skips the write, and Load then meets an empty stream.
    if (!bytes.empty())
        checked(stream->Write(bytes.data(), static_cast<com::ULONG>(bytes.size()), nullptr), "filling the stream");
    (void)stream->Seek({}, com::STREAM_SEEK_SET, nullptr);
    // The rewind before this is needed because the write moved the position to the end. The result
    // is printed, not checked: after a refused load the control is still saved below, which shows
    // the state it was left in.
    const com::HRESULT loaded = persistence->Load(stream.get());
    out_ << "loaded " << command.arguments[0].text << " into a new control: " << hresultText(loaded) << '\n';
    com::HRESULT hr = com::S_OK;
    const std::vector<std::uint8_t> again = savedBytes(*persistence, hr);
    checked(hr, "saving the new control");
    out_ << "the new control saves " << hexBytes(again) << '\n';
}

void CommandRunner::verb(const ScriptCommand& command)
{
    expectArguments(command, 1, 1, "verb NUMBER (0 edit, -7 properties)");
    const std::optional<long long> number = parseNumber(command.arguments[0].text);
    if (!number)
        throw ScriptError("verb takes a number, not \"" + command.arguments[0].text + "\"");
    const auto object = session_.control().as<ui::IOleObject>();
    if (!object)
        throw ScriptError("the control offers no IOleObject");
    // The control's own window serves as the parent, and no message, site or rectangle is passed.
    // A failure is printed as the outcome of the verb and does not stop the script.
    const com::HRESULT hr =
        object->DoVerb(static_cast<com::LONG>(*number), nullptr, nullptr, 0, session_.control().window(), nullptr);
    out_ << "verb " << *number << ": " << hresultText(hr) << '\n';
}

void CommandRunner::page(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "page");
    const auto pages = session_.control().as<ui::ISpecifyPropertyPages>();
    if (!pages)
        throw ScriptError("the control offers no ISpecifyPropertyPages");
    ui::CAUUID ids;
    checked(pages->GetPages(&ids), "GetPages");
    // The ids are copied and the array, which belongs to the caller, is freed at once. The loop
    // below has many places to throw, and none of them then has to release it.
    const std::vector<com::CLSID> classes(ids.pElems, ids.pElems + ids.cElems);
    com::CoTaskMemFree(ids.pElems);

    const com::ComPtr<ui::IPropertyPageSite> frame = ui::makeDesktopPageSite(session_.desktop());
    const auto control = session_.control().as<com::IUnknown>();
    for (const com::CLSID& clsid : classes) {
        const auto page = session_.module().createObject(clsid, ui::IPropertyPage::iid).as<ui::IPropertyPage>();
        if (!page)
            throw ScriptError("the page offers no IPropertyPage");
        ui::PROPPAGEINFO info;
        checked(page->GetPageInfo(&info), "GetPageInfo");
        // GetPageInfo hands over strings allocated with the task allocator. The title is converted
        // first, then all three are freed, used or not.
        const std::string title = info.pszTitle ? Lang::Platform::toUtf8(std::u16string(info.pszTitle)) : "";
        com::CoTaskMemFree(info.pszTitle);
        com::CoTaskMemFree(info.pszDocString);
        com::CoTaskMemFree(info.pszHelpFile);
        out_ << "page \"" << title << "\" " << info.size.cx << "x" << info.size.cy << '\n';

        // The order is that of a property frame: the page learns its site and the objects it edits
        // before it is activated, and is shown only after that.
        checked(page->SetPageSite(frame.get()), "SetPageSite");
        com::IUnknown* objects[] = {control.get()};
        checked(page->SetObjects(1, objects), "SetObjects");
        // The page is placed at the origin in exactly the size it reported, so nothing is cut off
        // or stretched.
        const ui::RECT place{0, 0, info.size.cx, info.size.cy};
        checked(page->Activate(session_.control().window(), &place, 1), "Activate");
        checked(page->Show(ui::SW_SHOW), "Show");
        // Read before Apply, which normally clears the flag. The comparison has to be with S_OK,
        // because S_FALSE, meaning not dirty, is a success code too.
        out_ << "  dirty: " << (page->IsPageDirty() == com::S_OK ? "yes" : "no") << '\n';
        checked(page->Apply(), "Apply");
        checked(page->Deactivate(), "Deactivate");
        // No objects and then no site make the page let go of the control and the frame, which it
        // would otherwise hold until it is itself released.
        checked(page->SetObjects(0, nullptr), "SetObjects");
        checked(page->SetPageSite(nullptr), "SetPageSite");
        out_ << "  applied and closed\n";
    }
}

void CommandRunner::typeInfo(const ScriptCommand& command)
{
    expectArguments(command, 0, 0, "typeinfo");
    const auto dispatch = session_.control().as<com::IDispatch>();
    com::ComPtr<com::ITypeInfo> info;
    checked(dispatch->GetTypeInfo(0, 0, info.put()), "GetTypeInfo");
    com::BSTR name = nullptr;
    com::BSTR doc = nullptr;
    // MEMBERID_NIL asks for the name and description of the type itself instead of one of its
    // members.
    checked(info->GetDocumentation(com::MEMBERID_NIL, &name, &doc, nullptr, nullptr), "GetDocumentation");
    out_ << "--- type information " << takeText(name) << ": " << takeText(doc) << '\n';
    com::TYPEATTR* attributes = nullptr;
    checked(info->GetTypeAttr(&attributes), "GetTypeAttr");
    // The two counts are copied because the attributes go back to the type information before the
    // loops run.
    const com::WORD variables = attributes->cVars;
    const com::WORD functions = attributes->cFuncs;
    info->ReleaseTypeAttr(attributes);
    for (com::UINT i = 0; i < variables; ++i) {
        com::VARDESC* variable = nullptr;
        checked(info->GetVarDesc(i, &variable), "GetVarDesc");
        com::BSTR memberName = nullptr;
        com::UINT count = 0;
        checked(info->GetNames(variable->memid, &memberName, 1, &count), "GetNames");
        // The descriptor belongs to the type information, so the line is written before
        // ReleaseVarDesc makes it invalid.
        out_ << "property " << variable->memid << " " << takeText(memberName) << ": "
             << vtName(variable->elemdescVar.tdesc.vt) << '\n';
        info->ReleaseVarDesc(variable);
    }
    for (com::UINT i = 0; i < functions; ++i) {
        com::FUNCDESC* function = nullptr;
        checked(info->GetFuncDesc(i, &function), "GetFuncDesc");
        // GetNames puts the method's name first and the parameters after it, hence one slot more
        // than cParams: two parameters need three.
        std::vector<com::BSTR> names(static_cast<std::size_t>(function->cParams) + 1, nullptr);
        com::UINT count = 0;
        checked(info->GetNames(function->memid, names.data(), static_cast<com::UINT>(names.size()), &count),
                "GetNames");
        std::string line = "method " + std::to_string(function->memid) + " " + takeText(names[0]) + "(";
        // Only the names actually returned are used, so count is the limit and not the size of the
        // vector. Names run one ahead of types: names[1] belongs to lprgelemdescParam[0]. A method
        // with parameters a and b prints as "(a long, b BSTR)".
        for (com::UINT p = 1; p < count; ++p)
            line += (p > 1 ? ", " : "") + takeText(names[p]) + " " +
                vtName(function->lprgelemdescParam[p - 1].tdesc.vt);
        out_ << line << ") -> " << vtName(function->elemdescFunc.tdesc.vt) << '\n';
        info->ReleaseFuncDesc(function);
    }
}

} // namespace host
