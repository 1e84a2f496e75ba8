// Positions calls as the compositor scripts send them: what is taken, what is
// refused, and that a recorded pointer path measures the same through them as
// through the X11 server's motion events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/measure/display_size.h"
#include "measure/recorded_input.h"
#include "measure/sampler_fixture.h"
#include "platform/dbus/position_decoder.h"
#include "platform/positions_message.h"
#include "platform/x11/server_time.h"

namespace pendolux {
namespace {

using dbus::PositionsRead;
using Append = std::function<int(sd_bus_message*)>;

// Sends the numbers as one "ad" array; the lambda keeps its own copy of values, so it can run
// after the caller's vector is gone.
Append doubles(std::vector<double> values) {
    return [values](sd_bus_message* m) {
        return sd_bus_message_append_array(m, 'd', values.data(), values.size() * sizeof(double));
    };
}

// One variant per number, each of its own type, as "av" from a script engine.
struct Number {
    char type;
    double value;
};
// Builds one "av" argument; r holds the first error and every later step is skipped once it is
// negative, so a failed build returns that error.
Append variants(std::vector<Number> values) {
    return [values](sd_bus_message* m) {
        int r = sd_bus_message_open_container(m, 'a', "v");
        for (const Number& n : values) {
            const char contents[2] = {n.type, '\0'};
            if (r >= 0) r = sd_bus_message_open_container(m, 'v', contents);
            // Integer types are appended from this 64-bit copy of the value.
            std::int64_t whole = static_cast<std::int64_t>(n.value);
            switch (n.type) {
            case 'd': r = r < 0 ? r : sd_bus_message_append_basic(m, 'd', &n.value); break;
            // Strings are always "12", a text that reads as a number, and must still be refused.
            case 's': r = r < 0 ? r : sd_bus_message_append_basic(m, 's', "12"); break;
            // Booleans are always true; the value field is not used.
            case 'b': {
                int truth = 1;
                r = r < 0 ? r : sd_bus_message_append_basic(m, 'b', &truth);
                break;
            }
            default: r = r < 0 ? r : sd_bus_message_append_basic(m, n.type, &whole); break;
            }
            if (r >= 0) r = sd_bus_message_close_container(m);
        }
        return r < 0 ? r : sd_bus_message_close_container(m);
    };
}

// One call: its arguments, the verdict expected, and on ok the positions expected after the one
// already in the vector.
struct DecodeCase {
    const char* name;
    Append arguments;
    PositionsRead result;
    std::vector<platform::TimedInput> taken;
};

// A pointer position at the given time, with the third field 0.
platform::TimedInput at(std::int64_t time, int x, int y) {
    return {time, platform::TimedInput::Kind::pointer, 0, {x, y}};
}

// count triples of time i, x = i % 1920 and y = 7, so 3 × count doubles; a count of 2 gives {0, 0,
// 7, 1, 1, 7}.
std::vector<double> triples(std::size_t count) {
    std::vector<double> values;
    for (std::size_t i = 0; i < count; ++i) values.insert(values.end(), {double(i), double(i % 1920), 7});
    return values;
}

// The cases include rounding to the nearest whole number, with 20.4, 10.6 and -0.4 giving 20, 11
// and 0, and nine variants of mixed types read as three triples.
TEST(PositionDecoder, TakesNumberTriplesAndRefusesAnythingElseWhole) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<DecodeCase> cases = {
        {"doubles", doubles({10, 1, 2, 15.0, 1919, 1079}), PositionsRead::ok, {at(10, 1, 2), at(15, 1919, 1079)}},
        {"doubles_rounded", doubles({20.4, 10.6, -0.4}), PositionsRead::ok, {at(20, 11, 0)}},
        {"int64",
         [](sd_bus_message* m) {
             // A time just below 2^53, where a double still holds every whole number, must come
             // through exactly.
             const std::int64_t v[] = {9007199254740000, -5, 3};
             return sd_bus_message_append_array(m, 'x', v, sizeof v);
         },
         PositionsRead::ok,
         {at(9007199254740000, -5, 3)}},
        {"int32",
         [](sd_bus_message* m) {
             // Six 32-bit numbers make two triples.
             const std::int32_t v[] = {1, 2, 3, 4, 5, 6};
             return sd_bus_message_append_array(m, 'i', v, sizeof v);
         },
         PositionsRead::ok,
         {at(1, 2, 3), at(4, 5, 6)}},
        {"variants_of_every_number_type",
         variants({{'d', 100.0},
                   {'i', 640},
                   {'u', 480},
                   {'x', 105},
                   {'y', 200},
                   {'n', -3},
                   {'t', 110},
                   {'q', 7},
                   {'d', 9.0}}),
         PositionsRead::ok,
         {at(100, 640, 480), at(105, 200, -3), at(110, 7, 9)}},
        {"empty_array", doubles({}), PositionsRead::ok, {}},
        {"most_triples_in_one_call", doubles(triples(dbus::max_triples_per_call)), PositionsRead::ok, {}},
        {"one_triple_too_many", doubles(triples(dbus::max_triples_per_call + 1)), PositionsRead::too_many, {}},
        {"not_triples", doubles({1, 2, 3, 4}), PositionsRead::not_triples, {}},
        {"nan", doubles({1, nan, 3}), PositionsRead::out_of_range, {}},
        {"infinite_time", doubles({infinity, 2, 3}), PositionsRead::out_of_range, {}},
        {"pixel_beyond_int", doubles({1, 3e9, 3}), PositionsRead::out_of_range, {}},
        {"string_in_variant", variants({{'d', 1}, {'s', 0}, {'d', 3}}), PositionsRead::not_a_number, {}},
        {"boolean_in_variant", variants({{'d', 1}, {'b', 0}, {'d', 3}}), PositionsRead::not_a_number, {}},
        {"strings",
         [](sd_bus_message* m) { return sd_bus_message_append(m, "as", 3, "1", "2", "3"); },
         PositionsRead::wrong_signature,
         {}},
        {"structs",
         [](sd_bus_message* m) { return sd_bus_message_append(m, "a(ddd)", 1, 1.0, 2.0, 3.0); },
         PositionsRead::wrong_signature,
         {}},
        {"two_arrays",
         [](sd_bus_message* m) {
             // The first array fills the argument the call takes; the second makes the signature
             // "adad".
             const double v[] = {1, 2, 3};
             const int r = sd_bus_message_append_array(m, 'd', v, sizeof v);
             // The second array is appended only if the first one worked.
             return r < 0 ? r : sd_bus_message_append_array(m, 'd', v, sizeof v);
         },
         PositionsRead::wrong_signature,
         {}},
        {"no_argument", [](sd_bus_message*) { return 0; }, PositionsRead::wrong_signature, {}},
        {"bare_numbers",
         [](sd_bus_message* m) { return sd_bus_message_append(m, "ddd", 1.0, 2.0, 3.0); },
         PositionsRead::wrong_signature,
         {}},
    };
    // messages lives for the whole loop, as every message is made on its bus.
    test::PositionsMessages messages;
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        sd_bus_message* message = messages.make(c.arguments);
        ASSERT_NE(message, nullptr);
        // The entry already there must be kept on ok and left alone by a refusal, so a refused
        // call adds nothing at all.
        std::vector<platform::TimedInput> into = {at(1, 1, 1)};  // taken before: never touched by a refusal
        EXPECT_EQ(dbus::read_positions(message, into), c.result);
        if (c.result != PositionsRead::ok) {
            EXPECT_EQ(into.size(), 1u);
            // Every refusal has a text to show.
            EXPECT_STRNE(dbus::positions_error_text(c.result), "");
        } else if (std::string(c.name) == "most_triples_in_one_call") {
            EXPECT_EQ(into.size(), 1 + dbus::max_triples_per_call);
        } else {
            // ASSERT, so the loop below never indexes past the end of into.
            ASSERT_EQ(into.size(), 1 + c.taken.size());
            for (std::size_t i = 0; i < c.taken.size(); ++i) {
                EXPECT_EQ(into[i + 1].time_ms, c.taken[i].time_ms) << i;
                EXPECT_EQ(into[i + 1].kind, platform::TimedInput::Kind::pointer) << i;
                EXPECT_EQ(into[i + 1].at.x, c.taken[i].at.x) << i;
                EXPECT_EQ(into[i + 1].at.y, c.taken[i].at.y) << i;
            }
        }
        // make handed over the message, so it is released here.
        sd_bus_message_unref(message);
    }
}

