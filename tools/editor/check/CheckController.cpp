// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckController.h"

#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace virelda::editor {
namespace {

// A check that throws ends with a verdict that says so, never with the program.
EditorCheck failedCheck(const std::string& why)
{
    EditorCheck result;
    result.verdict = Verdict::CheckFailed;
    result.headline = "Prüfung fehlgeschlagen: " + why;
    return result;
}

} // namespace

CheckController::CheckController(QThreadPool* pool, QObject* parent)
    : QObject(parent)
    , m_pool(pool ? pool : QThreadPool::globalInstance())
    , m_run(std::make_shared<CheckRun>())
    , m_progressTimer(new QTimer(this))
{
    m_progressTimer->setInterval(200);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_running && !m_run->cancel)
            emit progress();
    });
    connect(&m_watcher, &QFutureWatcher<EditorCheck>::finished, this, &CheckController::ended);
}

CheckController::~CheckController()
{
    m_follower = nullptr;
    m_run->cancel = true;
    m_watcher.waitForFinished();
}

bool CheckController::start(std::function<CheckJob()> prepare)
{
    if (m_running) {
        // A check that was told to stop ends within moments; the new one follows it.
        if (!m_run->cancel)
            return false;
        m_follower = std::move(prepare);
        return true;
    }
    m_prepare = std::move(prepare);
    begin();
    return true;
}

void CheckController::begin()
{
    m_stamp = stampNow();
    m_run = std::make_shared<CheckRun>();
    m_running = true;
    m_clock.start();
    m_progressTimer->start();
    emit started();
    m_watcher.setFuture(QtConcurrent::run(m_pool, [job = m_prepare(), run = m_run]() -> EditorCheck {
        try {
            return job(*run);
        } catch (const std::exception& error) {
            return failedCheck(error.what());
        } catch (...) {
            return failedCheck("Unbekannter Fehler.");
        }
    }));
}

void CheckController::cancel()
{
    m_follower = nullptr;
    if (m_running)
        m_run->cancel = true;
}

std::optional<EditorCheck> CheckController::last() const
{
    if (!m_watcher.future().isValid() || !m_watcher.isFinished())
        return std::nullopt;
    return m_watcher.result();
}

void CheckController::ended()
{
    // The searches of a large level free hundreds of megabytes when they end: back to the
    // system with them, instead of the editor keeping them for a check that may never come.
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    m_progressTimer->stop();
    m_running = false;
    if (m_follower) {
        m_prepare = std::exchange(m_follower, nullptr);
        begin();
        return;
    }
    const CheckStamp now = stampNow();
    if (now.level != m_stamp.level)
        return; // a check of a level that is no longer open
    if (now.revision != m_stamp.revision) {
        emit outdated();
        return;
    }
    emit finished(m_watcher.result());
}

} // namespace virelda::editor
