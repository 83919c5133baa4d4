#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine::json
{

// A record that the start-up check has already read from a settings asset, kept for the loader that
// reads the same file next, so that the file is parsed once. It is taken once; a loader that reads
// another path parses that file as before.
template <class Record>
class KeptAsset
{
public:
    void Keep(std::string path, Record record)
    {
        _path = std::move(path);
        _record = std::move(record);
    }

    std::optional<Record> Take(const std::string& path)
    {
        if (!_record || path != _path)
            return std::nullopt;
        std::optional<Record> taken = std::move(_record);
        Clear();
        return taken;
    }

    void Clear()
    {
        _path.clear();
        _record.reset();
    }

private:
    std::string _path;
    std::optional<Record> _record;
};

} // namespace engine::json
