// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "CompactLevel.h"

namespace virelda::editor {
namespace {

// Turns each line into its own HTML paragraph, escaped so that characters such as < or & in a
// message show as written; an empty vector gives an empty string, which clears the label.
QString listOf(const std::vector<std::string>& lines)
{
    QString html;
    for (const std::string& line : lines)
        html += QStringLiteral("<p style=\"margin-bottom:4px\">") + QString::fromStdString(line).toHtmlEscaped() +
                QStringLiteral("</p>");
    return html;
}

// Why the search for soft-locks stopped before it had looked at everything.
QString softLockStopText(const EditorCheck& result)
{
    // German formatting puts a comma before decimals and dots between thousands, so 1234567
    // becomes "1.234.567" and 2.5 becomes "2,5".
    const QLocale german(QLocale::German, QLocale::Germany);
    switch (result.softLockStop) {
    case levelcheck::ReasonKind::StateBudget:
        // State and memory limits are whole numbers, so they are printed without decimals.
        return QStringLiteral("Grenze von %1 Orten").arg(german.toString(result.softLockLimit, 'f', 0));
    case levelcheck::ReasonKind::MemoryBudget:
        return QStringLiteral("Speichergrenze von %1 MB").arg(german.toString(result.softLockLimit, 'f', 0));
    case levelcheck::ReasonKind::TimeBudget:
        // A positive early time picks the longer text, which names both times; for example, 3.0
        // and 10 give "nach 3,0 s, … Zeitgrenze von 10,0 s".
        if (result.softLockEarlySeconds > 0)
            return QStringLiteral("nach %1 s, ohne Weg zum Ausgang: in ihrer Zeitgrenze von %2 s hätte sie keinen "
                                  "erreicht")
                .arg(german.toString(result.softLockEarlySeconds, 'f', 1),
                     german.toString(result.softLockLimit, 'f', 1));
        return QStringLiteral("Zeitgrenze von %1 s").arg(german.toString(result.softLockLimit, 'f', 1));
    case levelcheck::ReasonKind::Cancelled:
        return QStringLiteral("abgebrochen");
    // Any other reason kind gets this general wording.
    default:
        return QStringLiteral("Grenze erreicht");
    }
}

// Green for Fits, amber for TooSlow and GaveUp, grey for Cancelled, and red for every other
// verdict, including a check that threw.
QString colourOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Fits:
        return QStringLiteral("#1a7a1a");
    case Verdict::TooSlow:
    case Verdict::GaveUp:
        return QStringLiteral("#a06000");
    case Verdict::Cancelled:
        return QStringLiteral("#555555");
    default:
        return QStringLiteral("#b00000");
    }
}

} // namespace

