// SPDX-License-Identifier: GPL-3.0-or-later
#include "FairnessOutput.h"

#include <cstdio>
#include <sstream>

namespace virelda::levelcheck {

namespace {

// Formats with one decimal, for example 12.34 gives "12.3".
std::string oneDecimal(double s)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

// A cell as a JSON pair, for example {3, 7} gives "[3,7]".
std::string jsonCell(const Position& p)
{
    return "[" + std::to_string(p.x) + "," + std::to_string(p.y) + "]";
}

} // namespace

// Starts with a comma and has no braces, because it is appended inside the caller's object.
std::string fairnessJson(const Fairness& f)
{
    std::ostringstream out;
    // Seconds and presses are null unless a first play ran and reached the exit.
    const bool played = f.firstPlayed && f.firstPlay.reachedExit;
    out << ",\"first_play_seconds\":" << (played ? oneDecimal(f.firstPlay.seconds) : "null")
        << ",\"first_play_presses\":" << (played ? std::to_string(f.firstPlay.presses) : "null") << ",\"soft_locks\":[";
    for (std::size_t i = 0; i < f.softLocks.locks.size(); ++i) {
        const SoftLock& lock = f.softLocks.locks[i];
        out << (i ? "," : "") << "{\"kind\":\"" << softLockKindName(lock.kind)
            << "\",\"text\":" << jsonString(lock.text) << ",\"signed\":" << (lock.signedWay ? "true" : "false");
        // The sign fields appear only for signed locks.
        if (lock.signedWay)
            out << ",\"sign\":" << jsonCell(lock.sign) << ",\"sign_text\":" << jsonString(lock.signText);
        // "presses" counts the way, and "way" spells it in press letters, for example "LLUB".
        out << ",\"presses\":" << lock.way.size() << ",\"way\":\"" << pressText(lock.way)
            << "\",\"from\":" << jsonCell(lock.from) << ",\"cells\":[";
        for (std::size_t c = 0; c < lock.cells.size(); ++c)
            out << (c ? "," : "") << jsonCell(lock.cells[c]);
        out << "]}";
    }
    out << "],\"soft_locks_complete\":" << (f.softLocks.complete ? "true" : "false");
    // The stopped_by field is written only when a budget ended the soft-lock search.
    if (f.softLocks.stoppedBy != ReasonKind::None)
        out << ",\"soft_locks_stopped_by\":\"" << budgetName(f.softLocks.stoppedBy) << "\"";
    return out.str();
}

std::string fairnessText(const Fairness& f, int levelSeconds, bool showWay)
{
    std::ostringstream out;
    // With no first play, there is no first-play line; a play that did not reach the exit prints
    // its stuck reason and cell instead.
    if (f.firstPlayed) {
        const FirstPlay& p = f.firstPlay;
        // A play exactly as long as the level time still counts as in time.
        if (p.reachedExit)
            out << "  first play through the fog (optimistic): about " << oneDecimal(p.seconds) << " s, " << p.presses
                << " presses, against a level time of " << levelSeconds
                << " s: " << (p.seconds <= levelSeconds ? "in time" : "too slow") << "\n";
        else
            out << "  first play through the fog: the player " << p.stuck << " (at " << p.stuckAt.x << ","
                << p.stuckAt.y << " after " << p.presses << " presses)\n";
    }
    for (const SoftLock& lock : f.softLocks.locks) {
        out << "  soft-lock, " << (lock.signedWay ? "signed" : "unsigned") << ": " << lock.text << " (after "
            << lock.way.size() << (lock.way.size() == 1 ? " press" : " presses");
        if (lock.signedWay)
            out << "; sign on " << lock.sign.x << "," << lock.sign.y << ": \"" << lock.signText << "\"";
        out << ")\n";
        if (showWay)
            out << "    " << pressText(lock.way) << "\n";
    }
    if (!f.softLocks.complete) {
        const SoftLockReport& r = f.softLocks;
        out << "  soft-locks: the search stopped after " << r.states << " places";
        // Any other stop reason names no bound, only the count of places searched.
        if (r.stoppedBy == ReasonKind::StateBudget)
            out << ", its bound";
        else if (r.stoppedBy == ReasonKind::MemoryBudget)
            out << " at its memory bound of " << r.limit << " MB";
        else if (r.stoppedBy == ReasonKind::TimeBudget)
            out << " at its time bound of " << r.limit << " s";
        out << "; there may be more than these\n";
    }
    return out.str();
}

} // namespace virelda::levelcheck
