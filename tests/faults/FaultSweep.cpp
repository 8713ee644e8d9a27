#include "FaultSweep.h"

#include "emulator/PhoneCalls.h"
#include "platform/win/Input.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string_view>
#include <thread>
#include <utility>

namespace faults::test {
namespace {

using testsupport::Snapshot;

constexpr std::int32_t kFailures[] = {static_cast<std::int32_t>(0x80004005u), static_cast<std::int32_t>(0x8004206Au),
    static_cast<std::int32_t>(0x800420CAu), static_cast<std::int32_t>(0x800420FAu)};

// The control's failure messages that carry no result code, as its phone failures are worded: each names
// the failure it tells of.
constexpr const char* kUncodedFailures[] = {
    "Unable to get file attributes",                      // a file's stat record, in the walk or after a link
    "Unable to set symbolic link",                        // CreateLink
    "DeleteLink failed to delete the link on the phone.", // told only through DebugMessage
    "the original file could not be deleted",             // a move's copy was written, its original stays
};

// The calls that move a file through a stream, which a fault can break part way, and how far they get: the
// files of the sweep's phone and PC are a few bytes long.
constexpr std::string_view kTransfers[] = {"CopyTo", "OpenFileStream", "ReadFile", "WriteFile"};
constexpr std::uint64_t kBytesBeforeTheBreak = 3;

// A run that takes longer than this has hung: the sweep ends the program, naming the run.
constexpr std::chrono::seconds kHangLimit{60};

class Watchdog {
public:
    explicit Watchdog(std::string where)
        : where_(std::move(where)), thread_([this] {
              std::unique_lock lock(mutex_);
              if (!signal_.wait_for(lock, kHangLimit, [this] { return done_; })) {
                  std::fprintf(stderr, "hung: %s\n", where_.c_str());
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        signal_.notify_all();
        thread_.join();
    }

private:
    std::string where_;
    std::mutex mutex_;
    std::condition_variable signal_;
    bool done_ = false;
    std::thread thread_;
};

std::string hex(std::int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// The result code the control shows for a failure.
int resultCode(std::int32_t hresult)
{
    const int low = hresult & 0xFFFF;
    return low > 0x2000 ? low - 0x2000 : 65535;
}

// What a run left: on the phone, on the PC, in the views, and what the person and the host were told.
struct Outcome {
    Snapshot phone;
    Snapshot pc;
    std::vector<std::string> tree;
    std::vector<std::string> list;
    std::vector<std::string> opened; // the files handed to the shell
    std::vector<std::string> dialogs; // the dialogs and property sheets as the person saw them
    std::vector<ShownBox> boxes;
    std::vector<std::string> debugMessages;
    std::vector<emulator::CallRecord> calls;
    std::vector<bool> silent; // per call: its failure is the control's to keep to itself
    std::vector<std::string> unexpected;

    bool sameAs(const Outcome& other) const
    {
        return phone == other.phone && pc == other.pc && tree == other.tree && list == other.list &&
            opened == other.opened && dialogs == other.dialogs;
    }
};

// A dialog as shown, its date and time pickers' values left out: pickers that start at the time of the
// copy would make two runs a second apart differ.
std::string withoutPickedTimes(const std::string& described)
{
    static const std::regex picked("date-time (time|date) [^\n]*");
    return std::regex_replace(described, picked, "date-time $1");
}

// The tree as lines of indented item texts, " [4]" marking an item shown as not listed.
std::vector<std::string> treeLines(views::CKIVTreeCtrl& tree)
{
    std::vector<std::string> lines;
    std::vector<std::pair<ui::HTREEITEM, int>> pending{{tree.GetRootItem(), 0}};
    while (!pending.empty()) {
        const auto [item, depth] = pending.back();
        pending.pop_back();
        if (!item)
            continue;
        int image = 0;
        int selected = 0;
        tree.GetItemImage(item, image, selected);
        lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + narrow(tree.GetItemText(item)) +
            (image == views::images::kUnlistedDirectory ? " [4]" : "") +
            (item == tree.GetSelectedItem() ? " (selected)" : ""));
        pending.emplace_back(tree.GetNextSiblingItem(item), depth);
        pending.emplace_back(tree.GetChildItem(item), depth + 1);
    }
    return lines;
}

std::vector<std::string> listLines(views::CKIVListCtrl& list)
{
    std::vector<std::string> names;
    for (const views::CDirItem* record : list.rowRecords())
        names.push_back(narrow(record->name));
    return names;
}

std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The tree's directories and the list's rows, by name, kind and (for files) size, as the phone has them; the
// times may come from the values a command wrote rather than from the phone.
void checkViews(SweepWorld& world, const std::vector<std::string>& debugMessages, std::vector<std::string>& problems)
{
    // The entries whose information the phone would not give: the walk skips them.
    std::set<std::string> infoFailed;
    for (const emulator::CallRecord& call : world.phone.callLog().records()) {
        if (call.result < 0 && (call.method == "GetFileInfo" || call.method == "GetExtendedFileInfo") &&
            !call.arguments.empty() && call.arguments[0].size() >= 2)
            infoFailed.insert(call.arguments[0].substr(1, call.arguments[0].size() - 2));
    }
    control::CKIVExpCtl& control = *world.control;
    const bool alternate = control.fileSubsystemId() == control::kAlternateSubsystem;
    emulator::PhoneFileSystemModel& model =
        world.phone.fileSystem(alternate ? emulator::FileSystemSlot::Alternate : emulator::FileSystemSlot::Primary);
    // The tree holds the explored root and what lies below it.
    const std::string root = narrow(control.rootDirectory());
    const auto belowRoot = [&](const std::string& path) {
        return root.empty() || path.rfind(root + "/", 0) == 0;
    };
    std::set<std::string> phoneDirectories{root};
    std::map<std::string, std::map<std::string, emulator::EntryKind>> phoneChildren;
    std::map<std::string, std::uint32_t> phoneSizes;
    model.forEachEntry([&](const emulator::NameList& path, const emulator::PhoneEntry& entry) {
        std::string full;
        for (const auto& name : path)
            full += (full.empty() ? "" : "/") + narrow(name);
        if (entry.kind == emulator::EntryKind::Directory && belowRoot(full))
            phoneDirectories.insert(full);
        phoneChildren[parentOf(full)].emplace(narrow(path.back()), entry.kind);
        phoneSizes[full] = entry.size();
    });

    views::CKIVTreeCtrl& tree = control.tree();
    std::set<std::string> unlisted;
    std::multiset<std::string> treeDirectories;
    for (const auto& record : control.records().all()) {
        const std::string path = narrow(record->path());
        treeDirectories.insert(path);
        int image = 0;
        int selected = 0;
        if (record->treeItem() && tree.GetItemImage(record->treeItem(), image, selected) &&
            image == views::images::kUnlistedDirectory)
            unlisted.insert(path);
    }
    // The entries the walk said it skipped, its information call or a query on the way having failed.
    const auto toldSkipped = [&](const std::string& path) {
        const std::string told = "the file attributes for the file '" + path + "'";
        return std::ranges::any_of(
            debugMessages, [&](const std::string& message) { return message.find(told) != std::string::npos; });
    };
    // Whether the views may leave out this entry of the phone: its information, or that of a directory above
    // it, could not be had, or a directory above it is shown as not listed.
    const auto excused = [&](std::string path) {
        if (infoFailed.contains(path) || toldSkipped(path))
            return true;
        while (path != root && !path.empty()) {
            path = parentOf(path);
            if (unlisted.contains(path) || infoFailed.contains(path))
                return true;
        }
        return false;
    };

    for (const std::string& path : treeDirectories) {
        if (!phoneDirectories.contains(path))
            problems.push_back("the tree shows '" + path + "', which the phone does not have");
        else if (treeDirectories.count(path) > 1)
            problems.push_back("the tree shows '" + path + "' more than once");
    }
    for (const std::string& path : phoneDirectories) {
        if (!treeDirectories.contains(path) && !excused(path))
            problems.push_back("the tree leaves out '" + path + "' without a word");
    }
    if (tree.GetCount() != control.records().count())
        problems.push_back("the tree's items and the directory records differ in number");

    const views::CDirContents* shown = tree.recordOf(tree.GetSelectedItem());
    if (!shown) {
        if (!treeDirectories.empty())
            problems.push_back("no directory is selected");
        return;
    }
    const std::string directory = narrow(shown->path());
    const auto kindOf = [](std::uint32_t type) {
        switch (type) {
        case views::kDirectory: return emulator::EntryKind::Directory;
        case views::kLink: return emulator::EntryKind::Link;
        case views::kItemFile: return emulator::EntryKind::ItemFile;
        default: return emulator::EntryKind::File;
        }
    };
    std::multiset<std::string> rows;
    const std::map<std::string, emulator::EntryKind>& onPhone = phoneChildren[directory];
    for (const views::CDirItem* record : control.list().rowRecords()) {
        const std::string name = narrow(record->name);
        rows.insert(name);
        const auto found = onPhone.find(name);
        if (found == onPhone.end())
            problems.push_back("the list of '" + directory + "' shows " + name + ", which the phone does not have");
        else if (found->second != kindOf(record->type))
            problems.push_back("the list of '" + directory + "' shows " + name + " as another kind of entry");
        else if ((found->second == emulator::EntryKind::File || found->second == emulator::EntryKind::ItemFile) &&
                 record->size != phoneSizes[directory.empty() ? name : directory + "/" + name])
            problems.push_back("the list of '" + directory + "' shows " + name + " with " + std::to_string(record->size) +
                " bytes, which the phone does not have");
    }
    const auto pathOf = [&](const std::string& name) { return directory.empty() ? name : directory + "/" + name; };
    for (const std::string& name : rows) {
        if (rows.count(name) > 1)
            problems.push_back("the list of '" + directory + "' shows " + name + " more than once");
    }
    for (const auto& [name, kind] : onPhone) {
        if (!rows.contains(name) && !unlisted.contains(directory) && !excused(pathOf(name)))
            problems.push_back("the list of '" + directory + "' leaves out " + name + " without a word");
    }
    if (static_cast<std::size_t>(control.list().GetItemCount()) != rows.size())
        problems.push_back("the list's rows and their records differ in number");
}

// Every file is as it was or as the clean run leaves it; none that the clean run keeps is gone.
void checkIntact(const char* side, const Snapshot& before, const Snapshot& clean, const Snapshot& after,
                 std::vector<std::string>& problems)
{
    const auto valueIn = [](const Snapshot& snapshot, const std::string& path) -> const std::string* {
        const auto found = snapshot.find(path);
        return found == snapshot.end() ? nullptr : &found->second;
    };
    for (const auto& [path, value] : after) {
        const std::string* was = valueIn(before, path);
        const std::string* finished = valueIn(clean, path);
        if ((was && *was == value) || (finished && *finished == value))
            continue;
        problems.push_back(std::string(side) + " " + path + " holds \"" + value + "\", neither what it held (" +
            (was ? "\"" + *was + "\"" : "nothing") + ") nor what the command makes (" +
            (finished ? "\"" + *finished + "\"" : "nothing") + ")");
    }
    for (const auto& [path, value] : before) {
        if (!after.contains(path) && clean.contains(path))
            problems.push_back(std::string(side) + " " + path + " is lost");
    }
}

std::vector<std::string> leftIn(const std::filesystem::path& folder)
{
    std::vector<std::string> left;
    if (!std::filesystem::exists(folder))
        return left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        left.push_back(entry.path().string());
    return left;
}

// The rules that fail the call at `plan.index` of the clean run, or every call from it on: a rule per
// method, counting the calls of that method before it.
void arm(emulator::FaultInjector& faults, const std::vector<emulator::CallRecord>& calls, const FaultPlan& plan)
{
    const emulator::CallRecord& target = calls[plan.index];
    if (plan.span != FaultPlan::Span::fromHereOn) {
        const auto before = std::count_if(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(plan.index),
            [&](const emulator::CallRecord& call) { return call.object == target.object && call.method == target.method; });
        emulator::FaultRule rule{.method = target.method, .object = target.object,
            .after = static_cast<unsigned>(before), .hresult = plan.hresult};
        if (plan.span == FaultPlan::Span::partWay) {
            rule.action = emulator::FaultAction::Break;
            rule.bytes = kBytesBeforeTheBreak;
        }
        faults.add(rule);
        return;
    }
    std::set<std::string> methods(emulator::phoneCallNames().begin(), emulator::phoneCallNames().end());
    for (const emulator::CallRecord& call : calls)
        methods.insert(call.method);
    for (const std::string& method : methods) {
        const auto before = std::count_if(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(plan.index),
            [&](const emulator::CallRecord& call) { return call.method == method; });
        faults.add({.method = method, .after = static_cast<unsigned>(before), .repeat = emulator::FaultRepeat::Always,
            .hresult = plan.hresult});
    }
}

Outcome runOnce(const Family& family, const std::filesystem::path& folder, const std::vector<emulator::CallRecord>* clean,
                const FaultPlan* plan, const std::string& where, std::vector<std::string>& problems)
{
    Outcome outcome;
    {
        SweepWorld world(folder, family.optionMask);
        family.prepare(world);
        world.phone.callLog().clear();
        if (plan)
            arm(world.phone.faults(), *clean, *plan);
        {
            const Watchdog watchdog(where);
            family.run(world);
            win::pumpPending();
        }
        outcome.calls = world.phone.callLog().records();
        for (std::size_t call = 0; call < outcome.calls.size(); ++call)
            outcome.silent.push_back(outcome.calls[call].object == "diag" || world.front.duringDrag(call));
        outcome.phone = testsupport::phoneSnapshot(world.phone.fileSystem());
        outcome.pc = testsupport::folderSnapshot(folder);
        outcome.tree = treeLines(world.control->tree());
        outcome.list = listLines(world.control->list());
        for (const desktop::ShellExecuteRequest& request : world.scripted.shellRequests())
            // By name: the temporary copies' folder differs from run to run.
            outcome.opened.push_back(narrow(request.file.substr(request.file.find_last_of(u"\\/") + 1)));
        for (const desktop::Shown& shown : world.scripted.shown()) {
            if (shown.kind == desktop::Shown::Kind::dialog || shown.kind == desktop::Shown::Kind::propertySheet)
                outcome.dialogs.push_back(withoutPickedTimes(narrow(shown.describe())));
        }
        outcome.boxes = world.front.boxes();
        outcome.debugMessages = world.sink->debugMessages();
        outcome.unexpected = world.failures;
        if (world.control->busy())
            problems.push_back("the control is still busy after the command");
        checkViews(world, outcome.debugMessages, problems);

        // The phone answers again: the control takes it up as it is.
        world.phone.faults().clear();
        world.call(u"Explore", {com::Variant(world.control->rootDirectory().c_str())});
        win::pumpPending();
        std::vector<std::string> afterwards;
        checkViews(world, {}, afterwards);
        for (const std::string& problem : afterwards)
            problems.push_back("explored again once the phone answers: " + problem);
    }
    // The control is gone, and with it every temporary copy it made.
    for (const std::string& left : leftIn(folder.parent_path() / "temp"))
        problems.push_back("left behind: " + left);
    return outcome;
}

std::string describe(const Family& family, const emulator::CallRecord& call, std::size_t index, const FaultPlan& plan)
{
    const char* how = plan.span == FaultPlan::Span::once ? " failing once with "
        : plan.span == FaultPlan::Span::partWay            ? " breaking part way with "
                                                           : " and every call after it failing with ";
    return family.name + ", call " + std::to_string(index + 1) + " " + call.call() + how + hex(plan.hresult);
}

// After a faulted run: was the failure told where it changed the outcome, and kept quiet where the
// control keeps it to itself?
void checkTold(const Outcome& clean, const Outcome& run, const FaultPlan& plan, bool& changed, bool& silent,
               std::vector<std::string>& problems)
{
    bool loud = false;
    bool failed = false;
    // The faulted call is found in the run by its method and how many calls of it came before: the number
    // of progress polls while a transfer runs depends on timing, so positions shift from run to run.
    const emulator::CallRecord& target = clean.calls[plan.index];
    const auto sameCall = [&](const emulator::CallRecord& call) {
        return call.object == target.object && call.method == target.method;
    };
    const auto occurrence = std::count_if(clean.calls.begin(),
        clean.calls.begin() + static_cast<std::ptrdiff_t>(plan.index), sameCall);
    std::optional<std::size_t> at;
    for (std::size_t index = 0, seen = 0; index < run.calls.size() && !at; ++index) {
        if (sameCall(run.calls[index]) && std::cmp_equal(seen++, occurrence))
            at = index;
    }
    if (!at && target.method == "GetProgress")
        return; // this run polled fewer times: the poll that was to fail was never made
    const std::size_t first = at.value_or(plan.index);
    // A stream handed out breaks in a later call of its own.
    for (std::size_t index = first; index < run.calls.size(); ++index) {
        if (plan.span == FaultPlan::Span::once && index != first)
            break;
        if (run.calls[index].result != plan.hresult)
            continue;
        failed = true;
        loud = loud || !(index < run.silent.size() && run.silent[index]);
    }
    if (!failed) {
        // A stream that is opened but never read from has no transfer to break.
        if (plan.span != FaultPlan::Span::partWay)
            problems.push_back("the call was never made, or did not fail: the runs differ before it");
        return;
    }
    silent = !loud;
    changed = !run.sameAs(clean);

    const std::string code = "(" + std::to_string(resultCode(plan.hresult)) + ")";
    const auto coded = [&](const std::string& text) { return text.find(code) != std::string::npos; };
    const auto inClean = [&](const std::string& text) {
        return std::ranges::find(clean.debugMessages, text) != clean.debugMessages.end() ||
            std::ranges::any_of(clean.boxes, [&](const ShownBox& box) { return box.text == text; });
    };
    const auto names = [&](const std::string& text) {
        return coded(text) || (!inClean(text) && std::ranges::any_of(kUncodedFailures, [&](const char* failure) {
            return text.find(failure) != std::string::npos;
        }));
    };
    std::vector<std::string> newBoxes;
    for (std::size_t box = 0; box < run.boxes.size(); ++box) {
        const bool inClean = std::ranges::any_of(clean.boxes, [&](const ShownBox& b) { return b.text == run.boxes[box].text; });
        if (!inClean)
            newBoxes.push_back(run.boxes[box].text);
    }
    if (silent) {
        for (const std::string& box : newBoxes)
            problems.push_back("a failure the control keeps to itself brought up a box: " + box);
        for (const std::string& message : run.debugMessages) {
            if (coded(message))
                problems.push_back("a failure the control keeps to itself was raised: " + message);
        }
        return;
    }
    if (!changed || !run.unexpected.empty())
        return; // the same end, or one the person chose by declining a question the failure brought up
    const bool told = std::ranges::any_of(run.boxes, [&](const ShownBox& box) { return names(box.text); }) ||
        std::ranges::any_of(run.debugMessages, names);
    if (!told) {
        std::string said;
        for (const ShownBox& box : run.boxes)
            said += "\n  box: " + box.text;
        for (const std::string& message : run.debugMessages)
            said += "\n  DebugMessage: " + message;
        problems.push_back("the outcome differs from the clean run's, and no box or DebugMessage names " + code + said);
    }
    // A box that tells of success, which the clean run shows, would tell it of a run that did not finish.
    for (const ShownBox& box : run.boxes) {
        if ((box.flags & 0xF0) == 0 && (box.flags & 0x0F) == 0 &&
            std::ranges::any_of(clean.boxes, [&](const ShownBox& b) { return b.text == box.text; }))
            problems.push_back("a run that did not finish says: " + box.text);
    }
}

} // namespace

std::string SweepReport::summary(const std::string& family) const
{
    return family + ": " + std::to_string(calls) + " calls, " + std::to_string(runs) +
        " runs (each call failing once and from there on, each transfer breaking part way), " + std::to_string(changed) +
        " ending otherwise than the clean run, " + std::to_string(silent) + " with failures the control keeps to itself; " +
        (problems.empty() ? "all held" : std::to_string(problems.size()) + " problems");
}

SweepReport sweep(const Family& family, const std::filesystem::path& folder)
{
    SweepReport report;
    std::vector<std::string> cleanProblems;
    // What the command starts from, its scenario set up.
    const Outcome before = [&] {
        SweepWorld world(folder, family.optionMask);
        family.prepare(world);
        Outcome outcome;
        outcome.phone = testsupport::phoneSnapshot(world.phone.fileSystem());
        outcome.pc = testsupport::folderSnapshot(folder);
        return outcome;
    }();
    const Outcome clean = runOnce(family, folder, nullptr, nullptr, family.name + " alone", cleanProblems);
    for (const std::string& problem : cleanProblems)
        report.problems.push_back(family.name + " alone: " + problem);
    for (const std::string& unexpected : clean.unexpected)
        report.problems.push_back(family.name + " alone: " + unexpected);
    report.calls = clean.calls.size();
    for (const emulator::CallRecord& call : clean.calls)
        report.cleanCalls.push_back(call.text());
    for (const ShownBox& box : clean.boxes) {
        if ((box.flags & 0xF0) == ui::MB_ICONERROR)
            report.problems.push_back(family.name + " alone shows a failure: " + box.text);
    }

    for (std::size_t index = 0; index < clean.calls.size(); ++index) {
        for (const FaultPlan::Span span : {FaultPlan::Span::once, FaultPlan::Span::fromHereOn, FaultPlan::Span::partWay}) {
            if (span == FaultPlan::Span::partWay &&
                std::ranges::find(kTransfers, std::string_view(clean.calls[index].method)) == std::end(kTransfers))
                continue;
            const FaultPlan plan{index, span, kFailures[index % std::size(kFailures)]};
            const std::string where = describe(family, clean.calls[index], index, plan);
            std::vector<std::string> problems;
            const Outcome run = runOnce(family, folder, &clean.calls, &plan, where, problems);
            checkIntact("phone file", before.phone, clean.phone, run.phone, problems);
            checkIntact("PC file", before.pc, clean.pc, run.pc, problems);
            bool changed = false;
            bool silent = false;
            checkTold(clean, run, plan, changed, silent, problems);
            ++report.runs;
            report.changed += changed && !silent ? 1 : 0;
            report.silent += silent ? 1 : 0;
            for (const std::string& problem : problems)
                report.problems.push_back(where + ": " + problem);
        }
    }
    return report;
}

} // namespace faults::test
