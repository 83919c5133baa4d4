/*
 * Supplies the JSON text behind the skin classes and logs the warnings for skins that cannot be
 * used. SkinAsset::Load takes the text from LoadText, checks its class through TypeOf and only
 * then parses the whole asset. Folder and loader are shared by every skin class, and until one of
 * them is set no resource is found. ResetStatics clears both and raises the generation, from which
 * each SkinAsset sees at its next access that its cache is stale.
 */
#include "framework/ui/SkinResources.h"

#include "framework/core/Qor.h"

#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"

namespace qor::Skins
{

namespace
{

// Built at the first call, so it does not depend on the order in which static objects of different
// files are initialised.
std::string& FolderState()
{
    // None until the executable names it: never the working folder.
    static std::string folder;
    return folder;
}

SkinResources::Loader& LoaderState()
{
    static SkinResources::Loader loader;
    return loader;
}

// Reads just the class of an asset, so that a wrong one is turned away before a skin object is
// made.
struct TypeTag
{
    std::string type;

    template <class V>
    void Fields(V& v)
    {
        v("type", type);
    }
};

} // namespace

std::optional<std::string> SkinResources::LoadText(const std::string& name)
{
    if (name.empty())
        return std::nullopt;
    // A loader that is set has the only say: when it returns none, the folder is not tried.
    if (const Loader& loader = LoaderState())
        return loader(name);
    if (FolderState().empty())
        return std::nullopt;
    // Folder "skins" and name "TransactionPopupDefaultSkin" give
    // "skins/TransactionPopupDefaultSkin.json".
    const auto file = engine::Files::ReadText(FolderState() + "/" + name + ".json");
    if (!file.IsOk())
        return std::nullopt;
    return file.text;
}

std::optional<std::string> SkinResources::TypeOf(std::string_view text)
{
    TypeTag tag;
    // An empty "type" is treated like a missing one, so callers never receive an empty class name.
    if (!engine::json::FromJson(text, tag) || tag.type.empty())
        return std::nullopt;
    return tag.type;
}

void SkinResources::ReportWrongType(const std::string& name, std::string_view expected, const std::string& found)
{
    // With nothing found the message ends in "(no type)"; with found "WelcomeEntriesData" it ends
    // in "(it is a WelcomeEntriesData)".
    Qor::Log("Skin resource " + name + " is not a " + std::string(expected) +
                 (found.empty() ? std::string(" (no type)") : " (it is a " + found + ")"),
             Qor::DebugLevel::Warning);
}

void SkinResources::ReportUnreadable(const std::string& name, const std::string& error)
{
    Qor::Log("Skin resource " + name + " cannot be read: " + error, Qor::DebugLevel::Warning);
}

void SkinResources::ReportFallback(const std::string& name, std::string_view typeName)
{
    Qor::Log("Skin " + name + " not found, using the default " + std::string(typeName),
             Qor::DebugLevel::Warning);
}

// Does not touch the generation: skins already cached stay in use until ResetStatics.
void SkinResources::SetFolder(std::string folder)
{
    FolderState() = std::move(folder);
}

const std::string& SkinResources::Folder()
{
    return FolderState();
}

void SkinResources::SetLoader(Loader loader)
{
    LoaderState() = std::move(loader);
}

void SkinResources::ResetStatics()
{
    FolderState().clear();
    LoaderState() = nullptr;
    // The skin caches start at generation 0 and this counter at 1, so the first access of each
    // class refreshes too.
    ++_generation;
}
VOR_REGISTER_STATICS("qor::Skins::SkinResources", engine::StaticState::Layer::Framework,
                     &SkinResources::ResetStatics)

} // namespace qor::Skins
