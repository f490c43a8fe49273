// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignDialog.h"

#include "LevelFile.h"
#include "LevelText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace virelda::editor {

// The checks run in order: comma, then length, then each character. Only the first problem is
// returned, so a too-long text with a comma reports the comma. Length counts code points through
// toUcs4, so a character outside the BMP counts once, not as two UTF-16 units.
QString signTextProblem(const QString& text)
{
    const QList<uint> characters = text.toUcs4();
    if (text.contains(QLatin1Char(',')))
        return QStringLiteral("Kein Komma: Ein Komma beendet in der Leveldatei den Eintrag, "
                              "das Spiel würde den Rest als neue Zeile lesen.");
    if (characters.size() > SignTextLength)
        return QStringLiteral("Höchstens %1 Zeichen: Das Spiel liest nur die ersten %1.").arg(SignTextLength);
    for (uint c : characters) {
        // Each character is converted on its own. A "?" from toCp1252 then means this one
        // character has no Windows-1252 byte.
        const std::u32string one(1, char32_t(c));
        // A real '?' is below 0x80, so this test never refuses it. Control characters below 0x20
        // and 0x7F are refused outright.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && toCp1252(one) == "?"))
            return QStringLiteral("Das Zeichen \u201E%1\u201C kann eine Leveldatei nicht speichern "
                                  "(Zeichensatz Windows-1252).")
                .arg(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1));
    }
    return {};
}

SignDialog::SignDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Schild"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Text des Schildes (einmal angezeigt, wenn die Figur es betritt):"), this));
    m_edit = new QLineEdit(text, this);
    m_edit->setMinimumWidth(520);
    layout->addWidget(m_edit);
    m_count = new QLabel(this);
    layout->addWidget(m_count);
    m_hint = new QLabel(this);
    m_hint->setWordWrap(true);
    m_hint->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Room for the longest hint from the start, so that the dialog does not jump while typing.
    m_hint->setMinimumHeight(2 * m_hint->fontMetrics().lineSpacing() + 4);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_hint);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_edit, &QLineEdit::textChanged, this, &SignDialog::textEdited);
    // Called once so that the count, the hint and the OK button match the starting text. For
    // example, a passed-in text that holds a comma opens with OK disabled.
    textEdited();
}

QString SignDialog::text() const
{
    return m_edit->text();
}

// Everything is recomputed from the whole text on every change. For example, 101 characters show
// "101 von 100 Zeichen", the length reason, and a disabled OK.
void SignDialog::textEdited()
{
    const QString problem = signTextProblem(m_edit->text());
    m_count->setText(QStringLiteral("%1 von %2 Zeichen").arg(m_edit->text().toUcs4().size()).arg(SignTextLength));
    m_hint->setText(problem);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

} // namespace virelda::editor
