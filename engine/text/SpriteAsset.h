#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::text
{

// The inline images a label's <sprite> tags refer to, by index or by name. Layout only needs the
// names (to resolve <sprite name="..">); every sprite is drawn as a square of ascender-to-descender
// height.
class SpriteAsset
{
public:
    SpriteAsset(std::string name, std::vector<std::string> spriteNames)
        : _name(std::move(name)), _spriteNames(std::move(spriteNames))
    {
    }

    const std::string& Name() const { return _name; }
    int Count() const { return static_cast<int>(_spriteNames.size()); }
    // -1 when no sprite has that name.
    int IndexOf(std::string_view spriteName) const
    {
        for (size_t i = 0; i < _spriteNames.size(); ++i)
            if (_spriteNames[i] == spriteName)
                return static_cast<int>(i);
        return -1;
    }

private:
    std::string _name;
    std::vector<std::string> _spriteNames;
};

} // namespace engine::text
