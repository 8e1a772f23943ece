#pragma once
// Whole-file reads and writes that never leave a half-written file behind: a crash or power loss
// during Write leaves either the old contents or the new ones. Saves and settings go through here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    // Writes a temporary file in the same folder, flushes it to the disk, renames it over the target
    // and flushes the folder. Creates missing parent folders and removes temporary files left by
    // writers that died. False, with the reason in *error, when the target could not be replaced.
    static bool Write(const std::filesystem::path& path, std::string_view contents,
                      std::string* error = nullptr);
    // Write for a file that holds secrets: the temporary file is created readable and writable by
    // its owner only (0600), so the target is never readable by others, not even for a moment.
    static bool WritePrivate(const std::filesystem::path& path, std::string_view contents,
                             std::string* error = nullptr);
    // The whole file, or nothing with the reason in *error.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);
    // Renames a damaged file to "<name>.damaged-<yyyyMMdd-HHmmss>" (UTC, from Clock; "-2", "-3"... when
    // taken) so that a fresh one can be started without losing it; returns the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string* error = nullptr);
    // The prefix of the temporary files that Write uses for `path`.
    static std::string TemporaryPrefix(const std::filesystem::path& path);
};

}  // namespace engine
