#pragma once
// Printing the document the viewer shows.

namespace drawstat {

// Asks for the printer to be made ready, then prints ViewerFileName from the
// file on disk. Printer faults go to the error trap; Esc there stops.
void PrintDocument();

}  // namespace drawstat
