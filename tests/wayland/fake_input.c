// Injects pointer input into KWin through its fake-input protocol, reading
// commands from standard input, one a line:
//   rel DX DY        relative motion
//   abs X Y          absolute position
//   button CODE 0|1  release / press (Linux button code, 272 = left)
//   key CODE 0|1     release / press (Linux key code)
//   wait MS          pause
//   zigzag N HZ      N moves of (4, 3) and back, HZ a second on a steady clock
// Each command is flushed and round-tripped before the next, so the
// compositor has seen it when the next line is read.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"

static struct org_kde_kwin_fake_input* fake_input;

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

static void sleep_until_ms(double due) {
    const double left = due - now_ms();
    if (left <= 0) return;
    struct timespec pause = {(time_t)(left / 1000), (long)((left - (double)(time_t)(left / 1000) * 1000) * 1e6)};
    nanosleep(&pause, NULL);
}

static void on_global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                      uint32_t version) {
    (void)data;
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, version < 4 ? version : 4);
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "fake_input: no Wayland display\n");
        return 1;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!fake_input) {
        fprintf(stderr, "fake_input: the compositor does not offer org_kde_kwin_fake_input to this program\n");
        return 2;
    }
    org_kde_kwin_fake_input_authenticate(fake_input, "pendolux tests", "injects test input");
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char verb[16];
        double a = 0, b = 0;
        if (sscanf(line, "%15s %lf %lf", verb, &a, &b) < 2) continue;
        if (strcmp(verb, "rel") == 0)
            org_kde_kwin_fake_input_pointer_motion(fake_input, wl_fixed_from_double(a), wl_fixed_from_double(b));
        else if (strcmp(verb, "abs") == 0)
            org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(a),
                                                            wl_fixed_from_double(b));
        else if (strcmp(verb, "button") == 0)
            org_kde_kwin_fake_input_button(fake_input, (uint32_t)a, (uint32_t)b);
        else if (strcmp(verb, "key") == 0)
            org_kde_kwin_fake_input_keyboard_key(fake_input, (uint32_t)a, (uint32_t)b);
        else if (strcmp(verb, "wait") == 0)
            sleep_until_ms(now_ms() + a);
        else if (strcmp(verb, "zigzag") == 0) {
            const double start = now_ms();
            for (long i = 0; i < (long)a; ++i) {
                sleep_until_ms(start + (double)i * 1000.0 / b);
                const double sign = i % 2 ? -1.0 : 1.0;
                org_kde_kwin_fake_input_pointer_motion(fake_input, wl_fixed_from_double(4 * sign),
                                                       wl_fixed_from_double(3 * sign));
                wl_display_flush(display);
            }
        } else {
            fprintf(stderr, "fake_input: unknown command %s\n", verb);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) {
            fprintf(stderr, "fake_input: lost the compositor\n");
            return 1;
        }
    }
    wl_display_disconnect(display);
    return 0;
}
