#pragma once
// Device services: the language and precise locale the desktop reports (LC_ALL,
// LC_MESSAGES, LANG), opening a link in the desktop's opener without a shell, and
// what the build says about itself.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The languages the device can report that the game tells apart.
enum class SystemLanguage {
    Unknown,
    English,
    Russian,
    Chinese,  // no script or region that tells simplified from traditional
    ChineseSimplified,
    ChineseTraditional,
    German,
    Japanese,
    Korean,
    French,
    Portuguese,
    Spanish,
    Turkish,
};

struct DeviceLocale {
    SystemLanguage language = SystemLanguage::Unknown;
    std::string code;  // language and region joined by an underscore ("es_MX"); empty when unknown
};

class Device {
public:
    // The locale of the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
    static DeviceLocale locale();
    static SystemLanguage systemLanguage() { return locale().language; }
    static std::string localeCode() { return locale().code; }
    // A POSIX locale name ("es_MX.UTF-8", "pt_BR@euro", "zh_TW"); "C" and "POSIX" are unknown.
    static DeviceLocale ParseLocale(std::string_view name);

    // Opens an http, https or mailto link with the desktop's opener, the link passed as its one
    // argument (no shell). False, with a log line, when the link is refused or the opener cannot start.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL accepts the link: one of the schemes above and no control characters.
    static bool IsOpenableURL(std::string_view url);
    // The program OpenURL starts ("xdg-open", looked up in PATH); tests point it at a recorder.
    static void SetOpenerProgram(std::string program);
    static const std::string& openerProgram();

    static std::string applicationVersion();
    static std::string packageId();
    // A build made for developers (debug builds, or KNIFE_DEVELOPMENT_BUILD defined).
    static bool isDevelopmentBuild();
};

}  // namespace engine
