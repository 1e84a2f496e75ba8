// One redraw of the meter's face under a stream of input (about 40 redraws a
// second: the distance changes on each, the keystrokes on every fourth, the
// clicks on every twentieth), drawn whole each time and through the row cache.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/display/value_text.h"
#include "gui/qt/face_drawing.h"
#include "gui/qt/face_value_rows.h"
#include "gui/qt/picture_loader.h"
#include "support/qt_application.h"

namespace {

using namespace pendolux;
using namespace pendolux::gui;

std::vector<ValueTexts> load_stream() {
    std::vector<ValueTexts> stream;
    std::int32_t distance = 51229, clicks = 1259, keystrokes = 71648;
    for (int redraw = 0; redraw < 4000; ++redraw) {
        distance += 3;
        if (redraw % 4 == 0) ++keystrokes;
        if (redraw % 20 == 0) ++clicks;
        stream.push_back({distance_value_text(distance), count_value_text(clicks), count_value_text(keystrokes)});
    }
    return stream;
}

void whole_redraw(benchmark::State& state) {
    test::qt_application();
    const QImage picture = builtin_skin_picture();
    const std::vector<ValueTexts> stream = load_stream();
    QImage face = make_face_image();
    std::size_t next = 0;
    for (auto _ : state) {
        const ValueTexts& texts = stream[next++ % stream.size()];
        draw_face(face, &picture, {100, 100, 100}, {0, 140, 200}, texts[0], texts[1], texts[2]);
    }
}
BENCHMARK(whole_redraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void changed_rows_redraw(benchmark::State& state) {
    test::qt_application();
    const QImage picture = builtin_skin_picture();
    const std::vector<ValueTexts> stream = load_stream();
    QImage face = make_face_image();
    FaceValueRows rows;
    std::size_t next = 0;
    for (auto _ : state) rows.draw(face, &picture, {100, 100, 100}, {0, 140, 200}, stream[next++ % stream.size()]);
}
BENCHMARK(changed_rows_redraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