using namespace test;

// Replays one stream's positions through the core and reads back the distance it measured.
class PositionStreams : public SamplerTest {
protected:
    // The distance the core measures for these positions, replayed in 5 ms
    // steps from the first one's time as the batched sampler does.
    std::int32_t distance_of(const StreamCase& kind, const Stream& stream,
                             const std::vector<platform::TimedInput>& inputs) {
        // Each replay starts from default settings, so the three replays of a stream do not add
        // up.
        config() = ConfigRecord{};
        set_display_size(1680, 1050);
        compute_jump_limit();
        // Both axes get the case's scale, so x and y pixels weigh the same.
        config().cm_per_px_x = kind.cm_per_px;
        config().cm_per_px_y = kind.cm_per_px;
        // The pointer and the previous position both start at the stream's start, so the first
        // input is measured from there.
        fake_platform::set_pointer(stream.start.x, stream.start.y);
        reset_prev_position();
        // Starts at the first input's time, so inputs must not be empty.
        InputReplay replay(inputs.front().time_ms, stream.start);
        replay.take(inputs);
        // Takes in what is still held back, so the last steps count too.
        replay.finish_pending();
        return config().distance.load();
    }
};

// As the X server reports them: 32-bit server milliseconds, here about to wrap.
std::vector<platform::TimedInput> as_server_motion(const Stream& stream) {
    // Turns the wrapping 32-bit server times into one rising line.
    x11::ServerTimeLine line;
    std::vector<platform::TimedInput> inputs;
    for (const TimedInput& input : stream.inputs)
        if (input.kind == Kind::pointer)
            inputs.push_back(
                at(line.place(static_cast<std::uint32_t>(0xFFFFF000u + input.time_ms)), input.at.x, input.at.y));
    return inputs;
}

