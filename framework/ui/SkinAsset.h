#pragma once

#include "framework/ui/SkinResources.h"

#include "engine/json/Record.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qor::Skins
{

// Base of every skin class T (CRTP). T provides
//     static constexpr std::string_view TypeName = "PrizeSwivelData";             // the "type" of its assets
//     static constexpr std::string_view DefaultSkinName = "PrizeSwivelDefaultSkin"; // its built-in resource
// and its fields with Fields(V&). Skins are shared read-only: a screen never changes one.
template <class T>
class SkinAsset
{
public:
    // The built-in default skin. Loaded on first access and kept; a resource that is missing or not of
    // this class is not kept, so it is looked for again at the next access.
    static std::shared_ptr<const T> DefaultSkin()
    {
        Refresh();
        if (!_defaultSkin)
            _defaultSkin = Load(std::string(T::DefaultSkinName));
        return _defaultSkin;
    }

    // The skin a screen uses: the one the framework settings name for it (loaded once and kept), or the
    // default skin when the settings name none. A named skin that cannot be used (missing, of another
    // class, unreadable) is reported and the default stands in for it.
    static std::shared_ptr<const T> Resolve(const std::string& settingsSkin)
    {
        if (settingsSkin.empty())
            return DefaultSkin();
        Refresh();
        auto& slot = _namedSkins[settingsSkin];
        if (!slot)
            slot = Load(settingsSkin);
        if (slot)
            return slot;
        SkinResources::ReportFallback(settingsSkin, T::TypeName);
        return DefaultSkin();
    }

    // The resource of that name read as this class; null when it is missing, names another class or
    // does not parse.
    static std::shared_ptr<const T> Load(const std::string& name)
    {
        const auto text = SkinResources::LoadText(name);
        if (!text)
            return nullptr;
        const auto type = SkinResources::TypeOf(*text);
        if (!type || *type != T::TypeName)
        {
            SkinResources::ReportWrongType(name, T::TypeName, type ? *type : std::string());
            return nullptr;
        }
        auto skin = std::make_shared<T>();
        if (const auto result = engine::json::FromJson(*text, *skin); !result)
        {
            SkinResources::ReportUnreadable(name, result.error);
            return nullptr;
        }
        return skin;
    }

private:
    // Drops what was cached before the last SkinResources::ResetStatics.
    static void Refresh()
    {
        if (_generation == SkinResources::Generation())
            return;
        _defaultSkin.reset();
        _namedSkins.clear();
        _generation = SkinResources::Generation();
    }

    static inline std::shared_ptr<const T> _defaultSkin;
    static inline std::map<std::string, std::shared_ptr<const T>, std::less<>> _namedSkins;
    static inline unsigned _generation = 0;
};

} // namespace qor::Skins
