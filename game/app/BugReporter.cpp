/*
 * Builds a mailto link for a bug report and opens it through the device, or only logs a warning
 * when no support address is set. The version goes into the subject and the player id into the
 * body; both are percent-encoded before they enter the query.
 */
#include "game/app/BugReporter.h"

#include "engine/core/Log.h"
#include "engine/runtime/Config.h"
#include "engine/services/Device.h"
#include "game/app/ApplicationController.h"

namespace {

// The format with its placeholder {index} replaced by the value.
std::string Fill(std::string format, std::string_view placeholder, std::string_view value) {
    // Replaces the first occurrence only; a format without the placeholder comes back unchanged.
    size_t at = format.find(placeholder);
    if (at != std::string::npos) format.replace(at, placeholder.size(), value);
    return format;
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string BugReporter::EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a newline, 0x0A, becomes %0A.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string BugReporter::MailLink(std::string_view playerId) {
    std::string subject = EscapeDataString(Fill(SUBJECT_FORMAT, "{0}", ApplicationController::Version()));
    std::string body = EscapeDataString(Fill(BODY_FORMAT, "{0}", playerId));
    // Encoding has already turned braces into %7B and %7D, so the subject cannot contain a "{1}"
    // that the second fill would hit.
    std::string query = Fill(Fill(MAIL_FORMAT, "{0}", subject), "{1}", body);
    return "mailto:" + engine::Config::GetString(SUPPORT_MAIL_SETTING) + query;
}

void BugReporter::MailBugReport(std::string_view playerId) {
    if (engine::Config::GetString(SUPPORT_MAIL_SETTING).empty()) {
        engine::Log::Warning(std::string("[BugReporter] no support address is set (") + SUPPORT_MAIL_SETTING +
                             ")");
        return;
    }
    engine::Device::OpenURL(MailLink(playerId));
}
