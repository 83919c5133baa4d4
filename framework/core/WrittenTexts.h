#pragma once

// The text this process last wrote to each of some files, so that a save of the same text can be
// skipped: the file already holds it. Code that reads, deletes or moves such a file, or writes it
// another way, forgets it first; a failed write forgets it too.

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qor::Utils
{

class WrittenTexts
{
public:
    bool Holds(const std::string& path, std::string_view text) const
    {
        const auto found = _texts.find(path);
        return found != _texts.end() && found->second == text;
    }
    void Remember(const std::string& path, std::string text) { _texts[path] = std::move(text); }
    void Forget(const std::string& path) { _texts.erase(path); }
    void Clear() { _texts.clear(); }

private:
    std::map<std::string, std::string, std::less<>> _texts;
};

} // namespace qor::Utils
