// SPDX-License-Identifier: GPL-3.0-or-later
// The help, level-time and victory windows.

#include "Fonts.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "UiTestSupport.h"
#include "frmHelp.h"
#include "frmSieg.h"
#include "frmTime.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace virelda::test {
namespace {

// Searches every descendant label, not just direct children, and returns the first whose text
// matches exactly; it gives nullptr when none does, so callers assert the result before using it.
QLabel* labelWithText(QWidget* window, const QString& text)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// Returns the top-left point that centres a frame of the given outer size on the window's screen,
// using integer division: on a 1920 x 1080 screen at 0,0 with 418 x 396 this gives ((1920 - 418) /
// 2, (1080 - 396) / 2) = (751, 342). The tests pass outer sizes six pixels larger than the client
// sizes they check.
QPoint centredPosition(QWidget* window, int outerWidth, int outerHeight)
{
    const QRect screen = window->screen()->geometry();
    return {screen.x() + (screen.width() - outerWidth) / 2, screen.y() + (screen.height() - outerHeight) / 2};
}

// Every label must have plain text format, so markup inside a text shows literally instead of
// being interpreted; the label's text is streamed with the failure to name the offending one.
void expectEveryLabelPlain(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

// The ways the player closes the help and victory windows.
enum class CloseBy { OkButton, Enter, Escape, CloseBox };
// Lists all four ways, so each close test loops over every enumerator.
const CloseBy kCloseWays[] = {CloseBy::OkButton, CloseBy::Enter, CloseBy::Escape, CloseBy::CloseBox};

// Keys go to the focused child or, when nothing has focus, to the dialog itself. Enter then
// depends on the default button, and Escape on the dialog's own key handling.
void closeBy(QWidget* modal, CloseBy way)
{
    QWidget* focus = modal->focusWidget() ? modal->focusWidget() : modal;
    switch (way) {
    case CloseBy::OkButton:
        // The button is looked up by the object name cmdOkay, so both dialogs closed through this
        // helper must give their OK button that name.
        modal->findChild<QPushButton*>(QStringLiteral("cmdOkay"))->click();
        break;
    case CloseBy::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case CloseBy::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case CloseBy::CloseBox:
        // Calling close() stands for the title bar's close box.
        modal->close();
        break;
    }
}

// Opens the window modally and closes it the given way; true when exec() returned.
template <class Window> bool openAndClose(CloseBy way)
{
    Window window;
    bool returned = false;
    // The callback closes the modal 50 ms after it appears, so exec() has already entered its
    // event loop. The timer is tied to the modal, so it is dropped if the modal is gone first.
    ModalAnswerer answerer(
        [way](QWidget* modal) { QTimer::singleShot(50, modal, [modal, way] { closeBy(modal, way); }); });
    // If the close way fails, this timer ends exec() with -1 after 3 s, so the test fails instead
    // of hanging.
    QTimer::singleShot(3000, &window, [&window] { window.done(-1); }); // a safety net, not a close way
    const int result = window.exec();
    // Any result other than -1 counts, whether accepted or rejected.
    returned = result != -1;
    return returned;
}

TEST(HelpWindow, hasCaptionSizeAndPlaceOfTheDesign)
{
    frmHelp help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Virelda Hilfe"));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(help.size(), QSize(412, 390));
    EXPECT_EQ(help.minimumSize(), help.maximumSize());
    // The help window must be centred as if its outer frame were 418 x 396, three pixels beyond
    // the client size on every side.
    EXPECT_EQ(help.pos(), centredPosition(&help, 418, 396));
    EXPECT_TRUE(help.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(help.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(help.windowIcon().isNull());
}

TEST(HelpWindow, showsEveryLegendTextBesideItsPicture)
{
    frmHelp help;
    struct Entry {
        const char* text;
        int y;
    };
    // Each legend text sits at x 124 at its own y. The y values also pick out which texts may wrap
    // further down.
    const Entry entries[] = {
        {"Wand: Kann nicht zerstört werden.", 60},
        {"Leichte Wand: Kann mit einer Bombe gesprengt werden.", 80},
        {"Schalter: Schaltet die Laser-Schranken an oder aus.", 100},
        {"Laser-Schranken: Muß zuerst ausgeschaltet werden, bevor man durchgehen kann.", 120},
        {"Türen: Der jeweilige Farbschlüssel wird zum Öffnen benötigt.", 148},
        {"Die Spielfigur: Kann sich nach oben, unten, links und rechts bewegen.", 168},
        {"Schlüssel: Werden zum Öffnen der Türen benötigt.", 200},
        {"Transporter: Warpt die Spielfigur an einen andere Stelle im Level", 224},
        {"Schild: Gibt Hinweise und erteilt nützliche Tips.", 256},
        {"Bombe: Aufnehmen und später mit 'B' werfen.", 276},
        {"Ausgang: Beendet das Level.", 296},
    };
    // Metrics are taken from the dialog's font, so text widths are measured as the labels would
    // draw them.
    const QFontMetrics metrics(help.font());
    for (const Entry& entry : entries) {
        QLabel* label = labelWithText(&help, QString::fromUtf8(entry.text));
        ASSERT_NE(label, nullptr) << entry.text;
        EXPECT_EQ(label->pos(), QPoint(124, entry.y)) << entry.text;
        // The right edge must stay inside the window: with width 412 the last allowed column is
        // 411.
        EXPECT_LE(label->geometry().right(), help.width() - 1) << entry.text;
        // The one-line texts of the design stay on one line.
        const bool oneLine = entry.y != 120 && entry.y != 168 && entry.y != 224;
        // A horizontal advance no wider than the label means the text fits on one line without
        // being cut or wrapped; the entries at y 120, 168 and 224 skip this check.
        if (oneLine) {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << entry.text;
        }
    }
    QLabel* title = help.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Hilfe zu Virelda"));
    // The title keeps its exact design rectangle and a 16-pixel bold font.
    EXPECT_EQ(title->geometry(), QRect(48, 20, 297, 29));
    EXPECT_EQ(title->font().pixelSize(), 16);
    EXPECT_TRUE(title->font().bold());
    EXPECT_TRUE(title->alignment() & Qt::AlignHCenter);
    QLabel* goal = help.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->geometry(), QRect(72, 320, 305, 37));
    // Only the opening words are compared, so the rest of the goal text is left free.
    EXPECT_TRUE(goal->text().startsWith(QStringLiteral("Ziel des Spieles ist es. in einer bestimmten Zeit")));
    expectEveryLabelPlain(&help);

    // Legend pictures are the tile pictures: the exit at 72, 296 among them.
    auto* exit = help.findChild<PictureControl*>(QStringLiteral("tile27"));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->geometry(), QRect(72, 296, 15, 15));
    // The file image is converted to the pixmap's format, so the comparison is by pixels, not by
    // image format.
    EXPECT_EQ(exit->pixmap().toImage(), QImage(tilePicturePath(27)).convertToFormat(exit->pixmap().toImage().format()));
}

TEST(HelpWindow, okIsTheDefaultButtonBelowTheLegend)
{
    frmHelp help;
    QPushButton* ok = help.okButton();
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    EXPECT_EQ(ok->geometry(), QRect(160, 360, 93, 25));
    EXPECT_TRUE(ok->isDefault());
}

// Each pass builds a fresh window, so the second pass shows that reopening starts the sequence
// from frame 0 again.
TEST(HelpWindow, lampsRevolveThroughFramesOneTwoThreeZeroEvery220Milliseconds)
{
    for (int opening = 0; opening < 2; ++opening) { // reopening starts again at frame 1
        frmHelp help;
        auto* timer = help.findChild<QTimer*>(QStringLiteral("Timer1"));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->interval(), 220);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(help.lampFrame(), 0);

        std::vector<int> frames;
        // Qt calls slots in the order they were connected, so this slot runs after the window's
        // own handler and records the frame that was just advanced to: 0 becomes 1 on the first
        // timeout.
        QObject::connect(timer, &QTimer::timeout, &help, [&] { frames.push_back(help.lampFrame()); });
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(waitUntil([&] { return frames.size() >= 5; }));
        EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 0, 1}));
        // Five timeouts at 220 ms make 1100 ms; the 60 ms slack allows for coarse timers firing
        // early, giving 1040 ms.
        EXPECT_GE(clock.elapsed(), 5 * 220 - 60);

        // After five timeouts the frame is 1 again, and all four lamps are expected to show that
        // frame's picture.
        const QImage shown = QImage(lampPath(1)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 4; ++i) {
            auto* lamp = help.findChild<PictureControl*>(QStringLiteral("imgLamp%1").arg(i));
            ASSERT_NE(lamp, nullptr);
            EXPECT_EQ(lamp->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), shown);
        }
    }
    frmHelp help;
    // The four 32 x 32 lamps sit in the corners, clockwise from the top left.
    const QPoint corners[] = {{16, 16}, {364, 16}, {364, 356}, {16, 356}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(help.findChild<PictureControl*>(QStringLiteral("imgLamp%1").arg(i))->geometry(),
                  QRect(corners[i], QSize(32, 32)));
}

