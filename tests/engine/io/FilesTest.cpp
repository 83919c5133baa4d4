/*
 * Exercises file reading, writing, listing and deletion against a real folder on disk. Every
 * fixture test works in its own TempFolder, so names can be reused between tests. The recurring
 * rule is that a write either replaces the whole file or leaves the old one, and leaves no
 * temporary file behind; tests check this by reading the file back and listing its folder.
 * Operations report failure through their result, and permissions are read directly from the
 * system with stat.
 */
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using engine::Files;
using engine::TempFolder;

std::vector<std::uint8_t> AsBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Returns the permission bits without the file type. A failed stat is recorded as a test failure
// and yields 0, since the structure starts zeroed; ASSERT cannot be used here because the function
// returns a value.
mode_t ModeOf(const std::string& path)
{
    struct stat info
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class FilesTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each test, so the folder is created before the
    // test body and removed with its content afterwards.
    TempFolder folder;
};

TEST_F(FilesTest, WritesAndReadsWholeFilesWithZeroBytesIntact)
{
    ASSERT_FALSE(folder.Path().empty());
    const std::string path = folder.File("data.bin");
    // The explicit length of 5 counts a, zero, b, 0xFF and the newline; without it the string
    // would stop after the a.
    const std::string content("a\0b\xFF\n", 5);
    ASSERT_TRUE(Files::WriteText(path, content).ok);

    const auto bytes = Files::ReadBytes(path);
    ASSERT_EQ(bytes.status, Files::Status::Ok) << bytes.error;
    EXPECT_EQ(bytes.bytes, AsBytes(content));
    EXPECT_EQ(Files::ReadText(path).text, content);

    // An empty file reads as Ok with no bytes, which keeps it distinct from a missing one.
    ASSERT_TRUE(Files::WriteBytes(path, {}).ok);
    const auto empty = Files::ReadBytes(path);
    EXPECT_EQ(empty.status, Files::Status::Ok);
    EXPECT_TRUE(empty.bytes.empty());
}

TEST_F(FilesTest, ReadTellsMissingFromUnreadable)
{
    EXPECT_EQ(Files::ReadBytes(folder.File("none")).status, Files::Status::Missing);
    EXPECT_EQ(Files::ReadText(folder.File("no/such/folder/file")).status, Files::Status::Missing);
    // The path exists but is a folder, so the failure is an IoError with a message, unlike a path
    // that is not there.
    const auto onFolder = Files::ReadBytes(folder.Path());
    EXPECT_EQ(onFolder.status, Files::Status::IoError);
    EXPECT_FALSE(onFolder.error.empty());
    ASSERT_TRUE(Files::WriteText(folder.File("plain"), "x").ok);
    EXPECT_EQ(Files::ReadBytes(folder.File("plain/below")).status, Files::Status::Missing)
        << "a file where a folder should be counts as missing";
}

TEST_F(FilesTest, CreatesOwnerOnlyFilesAndFolders)
{
    const std::string deep = folder.File("a/b/c");
    ASSERT_TRUE(Files::CreateDirectories(deep).ok);
    ASSERT_TRUE(Files::CreateDirectories(deep + "/").ok) << "an existing folder is fine";
    EXPECT_EQ(ModeOf(folder.File("a")), 0700u);
    EXPECT_EQ(ModeOf(deep), 0700u);

    const std::string path = deep + "/f.dat";
    {
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // the file closed before its mode is changed and it is replaced.
        std::ofstream(path) << "old";
    }
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(Files::WriteText(path, "new").ok);
    EXPECT_EQ(ModeOf(path), 0600u) << "a replaced file takes owner-only permissions";

    ASSERT_TRUE(Files::WriteText(folder.File("file"), "x").ok);
    EXPECT_FALSE(Files::CreateDirectories(folder.File("file/sub")).ok);
}

TEST_F(FilesTest, ReplacingLeavesNoTemporaryFiles)
{
    // Unflushed (cache) writes replace the file the same way, only without waiting for the disk.
    for (Files::Durability durability : {Files::Durability::Flushed, Files::Durability::Atomic})
    {
        const std::string path = folder.File("store.dat");
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(Files::WriteText(path, "round " + std::to_string(i), durability).ok);
        // The last of the three writes must win. The listing then shows just the target, so
        // neither durability mode leaves its temporary file in the folder.
        EXPECT_EQ(Files::ReadText(path).text, "round 2");
        EXPECT_EQ(ModeOf(path), 0600u);
        EXPECT_EQ(Files::ListFiles(folder.Path()), (std::vector<std::string>{"store.dat"}));
    }
}

