// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file a person cares about (a level, its backup, a recovery copy, the records):
// the bytes go to a temporary file in the same folder, every write is checked, the file is
// flushed to the disk, and only then renamed over the old one. Until that rename the old
// file is untouched, so a full disk, a crash or a pulled plug leaves either the old file or
// the new one, never a cut one. Success is reported only after the rename and the folder's
// own sync.

#include <functional>
#include <string>
#include <string_view>

namespace virelda {

struct SaveOptions {
    // Keep the file's previous content beside it as "<path>~" (only when there was one).
    bool keepBackup = false;
    // Tests: called before each write with the bytes written so far and the size of the next
    // piece; a non-zero return fails that write with this errno value.
    std::function<int(std::size_t written, std::size_t size)> failWrite;
};

struct SaveResult {
    bool ok = false;
    int error = 0;      // the errno value of the step that failed
    std::string reason; // German, with the system's own text in brackets after it
    explicit operator bool() const { return ok; }
};

SaveResult safeSave(const std::string& path, std::string_view bytes, const SaveOptions& options = {});

// The reason for an errno value in German: the common ones (full, read-only, no permission,
// too large, the folder missing …) in German alone ("Der Datenträger ist voll"), any other as
// "Unbekannter Fehler" with the system's own text in brackets after it.
std::string saveErrorReason(int error);

} // namespace virelda
