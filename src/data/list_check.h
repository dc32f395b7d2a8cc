#pragma once
// The lists from outside read as a run reads them, with nothing written:
// for a front end that is handed new lists and must know, before they
// replace the ones it has, whether the program will take them.

namespace drawstat {

// WINNGNOS.TXT by the import, then PRETEST.TXT by the data load's count on
// the records that import makes. Throws the failure (pc::Failure) a run
// would end on; returns when a run would take both.
void CheckLists();

}  // namespace drawstat
