#pragma once

#include <string>

namespace engine
{

// A fresh, private folder under the system's temporary folder, deleted with everything in it when
// the object dies. For tests of code that touches files; optionally stands in as the persistent
// data folder for its lifetime.
class TempFolder final
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, without a trailing '/'. Empty if it could not be created.
    const std::string& Path() const { return _path; }
    // Path() + "/" + name.
    std::string File(const std::string& name) const { return _path + "/" + name; }

    // Makes this folder the persistent data folder until the object dies, then restores the old one.
    void UseAsPersistentDataPath();

private:
    std::string _path;
    std::string _previousPersistentPath;
    bool _replacedPersistentPath = false;
};

} // namespace engine
