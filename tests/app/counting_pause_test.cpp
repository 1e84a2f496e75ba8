// The user's pause of counting: its menu item among the specified six, the
// tool tip, and pause.dat, whatever it holds, read back at the next start.
#include "core/app/counting_pause.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/app/pause_file.h"
#include "core/app/shell_texts.h"
#include "core/app/tray_tip.h"
#include "core/config/program_state.h"
#include "core/config/write_failures.h"
#include "core/measure/counting_hold.h"
#include "platform/fake/fake_platform.h"
#include "support/non_regular_file.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

// Compares every shell menu entry in order by caption, id and checkability: the pause entry, id 7,
// is the only checkable one and sits just before the entry with id 4.
TEST(PauseMenuItem, StandsCheckableBeforeBeendenAfterTheSixUnchanged) {
    struct Item {
        std::string caption;
        int id;
        bool checkable;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    for (const auto& item : shell_text::menu_items)
        items.push_back({std::string(item.caption), item.id, item.checkable});
    const std::vector<Item> expected = {
        {"Einstellungen", 2, false},
        {"Skin laden", 5, false},
        {"Skin erstellen", 6, false},
        {"Zur\xFC"
         "cksetzen",
         1, false},
        {"Info", 3, false},
        {"Z\xE4hlung anhalten", 7, true},
        {"Beenden", 4, false},
    };
    EXPECT_EQ(items, expected);
}

// A non-empty notice goes on its own line after the title, and pausing lengthens the title itself.
TEST(PauseToolTip, SaysSoWhilePausedAndKeepsTheWaylandNotice) {
    struct Case {
        bool paused;
        std::string notice;
        std::string tip;
    };
    const Case cases[] = {
        {false, "", "Pendolux"},
        {true, "", "Pendolux \x96 Z\xE4hlung angehalten"},
        {false, "Nicht gez\xE4hlt: Mausstrecke", "Pendolux\nNicht gez\xE4hlt: Mausstrecke"},
        {true, "Nicht gez\xE4hlt: Mausstrecke", "Pendolux \x96 Z\xE4hlung angehalten\nNicht gez\xE4hlt: Mausstrecke"},
    };
    for (const Case& c : cases) EXPECT_EQ(tray_tool_tip(c.paused, c.notice), c.tip) << c.paused << " " << c.notice;
    // The Windows tray takes at most 127 characters.
    EXPECT_LT(tray_tool_tip(true, "").size(), 128u);
}

// Each test runs on the reset fake platform with a fresh temporary data folder, no program folder
// fallback and counting on; TearDown also drops the write-failure listener so no later call
// reaches a vector that no longer exists.
class CountingPauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_platform::reset();
        set_data_folder(folder_.folder());
        set_unwritable_program_folder("");
        set_counting_paused(false);
    }
    void TearDown() override {
        set_write_failure_listener(nullptr);
        set_unwritable_program_folder("");
        set_counting_paused(false);
    }
    // Binary mode keeps CR LF and zero bytes exactly as a case gives them.
    static void write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // What a start finds, from either state before it.
    static std::optional<bool> restored() {
        set_counting_paused(true);
        restore_counting_pause();
        const bool from_paused = counting_paused();
        set_counting_paused(false);
        restore_counting_pause();
        // A start must decide from the file alone; if the outcome depends on the state held before
        // it, nullopt is returned, which fails every comparison against a bool.
        if (counting_paused() != from_paused) return std::nullopt;
        return from_paused;
    }

    test::TempFolder folder_;
};

// Paused only when the file is exactly "paused" with at most one LF or CR LF after it;
// pause_file_says_paused is checked on the same text, with no file treated as empty content.
TEST_F(CountingPauseTest, OnlyAFileThatClearlySaysPausedPausesAtStart) {
    struct Case {
        const char* name;
        std::optional<std::string> content;  // none: no file
        bool paused;
    };
    // The 100000-byte case shows that a long file is not read as paused from its first line alone.
    const Case cases[] = {
        {"no file", std::nullopt, false},
        {"as written when paused", "paused\n", true},
        {"no line end", "paused", true},
        {"CR LF", "paused\r\n", true},
        {"as written when counting", "counting\n", false},
        {"empty", "", false},
        {"other case", "Paused\n", false},
        {"two line ends", "paused\n\n", false},
        {"leading blank", " paused\n", false},
        {"a zero byte after it", std::string("paused\0", 7), false},
        {"a word that starts like it", "pausedx\n", false},
        {"cut short", "pause", false},
        {"long file starting with it", "paused\n" + std::string(100000, 'x'), false},
        {"binary", std::string("\xFF\xFE\x00\x01", 4), false},
    };
    for (const Case& c : cases) {
        // Removed first, so a case without content finds no file left by the case before.
        std::filesystem::remove(folder_.file("pause.dat"));
        if (c.content) write(folder_.file("pause.dat"), *c.content);
        EXPECT_EQ(restored(), c.paused) << c.name;
        EXPECT_EQ(pause_file_says_paused(c.content.value_or("")), c.paused) << c.name;
    }
}

