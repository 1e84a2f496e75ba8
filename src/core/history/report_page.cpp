/*
 * Builds the self-contained report page from two pieces. report_data_json turns the usage history
 * into one JSON object: source, record count, first and last time, totals, a per-day series, the
 * hour-of-day rows, and presses and names per tracked key. write_report then streams the page
 * template, replacing its markers with the style, licences, libraries, that JSON and the script.
 * Every string goes through json_string, which keeps the JSON from closing the script element and
 * replaces bytes that are not UTF-8.
 */
#include "core/history/report_page.h"

#include <cstdio>
#include <utility>

#include "core/history/summary_text.h"
#include "core/history/tracked_keys.h"

namespace pendolux::history {
namespace {

// Days between the first and the last record are all shown, empty ones as 0,
// unless a stray clock puts them decades apart.
constexpr std::int64_t max_filled_days = 3660;

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t utf8_length(std::string_view text, std::size_t i) {
    // Bytes are read as unsigned so that comparisons with 0xC2 and the other bounds hold even
    // where char is signed.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    // Leads 0xF0 to 0xF4 give 4, the other leads from 0xE0 give 3, and 0xC2 to 0xDF give 2.
    // Anything lower, meaning continuation bytes and the leads 0xC0 and 0xC1, gives 0.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                               : lead >= 0xE0                ? 3
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                                                             : 0;
    // A sequence that would run past the end of text counts as invalid, so a cut-off last
    // character becomes U+FFFD instead of being read out of range.
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        // Each following byte must have the form 10xxxxxx: "\xC3\xA4" gives 2, while "\xC3A" gives
        // 0.
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// A JSON string that may stand inside a script element: no "<", ">" or "&",
// and bytes that are no UTF-8 become U+FFFD (file names need not be UTF-8).
std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = utf8_length(text, i);
            out += length == 0 ? std::string_view("\\ufffd") : text.substr(i, length);
            i += length == 0 ? 1 : length;
            continue;
        }
        if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out + "\"";
}

// Values are inserted verbatim, so callers pass already quoted strings or number texts. out.size()
// > 1 means something already follows "[", so a comma goes first.
template <typename Values>
std::string json_array(const Values& values) {
    std::string out = "[";
    for (const auto& value : values) {
        if (out.size() > 1) out += ',';
        out += value;
    }
    return out + "]";
}

// Three parallel arrays in row order, so index k in each belongs to the same label or hour.
std::string activity_arrays(const std::vector<const Activity*>& rows) {
    std::vector<std::string> distance;
    std::vector<std::string> keystrokes;
    std::vector<std::string> clicks;
    for (const Activity* row : rows) {
        distance.push_back(std::to_string(row->distance_cm));
        keystrokes.push_back(std::to_string(row->keystrokes));
        clicks.push_back(std::to_string(row->clicks));
    }
    return "\"distance_cm\":" + json_array(distance) + ",\"keystrokes\":" + json_array(keystrokes) +
           ",\"clicks\":" + json_array(clicks);
}

std::string days_json(const UsageHistory& history) {
    // One default Activity that every day without records points to, so gaps need no entry in
    // history.days.
    static const Activity empty;
    std::vector<std::string> labels;
    std::vector<const Activity*> rows;
    if (!history.days.empty()) {
        const std::int64_t first = history.days.begin()->first;
        const std::int64_t last = history.days.rbegin()->first;
        // Steps of 86400 seconds are taken from the first key and each one is looked up. A 30-day
        // span yields 31 labels with the gaps included, while a span over max_filled_days lists
        // only the days present.
        if ((last - first) / 86400 <= max_filled_days) {
            for (std::int64_t day = first; day <= last; day += 86400) {
                const auto found = history.days.find(day);
                labels.push_back(json_string(german_date_text(day)));
                rows.push_back(found == history.days.end() ? &empty : &found->second);
            }
        } else {
            for (const auto& [day, activity] : history.days) {
                labels.push_back(json_string(german_date_text(day)));
                rows.push_back(&activity);
            }
        }
    }
    return "{\"labels\":" + json_array(labels) + "," + activity_arrays(rows) + "}";
}

std::string hours_json(const UsageHistory& history) {
    std::vector<const Activity*> rows;
    for (const Activity& hour : history.hours_of_day) rows.push_back(&hour);
    std::string out = "{";
    out += activity_arrays(rows);
    out += '}';
    return out;
}

std::string keys_json(const UsageHistory& history) {
    std::string presses = "{";
    std::string names = "{";
    for (std::size_t i = 0; i < tracked_codes.size(); ++i) {
        std::string code = "\"";
        code += std::to_string(tracked_codes[i]);
        code += "\":";
        if (i > 0) {
            presses += ',';
            names += ',';
        }
        presses += code + std::to_string(history.presses[i]);
        names += code + json_string(key_name(tracked_codes[i]));
    }
    // Yields two sibling members rather than one object, and the caller joins them with a comma.
    // Keys are code strings because JSON keys are strings: for code 65 this gives
    // "keys":{"65":N},"key_names":{"65":"A"}.
    return "\"keys\":" + presses + "},\"key_names\":" + names + "}";
}

}  // namespace

std::string report_data_json(std::string_view log_name, const UsageHistory& history) {
    std::string out = "{\"source\":" + json_string(log_name) + ",\"records\":" + std::to_string(history.total.records);
    // last_time is dereferenced on the same condition, so the two must be set together.
    if (history.first_time) {
        out += ",\"first\":" + json_string(german_date_time_text(*history.first_time)) +
               ",\"last\":" + json_string(german_date_time_text(*history.last_time));
    }
    out += ",\"total\":{\"distance_cm\":" + std::to_string(history.total.distance_cm) +
           ",\"distance_text\":" + json_string(distance_text(history.total.distance_cm)) +
           ",\"keystrokes\":" + std::to_string(history.total.keystrokes) +
           ",\"clicks\":" + std::to_string(history.total.clicks) + "}";
    out += ",\"days\":" + days_json(history) + ",\"hours\":" + hours_json(history) + "," + keys_json(history);
    return out + "}";
}

void write_report(std::ostream& out, const ReportParts& parts, std::string_view log_name, const UsageHistory& history) {
    const std::string data = report_data_json(log_name, history);
    // Markers are tried in this order at each "{{", and the first match wins.
    const std::pair<std::string_view, std::string_view> markers[] = {
        {"{{STYLE}}", parts.style}, {"{{LICENCES}}", parts.licences}, {"{{LIBRARIES}}", parts.libraries},
        {"{{DATA}}", data},         {"{{SCRIPT}}", parts.script},
    };
    // One pass over the template alone: text put in (a log path, say) is never
    // searched for markers, whatever it holds.
    std::string_view rest = parts.page;
    // A "{{" that starts no known marker is copied as the two characters and scanning goes on
    // after it, so "{{X}}" stays in the page as written.
    for (std::size_t at; (at = rest.find("{{")) != std::string_view::npos;) {
        out << rest.substr(0, at);
        rest.remove_prefix(at);
        std::string_view put = rest.substr(0, 2);
        std::size_t taken = 2;
        for (const auto& [marker, text] : markers) {
            if (rest.starts_with(marker)) {
                put = text;
                taken = marker.size();
                break;
            }
        }
        out << put;
        rest.remove_prefix(taken);
    }
    out << rest;
}

}  // namespace pendolux::history
