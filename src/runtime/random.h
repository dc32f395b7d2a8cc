#pragma once
// The program's uniform random generator, seeded from the clock at start-up.

namespace drawstat {

void Randomize(double seed);
float Rnd();  // uniform in [0, 1)

}  // namespace drawstat
