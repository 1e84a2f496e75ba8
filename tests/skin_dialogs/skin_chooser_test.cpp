// The rules of "Skin laden": the list, selections, colours, reset and apply.
#include "core/skins/skin_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/skins/png_decode.h"
#include "core/skins/skin_file.h"
#include "core/skins/skins_folder.h"
#include "skin_dialogs/solid_png.h"
#include "support/temp_folder.h"

namespace pendolux {
namespace {

// Colours unlike the built-in skin's, so each test can tell whether a skin file's header or the
// built-in colours were taken.
constexpr ColorTriple red_text{200, 10, 20};
constexpr ColorTriple blue_result{5, 6, 250};

// Every test gets a fresh temporary data folder, a default record and a chooser state of its own.
class SkinChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder holds the skins folder, the scratch file tmp.dat and config.dat, as the
        // paths expected below show.
        set_data_folder(temp_.folder());
        config() = ConfigRecord{};
        // A marker value: a test can see whether apply wrote skin_path by checking that
        // "untouched" is gone.
        set_skin_path(config(), "untouched");
    }

    std::string skins() const { return temp_.file("skins"); }

    // A skin file in the skins folder whose picture is the given file content.
    void add_skin(const std::string& file_name, const std::vector<std::uint8_t>& picture, ColorTriple text,
                  ColorTriple result) {
        // The skins folder may not exist yet in a fresh test.
        std::filesystem::create_directories(skins());
        const std::string picture_path = temp_.file("picture.tmp");
        // The picture is written to a separate file first because write_skin_file takes a picture
        // path, not bytes.
        test::write_file(picture_path, picture);
        ASSERT_TRUE(write_skin_file(skins() + "/" + file_name, picture_path, text, result));
        // The temporary picture was only the source for packing, and the skin file now carries its
        // bytes.
        std::filesystem::remove(picture_path);
    }

    // Decodes as the front end does (PNG is enough here) and remembers what was asked for.
    LoadDialogPicture loader() {
        // Captures this, so the loader must not outlive the fixture. The built-in skin always
        // loads. A file loads only when its bytes decode as PNG, which lets a broken picture
        // inside a skin file make the load fail.
        return [this](const PictureSource& source) {
            loads_.push_back(source.builtin ? std::string("<builtin>") : source.path);
            if (source.builtin) return true;
            const auto bytes = test::read_file(source.path);
            return decode_png(bytes).has_value();
        };
    }

    test::TempFolder temp_;
    // Every load request in order: "<builtin>" or the path asked for.
    std::vector<std::string> loads_;
    // The state shared by the chooser calls within one test.
    SkinChooserState state_;
};

TEST_F(SkinChooserTest, MissingSkinsFolderIsCreatedAndOnlyStandardIsListed) {
    // Listing with no skins folder creates it, and the built-in entry is always present.
    EXPECT_EQ(skin_chooser_entries(), std::vector<std::string>{"Standard"});
    EXPECT_TRUE(std::filesystem::is_directory(skins()));
}

// A file named only ".pxk" lists as an empty name. "Standard.pxk" lists as a second "Standard"
// after the built-in one. "Upper.PXK" matches despite its case. "notes.txt" and "Blue.pxk.bak" are
// left out.
TEST_F(SkinChooserTest, ListsEverySkinFileByNameWithoutItsExtension) {
    const auto png = test::solid_png(100, 100, 0xFF0000);
    for (const char* name : {"Blue.pxk", ".pxk", "Standard.pxk", "Upper.PXK", "notes.txt", "Blue.pxk.bak"})
        add_skin(name, png, red_text, blue_result);

    auto entries = skin_chooser_entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front(), "Standard");
    // Only the entries after the built-in one are sorted, because file entries come in directory
    // order.
    std::sort(entries.begin() + 1, entries.end());
    // "*.pxk" matches in any case, as on the system the files come from.
    EXPECT_EQ(entries, (std::vector<std::string>{"Standard", "", "Blue", "Standard", "Upper"}));
}

TEST_F(SkinChooserTest, ASkinFileWithAnUpperCaseExtensionCanBeSelected) {
    add_skin("Blue.PXK", test::solid_png(100, 100, 0x0000FF), red_text, blue_result);
    chooser_select(state_, "Blue", loader());
    // The selected path keeps the file's own upper-case extension instead of rebuilding it as
    // ".pxk".
    EXPECT_EQ(state_.selected_skin, temp_.file("skins/Blue.PXK"));
    EXPECT_EQ(state_.colors, (WorkingColors{red_text, blue_result}));
    EXPECT_TRUE(state_.has_picture);
}

