// The graphics screens in a terminal: the bytes and the time of a frame, as
// half blocks, as kitty pictures and as sixel pictures, in terminals of 80x25
// and 200x60 cells of 10x20 pixels. The first frame of each screen, and the
// frames of what changes on them: a new set of quick-pick numbers, a step
// of the data-load bar.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "front/terminal/cells/frame_builder.h"
#include "front/terminal/tty/terminfo_painter.h"
#include "installation.h"
#include "pc/pc.h"
#include "runtime/program_start.h"
#include "screens/data_load_screen.h"
#include "typed_run.h"

namespace {

namespace fs = std::filesystem;
using front::PictureProtocol;

using bench_support::Installation;

// The screen the keys lead to.
pc::Video ScreenAfter(const std::string& keys) {
  bench_support::TypedRun run(keys);
  run.Run();
  pc::Video video = run.machine().video();
  video.Attach(nullptr);
  return video;
}

// The data-load screen with its bar `steps` steps long.
pc::Video DataLoad(int steps) {
  pc::NullHost host;
  pc::PcOptions options;
  options.directory = Installation::Folder();
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  drawstat::ResetProgramState();
  drawstat::ShowDataLoadScreen();
  drawstat::DrawProgressFrame();
  for (int i = 0; i < steps; ++i) drawstat::AdvanceProgressBar();
  pc::Video video = machine.video();
  video.Attach(nullptr);
  return video;
}

struct Screens {
  static const Screens& Get() {
    static const Screens screens;
    return screens;
  }
  pc::Video logo = ScreenAfter(""), quickPick = ScreenAfter("x "), grid = ScreenAfter("{Enter}1"),
            overdue = ScreenAfter("{Enter}7"), dataLoad = DataLoad(40);
};

// xterm-256color's strings, as terminfo has them.
front::TerminfoStrings Xterm() {
  front::TerminfoStrings s;
  s.cup = "\x1b[%i%p1%d;%p2%dH";
  s.clear = "\x1b[H\x1b[2J";
  s.sgr0 = "\x1b(B\x1b[m";
  s.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  s.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  s.civis = "\x1b[?25l";
  s.cnorm = "\x1b[?12l\x1b[?25h";
  s.colours = 256;
  s.backColourErase = true;  // bce
  return s;
}

struct Terminal {
  Terminal(PictureProtocol protocol, int rows, int columns)
      : builder(Profile()),
        painter(Xterm(), front::Charset::Utf8(), [this](std::string_view b) { bytes += b.size(); }) {
    builder.StartPictures(protocol, front::TerminalReplies{});
    builder.Resize(rows, columns, columns * 10, rows * 20);
    painter.Resize(rows, columns);
  }
  static front::TerminalProfile Profile() {
    front::TerminalProfile p;
    p.directColour = true;
    return p;
  }
  front::FrameBuilder builder;
  front::TerminfoPainter painter;
  size_t bytes = 0;
};

const pc::Video& ScreenOf(int index) {
  const Screens& s = Screens::Get();
  const pc::Video* screens[] = {&s.logo, &s.grid, &s.overdue, &s.dataLoad};
  return *screens[index];
}

void Label(benchmark::State& state, const char* screen) {
  static const char* const kProtocols[] = {"half blocks", "kitty", "sixel"};
  state.SetLabel(std::string(screen) + ", " + kProtocols[state.range(1)] + ", " +
                 (state.range(2) ? "200x60" : "80x25"));
}

// The first frame of a screen in a terminal that showed nothing before.
void BM_FirstFrame(benchmark::State& state) {
  static const char* const kScreens[] = {"logo 320x200", "grid 640x200", "overdue 640x200", "data load 640x480"};
  const auto protocol = PictureProtocol(state.range(1));
  const int rows = state.range(2) ? 60 : 25, columns = state.range(2) ? 200 : 80;
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Terminal t(protocol, rows, columns);
    pc::Video video = ScreenOf(int(state.range(0)));
    state.ResumeTiming();
    t.builder.Present(video, t.painter);
    bytes = t.bytes;
  }
  state.counters["bytes"] = double(bytes);
  Label(state, kScreens[state.range(0)]);
}

// The frame of the quick pick's next numbers on the logo (the whole next
// screen given at once: the half blocks recompose their picture on any
// change anyway).
void BM_QuickPick(benchmark::State& state) {
  const Screens& s = Screens::Get();
  const int rows = state.range(2) ? 60 : 25, columns = state.range(2) ? 200 : 80;
  size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Terminal t(PictureProtocol(state.range(1)), rows, columns);
    pc::Video video = s.logo;
    t.builder.Present(video, t.painter);
    t.bytes = 0;
    video = s.quickPick;
    state.ResumeTiming();
    t.builder.Present(video, t.painter);
    bytes = t.bytes;
  }
  state.counters["bytes"] = double(bytes);
  Label(state, "quick pick, next numbers");
}

// The frame of one step of the data-load bar, drawn as the program draws it.
void BM_LoadStep(benchmark::State& state) {
  pc::NullHost host;
  pc::PcOptions options;
  options.directory = Installation::Folder();
  pc::Pc machine(host, options);
  pc::MachineScope scope(machine);
  drawstat::ResetProgramState();
  drawstat::ShowDataLoadScreen();
  drawstat::DrawProgressFrame();
  Terminal t(PictureProtocol(state.range(1)), state.range(2) ? 60 : 25, state.range(2) ? 200 : 80);
  t.builder.Present(machine.video(), t.painter);
  size_t bytes = 0, steps = 0;
  for (auto _ : state) {
    if (drawstat::ProgressBarEnd >= 560) {  // full: an empty bar again
      state.PauseTiming();
      drawstat::DrawProgressFrame();
      t.builder.Present(machine.video(), t.painter);
      state.ResumeTiming();
    }
    t.bytes = 0;
    drawstat::AdvanceProgressBar();
    t.builder.Present(machine.video(), t.painter);
    bytes += t.bytes, ++steps;
  }
  state.counters["bytes"] = double(bytes) / double(std::max<size_t>(steps, 1));
  Label(state, "data load, a step of the bar");
}

void Protocols(benchmark::internal::Benchmark* b, int screens) {
  for (int screen = 0; screen < screens; ++screen)
    for (int protocol : {0, 1, 2})
      for (int size : {0, 1}) b->Args({screen, protocol, size});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FirstFrame)->Apply([](benchmark::internal::Benchmark* b) { Protocols(b, 4); });
BENCHMARK(BM_QuickPick)->Apply([](benchmark::internal::Benchmark* b) { Protocols(b, 1); });
BENCHMARK(BM_LoadStep)->Apply([](benchmark::internal::Benchmark* b) { Protocols(b, 1); });

}  // namespace
