#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Whole-file access to local storage. Paths are UTF-8 texts as the OS takes them. Nothing here
// throws: every failure comes back as a value with an error text.
//
// Files are written atomically: the bytes go to a temporary file beside the target (same folder,
// so the rename cannot cross file systems), are flushed to disk unless the caller asks for an atomic
// replace only, and the temporary file is renamed over the target. A reader therefore sees the old
// content or the new one, never a mix; a failed write leaves the old file as it was and removes its
// temporary file. Files are created readable by the owner only (0600), folders likewise (0700).
class Files final
{
public:
    enum class Status
    {
        Ok,
        Missing, // no such file (or a folder on the way is missing)
        IoError  // it exists but cannot be read (permissions, a folder, a device error)
    };

    struct ReadResult
    {
        Status status = Status::Missing;
        std::vector<std::uint8_t> bytes;
        std::string error;

        bool IsOk() const { return status == Status::Ok; }
    };

    struct TextResult
    {
        Status status = Status::Missing;
        std::string text;
        std::string error;

        bool IsOk() const { return status == Status::Ok; }
    };

    struct Result
    {
        bool ok = true;
        std::string error;

        explicit operator bool() const { return ok; }
    };

    enum class Durability
    {
        Flushed, // on disk (file and folder entry) before the call returns
        Atomic   // replaced atomically, written back when the OS sees fit: a power cut soon after
                 // may bring back the previous content, never a torn file
    };

    enum class MissingFolder
    {
        Fail,  // the folder must exist (see CreateDirectories)
        Create // a missing folder and its missing parents are made (0700) and the write goes on
    };

    static ReadResult ReadBytes(const std::string& path);
    static TextResult ReadText(const std::string& path);

    // Replaces the file as a whole. The folder is only looked at when the temporary file cannot be
    // made, so a write into an existing folder costs no extra look-up.
    static Result WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                             Durability durability = Durability::Flushed,
                             MissingFolder missingFolder = MissingFolder::Fail);
    static Result WriteText(const std::string& path, std::string_view text,
                            Durability durability = Durability::Flushed,
                            MissingFolder missingFolder = MissingFolder::Fail);

    // Creates the folder and every missing parent; an existing folder is fine.
    static Result CreateDirectories(const std::string& path);

    static bool Exists(const std::string& path);
    static bool IsFile(const std::string& path);
    static bool IsDirectory(const std::string& path);

    // Deletes one file (or an empty folder). A path that does not exist is not an error.
    static Result Delete(const std::string& path);
    // Renames a file, replacing whatever `to` names (both in the same file system).
    static Result Rename(const std::string& from, const std::string& to);
    // Deletes a folder with everything in it, or a single file. A path that does not exist is not an
    // error; an empty path is refused.
    static Result DeleteTree(const std::string& path);

    // Names (not paths) of the regular files directly in the folder, sorted; empty when the folder
    // is missing or unreadable.
    static std::vector<std::string> ListFiles(const std::string& folder);

    // Whether `name` (a file name, not a path) is a temporary file of WriteBytes: the target's name
    // followed by ".tmp." and six letters or digits.
    static bool IsWriteLeftover(std::string_view name);
    // Removes the temporary files that writes cut short (the app killed mid-save) left in `folder`
    // and its sub-folders: regular files of WriteBytes' pattern only, never through a link. Returns
    // how many were removed.
    static std::size_t RemoveWriteLeftovers(const std::string& folder);

    // The app's persistent data folder, without a trailing '/'. Until the app sets it, a folder
    // "engine-app" under the user's data home ($XDG_DATA_HOME, else ~/.local/share).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
};

} // namespace engine