// The widgets for the running state, the soft-locks and the file notes start hidden; the show
// methods below make them visible as needed.
CheckPanel::CheckPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_check = new QPushButton(QStringLiteral("Level prüfen"), this);
    m_check->setToolTip(QStringLiteral("Sucht den kürzesten Weg zum Ausgang, wie virelda-levelcheck (F5)"));
    layout->addWidget(m_check);
    m_headline = new QLabel(QStringLiteral("Noch nicht geprüft."), this);
    m_headline->setWordWrap(true);
    // Rich text, because results put the headline in coloured bold HTML; showOutdated compares
    // this label's text with the plain placeholder.
    m_headline->setTextFormat(Qt::RichText);
    layout->addWidget(m_headline);
    // While a check runs: how far it has got, and the button that stops it.
    auto* running = new QHBoxLayout;
    m_progress = new QLabel(this);
    m_progress->setWordWrap(true);
    m_progress->hide();
    running->addWidget(m_progress, 1);
    m_cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cancel->setToolTip(QStringLiteral("Die laufende Prüfung anhalten"));
    m_cancel->hide();
    running->addWidget(m_cancel, 0, Qt::AlignTop);
    layout->addLayout(running);
    // Soft-locks: choosing one marks its cells on the map. Right below the verdict, so that
    // "Weg zeigen" needs no scrolling in a low window.
    m_softLockTitle = new QLabel(this);
    m_softLockTitle->setWordWrap(true);
    m_softLockTitle->hide();
    layout->addWidget(m_softLockTitle);
    m_softLocks = new QListWidget(this);
    m_softLocks->setObjectName(QStringLiteral("softLocks"));
    m_softLocks->setWordWrap(true);
    // The height cap keeps a long list of soft-locks from pushing the details and buttons out of
    // view.
    m_softLocks->setMaximumHeight(160);
    m_softLocks->hide();
    layout->addWidget(m_softLocks);
    m_showWay = new QPushButton(QStringLiteral("Weg zeigen"), this);
    m_showWay->setToolTip(QStringLiteral("Den kürzesten Weg in die gewählte Sackgasse Schritt für Schritt in der "
                                         "Wegleiste unter der Karte zeigen (auch mit Doppelklick)"));
    // The button stays disabled until a row is chosen; the handler connected to currentRowChanged
    // enables it.
    m_showWay->setEnabled(false);
    m_showWay->hide();
    layout->addWidget(m_showWay);
    m_details = new QLabel(this);
    m_details->setWordWrap(true);
    m_details->setTextFormat(Qt::RichText);
    layout->addWidget(m_details);
    m_route = new QCheckBox(QStringLiteral("Weg auf der Karte zeigen"), this);
    m_route->setChecked(true);
    layout->addWidget(m_route);
    m_copyPresses = new QPushButton(QStringLiteral("Tastenfolge kopieren"), this);
    m_copyPresses->setToolTip(QStringLiteral("Die Tasten des kürzesten Wegs in die Zwischenablage legen: L, U, R, D "
                                             "für links, oben, rechts, unten, B für eine Bombe, _ für die "
                                             "Leertaste"));
    // Only showResult enables this button, and only when the search found a solution.
    m_copyPresses->setEnabled(false);
    layout->addWidget(m_copyPresses);
    m_fileNotes = new QLabel(this);
    m_fileNotes->setWordWrap(true);
    m_fileNotes->setTextFormat(Qt::RichText);
    m_fileNotes->hide();
    layout->addWidget(m_fileNotes);
    layout->addStretch(1);
    setMinimumWidth(260);

    connect(m_check, &QPushButton::clicked, this, &CheckPanel::checkRequested);
    connect(m_cancel, &QPushButton::clicked, this, &CheckPanel::cancelRequested);
    connect(m_route, &QCheckBox::toggled, this, &CheckPanel::routeWantedChanged);
    // Copies the key sequence stored by the last showResult; forgetResult empties it and disables
    // the button.
    connect(m_copyPresses, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(m_presses); });
    // The row index is passed on as it is; it matches the order of result.softLocks because
    // showResult adds the items in that order, and it is -1 when the list is cleared.
    connect(m_softLocks, &QListWidget::currentRowChanged, this, &CheckPanel::softLockChosen);
    // Clearing the list sets the row to -1, which disables the button again.
    connect(m_softLocks, &QListWidget::currentRowChanged, this, [this](int row) { m_showWay->setEnabled(row >= 0); });
    connect(m_showWay, &QPushButton::clicked, this, [this] {
        if (m_softLocks->currentRow() >= 0)
            emit softLockWayRequested(m_softLocks->currentRow());
    });
    // A double-click asks for the same way as the button does, but for the row that was clicked.
    connect(m_softLocks, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { emit softLockWayRequested(m_softLocks->row(item)); });
}

bool CheckPanel::routeWanted() const
{
    return m_route->isChecked();
}

// Clears any earlier result first. The enabled state of the cancel button also tells showProgress
// whether the check is still running or is being cancelled.
void CheckPanel::showRunning()
{
    m_check->setEnabled(false);
    m_headline->setText(QStringLiteral("Prüfe …"));
    m_details->clear();
    forgetResult();
    m_progress->setText(QStringLiteral("Die Suche beginnt …"));
    m_progress->show();
    m_cancel->setEnabled(true);
    m_cancel->show();
}

void CheckPanel::showProgress(std::size_t states, int pressesAtLeast, double seconds, bool lookingForTraps,
                              bool winFound)
{
    // Once showCancelling has disabled the cancel button, a solution found in the meantime must
    // not overwrite its "Wird abgebrochen" headline.
    if (winFound && !m_cancel->isEnabled())
        winFound = false; // cancelling: the headline says so
    if (winFound)
        m_headline->setText(QStringLiteral("<b style=\"color:%1\">Lösbar, der Weg wird noch verkürzt …</b>")
                                .arg(colourOf(Verdict::Fits)));
    const QLocale german(QLocale::German, QLocale::Germany);
    const QString time = german.toString(seconds, 'f', 1) + QStringLiteral(" s");
    // While traps are being searched, the counts are left out and the text only says that phase
    // has begun.
    if (lookingForTraps) {
        m_progress->setText(QStringLiteral("%1: Die Suche ist fertig, jetzt werden Sackgassen gesucht …").arg(time));
        return;
    }
    // Example: 12345 states, a bound of 1 and 3.0 seconds give "3,0 s: 12.345 Zustände durchsucht,
    // jeder Weg braucht mindestens 1 Tastendruck …".
    QString text = QStringLiteral("%1: %2 %3 durchsucht")
                       .arg(time, german.toString(qulonglong(states)),
                            states == 1 ? QStringLiteral("Zustand") : QStringLiteral("Zustände"));
    // A bound of zero or less adds nothing to the text.
    if (pressesAtLeast > 0)
        text += QStringLiteral(", jeder Weg braucht mindestens %1 %2")
                    .arg(german.toString(pressesAtLeast),
                         pressesAtLeast == 1 ? QStringLiteral("Tastendruck") : QStringLiteral("Tastendrücke"));
    m_progress->setText(text + QStringLiteral(" …"));
}

