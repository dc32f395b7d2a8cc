/*
 * Reads a music string from left to right into a flat list of tones and hands the list to the
 * host. Octave, length, tempo and articulation are running settings: a command changes them for
 * the notes that follow, not for those already emitted. Unknown characters, blanks included, are
 * skipped without an error.
 */
#include "pc/speaker.h"

#include <cctype>
#include <cmath>

namespace pc {

namespace {
// Semitones above C for the letters A to G.
constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};

double NoteHertz(int octave, int semitone) {
  // Octave 4 holds A at 440 Hz; note number 0 is C of octave 0.
  int n = octave * 12 + semitone;
  // Twelve semitones double the frequency. C of octave 4 is note 48, nine below A at 57, so it
  // gives 440 * 2^(-9/12), about 261.6 Hz.
  return 440.0 * std::pow(2.0, (n - (4 * 12 + 9)) / 12.0);
}
}  // namespace

std::vector<Tone> ParseMusic(std::string_view music) {
  std::vector<Tone> tones;
  int octave = 4, length = 4, tempo = 120;
  double articulation = 7.0 / 8.0;
  size_t i = 0;
  // Returns the fallback and consumes nothing when no digit is next, so "C" uses the running
  // length and "C8" its own.
  auto number = [&](int fallback) {
    if (i >= music.size() || !std::isdigit(static_cast<unsigned char>(music[i]))) return fallback;
    int v = 0;
    while (i < music.size() && std::isdigit(static_cast<unsigned char>(music[i]))) v = v * 10 + (music[i++] - '0');
    return v;
  };
  auto dots = [&](double seconds) {
    // Successive dots add half, then a quarter, and so on: 0.5 s with two dots is 0.5 + 0.25 +
    // 0.125 = 0.875 s.
    double add = seconds / 2;
    while (i < music.size() && music[i] == '.') seconds += add, add /= 2, ++i;
    return seconds;
  };
  auto whole = [&] { return 240.0 / tempo; };  // seconds of a whole note
  while (i < music.size()) {
    char c = char(std::toupper(static_cast<unsigned char>(music[i++])));
    if (c >= 'A' && c <= 'G') {
      int semi = kSemitone[c - 'A'];
      if (i < music.size() && (music[i] == '#' || music[i] == '+'))
        ++semi, ++i;
      else if (i < music.size() && music[i] == '-')
        --semi, ++i;
      int len = number(length);
      double seconds = dots(whole() / (len > 0 ? len : 4));
      tones.push_back({NoteHertz(octave, semi), seconds * articulation});
      // The silence fills the rest of the note's time, keeping the beat. At tempo 120 a quarter
      // note lasts 0.5 s: 0.4375 s of sound and 0.0625 s of rest. Legato has no gap, so no rest is
      // added.
      if (articulation < 1) tones.push_back({0, seconds * (1 - articulation)});
    } else if (c == 'N') {
      int n = number(0);
      double seconds = dots(whole() / length);
      // N counts from 1, with 0 as a rest: N58 is note number 57, the 440 Hz A.
      tones.push_back({n == 0 ? 0 : NoteHertz(0, n - 1), seconds});
    } else if (c == 'L') {
      int v = number(length);
      if (v >= 1 && v <= 64) length = v;
    } else if (c == 'O') {
      octave = number(octave) % 7;
    } else if (c == '<') {
      if (octave > 0) --octave;
    } else if (c == '>') {
      if (octave < 6) ++octave;
    } else if (c == 'T') {
      int v = number(tempo);
      if (v >= 32 && v <= 255) tempo = v;
    } else if (c == 'P' || c == 'R') {
      int v = number(length);
      tones.push_back({0, dots(whole() / (v > 0 ? v : 4))});
    } else if (c == 'M' && i < music.size()) {
      char m = char(std::toupper(static_cast<unsigned char>(music[i++])));
      if (m == 'N')
        articulation = 7.0 / 8.0;
      else if (m == 'L')
        articulation = 1.0;
      else if (m == 'S')
        articulation = 3.0 / 4.0;
    }
  }
  return tones;
}

void Speaker::Beep() {
  ++beeps_;
  host_.Sound({{800.0, 0.25}});
}

void Speaker::Play(std::string_view music) {
  ++tunes_;
  lastTune_ = ParseMusic(music);
  host_.Sound(lastTune_);
}

}  // namespace pc
