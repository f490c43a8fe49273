// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageBox.h"

#include "Fonts.h"
#include "WindowLayout.h"

#include <QMessageBox>

namespace virelda {

// CR LF pairs must become LF before lone CRs are replaced; the other order would turn each CR LF
// into two breaks. For example, "a\r\nb\rc" becomes "a\nb\nc".
QString withQtLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

MessageResult showMessageBox(QWidget* parent, const QString& text, const QString& title, MessageIcon icon,
                             MessageButtons buttons)
{
    const bool yesNo = buttons == MessageButtons::YesNo;
    QMessageBox box(parent);
    box.setFont(msSansSerif(8.25)); // the game's own font, as in its dialog windows
    box.setWindowTitle(title);
    // Plain text, so a sign text with "<" or "&" shows exactly as the level file has it.
    box.setTextFormat(Qt::PlainText);
    box.setText(withQtLineBreaks(text));
    // Any icon other than Information or Critical gets no icon.
    box.setIcon(icon == MessageIcon::Information ? QMessageBox::Information
                : icon == MessageIcon::Critical  ? QMessageBox::Critical
                                                 : QMessageBox::NoIcon);
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    activateWhenShown(&box);
    const int answer = box.exec();
    // An OK-only box always answers Ok, however it was closed. In a Yes/No box, any answer other
    // than Yes counts as No.
    if (!yesNo)
        return MessageResult::Ok;
    return answer == QMessageBox::Yes ? MessageResult::Yes : MessageResult::No;
}

} // namespace virelda
