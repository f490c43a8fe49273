// SPDX-License-Identifier: GPL-3.0-or-later
// How long a key press takes in the real main window: from the key event until the play
// area has been painted, on Qt's offscreen platform.

#include "Application.h"
#include "PlayArea.h"
#include "frmMain.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

using namespace virelda;

namespace {

frmMain& windowInPlay()
{
    static frmMain* window = [] {
        auto* w = new frmMain;
        w->show();
        // A level in an open field, loaded without the level-time window's two seconds.
        w->game().LoadLevelData("SEC0\r\nMIN9\r\n50.50.S\r\n");
        QApplication::processEvents();
        return w;
    }();
    return *window;
}

void BM_KeyPressUntilPainted(benchmark::State& state)
{
    frmMain& window = windowInPlay();
    PlayArea* area = window.playArea();
    int key = Qt::Key_Right;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        area->repaint(); // paints now, as the next frame would
        key = key == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
    }
}
BENCHMARK(BM_KeyPressUntilPainted)->Unit(benchmark::kMicrosecond);

void BM_RepaintPlayArea(benchmark::State& state)
{
    PlayArea* area = windowInPlay().playArea();
    for (auto _ : state)
        area->repaint();
}
BENCHMARK(BM_RepaintPlayArea)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
