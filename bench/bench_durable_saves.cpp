// What making every save reach the disk costs: a save of config.dat as the
// program does it (write and fdatasync/FlushFileBuffers) against the same
// write left to the cache, and one usage-log append. Run it on the disk the
// program lives on: a folder in memory (tmpfs) makes the sync free.
#include <benchmark/benchmark.h>

#include "core/config/config_file.h"
#include "core/config/program_state.h"
#include "core/records/records.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace {

void config_save_durable(benchmark::State& state) {
    pendolux::test::TempFolder folder;
    pendolux::set_data_folder(folder.folder());
    pendolux::config().window_x = 633;
    for (auto _ : state) pendolux::save_config();
}
BENCHMARK(config_save_durable)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

void config_save_cached(benchmark::State& state) {
    pendolux::test::TempFolder folder;
    const std::string path = folder.file("config.dat");
    const pendolux::ConfigImage image = pendolux::pack_config(pendolux::config());
    for (auto _ : state) {
        pendolux::platform::File file = pendolux::platform::open_for_update(path);
        benchmark::DoNotOptimize(pendolux::platform::write_at(file, 0, image.data(), image.size()));
    }
}
BENCHMARK(config_save_cached)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

void log_append_durable(benchmark::State& state) {
    pendolux::test::TempFolder folder;
    pendolux::set_data_folder(folder.folder());
    pendolux::config().logging = 1;
    for (auto _ : state) pendolux::append_usage_record();
}
BENCHMARK(log_append_durable)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
