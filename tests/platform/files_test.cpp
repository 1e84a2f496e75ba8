// The files and folders layer on the system the tests run on (POSIX, or
// Windows under Wine): binary bytes, sharing, and refusing what is no file.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"

namespace pendolux {
namespace {

using platform::File;

// Reads the whole file in binary mode through stream iterators, so no byte is changed on the way
// back; a missing file gives an empty string.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes through the standard library rather than the layer under test; the temporary stream is
// flushed and closed at the end of the statement.
void write_file(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every byte value, with the ones text mode would change: LF, CR LF, and
// 0x1A (end of file for a text-mode reader on Windows).
std::string every_byte() {
    // The sequences text mode would alter come first, ahead of all 256 values, so they appear both
    // alone and next to other bytes; the whole string is 4 + 256 + 6 = 266 bytes.
    std::string bytes = "\n\r\n\x1A";
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    return bytes + "\x1A tail";
}

// path is declared after folder, so folder is already built when path's initializer asks it for a
// file name; swapping the two members would use folder before its construction.
class FilesTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    std::string path = folder.file("file.dat");
};

TEST_F(FilesTest, BytesGoThroughUnchanged) {
    const std::string bytes = every_byte();
    {
        // The inner scope ends the File, which closes it, before read_file looks at the bytes.
        File file = platform::create_for_writing(path);
        ASSERT_TRUE(file);
        EXPECT_TRUE(platform::write_to(file, bytes.data(), bytes.size()));
    }
    EXPECT_EQ(read_file(path), bytes);

    File file = platform::open_for_reading(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(platform::file_size(file), static_cast<std::int64_t>(bytes.size()));
    // Ten bytes more than the file holds: read_from must return the 266 bytes it found, not the
    // buffer's 276.
    std::string back(bytes.size() + 10, '?');
    EXPECT_EQ(platform::read_from(file, back.data(), back.size()), bytes.size());
    // Drops the '?' fill that nothing was read over.
    back.resize(bytes.size());
    EXPECT_EQ(back, bytes);
}

TEST_F(FilesTest, CreatingEmptiesAnExistingFile) {
    write_file(path, "old contents");
    {
        File file = platform::create_for_writing(path);
        ASSERT_TRUE(file);
        EXPECT_TRUE(platform::write_to(file, "new", 3));
    }
    EXPECT_EQ(read_file(path), "new");
}

TEST_F(FilesTest, UpdateCreatesNeverTruncatesAndWritesInPlace) {
    {
        // The file does not exist yet, so opening for update creates it empty.
        File file = platform::open_for_update(path);
        ASSERT_TRUE(file);
        EXPECT_EQ(platform::file_size(file), 0);
    }
    write_file(path, "0123456789");
    File file = platform::open_for_update(path);
    ASSERT_TRUE(file);
    // Overwrites 3 bytes from offset 2: "234" becomes "ab\n", giving "01ab\n56789" with the length
    // kept at 10.
    EXPECT_TRUE(platform::write_at(file, 2, "ab\n", 3));
    EXPECT_TRUE(platform::flush_to_disk(file));
    file.close();
    EXPECT_EQ(read_file(path), "01ab\n56789");
}

TEST_F(FilesTest, AppendsGoAfterTheEnd) {
    write_file(path, "head");
    File file = platform::open_for_update(path);
    ASSERT_TRUE(file);
    // Both appends must land at the end, after "head", with CR LF and 0x1A kept exactly as
    // written.
    EXPECT_TRUE(platform::append_whole(file, "\r\n", 2));
    EXPECT_TRUE(platform::append_whole(file, "\x1A", 1));
    file.close();
    EXPECT_EQ(read_file(path), "head\r\n\x1A");
}

// The share-read-only rule: one writer at a time, readers always.
TEST_F(FilesTest, AnUpdatingOpenerShutsOutOtherWritersButNotReaders) {
    write_file(path, "data");
    File holder = platform::open_for_update(path);
    ASSERT_TRUE(holder);
    // A second updater is refused while holder keeps the file open.
    EXPECT_FALSE(platform::open_for_update(path));
    File reader = platform::open_for_reading(path);
    ASSERT_TRUE(reader);
    char bytes[4] = {};
    EXPECT_EQ(platform::read_from(reader, bytes, 4), 4u);
    holder.close();
    // Closing holder releases the file, so an updater may open it again.
    EXPECT_TRUE(platform::open_for_update(path));
}

TEST_F(FilesTest, WhatIsNoRegularFileIsNeverOpened) {
    const std::string sub = folder.file("sub");
    ASSERT_TRUE(platform::create_folder(sub));
    // A path whose parent folder was never made.
    const std::string in_missing_folder = folder.file("gone") + platform::path_separator() + "file.dat";
    // The folder, the path under a missing folder and the empty path must each be refused by all
    // three ways of opening.
    for (const std::string& p : {sub, in_missing_folder, std::string()}) {
        EXPECT_FALSE(platform::open_for_reading(p)) << p;
        EXPECT_FALSE(platform::open_for_update(p)) << p;
        EXPECT_FALSE(platform::create_for_writing(p)) << p;
    }
    // The refused opens leave the folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(sub));
    EXPECT_FALSE(platform::open_for_reading(folder.file("missing.dat")));
    // A failed open for reading creates nothing.
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing.dat")));
}

TEST_F(FilesTest, ListsEntriesWithTheSuffixAndCreatesOneFolderLevel) {
    // "d.pxkx" ends differently and is left out; ".pxk" is nothing but the suffix and still
    // counts.
    for (const char* name : {"a.pxk", "b.pxk", "c.txt", "d.pxkx", ".pxk"}) write_file(folder.file(name), "");
    auto names = platform::list_folder(folder.path(), ".pxk");
    ASSERT_TRUE(names);
    // Sorted first, since the comparison does not rely on the order list_folder gives.
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{".pxk", "a.pxk", "b.pxk"}));

    const std::string empty = folder.file("empty");
    ASSERT_TRUE(platform::create_folder(empty));
    // An existing empty folder gives an empty list, not std::nullopt.
    EXPECT_EQ(platform::list_folder(empty, ".pxk"), std::vector<std::string>{});
    EXPECT_FALSE(platform::create_folder(empty));  // already there

    const std::string deep = folder.file("x") + platform::path_separator() + "y";
    // Neither x nor x/y exists, so listing fails with std::nullopt.
    EXPECT_EQ(platform::list_folder(deep, ".pxk"), std::nullopt);
    EXPECT_FALSE(platform::create_folder(deep));  // parents are not made
}

TEST_F(FilesTest, SameFileComparesFilesNotNames) {
    write_file(path, "x");
    write_file(folder.file("other.dat"), "x");
    // Built before sub exists; the folder is made next so that sub/.. leads back to the folder.
    const std::string roundabout =
        folder.file("sub") + platform::path_separator() + ".." + platform::path_separator() + "file.dat";
    ASSERT_TRUE(platform::create_folder(folder.file("sub")));
    EXPECT_TRUE(platform::same_file(path, roundabout));
    EXPECT_FALSE(platform::same_file(path, folder.file("other.dat")));
    // A missing file is the same as no other file.
    EXPECT_FALSE(platform::same_file(path, folder.file("missing.dat")));
}

}  // namespace
}  // namespace pendolux
