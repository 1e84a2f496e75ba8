/*
 * write_export pulls records from a LogReader and drops those the filter rejects. Per record, it
 * writes one row per record; per period, it sums records into an ordered map keyed by period start
 * and then writes that map in ascending order. RowWriter emits the CSV header or the opening JSON
 * bracket as soon as it is built. It writes each row with a single stream insertion from a reused
 * string and closes the JSON array in finish. The number of rows written is returned.
 */
#include "core/history/export_writer.h"

#include <charconv>
#include <map>
#include <string>

#include "core/history/tracked_keys.h"

namespace pendolux::history {
namespace {

struct Row {
    Activity activity;
    // Indexed in step with tracked_codes, as the vk_ columns are.
    KeyPresses presses{};
};

// Formats one row into a reused buffer: a year of records is half a million rows.
class RowWriter {
public:
    // Output starts at construction: the CSV header line, or "[" for JSON.
    RowWriter(std::ostream& out, ExportFormat format, char separator)
        : out_(out), format_(format), separator_(separator) {
        if (format_ == ExportFormat::csv) {
            line_ = "time";
            for (const char* name : {"distance_cm", "keystrokes", "clicks"}) (line_ += separator_) += name;
            for (const std::uint16_t code : tracked_codes) (line_ += separator_) += "vk_" + std::to_string(code);
            line_ += '\n';
            out_ << line_;
        } else {
            out_ << '[';
        }
    }

    void write(std::int64_t time, const Row& row) {
        line_.clear();
        // The first JSON object starts after a bare newline and later ones after ",\n", so no
        // trailing comma is ever written.
        if (format_ == ExportFormat::json) line_ += rows_ == 0 ? "\n{" : ",\n{";
        field("time");
        // In JSON the time is a quoted string; in CSV it stays bare.
        const char* quote = format_ == ExportFormat::json ? "\"" : "";
        line_ += quote;
        line_ += iso_text(time);
        line_ += quote;
        number_field("distance_cm", row.activity.distance_cm);
        number_field("keystrokes", static_cast<std::int64_t>(row.activity.keystrokes));
        number_field("clicks", static_cast<std::int64_t>(row.activity.clicks));
        for (std::size_t i = 0; i < tracked_codes.size(); ++i) {
            char name[8] = "vk_";
            const auto end = std::to_chars(name + 3, name + sizeof name - 1, tracked_codes[i]).ptr;
            number_field(std::string_view(name, static_cast<std::size_t>(end - name)),
                         static_cast<std::int64_t>(row.presses[i]));
        }
        line_ += format_ == ExportFormat::csv ? "\n" : "}";
        out_ << line_;
        ++rows_;
    }

    void finish() {
        // An empty export closes as "[]", otherwise the closing bracket gets a line of its own.
        if (format_ == ExportFormat::json) out_ << (rows_ == 0 ? "]\n" : "\n]\n");
    }

    std::uint64_t rows() const { return rows_; }

private:
    // time is always the first field, so it alone gets no separator in CSV and no leading comma in
    // JSON.
    void field(std::string_view name) {
        if (format_ == ExportFormat::csv) {
            if (name != "time") line_ += separator_;
            return;
        }
        if (name != "time") line_ += ',';
        line_ += '"';
        line_ += name;
        line_ += "\":";
    }

    void number_field(std::string_view name, std::int64_t value) {
        field(name);
        // The longest int64 text, 20 characters with its sign, fits.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        line_.append(digits, end);
    }

    std::ostream& out_;
    ExportFormat format_;
    char separator_;
    std::string line_;
    std::uint64_t rows_ = 0;
};

}  // namespace

std::uint64_t write_export(std::ostream& out, LogReader& reader, ExportFormat format, Period period,
                           const TimeFilter& filter, char csv_separator) {
    RowWriter writer(out, format, csv_separator);
    LogRecord record;
    if (period == Period::record) {
        Row row;
        while (reader.next(record)) {
            if (!filter.admits(record.time)) continue;
            // The row is reset for every record, so each output row holds exactly one record.
            row.activity = {};
            row.activity.add(record);
            row.presses.fill(0);
            add_presses(row.presses, record);
            writer.write(record.time, row);
        }
    } else {
        // The map keeps the periods in ascending order, and a period is only created by a record
        // falling into it, which leaves empty periods out.
        std::map<std::int64_t, Row> rows;
        while (reader.next(record)) {
            if (!filter.admits(record.time)) continue;
            // The first record of a period creates its zeroed row here.
            Row& row = rows[period_start(period, record.time)];
            row.activity.add(record);
            add_presses(row.presses, record);
        }
        for (const auto& [start, row] : rows) writer.write(start, row);
    }
    writer.finish();
    return writer.rows();
}

}  // namespace pendolux::history
