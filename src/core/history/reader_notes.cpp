/*
 * Turns what the log reader passed over into German lines for the caller to print. Each skipped
 * range the reader kept gets one warning, a total follows when more were skipped than kept, and an
 * unfinished last entry gets a hint.
 */
#include "core/history/reader_notes.h"

namespace pendolux::history {

std::vector<std::string> reader_notes(const LogReader& reader, std::string_view log_name) {
    std::vector<std::string> notes;
    const std::string name(log_name);
    for (const ByteRange& range : reader.skipped()) {
        notes.push_back("Warnung: " + name + ": " + std::to_string(range.size) + " unlesbare Bytes ab Byte " +
                        std::to_string(range.offset) + " übersprungen");
    }
    // The total line appears only when the skip count exceeds the listed ranges, so skips without
    // a line of their own are still reported in count and bytes.
    if (reader.skipped_count() > reader.skipped().size()) {
        notes.push_back("Warnung: " + name + ": insgesamt " + std::to_string(reader.skipped_count()) +
                        " unlesbare Stellen mit " + std::to_string(reader.skipped_bytes()) + " Bytes übersprungen");
    }
    if (const auto& cut = reader.unfinished()) {
        notes.push_back("Hinweis: " + name + ": der letzte Eintrag ab Byte " + std::to_string(cut->offset) +
                        " ist unvollständig (" + std::to_string(cut->size) +
                        " Bytes, vielleicht schreibt Pendolux ihn gerade) und wurde ausgelassen");
    }
    return notes;
}

}  // namespace pendolux::history