TEST_F(FilesTest, FailedWriteKeepsTheOldContentAndCleansUp)
{
    const std::string path = folder.File("store.dat");
    ASSERT_TRUE(Files::WriteText(path, "old content").ok);

    // A file-size limit makes the write itself fail half-way, after the temporary file exists, and
    // does so for root as well (permission bits would not stop root).
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write call returns an error instead, and that is the path under test.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Just the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    limited.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // 4096 bytes against a limit of 64 cannot fit. Limit and handler apply to the whole process,
    // so both are put back before any result is checked or printed.
    const auto result = Files::WriteText(path, std::string(4096, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot write '" + path), std::string::npos) << result.error;
    EXPECT_EQ(Files::ReadText(path).text, "old content");
    EXPECT_EQ(Files::ListFiles(folder.Path()), (std::vector<std::string>{"store.dat"}));
}

TEST_F(FilesTest, WritesThatCannotLandFailWithoutLeftovers)
{
    ASSERT_TRUE(Files::CreateDirectories(folder.File("taken/inner")).ok);
    // The target is a folder that is not empty, so a file cannot take its place. The listing below
    // shows folders left out and no temporary file remaining.
    const auto ontoFolder = Files::WriteText(folder.File("taken"), "x");
    EXPECT_FALSE(ontoFolder.ok);
    const auto noFolder = Files::WriteText(folder.File("missing/file"), "x");
    EXPECT_FALSE(noFolder.ok);
    EXPECT_NE(noFolder.error.find("missing/file"), std::string::npos) << noFolder.error;
    EXPECT_TRUE(Files::ListFiles(folder.Path()).empty());
    EXPECT_FALSE(Files::WriteText("", "x").ok);
}

TEST_F(FilesTest, AWriteCanMakeItsMissingFolders)
{
    constexpr auto kAtomic = Files::Durability::Atomic;
    constexpr auto kCreate = Files::MissingFolder::Create;
    ASSERT_TRUE(Files::CreateDirectories(folder.File("host")).ok);
    const std::string deep = folder.File("host/a/b/c.png");
    // Only host exists beforehand; a and b are made by the write itself, with the same 0700 mode
    // that CreateDirectories gives.
    ASSERT_TRUE(Files::WriteText(deep, "png", kAtomic, kCreate).ok);
    EXPECT_EQ(Files::ReadText(deep).text, "png");
    EXPECT_EQ(ModeOf(folder.File("host/a")), 0700u);
    EXPECT_EQ(ModeOf(folder.File("host/a/b")), 0700u);
    EXPECT_EQ(ModeOf(deep), 0600u);
    ASSERT_TRUE(Files::WriteText(deep, "again", kAtomic, kCreate).ok) << "an existing folder is fine";
    EXPECT_EQ(Files::ReadText(deep).text, "again");

    // A file where a folder should be, or a folder where the file should be: refused, nothing left.
    ASSERT_TRUE(Files::WriteText(folder.File("plain"), "x").ok);
    const auto underFile = Files::WriteText(folder.File("plain/sub/f"), "x", kAtomic, kCreate);
    EXPECT_FALSE(underFile.ok);
    EXPECT_FALSE(underFile.error.empty());
    const auto ontoFolder = Files::WriteText(folder.File("host/a"), "x", kAtomic, kCreate);
    EXPECT_FALSE(ontoFolder.ok);
    EXPECT_TRUE(Files::IsDirectory(folder.File("host/a")));
    // A temporary file for the refused write onto host/a would have shown up in host, next to its
    // target.
    EXPECT_EQ(Files::ListFiles(folder.File("host")), std::vector<std::string>{});
    EXPECT_EQ(Files::ListFiles(folder.Path()), (std::vector<std::string>{"plain"}));
}

TEST_F(FilesTest, ReadOnlyFolderRefusesTheWrite)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not bind root";
    const std::string locked = folder.File("locked");
    ASSERT_TRUE(Files::CreateDirectories(locked).ok);
    ASSERT_TRUE(Files::WriteText(locked + "/f", "old").ok);
    ::chmod(locked.c_str(), 0500);
    EXPECT_FALSE(Files::WriteText(locked + "/f", "new").ok);
    ::chmod(locked.c_str(), 0700);
    EXPECT_EQ(Files::ReadText(locked + "/f").text, "old");
    EXPECT_EQ(Files::ListFiles(locked), (std::vector<std::string>{"f"}));
}

TEST_F(FilesTest, ExistenceListingAndDeletion)
{
    ASSERT_TRUE(Files::CreateDirectories(folder.File("sub/deeper")).ok);
    ASSERT_TRUE(Files::WriteText(folder.File("b.txt"), "b").ok);
    ASSERT_TRUE(Files::WriteText(folder.File("a.png"), "a").ok);
    ASSERT_TRUE(Files::WriteText(folder.File("sub/deeper/c"), "c").ok);

    // Names come back sorted, although b.txt was written first, and the file further down in
    // sub/deeper is not listed.
    EXPECT_EQ(Files::ListFiles(folder.Path()), (std::vector<std::string>{"a.png", "b.txt"}))
        << "folders are not files";
    EXPECT_TRUE(Files::ListFiles(folder.File("nowhere")).empty());
    EXPECT_TRUE(Files::Exists(folder.File("sub")));
    EXPECT_TRUE(Files::IsDirectory(folder.File("sub")));
    EXPECT_FALSE(Files::IsFile(folder.File("sub")));
    EXPECT_TRUE(Files::IsFile(folder.File("a.png")));
    EXPECT_FALSE(Files::Exists(folder.File("nowhere")));

    EXPECT_TRUE(Files::Delete(folder.File("a.png")).ok);
    EXPECT_FALSE(Files::Exists(folder.File("a.png")));
    EXPECT_TRUE(Files::Delete(folder.File("a.png")).ok) << "deleting what is gone is not an error";
    EXPECT_FALSE(Files::Delete(folder.File("sub")).ok) << "a folder with content needs DeleteTree";

    EXPECT_TRUE(Files::DeleteTree(folder.File("sub")).ok);
    EXPECT_FALSE(Files::Exists(folder.File("sub")));
    EXPECT_TRUE(Files::DeleteTree(folder.File("sub")).ok);
    // An empty path is refused, in contrast to a missing folder, which counts as already deleted.
    EXPECT_FALSE(Files::DeleteTree("").ok);
}

TEST(PersistentDataPath, IsAProcessSettingThatTempFolderCanStandInFor)
{
    // The setting belongs to the process and so outlives a single test. The value found here must
    // be back once the inner scope ends, even though the path is set a second time inside it.
    const std::string before = Files::PersistentDataPath();
    EXPECT_FALSE(before.empty());
    std::string tempPath;
    {
        TempFolder folder;
        tempPath = folder.Path();
        folder.UseAsPersistentDataPath();
        EXPECT_EQ(Files::PersistentDataPath(), folder.Path());
        // Two slashes are added, and both must go: callers append "/x.dat" to the path themselves.
        Files::SetPersistentDataPath(folder.Path() + "//");
        EXPECT_EQ(Files::PersistentDataPath(), folder.Path()) << "trailing slashes are dropped";
        ASSERT_TRUE(Files::WriteText(Files::PersistentDataPath() + "/x.dat", "x").ok);
    }
    EXPECT_EQ(Files::PersistentDataPath(), before);
    EXPECT_FALSE(Files::Exists(tempPath)) << "the folder goes with its content";
}

} // namespace

