// The psfilter program: the printing system starts it once per job with
// the filter arguments job id, user, title, copies, options and an optional
// file, and the path of the queue's PPD file in the environment variable
// "PPD". It writes the job with the printer's PJL and job code to standard
// output and nothing else; it keeps no log.
//
//   arguments (program name included)   what happens
//   1                                   "R2.0.254" and a line feed, exit status 2
//   6                                   the job is read from standard input
//   7                                   the job is read from the file named last;
//                                       a file that cannot be read: status 2
//   any other                           status 2
//
// With six or seven arguments an options argument that yields no option
// ends the program with status 2 before anything is read. Status 0 means
// the whole job was written; a failed read or write, or memory running out,
// gives status 2, so the job is never reported printed with data lost.
#pragma once

// The version line's text.
extern const char kPSFilterVersion[];  // "R2.0.254"

// The program with its standard input and output as inputFd and outputFd;
// returns the exit status.
int RunPSFilter(int argc, const char* const* argv, int inputFd, int outputFd);
