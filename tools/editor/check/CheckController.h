// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check of a level in the background, one at a time: started, told to stop, and its verdict
// handed back only while it is still about the level as it is. The editor's window and the
// level-folder panel each run their checks through one of these.

#include "EditorCheck.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;
class QTimer;

namespace virelda::editor {

// What a check is about: which level (another one drops the verdict unseen) and which
// state of it (a later one makes the verdict outdated).
struct CheckStamp {
    quint64 level = 0;
    quint64 revision = 0;
    friend bool operator==(const CheckStamp&, const CheckStamp&) = default;
};

// The work of one check, run on another thread: it reports to the run and stops when told.
using CheckJob = std::function<EditorCheck(CheckRun& run)>;

class CheckController : public QObject {
    Q_OBJECT
public:
    // Checks run in the pool given, else in Qt's global one.
    explicit CheckController(QThreadPool* pool = nullptr, QObject* parent = nullptr);
    // Tells a running check to stop and waits until it has.
    ~CheckController() override;

    // What the checks are about now; asked as a check starts and again as it ends. Without
    // it, every verdict is current.
    std::function<CheckStamp()> currentStamp;

    // Starts a check with the job `prepare` gives. While a check runs on, nothing happens
    // (false); while one that was told to stop is ending, this one follows it, prepared then.
    bool start(std::function<CheckJob()> prepare);
    // Tells the running check to stop, and forgets a check that was to follow it.
    void cancel();

    // From start until the verdict has been handed on (or dropped).
    bool isRunning() const { return m_running; }
    // Running, but told to stop.
    bool isCancelling() const { return m_running && m_run->cancel; }
    // A check is waiting for the cancelled one to end.
    bool hasFollower() const { return bool(m_follower); }
    // How far the running check has got, and since when.
    const CheckRun* run() const { return m_run.get(); }
    double seconds() const { return double(m_clock.elapsed()) / 1000; }
    // The check that ended last, whether its verdict was handed on or not.
    std::optional<EditorCheck> last() const;

signals:
    void started();
    // Now and then while a check runs and has not been told to stop.
    void progress();
    // The verdict on the level as it still is.
    void finished(const EditorCheck& result);
    // The level changed while it was being checked; the verdict is about what it was.
    void outdated();

private:
    void begin();
    void ended();
    CheckStamp stampNow() const { return currentStamp ? currentStamp() : CheckStamp{}; }

    QThreadPool* m_pool;
    QFutureWatcher<EditorCheck> m_watcher;
    std::shared_ptr<CheckRun> m_run; // shared with the checking thread
    QTimer* m_progressTimer;
    QElapsedTimer m_clock;
    std::function<CheckJob()> m_prepare; // of the running check
    std::function<CheckJob()> m_follower;
    CheckStamp m_stamp; // what the running check is about
    bool m_running = false;
};

} // namespace virelda::editor
