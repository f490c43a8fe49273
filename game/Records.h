// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's records: for each level whether it was won, the best time left on the clock at
// a win, the fewest key presses of a win, the tries and wins and when it was last played. A
// level is known by the hash of its file's bytes, so a renamed copy keeps its records and an
// edited level starts afresh; the path it was last seen at is kept beside them.
//
// They live in records.json in the XDG data folder. Every change is made under a lock on the
// freshly read file and saved through safeSave, so two games running at once never lose each
// other's records and a crash never leaves half a file.

#include "SafeSave.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace virelda {

struct LevelProgress {
    std::string path; // where the level was last played from
    bool won = false;
    std::optional<int> bestSecondsLeft;
    std::optional<int> fewestPresses;
    int tries = 0;
    int wins = 0;
    std::int64_t lastPlayed = 0; // seconds since 1970, UTC

    friend bool operator==(const LevelProgress&, const LevelProgress&) = default;
};

// The records of every level played, by the hash of its file's bytes.
using RecordBook = std::map<std::string, LevelProgress>;

// The hash that names a level: 64-bit FNV-1a of the bytes, as 16 lower-case hex digits.
std::string levelHash(std::string_view levelBytes);

std::string recordsToJson(const RecordBook& book);
// Nothing when the text is not exactly what recordsToJson writes in structure: broken JSON,
// a missing or unknown field, a wrong type, a number out of its range, invalid UTF-8.
std::optional<RecordBook> recordsFromJson(std::string_view json);

// "$XDG_DATA_HOME/virelda/records.json", or below ~/.local/share when XDG_DATA_HOME is unset
// or not an absolute path.
std::string defaultRecordsPath();

// One level as it is played: its hash, its path and the moment.
struct PlayedLevel {
    std::string hash;
    std::string path;
    std::int64_t when = 0;
};

// A damaged or unreadable records file met on reading: moved aside to the first free name of
// "<path>.bad", "<path>.bad.1", … (`path`), or left where it was when that move failed
// (`error`, the errno value of the move). A file set aside before is never replaced.
struct SetAside {
    bool found = false;
    int error = 0;
    std::string path;
};

struct RecordsRead {
    RecordBook book;
    SetAside setAside;
};

// A change saved, or not, and what reading the file before it met.
struct RecordsChange : SaveResult {
    SetAside setAside;
};

class RecordStore {
public:
    explicit RecordStore(std::string path);

    const std::string& path() const { return m_path; }

    // What the file holds now. A damaged or unreadable file is moved aside (see SetAside) and
    // the records start empty. Something other than a file in its place (a folder) is left
    // alone: the records read as empty and every save fails.
    RecordsRead load() const;
    RecordBook read() const { return load().book; }

    // A level was started: one more try.
    RecordsChange started(const PlayedLevel& level);
    // The clock ran out.
    RecordsChange lost(const PlayedLevel& level);
    // The exit was reached with this time left after this many key presses.
    RecordsChange won(const PlayedLevel& level, int secondsLeft, int presses);

private:
    RecordsChange change(const PlayedLevel& level, const std::function<void(LevelProgress&)>& apply);

    std::string m_path;
};

} // namespace virelda
