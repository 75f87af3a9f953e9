// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* Starts a program and prints the milliseconds from its exec to the first window it maps, to the
 * end of that window's first burst of paints (the window first seen whole), then its RSS and PSS
 * in KiB one second later, then the milliseconds to the first paint after the map (until then the
 * window stands blank), and ends it:  mapwait PROGRAM [ARGS...]  */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* A burst of paints ends when the window has been quiet this long. */
#define QUIET_MS 150

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static long field_kib(pid_t pid, const char* file, const char* name) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, file);
    FILE* f = fopen(path, "r");
    long value = -1;
    if (!f)
        return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, name, strlen(name)) == 0)
            value = strtol(line + strlen(name), NULL, 10);
    fclose(f);
    return value;
}

/* Waits for the next event at most timeout_ms; returns 0 when none came. */
static int next_event(Display* display, XEvent* event, int timeout_ms) {
    if (!XPending(display)) {
        struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, timeout_ms) <= 0)
            return 0;
    }
    XNextEvent(display, event);
    return 1;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: mapwait PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "mapwait: no X display with the DAMAGE extension\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double mapped = -1;
    XEvent event;
    while (mapped < 0) {
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            mapped = now_ms() - start;
    }
    /* Every paint into the window from now on is reported; the first burst ends at its last. The
     * damage object goes with the connection. */
    XDamageCreate(display, event.xmap.window, XDamageReportRawRectangles);
    double painted = mapped;
    double first_paint = -1;
    for (;;) {
        const double quiet_left = painted + QUIET_MS - (now_ms() - start);
        if (!next_event(display, &event, quiet_left > 0 ? (int)quiet_left : 0))
            break;
        if (event.type == damage_event + XDamageNotify) {
            painted = now_ms() - start;
            if (first_paint < 0)
                first_paint = painted;
        }
    }
    sleep(1);
    const long rss = field_kib(child, "status", "VmRSS:");
    const long pss = field_kib(child, "smaps_rollup", "Pss:");
    kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    printf("%.2f %.2f %ld %ld %.2f\n", mapped, painted, rss, pss, first_paint);
    XCloseDisplay(display);
    return 0;
}