// A folder or special file named pause.dat reads as counting, and restored() returning at all
// shows the read does not block on a FIFO.
TEST_F(CountingPauseTest, SomethingElseNamedPauseDatCountsAndNeverHangs) {
    std::filesystem::create_directory(folder_.file("pause.dat"));
    EXPECT_EQ(restored(), false) << "a folder";
    std::filesystem::remove(folder_.file("pause.dat"));
    const std::string special = test::make_non_regular_file(folder_, "pause.dat");
    ASSERT_FALSE(special.empty());
    // When the helper made something other than pause.dat itself, the FIFO check is skipped.
    if (special == folder_.file("pause.dat")) {
        EXPECT_EQ(restored(), false) << "a FIFO";
    }
}

// toggle_counting_pause flips the state and writes pause.dat straight away, leaving no
// pause.dat.new behind.
TEST_F(CountingPauseTest, TheChoiceIsWrittenAtOnceAndTakenBackAtTheNextStart) {
    toggle_counting_pause();
    EXPECT_TRUE(counting_paused());
    EXPECT_EQ(read(folder_.file("pause.dat")), "paused\n");
    EXPECT_EQ(restored(), true);

    // Set without writing, so the toggle back must itself write counting.
    set_counting_paused(true);
    toggle_counting_pause();
    EXPECT_FALSE(counting_paused());
    // Kept as a file that says so: a pause left in another folder must not come back.
    EXPECT_EQ(read(folder_.file("pause.dat")), "counting\n");
    EXPECT_EQ(restored(), false);
    EXPECT_FALSE(std::filesystem::exists(folder_.file("pause.dat.new")));
}

// With an unwritable program folder recorded, a start reads the data folder's pause.dat and falls
// back to the program folder's only while the data folder has none.
TEST_F(CountingPauseTest, FilesMovedAwayTakeThePauseLeftInTheProgramFolderUntilOneIsWritten) {
    test::TempFolder program;
    set_unwritable_program_folder(program.folder());
    write(program.file("pause.dat"), "paused\n");
    EXPECT_EQ(restored(), true);
    write(folder_.file("pause.dat"), "counting\n");
    EXPECT_EQ(restored(), false);
    // A pause.dat of the data folder that cannot be read is not replaced by the other one.
    std::filesystem::remove(folder_.file("pause.dat"));
    // A folder in its place still counts as present, so no fallback happens and counting stays on.
    std::filesystem::create_directory(folder_.file("pause.dat"));
    EXPECT_EQ(restored(), false);
}

// A failed write keeps the toggled state for this run and sends one notice per unbroken run of
// failures; a successful write ends the run, so the next failure is told again.
TEST_F(CountingPauseTest, AFailedWriteKeepsTheChoiceForThisRunAndIsToldOncePerEpisode) {
    std::vector<WriteFailureNotice> notices;
    set_write_failure_listener([&notices](const WriteFailureNotice& notice) { notices.push_back(notice); });
    // A folder named pause.dat makes every write of the file fail.
    std::filesystem::create_directory(folder_.file("pause.dat"));

    toggle_counting_pause();
    EXPECT_TRUE(counting_paused());
    EXPECT_FALSE(std::filesystem::exists(folder_.file("pause.dat.new")));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].file, SavedFile::pause);
    EXPECT_EQ(notices[0].folder, folder_.folder());
    EXPECT_NE(write_failure_text(notices[0]).find("pause.dat"), std::string::npos);
    toggle_counting_pause();  // still failing: told already
    EXPECT_FALSE(counting_paused());
    EXPECT_EQ(notices.size(), 1u);

    std::filesystem::remove(folder_.file("pause.dat"));
    toggle_counting_pause();  // written: the episode ends
    EXPECT_EQ(read(folder_.file("pause.dat")), "paused\n");
    std::filesystem::remove(folder_.file("pause.dat"));
    std::filesystem::create_directory(folder_.file("pause.dat"));
    toggle_counting_pause();
    EXPECT_EQ(notices.size(), 2u);
}

}  // namespace
}  // namespace pendolux
