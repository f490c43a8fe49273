// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under the game's start-up and memory figures: the least a Qt 6 Widgets program
// does that the game must do too. A window of the main window's size with one line of text,
// German throughout, and after half a second Qt's own German file dialog "Level laden" on the
// levels folder, as New game opens it. probe.sh measures it the same way as the game: launch
// until its window is mapped, and the peak resident memory once a level has been chosen.
//
//   virelda_bench_floor [levels folder]

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator translator;
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Qt floor"));
    window.setFixedSize(600, 382);
    auto* label = new QLabel(QStringLiteral("Virelda"), &window);
    label->move(20, 20);
    window.show();

    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTimer::singleShot(500, &window, [&window, folder] {
        QFileDialog dialog(&window, QStringLiteral("Level laden"), folder, QStringLiteral("Levels (*.lev)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.selectFile(QStringLiteral("*.lev"));
        dialog.exec();
    });
    return QApplication::exec();
}
