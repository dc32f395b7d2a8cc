#include <memory>

#include "data/tally_cube.h"
#include "runtime/basic.h"
#include "runtime/program_start.h"

namespace drawstat {

namespace {
std::unique_ptr<TallyCube> installed;

const AtProgramStart reset([] { installed.reset(); });
}  // namespace

void TallyCube::Add(int machine, int ballSet, int kind, int position, int number) {
  CheckedAdd(counts(machine, ballSet, kind, position, number), 1);
}

int16_t TallyCount(int machine, int ballSet, int kind, int position, int number) {
  return installed ? installed->Count(machine, ballSet, kind, position, number) : 0;
}

bool TallyCubeReady() { return installed != nullptr; }

void InstallTallyCube(std::unique_ptr<TallyCube> cube) { installed = std::move(cube); }

const TallyCube* TallyCubeInUse() { return installed.get(); }

}  // namespace drawstat
