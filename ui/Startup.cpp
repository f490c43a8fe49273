// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "Application.h"
#include "ColourCheck.h"
#include "MessageBox.h"
#include "Records.h"
#include "WindowLayout.h"
#include "frmHelp.h"
#include "frmIntro.h"
#include "frmMain.h"
#include "frmWait.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#ifndef VIRELDA_REVISION
#define VIRELDA_REVISION 0
#endif

namespace virelda {

Startup::Startup(StartupHooks hooks)
    : m_hooks(std::move(hooks))
{
    if (!m_hooks.displayDepth)
        m_hooks.displayDepth = [] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            return screen ? screen->depth() : 24;
        };
    if (!m_hooks.ask)
        m_hooks.ask = [](const QString& text, const QString& title) {
            return showMessageBox(nullptr, text, title, MessageIcon::Critical, MessageButtons::YesNo);
        };
    if (!m_hooks.beep)
        m_hooks.beep = [] { QApplication::beep(); };
}

Startup::~Startup() = default;

void Startup::step(const QString& name)
{
    if (m_hooks.onStep)
        m_hooks.onStep(name);
}

bool Startup::begin()
{
    // The colour check comes before any window shows.
    const std::int64_t colours = colourCount(m_hooks.displayDepth(), 1);
    if (needsColourQuestion(colours)) {
        m_hooks.beep();
        m_hooks.beep();
        if (m_hooks.ask(colourQuestionText(colours), ColourQuestionTitle) != MessageResult::Yes)
            return false;
    }

    m_intro = std::make_unique<frmIntro>(VIRELDA_REVISION);
    centreOnScreen(m_intro.get());
    m_intro->show();
    m_intro->repaint();
    QObject::connect(m_intro->titleTimer(), &QTimer::timeout, m_intro.get(), [this] { titleTimerFired(); });
    m_intro->titleTimer()->start();
    step(QStringLiteral("intro"));
    return true;
}

// Each step goes on whatever became of the one before.
void Startup::titleTimerFired()
{
    m_intro->titleTimer()->stop();
    m_intro->hide();

    step(QStringLiteral("help"));
    {
        frmHelp help;
        help.exec();
    }

    m_wait = std::make_unique<frmWait>();
    // The main window is built without the event loop turning: the progress window is on the
    // screen and painted before that, not a black rectangle.
    showPainted(m_wait.get());
    step(QStringLiteral("wait"));

    m_intro.release()->deleteLater(); // closed for good, its timer with it; we are inside its timer
    m_wait->setProgress(15);

    m_main = openMainWindow([this](int percent) { m_wait->setProgress(percent); });
    m_main->keepRecords(defaultRecordsPath());
    step(QStringLiteral("main"));
    m_wait->setProgress(100);
    m_wait->close();
    m_wait.reset();
    step(QStringLiteral("done"));
}

} // namespace virelda