// The expected list is built from directory_iterator itself, so the test holds whatever order the
// file system yields; the chooser must not sort.
TEST_F(SkinChooserTest, ListIsInDirectoryOrder) {
    const auto png = test::solid_png(100, 100, 0xFF0000);
    for (const char* name : {"c.pxk", "a.pxk", "b.pxk", "d.pxk", "e.pxk"}) add_skin(name, png, red_text, blue_result);
    std::vector<std::string> in_directory_order{"Standard"};
    for (const auto& entry : std::filesystem::directory_iterator(skins()))
        in_directory_order.push_back(entry.path().stem().string());
    EXPECT_EQ(skin_chooser_entries(), in_directory_order);
}

// A second call keeps an existing folder and its files. When the data folder's parents are
// missing, nothing at all is created, not even the parents.
TEST_F(SkinChooserTest, EnsureSkinsFolderCreatesOneLevelAndKeepsAnExistingFolder) {
    ensure_skins_folder();
    EXPECT_TRUE(std::filesystem::is_directory(skins()));
    add_skin("Keep.pxk", test::solid_png(1, 1, 0), red_text, blue_result);
    ensure_skins_folder();
    EXPECT_TRUE(std::filesystem::exists(skins() + "/Keep.pxk"));

    set_data_folder(temp_.file("no/such/folder"));
    ensure_skins_folder();
    EXPECT_FALSE(std::filesystem::exists(temp_.file("no")));
}

// Exact "Standard" always means the built-in skin, shown as selected_skin "default". Only the
// built-in picture is requested, and no scratch file is written even though a Standard.pxk exists.
TEST_F(SkinChooserTest, StandardSelectsTheBuiltInSkinEvenBesideAStandardSkinFile) {
    add_skin("Standard.pxk", test::solid_png(100, 100, 0xFF0000), red_text, blue_result);
    chooser_select(state_, "Standard", loader());
    EXPECT_EQ(state_.selected_skin, "default");
    EXPECT_EQ(state_.scratch_path, "");
    EXPECT_EQ(state_.colors, builtin_skin_colors);
    EXPECT_TRUE(state_.has_picture);
    EXPECT_EQ(loads_, std::vector<std::string>{"<builtin>"});
    EXPECT_FALSE(std::filesystem::exists(temp_.file("tmp.dat")));
}

// A skin file's picture is unpacked into tmp.dat in the data folder, and the loader is then
// pointed at tmp.dat, not at the skin file.
TEST_F(SkinChooserTest, SkinFileSelectionUnpacksIntoTheScratchFile) {
    const auto png = test::solid_png(100, 100, 0x00FF00);
    add_skin("Green.pxk", png, red_text, blue_result);
    chooser_select(state_, "Green", loader());

    EXPECT_EQ(state_.selected_skin, temp_.file("skins/Green.pxk"));
    EXPECT_EQ(state_.scratch_path, temp_.file("tmp.dat"));
    EXPECT_EQ(state_.colors, (WorkingColors{red_text, blue_result}));
    EXPECT_TRUE(state_.has_picture);
    EXPECT_EQ(loads_, std::vector<std::string>{temp_.file("tmp.dat")});
    auto expected = png;
    expected.push_back(0);  // the pad byte comes along
    EXPECT_EQ(test::read_file(temp_.file("tmp.dat")), expected);
}

TEST_F(SkinChooserTest, AFileNamedOnlyDotPxkCanBeSelected) {
    add_skin(".pxk", test::solid_png(100, 100, 0x0000FF), red_text, blue_result);
    // The empty list entry maps back to the file ".pxk".
    chooser_select(state_, "", loader());
    EXPECT_EQ(state_.selected_skin, temp_.file("skins/.pxk"));
    EXPECT_TRUE(state_.has_picture);
}

TEST_F(SkinChooserTest, StandardIsComparedCaseSensitively) {
    add_skin("standard.pxk", test::solid_png(100, 100, 0x0000FF), red_text, blue_result);
    // Lower-case "standard" is not the built-in entry, so it selects the file and its colours.
    chooser_select(state_, "standard", loader());
    EXPECT_EQ(state_.selected_skin, temp_.file("skins/standard.pxk"));
    EXPECT_EQ(state_.colors.text, red_text);
}

