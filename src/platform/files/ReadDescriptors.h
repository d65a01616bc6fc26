#pragma once

#include <QString>

namespace platform {

/// Descriptors the program reads a file through that the engine may hold
/// locked (the database file: its digest, the back-up's copy, the check of
/// its disk). The system keeps a file's locks per program, not per
/// descriptor, and drops every lock the program holds on a file as soon as
/// any one descriptor of that file is closed: closing the descriptor of
/// such a reading while a connection (the program's own, or the back-up's
/// second one) holds the file would let another program write into it.
/// So a descriptor is closed only while it is the program's only one of
/// its file; otherwise it is kept, idle, and handed out again for the next
/// reading of the same file, until every other descriptor of the file is
/// gone.

/// A descriptor open for reading the file at path, at its start: an idle
/// one of the same file when there is one, otherwise a new one. -1 when the
/// file cannot be opened (errno tells why).
int openReadDescriptor(const QString& path);

/// The reading is over: the descriptor is closed when no descriptor of the
/// program but those of its readings has its file open, and kept idle
/// otherwise. Idle ones whose file is no longer open otherwise are closed
/// too.
void releaseReadDescriptor(int fd);

/// Closes the idle descriptors whose file no other descriptor of the
/// program has open any more (after a connection was closed).
void closeIdleReadDescriptors();

/// How many idle descriptors are kept now.
int idleReadDescriptorCount();

}  // namespace platform
