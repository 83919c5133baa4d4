#pragma once

#include <optional>
#include <string>

namespace qor::Utils
{

// The key of the enciphered local files: a setting of the build (15 letters and digits), the same
// for the framework's files and the game's. It is read from the settings asset (qor::QorSettings,
// field "localFileKey") and never written into code. Treat it as a secret: never log it.
class LocalFileKey final
{
public:
    LocalFileKey() = delete;

    // The override when one is set, else the settings' value; empty when the build carries none
    // (files then cannot be enciphered or deciphered, and the store neither reads nor writes them).
    static std::string Get();

    // Replaces the build setting (tests use a dummy key made in code); nullopt returns to the
    // settings.
    static void SetOverride(std::optional<std::string> key);
    static void ResetStatics() { SetOverride(std::nullopt); }

private:
    static inline std::optional<std::string> _override;
};

} // namespace qor::Utils