TEST_F(FilesTest, WriteLeftoversAreRemovedAndNothingElse)
{
    // What a write cut short leaves: its temporary file, named as WriteBytes names it.
    ASSERT_TRUE(Files::CreateDirectories(folder.File("cache/host")).ok);
    std::string cut = folder.File("cache/host/index.json.tmp.XXXXXX");
    // mkstemp creates the file and overwrites the six X characters in place, so it needs writable
    // text, and cut afterwards holds the real name that is checked below.
    const int fd = ::mkstemp(cut.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(Files::WriteText(folder.File("store.dat.tmp.a1B2c3"), "half a save").ok);
    ASSERT_TRUE(Files::IsWriteLeftover("store.dat.tmp.a1B2c3"));

    // Look-alikes and the files themselves stay.
    const std::vector<std::string> kept = {"store.dat", "store.dat.unparsable", "a.tmp.abcde", "a.tmp.abcdefg",
                                           "a.tmp.abc-de", "a.tmp_abcdef", "a.tmp.", "tmp.abcdef", "cache/host/x.png",
                                           "cache/host/x.png.part1"};
    for (const std::string& name : kept)
    {
        ASSERT_TRUE(Files::WriteText(folder.File(name), "keep").ok) << name;
        // The check takes a bare file name. Without a slash, rfind gives npos, and adding 1 wraps
        // to 0, so the whole name is kept.
        EXPECT_FALSE(Files::IsWriteLeftover(name.substr(name.rfind('/') + 1))) << name;
    }
    // A link of the pattern is not ours to remove, nor is what it points to.
    TempFolder outside;
    ASSERT_TRUE(Files::WriteText(outside.File("elsewhere.tmp.abcdef"), "not ours").ok);
    ASSERT_EQ(::symlink(outside.File("elsewhere.tmp.abcdef").c_str(), folder.File("link.tmp.abcdef").c_str()), 0);
    // This link leads to a folder that holds a matching file; if the clean-up followed links, it
    // would delete that file and count three.
    ASSERT_EQ(::symlink(outside.Path().c_str(), folder.File("linked-folder").c_str()), 0);

    // The two are the mkstemp file, found two folders down, and store.dat.tmp.a1B2c3 at the top.
    EXPECT_EQ(Files::RemoveWriteLeftovers(folder.Path()), 2u);
    EXPECT_FALSE(Files::Exists(cut));
    EXPECT_FALSE(Files::Exists(folder.File("store.dat.tmp.a1B2c3")));
    for (const std::string& name : kept)
        EXPECT_TRUE(Files::Exists(folder.File(name))) << name;
    EXPECT_TRUE(Files::Exists(outside.File("elsewhere.tmp.abcdef")));
    EXPECT_TRUE(Files::Exists(folder.File("link.tmp.abcdef")));
    // A folder that does not exist counts as having nothing to remove.
    EXPECT_EQ(Files::RemoveWriteLeftovers(folder.File("nowhere")), 0u);
}
