// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the window tests: modal windows answered by the test, waiting for a condition
// while events are served, and level files written into a temporary folder.

#include "AsciiLevel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace virelda::test {

// Serves events until the condition holds or the time is up; true when it holds.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// Watches for modal windows while it lives and hands each new one to the answer, which
// may close it. Every modal window it saw is remembered by class name, in order.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget*)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->property("answered").toBool())
                return;
            modal->setProperty("answered", true);
            seen.push_back(modal->metaObject()->className());
            m_answer(modal);
        });
        m_timer.start();
    }
    std::vector<std::string> seen;

private:
    std::function<void(QWidget*)> m_answer;
    QTimer m_timer;
};

// Closes every level-time window at once and presses the first button of every message box.
inline void answerQuickly(QWidget* modal)
{
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->buttons().constFirst()->click();
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->accept();
}

// Level files in a folder that is removed with it.
class LevelFolder {
public:
    QString write(const std::string& name, const std::string& bytes)
    {
        const QString path = m_dir.filePath(QString::fromStdString(name));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), qint64(bytes.size()));
        return path;
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace virelda::test
