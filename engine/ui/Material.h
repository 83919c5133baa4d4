#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::ui
{

// A drawing material as the user interface sees it: a name and named float and colour properties
// (shader parameters such as a dissolve amount or an outline colour). Graphics share a material
// through shared_ptr; Clone() gives an instance to change without touching the others.
class Material
{
public:
    explicit Material(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    bool HasProperty(std::string_view name) const { return HasFloat(name) || HasColor(name); }
    bool HasFloat(std::string_view name) const { return _floats.find(name) != _floats.end(); }
    bool HasColor(std::string_view name) const { return _colors.find(name) != _colors.end(); }

    // Reading a property never set gives 0 (or clear black), as an unset shader parameter reads.
    float GetFloat(std::string_view name) const
    {
        auto it = _floats.find(name);
        return it == _floats.end() ? 0.0f : it->second;
    }
    void SetFloat(std::string_view name, float value) { _floats[std::string(name)] = value; }
    Color GetColor(std::string_view name) const
    {
        auto it = _colors.find(name);
        return it == _colors.end() ? Color::Clear() : it->second;
    }
    void SetColor(std::string_view name, Color value) { _colors[std::string(name)] = value; }

private:
    std::string _name;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
};

} // namespace engine::ui
