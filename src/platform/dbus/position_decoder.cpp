#include "platform/dbus/position_decoder.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace pendolux::dbus {
namespace {

constexpr std::size_t max_numbers = max_triples_per_call * 3;

// A number of any D-Bus numeric type, as a double: every int32 and every
// time a compositor's millisecond clock reaches are exact in it.
std::optional<double> read_number(sd_bus_message* message, char type) {
    union {
        std::uint8_t byte;
        std::int16_t int16;
        std::uint16_t uint16;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
        std::uint64_t uint64;
        double real;
    } value{};
    if (sd_bus_message_read_basic(message, type, &value) <= 0) return std::nullopt;
    switch (type) {
    case SD_BUS_TYPE_BYTE: return value.byte;
    case SD_BUS_TYPE_INT16: return value.int16;
    case SD_BUS_TYPE_UINT16: return value.uint16;
    case SD_BUS_TYPE_INT32: return value.int32;
    case SD_BUS_TYPE_UINT32: return value.uint32;
    case SD_BUS_TYPE_INT64: return static_cast<double>(value.int64);
    case SD_BUS_TYPE_UINT64: return static_cast<double>(value.uint64);
    case SD_BUS_TYPE_DOUBLE: return value.real;
    default: return std::nullopt;
    }
}

bool numeric(char type) {
    switch (type) {
    case SD_BUS_TYPE_BYTE:
    case SD_BUS_TYPE_INT16:
    case SD_BUS_TYPE_UINT16:
    case SD_BUS_TYPE_INT32:
    case SD_BUS_TYPE_UINT32:
    case SD_BUS_TYPE_INT64:
    case SD_BUS_TYPE_UINT64:
    case SD_BUS_TYPE_DOUBLE: return true;
    default: return false;
    }
}

// Times up to 2^53 ms (285 000 years) and pixels in int range: beyond that
// the sender is broken, and nothing it sent is taken.
bool fits(double value, double limit) { return std::isfinite(value) && std::fabs(value) <= limit; }
constexpr double time_limit = 9007199254740992.0;
constexpr double pixel_limit = 2147483647.0;

// The variant's content: exactly one number.
std::optional<double> read_variant_number(sd_bus_message* message) {
    char type = 0;
    const char* contents = nullptr;
    if (sd_bus_message_peek_type(message, &type, &contents) <= 0 || type != SD_BUS_TYPE_VARIANT ||
        contents == nullptr || contents[0] == '\0' || contents[1] != '\0' || !numeric(contents[0]))
        return std::nullopt;
    if (sd_bus_message_enter_container(message, SD_BUS_TYPE_VARIANT, contents) <= 0) return std::nullopt;
    const std::optional<double> number = read_number(message, contents[0]);
    if (!number || sd_bus_message_exit_container(message) < 0) return std::nullopt;
    return number;
}

}  // namespace

PositionsRead read_positions(sd_bus_message* message, std::vector<platform::TimedInput>& into) {
    const char* signature = sd_bus_message_get_signature(message, 1);
    if (signature == nullptr) return PositionsRead::wrong_signature;
    const std::string_view whole(signature);
    if (whole.size() != 2 || whole[0] != SD_BUS_TYPE_ARRAY) return PositionsRead::wrong_signature;
    const char element = whole[1];
    const bool variants = element == SD_BUS_TYPE_VARIANT;
    if (!variants && element != SD_BUS_TYPE_DOUBLE && element != SD_BUS_TYPE_INT64 && element != SD_BUS_TYPE_INT32)
        return PositionsRead::wrong_signature;
    const char contents[2] = {element, '\0'};
    if (sd_bus_message_enter_container(message, SD_BUS_TYPE_ARRAY, contents) <= 0)
        return PositionsRead::wrong_signature;

    std::vector<double> numbers;
    for (;;) {
        const int more = sd_bus_message_at_end(message, 0);
        if (more < 0) return PositionsRead::not_a_number;
        if (more > 0) break;
        if (numbers.size() == max_numbers) return PositionsRead::too_many;
        const std::optional<double> number = variants ? read_variant_number(message) : read_number(message, element);
        if (!number) return PositionsRead::not_a_number;
        numbers.push_back(*number);
    }
    if (numbers.size() % 3 != 0) return PositionsRead::not_triples;
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        if (!fits(numbers[i], time_limit) || !fits(numbers[i + 1], pixel_limit) || !fits(numbers[i + 2], pixel_limit))
            return PositionsRead::out_of_range;
    }
    into.reserve(into.size() + numbers.size() / 3);
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        platform::TimedInput input;
        input.time_ms = std::llround(numbers[i]);
        input.kind = platform::TimedInput::Kind::pointer;
        input.at = {static_cast<int>(std::lround(numbers[i + 1])), static_cast<int>(std::lround(numbers[i + 2]))};
        into.push_back(input);
    }
    return PositionsRead::ok;
}

const char* positions_error_text(PositionsRead result) {
    switch (result) {
    case PositionsRead::ok: return "";
    case PositionsRead::wrong_signature: return "expected one array of numbers (ad, ax, ai or av)";
    case PositionsRead::not_a_number: return "an element is not a number";
    case PositionsRead::out_of_range: return "a number is not finite or out of range";
    case PositionsRead::not_triples: return "the count of numbers is not a multiple of three";
    case PositionsRead::too_many: return "more than 4096 positions in one call";
    }
    return "";
}

}  // namespace pendolux::dbus
