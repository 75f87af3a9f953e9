// SPDX-FileCopyrightText: 2026 The Voltmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One keystroke's worth of work on the real window: a change of EdR3's text (alternating two
// values) through EdChangeR and MakeTheMath with its nesting; then the same with the divider page
// painted; and a keystroke on the design page, which must hand its search to another thread
// instead of waiting for it. Run offscreen.
#include "MainForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

TFormADC* window = nullptr;

void keystrokes(benchmark::State& state, bool paint) {
    window->showPage(Page::Divider); // the page is made as it is shown
    auto* const page = window->findChild<QTabWidget*>("PageControl1");
    auto* const field = window->findChild<QLineEdit*>("EdR3");
    const QString values[] = {"10000", "10001"};
    int i = 0;
    for (auto _ : state) {
        field->setText(values[i ^= 1]);
        if (paint)
            benchmark::DoNotOptimize(page->currentWidget()->grab());
    }
}

void HandlersOnly(benchmark::State& state) {
    keystrokes(state, false);
}
void WithPagePainted(benchmark::State& state) {
    keystrokes(state, true);
}

// What the GUI thread spends on a keystroke there: reading the inputs and starting the search.
void DesignPageKeystroke(benchmark::State& state) {
    window->showPage(Page::Design);
    auto* const field = window->findChild<QLineEdit*>("DesignU4");
    const QString values[] = {"3.3", "3.4"};
    int i = 0;
    for (auto _ : state) {
        field->setText(values[i ^= 1]);
        // Results arriving are handled too, in the loop as in the window.
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(HandlersOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(WithPagePainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(DesignPageKeystroke)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TFormADC form;
    form.show();
    window = &form;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