// As a compositor script sends them: its own clock, batches of at most 250 ms
// and 4096 positions, numbers as variants of doubles (KWin) or as doubles (GNOME).
std::vector<platform::TimedInput> as_positions_calls(const Stream& stream, bool as_variants) {
    // Made here, so the messages live only while this stream is converted.
    PositionsMessages messages;
    std::vector<platform::TimedInput> inputs;
    std::vector<double> batch;
    // Decodes the current batch through read_positions, as a call from the script would be, and
    // empties the batch.
    const auto send = [&] {
        std::vector<Number> numbers;
        for (const double value : batch) numbers.push_back({'d', value});
        sd_bus_message* message = messages.make(as_variants ? variants(numbers) : doubles(batch));
        EXPECT_NE(message, nullptr);
        if (message != nullptr) {
            // read_positions appends to inputs, so the batches come out in order in one vector.
            EXPECT_EQ(dbus::read_positions(message, inputs), PositionsRead::ok);
        }
        sd_bus_message_unref(message);
        batch.clear();
    };
    // The compositor's clock runs 259,200,000 ms ahead of the recording's times; the distance must
    // not depend on where the clock starts.
    const double clock = 86'400'000.0 * 3;  // the compositor up for three days
    std::int64_t batch_start = -1;
    for (const TimedInput& input : stream.inputs) {
        if (input.kind != Kind::pointer) continue;
        // A batch is sent once 250 ms have passed since it began or it holds max_triples_per_call
        // triples, before the next position is added.
        if (batch_start >= 0 && (input.time_ms - batch_start >= 250 || batch.size() / 3 == dbus::max_triples_per_call))
            send();
        // Only the first input of a batch sets its start.
        if (batch.empty()) batch_start = input.time_ms;
        batch.insert(batch.end(), {clock + double(input.time_ms), double(input.at.x), double(input.at.y)});
    }
    // Sends the last, partial batch.
    if (!batch.empty()) send();
    return inputs;
}

TEST_F(PositionStreams, ARecordedPathMeasuresTheSameThroughTheCompositorAsThroughX11) {
    for (const StreamCase& kind : stream_cases) {
        // Kinds with pointer_every 0 are skipped, since distance_of starts from the first pointer
        // input.
        if (kind.pointer_every == 0) continue;
        for (std::uint32_t seed = 1; seed <= 2; ++seed) {
            SCOPED_TRACE(kind.name + " seed " + std::to_string(seed));
            const Stream stream = record(kind, seed);
            const std::int32_t x11 = distance_of(kind, stream, as_server_motion(stream));
            // A positive distance keeps the equalities below from passing on two zeros.
            EXPECT_GT(x11, 0);
            // KWin's form, variants of doubles, must measure the same as X11.
            EXPECT_EQ(distance_of(kind, stream, as_positions_calls(stream, true)), x11);
            // GNOME's form, plain doubles, must measure the same too.
            EXPECT_EQ(distance_of(kind, stream, as_positions_calls(stream, false)), x11);
        }
    }
}

}  // namespace
}  // namespace pendolux
