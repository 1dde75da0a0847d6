#pragma once
// What `check` reports: findings, each about one file, with a severity, a short code that
// stays the same from release to release (scripts match on it) and a message for people.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace spindrel {

enum class TSeverity : std::uint8_t { Error = 0, Warning = 1, Note = 2 };

// "error", "warning", "note".
const char* SeverityName(TSeverity severity);

struct TFinding {
    std::string path; // the file, as the user named it or as "archive>stored name"
    TSeverity severity = TSeverity::Error;
    std::string code;
    std::string message;
};

// The findings of one file, in the order found. Of one code at most kShownPerCode are kept;
// the rest are counted and summed up in one more finding of that code ("... and 37 more").
class TFindings {
public:
    static constexpr int kShownPerCode = 10;

    explicit TFindings(std::string path) : path_(std::move(path)) {}

    void Add(TSeverity severity, const std::string& code, std::string message);
    // Counts `count` more findings of `code` that were not even made (a reader kept only
    // the first ones); they join the sum of what was left out.
    void AddUnseen(TSeverity severity, const std::string& code, std::int64_t count);
    // The findings, the sums of what was left out included.
    std::vector<TFinding> Items() const;

    const std::string& Path() const { return path_; }

private:
    struct TExtra {
        TSeverity severity;
        std::int64_t count = 0;
    };
    std::string path_;
    std::vector<TFinding> items_;
    std::map<std::string, std::int64_t> perCode_;
    std::map<std::string, TExtra> extra_; // by code, in code order
};

// Findings as bytes for the trip from a worker process, and back. Decoding throws
// std::runtime_error on damaged bytes.
std::string EncodeFindings(const std::vector<TFinding>& findings);
std::vector<TFinding> DecodeFindings(const std::string& bytes);

// "path: severity code: message".
std::string FindingLine(const TFinding& finding);
// {"path", "severity", "code", "message"}.
nlohmann::ordered_json FindingJson(const TFinding& finding);

} // namespace spindrel
