#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Every run of every measurement, by the measurement's name.
class Results {
public:
    void addTime(const std::string& measurement, double seconds) { times_[measurement].push_back(seconds); }
    void addCounter(const std::string& measurement, const std::string& counter, double value)
    {
        counters_[measurement][counter].push_back(value);
    }
    void addError(const std::string& measurement, const std::string& message) { errors_[measurement] = message; }
    // A repetition left out because the measurement had taken its time.
    void addCutShort(const std::string& measurement) { cutShort_[measurement] += 1; }

    std::optional<double> medianTime(const std::string& measurement) const;
    std::optional<double> medianCounter(const std::string& measurement, const std::string& counter) const;
    std::size_t runs(const std::string& measurement) const;
    const std::map<std::string, std::string>& errors() const noexcept { return errors_; }
    std::optional<std::string> error(const std::string& measurement) const;
    // The measurements with repetitions left out, and how many.
    const std::map<std::string, int>& cutShort() const noexcept { return cutShort_; }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters_;
    std::map<std::string, std::string> errors_;
    std::map<std::string, int> cutShort_;
};

} // namespace bench
