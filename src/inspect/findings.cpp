/*
 * Keeps the findings of one file with a cap per code, carries findings from a worker process as
 * bytes and back, and renders them as text lines or JSON.
 */
#include "inspect/findings.h"

#include "jobs/wire.h"

namespace spindrel {

const char* SeverityName(TSeverity severity) {
    switch (severity) {
    case TSeverity::Error:
        return "error";
    case TSeverity::Warning:
        return "warning";
    case TSeverity::Note:
        return "note";
    }
    // Reached only for a value outside the enum, which then reads as an error.
    return "error";
}

void TFindings::Add(TSeverity severity, const std::string& code, std::string message) {
    // The count is raised before the test. With kShownPerCode 10, the eleventh and later findings
    // of a code only add to its extra count, and the summary keeps the severity of the latest one.
    if (++perCode_[code] > kShownPerCode) {
        TExtra& extra = extra_[code];
        extra.severity = severity;
        ++extra.count;
        return;
    }
    items_.push_back({path_, severity, code, std::move(message)});
}

void TFindings::AddUnseen(TSeverity severity, const std::string& code, std::int64_t count) {
    if (count <= 0) {
        return;
    }
    // Raising perCode_ here means later Add calls of this code count against the cap together with
    // the unseen ones.
    perCode_[code] += count;
    TExtra& extra = extra_[code];
    extra.severity = severity;
    extra.count += count;
}

std::vector<TFinding> TFindings::Items() const {
    std::vector<TFinding> items = items_;
    // The summaries come after every kept finding, one per code in code order, not next to the
    // findings of their code.
    for (const auto& [code, extra] : extra_) {
        items.push_back({path_, extra.severity, code,
                         "... and " + std::to_string(extra.count) + " more like this"});
    }
    return items;
}

std::string EncodeFindings(const std::vector<TFinding>& findings) {
    TWireWriter out;
    out.U32(static_cast<std::uint32_t>(findings.size()));
    for (const TFinding& finding : findings) {
        out.Str(finding.path);
        out.U32(static_cast<std::uint32_t>(finding.severity));
        out.Str(finding.code);
        out.Str(finding.message);
    }
    return out.Take();
}

std::vector<TFinding> DecodeFindings(const std::string& bytes) {
    TWireReader in(bytes);
    // The count comes from the bytes; a damaged count ends with the reader throwing once the bytes
    // run out.
    const std::uint32_t count = in.U32();
    std::vector<TFinding> findings;
    for (std::uint32_t i = 0; i < count; ++i) {
        TFinding finding;
        finding.path = in.Str();
        const std::uint32_t severity = in.U32();
        // A severity number above 2 decodes as Error, so no value outside the enum is made.
        finding.severity = severity <= 2 ? static_cast<TSeverity>(severity) : TSeverity::Error;
        finding.code = in.Str();
        finding.message = in.Str();
        findings.push_back(std::move(finding));
    }
    return findings;
}

std::string FindingLine(const TFinding& finding) {
    return finding.path + ": " + SeverityName(finding.severity) + " " + finding.code + ": " +
           finding.message;
}

nlohmann::ordered_json FindingJson(const TFinding& finding) {
    return {{"path", finding.path},
            {"severity", SeverityName(finding.severity)},
            {"code", finding.code},
            {"message", finding.message}};
}

} // namespace spindrel
