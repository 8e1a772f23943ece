/*
 * Answers questions about the desktop and the build, and hands links to an external program. The
 * locale path goes from environment variable to ParseLocale, which splits the name and maps it to
 * a language. OpenURL checks the link first, then starts the opener as a child process and leaves
 * a background thread to collect its exit. The opener's name is shared by the whole process.
 */
#include "engine/services/Device.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"

extern char** environ;

namespace engine {

namespace {

// Works on ASCII letters alone, so the result does not depend on the C locale in force.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

std::string& OpenerProgram() {
    static std::string program = "xdg-open";
    return program;
}

SystemLanguage LanguageOf(const std::string& language, const std::string& region) {
    if (language == "en") return SystemLanguage::English;
    if (language == "ru") return SystemLanguage::Russian;
    if (language == "de") return SystemLanguage::German;
    if (language == "ja") return SystemLanguage::Japanese;
    if (language == "ko") return SystemLanguage::Korean;
    if (language == "fr") return SystemLanguage::French;
    if (language == "pt") return SystemLanguage::Portuguese;
    if (language == "es") return SystemLanguage::Spanish;
    if (language == "tr") return SystemLanguage::Turkish;
    if (language == "zh") {
        // POSIX names carry the region, not the script; these regions write in one script.
        if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO") return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    // An unlisted language is still reported through the code ParseLocale builds.
    return SystemLanguage::Unknown;
}

// Waits for the opener so it leaves no zombie; the opener itself returns at once.
void Reap(pid_t pid) {
    // Waiting on a detached thread keeps the caller from blocking until the child exits.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace

DeviceLocale Device::ParseLocale(std::string_view name) {
    // Cuts the encoding and modifier: "zh_TW.UTF-8" becomes "zh_TW", which gives language "zh",
    // region "TW" and ChineseTraditional.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {};
    // A hyphen is accepted too, and the code comes out in one form: "pt-br" gives "pt_BR". With no
    // separator the whole name is the language and the region stays empty.
    size_t sep = name.find_first_of("_-");
    std::string language = Lowered(name.substr(0, sep));
    std::string region;
    if (sep != std::string_view::npos)
        for (char c : name.substr(sep + 1)) region += Upper(c);
    DeviceLocale out;
    out.language = LanguageOf(language, region);
    out.code = region.empty() ? language : language + "_" + region;
    return out;
}

DeviceLocale Device::locale() {
    // The first non-empty variable decides, even when it parses to unknown: LC_ALL set to "C"
    // hides LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return ParseLocale(value);
    }
    return {};
}

bool Device::IsOpenableURL(std::string_view url) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    // Lowered because schemes ignore case, so "HTTPS:" passes as well.
    std::string scheme = Lowered(url.substr(0, colon));
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Error("[Device] refused to open the link '" + std::string(url) + "'");
        return false;
    }
    // Local copies give argv the writable, null-terminated strings it needs; they must stay alive
    // until the spawn call returns.
    std::string program = OpenerProgram();
    std::string link(url);
    std::vector<char*> argv = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("[Device] could not start '" + program + "' to open a link");
        return false;
    }
    Reap(pid);
    // True means the opener was started, not that it managed to show the link.
    return true;
}

void Device::SetOpenerProgram(std::string program) {
    OpenerProgram() = std::move(program);
}

const std::string& Device::openerProgram() {
    return OpenerProgram();
}

std::string Device::applicationVersion() {
    return Application::version;
}

std::string Device::packageId() {
    return Application::identifier;
}

bool Device::isDevelopmentBuild() {
#if defined(KNIFE_DEVELOPMENT_BUILD) || !defined(NDEBUG)
    return true;
#else
    return false;
#endif
}

}  // namespace engine
