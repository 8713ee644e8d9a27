/*
 * Keeps the fault rules and picks for a call the first one, in the order they were added, that is
 * due. Rules and their counters change under one mutex; armed_ lets calls skip it while no rule is
 * held.
 */
#include "FaultInjector.h"

#include "PhonePath.h"

namespace emulator {

void FaultInjector::add(FaultRule rule)
{
    std::lock_guard lock(mutex_);
    rules_.push_back({std::move(rule)});
    armed_.store(true);
}

void FaultInjector::clear()
{
    std::lock_guard lock(mutex_);
    rules_.clear();
    armed_.store(false);
}

std::optional<FaultRule> FaultInjector::match(std::string_view object, std::string_view method,
                                              std::optional<std::u16string_view> path)
{
    if (!armed_.load())
        return std::nullopt;
    std::lock_guard lock(mutex_);
    std::optional<FaultRule> fired;
    for (Armed& armed : rules_) {
        const FaultRule& rule = armed.rule;
        if (rule.method != method || (rule.object && *rule.object != object))
            continue;
        if (rule.path && (!path || PhonePath::trimmed(*rule.path) != PhonePath::trimmed(*path)))
            continue;
        ++armed.seen;
        // Later rules still count a call after one has fired. With `after` at 2, two matches pass
        // and the third, making seen 3, fires.
        if (fired || armed.spent || armed.seen <= rule.after)
            continue;
        fired = rule;
        armed.spent = rule.repeat == FaultRepeat::Once;
    }
    return fired;
}

} // namespace emulator