// Standard is selected first so that picture and colours are already set. Selecting a missing file
// then changes only selected_skin and scratch_path. The loader is not called a second time, and no
// tmp.dat appears.
TEST_F(SkinChooserTest, UnreadableSkinFileChangesOnlyTheSelection) {
    chooser_select(state_, "Standard", loader());
    chooser_select(state_, "Vanished", loader());
    EXPECT_EQ(state_.selected_skin, temp_.file("skins/Vanished.pxk"));
    EXPECT_EQ(state_.scratch_path, temp_.file("tmp.dat"));
    EXPECT_EQ(state_.colors, builtin_skin_colors);
    EXPECT_TRUE(state_.has_picture);
    EXPECT_EQ(loads_.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(temp_.file("tmp.dat")));
}

// Standard is selected first so has_picture starts true and the test can show that the failed
// decode clears it. After that, the colour buttons, reset and apply all refuse, and the record
// keeps its marker path.
TEST_F(SkinChooserTest, UndecodablePictureLeavesNoDialogPictureAndRefusesEverything) {
    add_skin("Broken.pxk", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, red_text, blue_result);
    chooser_select(state_, "Standard", loader());
    chooser_select(state_, "Broken", loader());

    EXPECT_FALSE(state_.has_picture);
    EXPECT_EQ(state_.colors, (WorkingColors{red_text, blue_result}));  // the colours are taken all the same
    EXPECT_FALSE(chooser_color_preset(state_, ColorTarget::text));
    EXPECT_FALSE(chooser_color_preset(state_, ColorTarget::result));
    EXPECT_FALSE(chooser_reset(state_));
    EXPECT_FALSE(chooser_apply(state_, config()));
    EXPECT_EQ(skin_path_text(config()), "untouched");
}

TEST_F(SkinChooserTest, ColourButtonsWorkOnTheChosenColourOnly) {
    // The preset packs a triple with the first component in the low byte: built-in (100,100,100)
    // gives 0x646464, and (0,140,200) gives 0xC88C00.
    EXPECT_FALSE(chooser_color_preset(state_, ColorTarget::text));  // nothing selected yet

    chooser_select(state_, "Standard", loader());
    EXPECT_EQ(chooser_color_preset(state_, ColorTarget::text), 0x646464u);
    EXPECT_EQ(chooser_color_preset(state_, ColorTarget::result), 0xC88C00u);

    // A picked value unpacks the same way, low byte first: 0x332211 becomes {0x11, 0x22, 0x33}.
    // Only the chosen target changes.
    chooser_color_picked(state_, ColorTarget::result, 0x00332211);
    EXPECT_EQ(state_.colors.result, (ColorTriple{0x11, 0x22, 0x33}));
    EXPECT_EQ(state_.colors.text, builtin_skin_colors.text);
}

// Header words that read as -1 are kept as -1 in the working colours rather than clamped to
// 0..255.
TEST_F(SkinChooserTest, ColourWordsFFFFArePassedOnUnclamped) {
    add_skin("Odd.pxk", test::solid_png(100, 100, 0), {-1, 0, 0}, {0, 0, -1});
    chooser_select(state_, "Odd", loader());
    EXPECT_EQ(state_.colors, (WorkingColors{{-1, 0, 0}, {0, 0, -1}}));
    // Packed without masking: -1 + 0 + 0 and -1 * 65536.
    EXPECT_EQ(chooser_color_preset(state_, ColorTarget::text), 0xFFFFFFFFu);
    EXPECT_EQ(chooser_color_preset(state_, ColorTarget::result), 0xFFFF0000u);
    // Apply copies the -1 into the record unchanged as well.
    ASSERT_TRUE(chooser_apply(state_, config()));
    EXPECT_EQ(config().text_color, (ColorTriple{-1, 0, 0}));
}