void CheckPanel::showCancelling()
{
    m_headline->setText(QStringLiteral("Wird abgebrochen …"));
    m_cancel->setEnabled(false);
}

// Only restores the check button and hides the running row; the headline is left for the caller to
// set.
void CheckPanel::endRunning()
{
    m_check->setEnabled(true);
    m_progress->hide();
    m_progress->clear();
    m_cancel->hide();
}

void CheckPanel::showResult(const EditorCheck& result)
{
    // endRunning comes first, so a result always re-enables the check button and removes the
    // progress row.
    endRunning();
    m_headline->setText(QStringLiteral("<b style=\"color:%1\">%2</b>")
                            .arg(colourOf(result.verdict), QString::fromStdString(result.headline).toHtmlEscaped()));
    m_details->setText(listOf(result.details));
    // The key sequence is kept only for a solved search; otherwise it stays empty and copying is
    // disabled.
    const bool solved = result.check.search.result == levelcheck::SolveResult::Solved;
    m_presses =
        solved ? QString::fromStdString(levelcheck::pressText(result.check.search.solution.presses)) : QString();
    m_copyPresses->setEnabled(solved);
    m_softLocks->clear();
    for (const levelcheck::SoftLock& lock : result.softLocks) {
        QString text = QString::fromStdString(lock.text);
        // The suffix tells whether a sign warns before the way into the soft-lock.
        text += lock.signedWay ? QStringLiteral(" (ein Schild warnt)") : QStringLiteral(" (ohne Warnschild)");
        m_softLocks->addItem(text);
    }
    const bool any = !result.softLocks.empty();
    // A search for them that stopped early is told even when it found none.
    const bool cut = !result.softLocksComplete && result.check.loaded;
    m_softLockTitle->setText(
        any ? QStringLiteral("<b>Sackgassen</b>: hier geht das Level verloren, während die Uhr noch läuft%1:")
                  .arg(cut ? QStringLiteral(" (nicht alle gesucht: %1)").arg(softLockStopText(result)) : QString())
        : cut ? QStringLiteral("<b>Sackgassen</b>: keine gefunden, aber die Suche nach ihnen hat vorzeitig "
                               "aufgehört (%1); es kann welche geben.")
                    .arg(softLockStopText(result))
              : QString());
    m_softLockTitle->setVisible(any || cut);
    m_softLocks->setVisible(any);
    m_showWay->setVisible(any);
    // The list was just refilled with no row chosen, so the way button starts disabled again.
    m_showWay->setEnabled(false);
}

void CheckPanel::showOutdated()
{
    endRunning();
    // If no check has been shown yet, the placeholder stays. The exact text comparison only works
    // while this string matches the ones set in the constructor and in showNotChecked.
    if (m_headline->text() == QStringLiteral("Noch nicht geprüft."))
        return;
    m_headline->setText(QStringLiteral("Das Level wurde geändert: bitte erneut prüfen."));
    m_details->clear();
    forgetResult();
}

void CheckPanel::showNotChecked()
{
    endRunning();
    m_headline->setText(QStringLiteral("Noch nicht geprüft."));
    m_details->clear();
    forgetResult();
}

// Shared by the running, outdated and not-checked states: it drops the key sequence and hides
// every soft-lock widget.
void CheckPanel::forgetResult()
{
    m_presses.clear();
    m_copyPresses->setEnabled(false);
    m_softLocks->clear();
    m_softLocks->hide();
    m_softLockTitle->hide();
    m_showWay->hide();
}

void CheckPanel::showFileNotes(const std::vector<std::string>& notes)
{
    // An empty list hides the label and leaves its old text in place, unseen.
    m_fileNotes->setVisible(!notes.empty());
    if (!notes.empty())
        m_fileNotes->setText(QStringLiteral("<b>Zur geöffneten Datei</b> (beim Speichern wird sie so geschrieben, "
                                            "wie das Spiel Level schreibt):") +
                             listOf(notes));
}

} // namespace virelda::editor
