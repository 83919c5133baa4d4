/*
 * Wraps POSIX and std::filesystem calls so that failures come back as results or plain return
 * values. A write goes to a temporary file beside its target and is then renamed over it, so
 * readers see either the old contents or the new, and a failed step before the rename leaves the
 * target as it was. A process that dies in between leaves its temporary file behind; the clean-up
 * at the end recognises such files by the same name pattern the writer uses. The path for
 * persistent data is one process-wide string, set from the environment on first use and
 * replaceable later.
 */
#include "engine/io/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine
{

namespace
{

// A write goes to "<target>.tmp.XXXXXX" first; mkostemp fills the six places with letters and digits.
constexpr std::string_view kTemporaryInfix = ".tmp.";
// The writer's template and the leftover check both build on this count and the infix above, so
// the two change together.
constexpr std::size_t kTemporaryRandomPlaces = 6;

// Gives texts such as "cannot open 'a/b': No such file or directory". The error number is a
// parameter because errno may change before the text is built.
std::string Describe(std::string_view what, const std::string& path, int error)
{
    std::string text(what);
    text += " '";
    text += path;
    text += "': ";
    text += std::strerror(error);
    return text;
}

Files::Result Failure(std::string error)
{
    return {false, std::move(error)};
}

// The folder that holds `path` ("." for a bare name, "/" for a file at the root).
std::string ParentOf(const std::string& path)
{
    // "a/b/c" gives "a/b". A trailing slash counts as a separator, so "a/b/" gives "a/b" as well.
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop moves on by what was taken until nothing is
// left. error is set only when the result is false.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, int& error)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable. Best effort: some file systems refuse fsync on folders.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A variable that is set but empty counts as unset. With neither variable usable, the path is
// relative to the working directory.
std::string DefaultPersistentDataPath()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/engine-app";
}

std::string& PersistentPathStorage()
{
    static std::string path = DefaultPersistentDataPath();
    return path;
}

// Makes the folder, and first its missing parents, each 0700 (the library call would use 0777).
// Starts at the folder itself and walks up only as far as folders are missing, so that an existing
// parent costs one failed mkdir, not a walk from the root.
Files::Result MakeFolders(const std::string& path)
{
    std::string folder = path;
    // Without this, the parent of "a/b/" would come out as "a/b", the very folder being made. The
    // size check keeps "/" itself intact.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (::mkdir(folder.c_str(), S_IRWXU) == 0)
        return {};
    int error = errno;
    // ENOENT means that a parent is missing. For "a/b/c" with only "a" present, the first mkdir
    // fails, the recursive call makes "a/b", and the second mkdir makes "a/b/c".
    if (error == ENOENT)
    {
        const std::string parent = ParentOf(folder);
        // No parent is left to make at these ends, so the recursion stops and the original error
        // is reported.
        if (parent == folder || parent == "." || parent == "/")
            return Failure(Describe("cannot create folder", folder, error));
        if (Files::Result made = MakeFolders(parent); !made)
            return made;
        if (::mkdir(folder.c_str(), S_IRWXU) == 0)
            return {};
        error = errno;
    }
    // Another writer may have made it meanwhile; a file of that name is no folder.
    if (error == EEXIST && Files::IsDirectory(folder))
        return {};
    // A file in the folder's place is reported as "not a directory", which says more than "file
    // exists".
    return Failure(Describe("cannot create folder", folder, error == EEXIST ? ENOTDIR : error));
}

} // namespace

Files::ReadResult Files::ReadBytes(const std::string& path)
{
    ReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        const int error = errno;
        // ENOTDIR means that a part of the path before the last is not a folder, so the file
        // cannot exist: that is Missing too, not an I/O error.
        result.status = error == ENOENT || error == ENOTDIR ? Status::Missing : Status::IoError;
        result.error = Describe("cannot open", path, error);
        return result;
    }

    struct stat info
    {
    };
    // Opening a folder for reading succeeds on Linux, so the kind is checked here and a folder is
    // reported as EISDIR.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        result.status = Status::IoError;
        result.error = Describe("cannot read", path, error);
        return result;
    }

    // The size is a hint only: the file may change while it is read.
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[64 * 1024];
    // Reads until read returns 0, the end of the file, so a file that grew or shrank after fstat
    // is still taken as it is found.
    for (;;)
    {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            // A read that fails midway gives no bytes at all, so a caller cannot take a part for
            // the whole.
            result.bytes.clear();
            result.status = Status::IoError;
            result.error = Describe("cannot read", path, error);
            return result;
        }
        if (got == 0)
            break;
        result.bytes.insert(result.bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    result.status = Status::Ok;
    return result;
}

