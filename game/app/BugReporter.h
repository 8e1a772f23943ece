#pragma once
// The support button's bug report: a mail to the support address (the setting "supportMail")
// naming the game's version, with the player's cloud id under a line in the body.
#include <string>
#include <string_view>

class BugReporter {
public:
    static constexpr const char* SUPPORT_MAIL_SETTING = "supportMail";
    // The mail link without its address: subject {0}, body {1}.
    static constexpr const char* MAIL_FORMAT = "?subject={0}&body={1}";
    static constexpr const char* SUBJECT_FORMAT = "Brontavel ({0})";
    static constexpr const char* BODY_FORMAT =
        "\n\n\n\n____________________\nPlease don't remove information under the line.\nPlayer id: {0}";

    // Opens the mail link in the system's mail handler.
    static void MailBugReport(std::string_view playerId);
    // The mail link: "mailto:" + the support address + MAIL_FORMAT with the encoded subject and body.
    static std::string MailLink(std::string_view playerId);
    // Every byte outside the unreserved characters of RFC 3986 as %XX.
    static std::string EscapeDataString(std::string_view text);
};
