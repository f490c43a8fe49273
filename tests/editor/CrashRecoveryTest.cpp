// SPDX-License-Identifier: GPL-3.0-or-later
// The real editor in a real window on a virtual X screen: edited, killed with SIGKILL and
// started again, it offers the level it had not saved.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

// Polls every 100 ms and gives up once timeoutMs has passed. It sleeps the calling thread, so no
// Qt events are handled while it waits.
bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// An X server that stays as it is when its last client goes: without -noreset it resets the
// moment the killed editor's connection drops, and the next editor can come while it does.
class VirtualScreen {
public:
    bool start()
    {
        // -displayfd 1 lets Xvfb choose a free display number and write it as a line on its
        // standard output. -nolisten tcp keeps the server off the network.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1400x1000x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_server.waitForStarted(5000))
            return false;
        // Collects output for up to 10 s until a full line has come; a missing line shows up below
        // as a parse failure.
        waitFor(
            [this] {
                m_server.waitForReadyRead(100);
                m_output += m_server.readAllStandardOutput();
                return m_output.contains('\n');
            },
            10000);
        bool ok = false;
        // The display number is the trimmed line; start reports false when it does not parse,
        // including when no line came at all.
        m_display = m_output.trimmed().toInt(&ok);
        return ok;
    }
    ~VirtualScreen()
    {
        // Stops the server and waits up to 3 s, so it does not outlive the test.
        m_server.terminate();
        m_server.waitForFinished(3000);
    }
    QString display() const { return QStringLiteral(":%1").arg(m_display); }

private:
    QProcess m_server;
    QByteArray m_output;
    // Stays -1 until start has read the number.
    int m_display = -1;
};

class CrashRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing tool or screen skips the test instead of failing it.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "Xvfb and xdotool are needed for the editor's real window (scripts/packages.txt)";
        if (!screen.start())
            GTEST_SKIP() << "no virtual X screen could be started";
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), screen.display());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // HOME and every XDG directory point into the temporary folder, so the editor's settings
        // and recovery copies land there and are removed with it.
        environment.insert(QStringLiteral("HOME"), home.path());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
            environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }

    // xdotool's exit code and output.
    QString xdotool(const QStringList& arguments, int* exitCode = nullptr)
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("xdotool"), arguments);
        process.waitForFinished(10000);
        if (exitCode)
            *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    bool windowAppears(const QString& namePattern, int timeoutMs = 20000)
    {
        return waitFor(
            [&] {
                int code = 1;
                // xdotool search exits with 0 only when some window's name matches the pattern.
                xdotool({QStringLiteral("search"), QStringLiteral("--name"), namePattern}, &code);
                return code == 0;
            },
            timeoutMs);
    }

    void startEditor(QProcess& editor, const QStringList& arguments)
    {
        editor.setProcessEnvironment(environment);
        // The editor's error output appears in the test's own output.
        editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor.start(QStringLiteral(VIRELDA_EDITOR), arguments);
        // An ASSERT in a void helper returns only from the helper, not from the test.
        ASSERT_TRUE(editor.waitForStarted(5000));
    }

    QStringList copies() const
    {
        // Recovery copies are the *.recovery files in the state folder under the temporary home.
        return QDir(home.filePath(QStringLiteral("XDG_STATE_HOME/virelda/recovery")))
            .entryList({QStringLiteral("*.recovery")}, QDir::Files);
    }

    // Members are destroyed in reverse order, so the X server is stopped before the temporary
    // folder goes.
    QTemporaryDir home;
    VirtualScreen screen;
    QProcessEnvironment environment;
};

} // namespace

TEST_F(CrashRecoveryTest, anEditorKilledAfterAnEditOffersItsLevelOnTheNextStart)
{
    const QString level = home.filePath(QStringLiteral("Gang.lev"));
    {
        QFile file(level);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A small level file written by hand; its last two records are the seconds and minutes.
        file.write("SEC0\r\nMIN2\r\n01.01.W\r\n02.01.S\r\n03.01.A\r\n04.01.W\r\n");
    }
    QProcess editor;
    startEditor(editor, {level});
    // The window title starts with the file's name.
    ASSERT_TRUE(windowAppears(QStringLiteral("^Gang\\.lev")));
    // Everything selected and deleted: one edit, not saved.
    xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Gang\\.lev"),
             QStringLiteral("windowfocus"), QStringLiteral("--sync"), QStringLiteral("key"), QStringLiteral("ctrl+a"),
             QStringLiteral("Delete")});
    // An asterisk after the name in the title means the level has unsaved changes.
    ASSERT_TRUE(windowAppears(QStringLiteral("^Gang\\.lev\\*"), 5000)) << "the edit did not reach the editor";
    ASSERT_TRUE(waitFor([&] { return !copies().isEmpty(); }, 25000)) << "no recovery copy after the edit";
    // Remembered so the next editor can be shown to replace this copy.
    const QString firstCopy = copies().constFirst();

    ::kill(pid_t(editor.processId()), SIGKILL);
    ASSERT_TRUE(editor.waitForFinished(5000));
    EXPECT_EQ(copies(), QStringList({firstCopy})) << "the copy outlives the killed editor";

    QProcess again;
    // Started without a file, the editor should come up with the recovery window.
    startEditor(again, {});
    ASSERT_TRUE(windowAppears(QStringLiteral("^Wiederherstellung$"))) << "the copy was not offered";
    // Return accepts the recovery window's default choice.
    xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Wiederherstellung$"),
             QStringLiteral("windowfocus"), QStringLiteral("--sync"), QStringLiteral("key"), QStringLiteral("Return")});
    // Sends the release of Return on its own as well.
    xdotool({QStringLiteral("keyup"), QStringLiteral("Return")});
    EXPECT_TRUE(windowAppears(QStringLiteral("^Gang\\.lev\\*"), 10000)) << "the level came back unsaved";
    // Exactly one copy with a new name: the old one is gone and the new editor keeps its own.
    ASSERT_TRUE(waitFor([&] { return copies().size() == 1 && copies().constFirst() != firstCopy; }, 5000))
        << "the new editor keeps a copy of its own in place of the old one";
    QFile copy(QDir(home.filePath(QStringLiteral("XDG_STATE_HOME/virelda/recovery"))).filePath(copies().constFirst()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // With every object deleted, the copy ends with just the time records.
    EXPECT_TRUE(copy.readAll().endsWith("\nSEC0\r\nMIN2\r\n")) << "the level with everything deleted";

    ::kill(pid_t(again.processId()), SIGKILL);
    again.waitForFinished(5000);
}

int main(int argc, char* argv[])
{
    // QProcess needs a Qt application object; this test process opens no window of its own.
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