TEST(HelpWindow, closesWithOkEnterEscapeAndTheCloseBox)
{
    for (CloseBy way : kCloseWays)
        EXPECT_TRUE(openAndClose<frmHelp>(way)) << int(way);
}

TEST(VictoryWindow, closesWithOkEnterEscapeAndTheCloseBox)
{
    for (CloseBy way : kCloseWays)
        EXPECT_TRUE(openAndClose<frmSieg>(way)) << int(way);
}

TEST(VictoryWindow, standsAtItsDesignedPlaceWithTheDesignedTexts)
{
    frmSieg victory;
    // The window is shown before the checks, so its position and size are compared as they are
    // once visible.
    victory.show();
    EXPECT_EQ(victory.windowTitle(), QStringLiteral("Sieg!"));
    EXPECT_EQ(victory.size(), QSize(319, 156));
    EXPECT_EQ(victory.minimumSize(), victory.maximumSize());
    // Unlike the help and level-time windows, the victory window stands at a fixed point and is
    // not centred.
    EXPECT_EQ(victory.pos(), QPoint(178, 167));
    EXPECT_TRUE(victory.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(victory.windowIcon().isNull());

    QLabel* done = labelWithText(&victory, QStringLiteral("Geschafft!"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->geometry(), QRect(64, 24, 213, 25));
    EXPECT_EQ(done->font().pixelSize(), 16);
    EXPECT_TRUE(done->font().bold());
    QLabel* text = labelWithText(
        &victory,
        QStringLiteral(
            "Sie haben es rechtzeitig geschafft, aus dem Level zu entkommen. Versuchen Sie gleich das nächste, "
            "oder machen Sie sich mit dem Leveleditor selber eins!"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->geometry(), QRect(64, 52, 245, 57));
    EXPECT_TRUE(text->wordWrap());
    // The height the wrapped text needs at width 245 must fit into the label's 57 pixels, or part
    // of it would be cut off.
    EXPECT_LE(text->heightForWidth(245), 57); // the whole text shows
    EXPECT_EQ(text->font().pixelSize(), 11);
    EXPECT_FALSE(text->font().bold());
    expectEveryLabelPlain(&victory);

    EXPECT_EQ(victory.okButton()->geometry(), QRect(120, 128, 93, 25));
    EXPECT_TRUE(victory.okButton()->isDefault());
    EXPECT_EQ(victory.findChild<PictureControl*>(QStringLiteral("Image1"))->geometry(), QRect(16, 20, 32, 32));
    EXPECT_EQ(victory.findChild<PictureControl*>(QStringLiteral("Image2_0"))->geometry(), QRect(0, 0, 165, 304));
    EXPECT_EQ(victory.findChild<PictureControl*>(QStringLiteral("Image2_1"))->geometry(), QRect(164, 0, 165, 304));
}

TEST(LevelTimeWindow, showsTheTimeInItsDesignedPlaceWithoutCloseBox)
{
    frmTime window;
    window.setTimeText(QStringLiteral("1:45"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(window.size(), QSize(308, 73));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.pos(), centredPosition(&window, 314, 79));
    // With neither a close box nor a system menu and no buttons, the player has no way to close
    // this window.
    EXPECT_FALSE(window.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(window.findChildren<QPushButton*>().size(), 0);

    QLabel* caption = labelWithText(&window, QStringLiteral("Zeit für dieses Level:"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->geometry(), QRect(76, 32, 117, 21));
    QLabel* time = window.findChild<QLabel*>(QStringLiteral("lbltime"));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->text(), QStringLiteral("1:45"));
    EXPECT_EQ(time->geometry(), QRect(200, 24, 81, 33));
    EXPECT_EQ(time->font().pixelSize(), 23);
    EXPECT_TRUE(time->font().bold());
    EXPECT_TRUE(time->alignment() & Qt::AlignLeft);
    EXPECT_EQ(window.findChild<PictureControl*>(QStringLiteral("Image1"))->geometry(), QRect(20, 24, 32, 32));
    expectEveryLabelPlain(&window);
}

TEST(LevelTimeWindow, closesItselfAboutTwoSecondsAfterLoadingAndNotBefore)
{
    frmTime window;
    QElapsedTimer clock;
    clock.start();
    // The answerer tries to close the window after 100 ms with Escape and close(). An accepted
    // result at about two seconds shows that both attempts were ignored and that the window
    // accepted itself.
    ModalAnswerer tryToClose([](QWidget* modal) {
        QTimer::singleShot(100, modal, [modal] {
            QTest::keyClick(modal, Qt::Key_Escape);
            modal->close();
        });
    });
    // A result of -1 from this safety net would fail the Accepted check.
    QTimer::singleShot(6000, &window, [&window] { window.done(-1); }); // a safety net
    const int result = window.exec();
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_GE(elapsed, 1800); // coarse timers may fire a little early
    EXPECT_LT(elapsed, 3500);
}

TEST(Fonts, designFontsResolveToTheFreeFontsAtTheirPixelSizes)
{
    // Points become pixels at four thirds, as at 96 dots per inch: 8.25 gives 11, 17.25 gives 23,
    // and 54 gives 72, all whole numbers.
    EXPECT_EQ(pixelsForPoints(8.25), 11);
    EXPECT_EQ(pixelsForPoints(9.75), 13);
    EXPECT_EQ(pixelsForPoints(12), 16);
    EXPECT_EQ(pixelsForPoints(17.25), 23);
    EXPECT_EQ(pixelsForPoints(24), 32);
    EXPECT_EQ(pixelsForPoints(54), 72);
    // Both design font names must resolve to Liberation Sans, so that font has to be installed
    // where the tests run.
    EXPECT_EQ(QFontInfo(arial(12, true)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(msSansSerif(8.25)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(msSansSerif(9.75, true)).pixelSize(), 13);
}

} // namespace
} // namespace virelda::test