// For each skin, both colours are overwritten and reset must bring back that skin's own colours
// while keeping the picture loaded.
TEST_F(SkinChooserTest, ResetRestoresTheColoursOfTheSelectedSkin) {
    add_skin("Mine.pxk", test::solid_png(100, 100, 0), red_text, blue_result);
    struct Case {
        const char* entry;
        WorkingColors restored;
    } cases[] = {{"Standard", builtin_skin_colors}, {"Mine", {red_text, blue_result}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        chooser_select(state_, c.entry, loader());
        chooser_color_picked(state_, ColorTarget::text, 0x010203);
        chooser_color_picked(state_, ColorTarget::result, 0x040506);
        EXPECT_TRUE(chooser_reset(state_));
        EXPECT_EQ(state_.colors, c.restored);
        EXPECT_TRUE(state_.has_picture);
    }
}

// Reset still reports success when the file is gone, but the picked colour stays: 0x010203 unpacks
// to {3,2,1}.
TEST_F(SkinChooserTest, ResetKeepsTheColoursWhenTheSkinFileHasGone) {
    add_skin("Gone.pxk", test::solid_png(100, 100, 0), red_text, blue_result);
    chooser_select(state_, "Gone", loader());
    chooser_color_picked(state_, ColorTarget::text, 0x010203);
    std::filesystem::remove(skins() + "/Gone.pxk");
    EXPECT_TRUE(chooser_reset(state_));
    EXPECT_EQ(state_.colors.text, (ColorTriple{3, 2, 1}));
}

// Apply returns the source the front end loads the main window's picture from. Here that is
// tmp.dat, not the skin file.
TEST_F(SkinChooserTest, ApplyingASkinFileStoresColoursAndTheScratchPath) {
    add_skin("Mine.pxk", test::solid_png(100, 100, 0), red_text, blue_result);
    chooser_select(state_, "Mine", loader());
    chooser_color_picked(state_, ColorTarget::text, 0x0A0B0C);

    const auto source = chooser_apply(state_, config());
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->builtin);
    EXPECT_EQ(source->path, temp_.file("tmp.dat"));
    // The picked 0x0A0B0C becomes {0x0C,0x0B,0x0A}, while the result colour keeps the skin's
    // header value.
    EXPECT_EQ(config().text_color, (ColorTriple{0x0C, 0x0B, 0x0A}));
    EXPECT_EQ(config().result_color, blue_result);
    EXPECT_EQ(skin_path_text(config()), temp_.file("tmp.dat"));  // never the skin file's own path
    // Apply releases the dialog's picture.
    EXPECT_FALSE(state_.has_picture);
}

// An empty skin_path stands for the built-in skin, and skin_picture_file maps empty back to empty.
TEST_F(SkinChooserTest, ApplyingTheBuiltInSkinEmptiesTheSkinPath) {
    chooser_select(state_, "Standard", loader());
    const auto source = chooser_apply(state_, config());
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->builtin);
    EXPECT_EQ(skin_path_text(config()), "");
    EXPECT_EQ(config().text_color, builtin_skin_colors.text);
    EXPECT_EQ(config().result_color, builtin_skin_colors.result);
}

TEST_F(SkinChooserTest, ApplyBeforeAnySelectionChangesNothing) {
    // pack_config gives the record's stored bytes, so every field is compared at once.
    const auto before = pack_config(config());
    EXPECT_FALSE(chooser_apply(state_, config()));
    EXPECT_EQ(pack_config(config()), before);
}

// A program folder whose scratch path does not fit skin_path: the name alone
// is stored, and start-up still finds the picture in the program folder.
TEST_F(SkinChooserTest, AScratchPathTooLongForTheFieldIsStoredByName) {
    // base is the data folder plus "/tmp.dat". Padding the folder name with path_length - base 'd'
    // characters plus a "/" therefore makes the scratch path exactly path_length long. So 255
    // characters still fit in skin_path, while 256 and more are stored as "tmp.dat" alone.
    const std::size_t base = temp_.folder().size() + std::string("/tmp.dat").size();
    const struct {
        std::size_t path_length;
        bool whole;
    } cases[] = {{254, true}, {255, true}, {256, false}, {400, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path_length);
        // The temp folder must be shorter than the smallest case, or the padding count would
        // underflow.
        ASSERT_LT(base, c.path_length);
        set_data_folder(temp_.folder() + std::string(c.path_length - base, 'd') + "/");
        chooser_select(state_, "Standard", loader());
        chooser_select(state_, "Unreadable", loader());  // keeps the picture, takes the scratch path
        ASSERT_EQ(scratch_file_path().size(), c.path_length);
        ASSERT_TRUE(chooser_apply(state_, config()));
        EXPECT_EQ(skin_path_text(config()), c.whole ? scratch_file_path() : "tmp.dat");
        // Whether the whole path or only the name was stored, skin_picture_file resolves it to the
        // full scratch path.
        EXPECT_EQ(skin_picture_file(config()), scratch_file_path());
    }
    set_skin_path(config(), "");
    EXPECT_EQ(skin_picture_file(config()), "");  // the built-in skin
    // A stored absolute path that is not the current scratch path is returned as it stands.
    set_skin_path(config(), "/old/place/tmp.dat");
    EXPECT_EQ(skin_picture_file(config()), "/old/place/tmp.dat");
}