Files::TextResult Files::ReadText(const std::string& path)
{
    ReadResult bytes = ReadBytes(path);
    TextResult result;
    result.status = bytes.status;
    result.error = std::move(bytes.error);
    // The bytes are taken over unchanged, with no check of the encoding and no conversion of line
    // ends. After a failed read the text is empty.
    result.text.assign(bytes.bytes.begin(), bytes.bytes.end());
    return result;
}

Files::Result Files::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                                Durability durability, MissingFolder missingFolder)
{
    if (path.empty())
        return Failure("cannot write a file without a path");

    // No look-ups ahead of the write: a folder in the target's place makes the rename fail (EISDIR)
    // and a missing folder makes mkostemp fail (ENOENT), which is when the folder gets made.
    std::string temporary = path + std::string(kTemporaryInfix) + std::string(kTemporaryRandomPlaces, 'X');
    // mkostemp overwrites the X places in its argument, and they may be changed even when it
    // fails. The retry needs the untouched template.
    const std::string pattern = temporary;
    // mkostemp creates the file 0600 (owner only) whatever the rest of the folder holds.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    // The folder is made only if the caller asked for it; otherwise ENOENT is reported as the
    // failure. One retry follows, with no further loop.
    if (fd < 0 && errno == ENOENT && missingFolder == MissingFolder::Create)
    {
        if (Result made = MakeFolders(ParentOf(path)); !made)
            return made;
        temporary = pattern;
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    }
    if (fd < 0)
        return Failure(Describe("cannot create a temporary file beside", path, errno));

    int error = 0;
    // Names the first step that failed and stays null while all goes well; the later steps look at
    // it, so error keeps belonging to that first failure.
    const char* step = nullptr;
    if (!WriteAll(fd, bytes.data(), bytes.size(), error))
        step = "cannot write";
    else if (durability == Durability::Flushed && ::fsync(fd) != 0)
    {
        error = errno;
        step = "cannot flush";
    }
    // Runs whatever happened before, so the descriptor is released on every path. A close error
    // counts only if no earlier step failed.
    if (::close(fd) != 0 && step == nullptr)
    {
        error = errno;
        step = "cannot close";
    }
    // The rename comes after the write, any flush and the close, so the target's name never passes
    // to a file with a known failure. Being in the same folder, the temporary file is normally on
    // the same file system, which rename requires.
    if (step == nullptr && ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        error = errno;
        step = "cannot replace";
    }
    if (step != nullptr)
    {
        ::unlink(temporary.c_str());
        return Failure(Describe(step, path, error));
    }
    // The file's own fsync does not cover its folder entry, so the folder is flushed after the
    // rename. A failure here is not reported: the new contents are already in place.
    if (durability == Durability::Flushed)
        SyncFolder(ParentOf(path));
    return {};
}

Files::Result Files::WriteText(const std::string& path, std::string_view text, Durability durability,
                               MissingFolder missingFolder)
{
    return WriteBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, durability,
                      missingFolder);
}

Files::Result Files::CreateDirectories(const std::string& path)
{
    if (path.empty())
        return Failure("cannot create a folder without a path");
    if (IsDirectory(path))
        return {};
    return MakeFolders(path);
}

