/*
 * Ties a folder made by mkdtemp to an object's lifetime; the destructor puts back a replaced
 * persistent data path before it deletes the tree.
 */
#include "engine/io/TempFolder.h"

#include "engine/io/Files.h"

#include <cstdlib>

namespace engine
{

TempFolder::TempFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/engine-test-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr)
        _path = pattern;
}

TempFolder::~TempFolder()
{
    if (_replacedPersistentPath)
        Files::SetPersistentDataPath(_previousPersistentPath);
    if (!_path.empty())
        Files::DeleteTree(_path);
}

void TempFolder::UseAsPersistentDataPath()
{
    // Only the first call saves the old path; a second would save this folder's own.
    if (!_replacedPersistentPath)
    {
        _previousPersistentPath = Files::PersistentDataPath();
        _replacedPersistentPath = true;
    }
    Files::SetPersistentDataPath(_path);
}

} // namespace engine