// Installed where the user cannot write: the skins that came with the program
// are listed after the user's own, each name once, and load from where they are.
TEST_F(SkinChooserTest, SkinsBesideAnUnwritableProgramAreListedToo) {
    // The unwritable program folder has its own skins folder. It holds a Mine.pxk with the same
    // name as the user's, but the user's Mine.pxk has the colours swapped.
    test::TempFolder installed;
    std::filesystem::create_directories(installed.file("skins"));
    const std::string picture = installed.file("picture.tmp");
    test::write_file(picture, test::solid_png(100, 100, 0x00FF00));
    ASSERT_TRUE(write_skin_file(installed.file("skins/Green.pxk"), picture, red_text, blue_result));
    ASSERT_TRUE(write_skin_file(installed.file("skins/Mine.pxk"), picture, red_text, blue_result));
    add_skin("Mine.pxk", test::solid_png(100, 100, 0x0000FF), blue_result, red_text);
    set_unwritable_program_folder(installed.folder());

    // Order: built-in first, then the user's skins, then the program's skins whose names are not
    // yet listed.
    EXPECT_EQ(skin_chooser_entries(), (std::vector<std::string>{"Standard", "Mine", "Green"}));
    EXPECT_EQ(skin_file_path("Green"), installed.file("skins/Green.pxk"));
    EXPECT_EQ(skin_file_path("Mine"), skins() + "/Mine.pxk");  // the user's own comes first
    chooser_select(state_, "Green", loader());
    EXPECT_TRUE(state_.has_picture);
    EXPECT_EQ(state_.scratch_path, temp_.file("tmp.dat"));  // written where the user can write
    // set_unwritable_program_folder is global, so it is cleared for the tests that follow.
    set_unwritable_program_folder("");
}

// Installed as a package: the program in /usr/bin, its skins in
// /usr/share/pendolux/skins. Only a folder named bin has such a share folder.
TEST_F(SkinChooserTest, SkinsOfAProgramInABinFolderComeFromItsShareFolder) {
    // The temporary root stands in for / with a usr/bin, a usr/sbin and a usr/share/pendolux/skins
    // folder.
    test::TempFolder root;
    const std::string shared = root.file("usr/share/pendolux/skins");
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(root.file("usr/bin"));
    std::filesystem::create_directories(root.file("usr/sbin"));
    const std::string picture = root.file("picture.tmp");
    test::write_file(picture, test::solid_png(100, 100, 0x00FF00));
    ASSERT_TRUE(write_skin_file(shared + "/Eis.pxk", picture, red_text, blue_result));

    // A program in usr/sbin gets no shared skins; only a bin folder leads to
    // ../share/pendolux/skins.
    set_unwritable_program_folder(root.file("usr/sbin/"));
    EXPECT_EQ(skin_chooser_entries(), (std::vector<std::string>{"Standard"}));
    set_unwritable_program_folder(root.file("usr/bin/"));
    EXPECT_EQ(skin_chooser_entries(), (std::vector<std::string>{"Standard", "Eis"}));
    EXPECT_EQ(skin_file_path("Eis"), shared + "/Eis.pxk");
    chooser_select(state_, "Eis", loader());
    EXPECT_TRUE(state_.has_picture);
    EXPECT_EQ(state_.colors.text, red_text);
    EXPECT_EQ(state_.scratch_path, temp_.file("tmp.dat"));
    set_unwritable_program_folder("");
}

// Cancel releases the picture and leaves the record alone. The tmp.dat written by the selection
// stays, holding the picture plus its pad byte.
TEST_F(SkinChooserTest, CancelAppliesNothingButTheScratchFileKeepsTheSelection) {
    const auto png = test::solid_png(100, 100, 0x123456);
    add_skin("Mine.pxk", png, red_text, blue_result);
    const auto before = pack_config(config());
    chooser_select(state_, "Mine", loader());
    chooser_cancel(state_);
    EXPECT_FALSE(state_.has_picture);
    EXPECT_EQ(pack_config(config()), before);
    EXPECT_EQ(test::read_file(temp_.file("tmp.dat")).size(), png.size() + 1);
}

TEST_F(SkinChooserTest, ClosingSavesTheRecord) {
    // clicks is read back with load(), which shows it is an atomic field.
    config().clicks = 4711;
    // Closing the chooser writes config.dat into the data folder, whatever was chosen.
    chooser_closed();
    ConfigRecord saved;
    load_config_file(saved, temp_.file("config.dat"), 800, 600);
    EXPECT_EQ(saved.clicks.load(), 4711);
}

}  // namespace
}  // namespace pendolux
