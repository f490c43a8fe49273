// SPDX-License-Identifier: GPL-3.0-or-later
#include "Application.h"

#include "Fonts.h"
#include "frmMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace virelda {

bool prepareApplication(QApplication& application)
{
    // Sets German as the default locale for every QLocale made later without arguments, so numbers
    // and dates format the German way whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    installFontSubstitutes();
    // The translator is parented to the application, so the application owns it and deletes it
    // even when loading fails and it is never installed.
    auto* translator = new QTranslator(&application);
    // Looks for the qtbase translation file named for the German language in Qt's installed
    // translations folder.
    const bool loaded = translator->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded)
        QApplication::installTranslator(translator);
    return loaded;
}

std::unique_ptr<frmMain> openMainWindow(const std::function<void(int percent)>& progress)
{
    auto window = std::make_unique<frmMain>(); // builds its controls and centres itself
    // Without a callback nothing is reported; with one, both steps arrive back to back once the
    // window has been built.
    if (progress) {
        progress(70);
        progress(90);
    }
    // The view is cleared before the window is shown, so its first paint shows no level.
    window->game().ClearView();
    window->show();
    // The play area takes the keyboard focus, so key presses go to it from the start.
    window->playArea()->setFocus();
    return window;
}

} // namespace virelda
