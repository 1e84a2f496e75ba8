/*
 * Turns the skin chooser's list and button events into changes of its working state and of the
 * config record. A selection unpacks the skin file into the scratch file and loads the picture
 * from there. Apply copies the colours and the scratch path into the record, and closing saves it.
 */
#include "core/skins/skin_chooser.h"

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/skins/skin_file.h"
#include "core/skins/skins_folder.h"

namespace pendolux {

std::string scratch_file_path() { return data_file_path(scratch_file_name); }

std::string stored_skin_path(const std::string& scratch_path) {
    // Cut to the field, the path would name another file: the skin would be
    // lost at the next start.
    if (scratch_path.size() <= skin_path_capacity) return scratch_path;
    return std::string(scratch_file_name);
}

std::string skin_picture_file(const ConfigRecord& record) {
    std::string path = skin_path_text(record);
    // A name without '/' or '\' is taken in the program folder, which is where stored_skin_path's
    // bare scratch name points.
    if (!path.empty() && path.find_first_of("/\\") == std::string::npos) return data_file_path(path);
    return path;
}

PictureSource current_picture_source(const ConfigRecord& record) {
    std::string path = skin_picture_file(record);
    const bool builtin = path.empty();
    return {builtin, std::move(path)};
}

std::vector<std::string> skin_chooser_entries() {
    std::vector<std::string> entries{std::string(builtin_skin_entry)};
    for (auto& name : list_or_create_skins_folder()) entries.push_back(std::move(name));
    return entries;
}

void chooser_select(SkinChooserState& state, std::string_view entry, const LoadDialogPicture& load_picture) {
    if (entry == builtin_skin_entry) {
        state.selected_skin = builtin_skin_marker;
        state.scratch_path.clear();
        state.colors = builtin_skin_colors;
        state.has_picture = load_picture(PictureSource{true, {}});
        return;
    }
    state.selected_skin = skin_file_path(entry);
    state.scratch_path = scratch_file_path();
    const auto header = unpack_skin_file(state.selected_skin, state.scratch_path);
    // Only a skin file that cannot be opened gives no header. The colours and has_picture of the
    // previous selection then stay.
    if (!header) return;
    state.colors = {header->text_color, header->result_color};
    state.has_picture = load_picture(PictureSource{false, state.scratch_path});
}

std::optional<std::uint32_t> chooser_color_preset(const SkinChooserState& state, ColorTarget target) {
    return color_dialog_preset(state.colors, state.has_picture, target);
}

void chooser_color_picked(SkinChooserState& state, ColorTarget target, std::uint32_t packed) {
    take_picked_color(state.colors, target, packed);
}

bool chooser_reset(SkinChooserState& state) {
    if (!state.has_picture) return false;
    if (state.selected_skin == builtin_skin_marker) {
        state.colors = builtin_skin_colors;
    } else if (const auto header = read_skin_header(state.selected_skin)) {
        state.colors = {header->text_color, header->result_color};
    }
    return true;
}

void chooser_cancel(SkinChooserState& state) {
    if (!state.selected_skin.empty()) state.has_picture = false;
}

std::optional<PictureSource> chooser_apply(SkinChooserState& state, ConfigRecord& record) {
    if (state.selected_skin.empty() || !state.has_picture) return std::nullopt;
    // Apply drops the dialog picture, as cancel does, so a second apply without a new selection
    // does nothing.
    state.has_picture = false;
    record.text_color = state.colors.text;
    record.result_color = state.colors.result;
    set_skin_path(record, stored_skin_path(state.scratch_path));
    if (state.selected_skin == builtin_skin_marker) return PictureSource{true, {}};
    return PictureSource{false, state.scratch_path};
}

void chooser_closed() { save_config(); }

}  // namespace pendolux