bool Files::Exists(const std::string& path)
{
    struct stat info
    {
    };
    // stat follows symbolic links, so a link whose target is gone counts as not existing. Any
    // other stat failure, such as a folder that may not be searched, gives false as well.
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool Files::IsFile(const std::string& path)
{
    struct stat info
    {
    };
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool Files::IsDirectory(const std::string& path)
{
    struct stat info
    {
    };
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

Files::Result Files::Delete(const std::string& path)
{
    if (path.empty())
        return Failure("cannot delete without a path");
    // A path that is already gone counts as success, so deleting twice does no harm. remove also
    // takes an empty folder; one with contents fails.
    if (::remove(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR)
        return {};
    return Failure(Describe("cannot delete", path, errno));
}

Files::Result Files::Rename(const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty())
        return Failure("cannot rename without both paths");
    // An existing file at the new path is replaced without a question. The move fails across file
    // systems, since rename does not copy.
    if (::rename(from.c_str(), to.c_str()) == 0)
        return {};
    return Failure(Describe("cannot rename", from, errno));
}

Files::Result Files::DeleteTree(const std::string& path)
{
    if (path.empty())
        return Failure("cannot delete a folder without a path");
    std::error_code error;
    // Symbolic links inside the tree are removed themselves, not what they point to. If an error
    // stops the removal, part of the tree may already be gone.
    std::filesystem::remove_all(path, error);
    if (error && error != std::errc::no_such_file_or_directory)
        return Failure("cannot delete '" + path + "': " + error.message());
    return {};
}

// Returns bare names without the folder, and does not descend into subfolders. A folder that
// cannot be opened looks the same as an empty one.
std::vector<std::string> Files::ListFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return names;
    for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(error))
    {
        if (error)
            break;
        std::error_code kindError;
        // This check follows links, so a link to a regular file is listed too. An entry whose kind
        // cannot be read is left out.
        if (it->is_regular_file(kindError))
            names.push_back(it->path().filename().string());
    }
    // The system returns entries in no fixed order; sorting by byte value makes the result
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::IsWriteLeftover(std::string_view name)
{
    // The tail is 5 + 6 = 11 characters. "save.dat.tmp.a1B2c3" has 19, so the infix is looked for
    // at position 8 and "a1B2c3" is checked as the random places. A bare ".tmp.a1B2c3" is refused,
    // as no target name precedes it.
    const std::size_t tail = kTemporaryInfix.size() + kTemporaryRandomPlaces;
    if (name.size() <= tail || name.substr(name.size() - tail, kTemporaryInfix.size()) != kTemporaryInfix)
        return false;
    const std::string_view places = name.substr(name.size() - kTemporaryRandomPlaces);
    return std::all_of(places.begin(), places.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Goes through the subfolders as well. The temporary file of a write still under way matches the
// same pattern, so call this only while nothing is writing below the folder.
std::size_t Files::RemoveWriteLeftovers(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::size_t removed = 0;
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    if (error)
        return removed;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error))
    {
        if (error)
            break;
        std::error_code kindError;
        // symlink_status: a link is never followed, whatever its name.
        if (!fs::is_regular_file(it->symlink_status(kindError)) || !IsWriteLeftover(it->path().filename().string()))
            continue;
        std::error_code removeError;
        // Only files actually removed are counted; one that cannot be deleted is passed over and
        // the walk goes on.
        if (fs::remove(it->path(), removeError))
            ++removed;
    }
    return removed;
}

const std::string& Files::PersistentDataPath()
{
    return PersistentPathStorage();
}

void Files::SetPersistentDataPath(std::string path)
{
    // "/data/app//" becomes "/data/app", so callers can append "/name" without doubling the slash;
    // "/" alone stays. The path is neither checked nor created here.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    PersistentPathStorage() = std::move(path);
}

} // namespace engine
