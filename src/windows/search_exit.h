#pragma once
// Exit modes for measuring the program with its search index from outside (benchmarks):
//   ORVIK_EXIT_AFTER_FIRST_PAINT=search  once the index is complete and the program has settled
//   ORVIK_EXIT_AFTER_FIRST_PAINT=result  once the search window, opened at the start with the
//                                        query ORVIK_SEARCH_QUERY typed into it, shows a page
// At that moment the program stops itself (SIGSTOP), so that a benchmark can read its memory and
// processor time; continued, it closes the main window as Exit does, which times the exit.

#include <QByteArray>

class TMain_Form;

// True when mode is one of these and the watch was set up.
bool ExitAfterSearch(TMain_Form *mainForm, const QByteArray &mode);
