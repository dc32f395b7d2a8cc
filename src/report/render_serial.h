#pragma once
// The serial tests as text, CSV or JSON.

#include <string>

#include "report/render.h"
#include "report/serial_tests.h"

namespace drawstat::report {

std::string RenderSerial(const SerialReport& report, Format format);

}  // namespace drawstat::report
