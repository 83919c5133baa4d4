#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qor::Skins
{

// The built-in skin resources of the app: one JSON asset per skin, `<folder>/<name>.json`, holding the
// skin's class under "type" beside its fields:
//     {"type": "PrizeSwivelData", "combineHeaderAndBody": true, "headerFgFont": "Gold Outline", ...}
// Sprites, fonts and sounds are asset names.
class SkinResources
{
public:
    // Returns the text of the resource of that name, or none when there is none.
    using Loader = std::function<std::optional<std::string>(const std::string& name)>;

    // The text of a resource: from the loader when one is set, else from the folder.
    static std::optional<std::string> LoadText(const std::string& name);
    // The "type" of a skin asset's text; none when the text is not a JSON object with a text "type".
    static std::optional<std::string> TypeOf(std::string_view text);

    // None (no built-in skins) until the executable sets it.
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    // Replaces file reading (tests count and fake loads with it); null restores the folder.
    static void SetLoader(Loader loader);

    // Warnings of the skin loader (through the framework log).
    static void ReportWrongType(const std::string& name, std::string_view expected, const std::string& found);
    static void ReportUnreadable(const std::string& name, const std::string& error);
    static void ReportFallback(const std::string& name, std::string_view typeName);

    // Grows on every reset: skin caches filled under an older generation count as empty.
    static unsigned Generation() { return _generation; }
    // Default folder, no loader, and every skin cache dropped.
    static void ResetStatics();

private:
    static inline unsigned _generation = 1;
};

} // namespace qor::Skins
