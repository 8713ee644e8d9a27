/*
 * Drives the control from script text in three steps: the constructor builds the host session,
 * start() brings the control up, and run() feeds it parsed commands. The runner made by the first
 * run() is kept for later calls. Failures leave start() and run() as exceptions, which end the
 * measurement's run.
 */
#include "bench/ControlSession.h"

#include "host/core/ScriptError.h"
#include "host/ScriptParser.h"
#include "text/Utf8.h"

#include <stdexcept>

namespace bench {
namespace {

void throwFailures(host::ScriptDesktop& desktop, const std::string& during)
{
    const std::vector<std::u16string> failures = desktop.takeFailures();
    if (!failures.empty())
        throw std::runtime_error(during + ": " + Lang::Platform::toUtf8(failures.front()));
}

} // namespace

ControlSession::ControlSession(const std::filesystem::path& registryFile)
    : session_(std::make_unique<host::HostSession>(std::make_unique<host::ScriptDesktop>(), registryFile,
                                                   std::filesystem::path(KIV_BENCH_MODULE)))
{
}

ControlSession::~ControlSession()
{
    // The runner was given the session, so it goes first.
    runner_.reset();
    session_.reset();
}

void ControlSession::start()
{
    if (!session_->start(u""))
        throw std::runtime_error("StartupEx answered FALSE");
    throwFailures(session_->desktop(), "start-up");
    started_ = true;
}

void ControlSession::run(std::string_view script)
{
    if (!started_)
        throw std::logic_error("the control was not started");
    // Made at the first command: it takes the phone's calls so far as the start-up's.
    if (!runner_)
        runner_.emplace(*session_, output_);
    try {
        for (const host::ScriptCommand& command : host::parseScript(script))
            runner_->run(command);
        runner_->finish();
    } catch (const host::ScriptError& error) {
        throw std::runtime_error("script: " + error.report());
    }
    // Drops what the commands wrote, so that it does not pile up from call to call.
    output_.str({});
}

} // namespace bench
