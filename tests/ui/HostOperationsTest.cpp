// SPDX-License-Identifier: GPL-3.0-or-later
// Each host operation of the rules, as the main window carries it out.

#include "Fonts.h"
#include "MainWindowFixture.h"
#include "PictureControl.h"
#include "Pictures.h"
#include "StatusPanel.h"
#include "frmSieg.h"
#include "frmTime.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTime>
#include <QTimer>

#include <cmath>

namespace virelda::test {
namespace {

using HostOperations = MainWindowFixture;

// Reads the text of the status panel found by its object name pnlStatus.
QString statusOf(frmMain& window)
{
    return window.findChild<StatusPanel*>(QStringLiteral("pnlStatus"))->text();
}
// Finds one of the window's timers by object name, such as tmrGameTime or StatusTimer.
QTimer* timerOf(frmMain& window, const char* name)
{
    return window.findChild<QTimer*>(QString::fromLatin1(name));
}
QString labelText(frmMain& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// Converts any image to premultiplied ARGB, so pictures loaded from files and pictures taken from
// pixmaps can be compared pixel by pixel.
QImage opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// What the play area shows, at the given device pixel ratio.
QImage renderPlayArea(PlayArea* area, qreal ratio = 1.0)
{
    // The buffer has device pixels, the area size times the ratio. Setting the ratio makes
    // render() draw in logical coordinates, and the magenta fill reveals any pixel left unpainted.
    // The ratio is reset to 1 afterwards, so pixel() and copy() address device pixels: at ratio 2
    // a 16-pixel cell covers 32 pixels.
    QImage image(area->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    area->render(&image);
    image.setDevicePixelRatio(1.0);
    return image;
}

// Counts the paint events of a widget and remembers the last painted region.
class PaintCounter : public QObject {
public:
    // The filter is installed on the widget, so every event sent to it passes through eventFilter
    // first.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    // Holds the region of the most recent paint event only; earlier regions are overwritten.
    QRegion lastRegion;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            lastRegion = static_cast<QPaintEvent*>(event)->region();
        }
        // Returning false passes the event on, so counting never stops the widget from painting.
        return false;
    }
};

TEST_F(HostOperations, statusTextIsShownWithoutSurroundingBlanks)
{
    EXPECT_EQ(statusOf(window), QStringLiteral("Statustext"));
    // Blanks on both sides are stripped before the text is shown.
    window.setStatusText("  Los geht\xC2\xB4s!  ");
    EXPECT_EQ(statusOf(window), QStringLiteral("Los geht´s!"));
    window.setStatusText("<b>Hinweis</b>");
    // Markup is neither removed nor rendered; it shows as typed.
    EXPECT_EQ(statusOf(window), QStringLiteral("<b>Hinweis</b>"));
}

TEST_F(HostOperations, statusTimerClearsTheLineOnceAndDisablesItself)
{
    QTimer* timer = timerOf(window, "StatusTimer");
    timer->setInterval(150); // two seconds in the game; shortened so the test runs quickly
    window.setStatusText("Rote Laser deaktiviert!");
    window.armStatusTimer();
    EXPECT_TRUE(timer->isActive());
    // A second message replaces the first at once; the line clears when the timer fires.
    window.setStatusText("Blaue Laser deaktiviert!");
    EXPECT_EQ(statusOf(window), QStringLiteral("Blaue Laser deaktiviert!"));
    // Waits up to two seconds for the shortened 150 ms timer to clear the line.
    ASSERT_TRUE(waitUntil([&] { return statusOf(window).isEmpty(); }, 2000));
    EXPECT_FALSE(timer->isActive());
    window.setStatusText("Bombe gelegt...");
    QTest::qWait(400);
    // At 400 ms, well past the 150 ms interval, a new message is still shown, so the timer fired
    // only once.
    EXPECT_EQ(statusOf(window), QStringLiteral("Bombe gelegt...")); // it fired once only
}

TEST_F(HostOperations, keySlotsShowTheKeysHeld)
{
    struct Case {
        bool green, red, violet;
        int slot0, slot1, slot2;
    };
    // A held key shows picture 1, 2 or 3 in its slot (green, red, violet); a missing key shows
    // picture 0.
    const Case cases[] = {{false, false, false, 0, 0, 0},
                          {true, false, false, 1, 0, 0},
                          {false, true, false, 0, 2, 0},
                          {false, false, true, 0, 0, 3},
                          {true, true, true, 1, 2, 3}};
    for (const Case& c : cases) {
        window.showKeys(c.green, c.red, c.violet);
        const int expected[] = {c.slot0, c.slot1, c.slot2};
        for (int i = 0; i < 3; ++i) {
            auto* slot = window.findChild<PictureControl*>(QStringLiteral("imgKeys%1").arg(i));
            EXPECT_EQ(opaque(slot->pixmap().toImage()), opaque(QImage(keySlotPath(expected[i])))) << i;
        }
    }
}

TEST_F(HostOperations, levelClockTicksRunTheClockOfTheLevel)
{
    // The level runs one minute and zero seconds, as the 1:00 label shows, and holds only the
    // start.
    load(asciiLevel(1, 0, "S"));
    EXPECT_TRUE(timerOf(window, "tmrGameTime")->isActive());
    EXPECT_EQ(labelText(window, "lblTime"), QStringLiteral("1:00"));
    // After a tick about two seconds in, one minute has become 0:58 or so.
    ASSERT_TRUE(waitUntil([&] { return labelText(window, "lblTime") != QStringLiteral("1:00"); }, 4000));
    EXPECT_EQ(state().Minutes, 0);
    // One minute minus about two seconds, with up to four seconds of waiting, leaves the count at
    // 56 or more.
    EXPECT_GE(state().Seconds, 56);
    EXPECT_TRUE(labelText(window, "lblTime").startsWith(QStringLiteral("0:5")));
    // And again two seconds later: the clock goes on ticking.
    const QString first = labelText(window, "lblTime");
    ASSERT_TRUE(waitUntil([&] { return labelText(window, "lblTime") != first; }, 4000));
    EXPECT_TRUE(timerOf(window, "tmrGameTime")->isActive());
}

TEST_F(HostOperations, bombTimerRunsTheExplosionHalfASecondLater)
{
    load(asciiLevel(5, 0, "SoL"));
    // Stepping right picks up the bomb next to the start, as the 1x count shows.
    press(Qt::Key_Right); // takes the bomb
    EXPECT_EQ(labelText(window, "lblbombs"), QStringLiteral("1x"));
    QElapsedTimer clock;
    clock.start();
    press(Qt::Key_B);
    EXPECT_EQ(statusOf(window), QStringLiteral("Bombe gelegt..."));
    EXPECT_TRUE(timerOf(window, "tmrBombTimer")->isActive());
    ASSERT_TRUE(waitUntil([&] { return window.game().map().Tiles.get(1, 3) == Tile::Floor; }, 5000));
    // Half a second plus four steps of 400 ms, less 100 ms slack, sets a lower bound of 2000 ms.
    EXPECT_GE(clock.elapsed(), 500 + 4 * 400 - 100);
    EXPECT_EQ(labelText(window, "lblbombs"), QStringLiteral("0x"));
    EXPECT_FALSE(timerOf(window, "tmrBombTimer")->isActive());
    // Input must be unlocked again once the explosion has run.
    EXPECT_FALSE(state().InputLocked);
}

TEST_F(HostOperations, viewCellsShowTheirPicturesAtTheirPlaces)
{
    PlayArea* area = window.playArea();
    window.setViewCell(0, CellPicture::tile(Tile::Wall));
    // With 15 cells per row, index 164 is row 10, column 14, which matches the copy at 14 * 16, 10
    // * 16 below. Cells are placed 16 pixels apart.
    window.setViewCell(16, CellPicture::tile(Tile::Exit)); // 15 x 15: column 1, row 1
    window.setViewCell(164, CellPicture::warpFrame(3));
    // Setting none leaves cell 2 blank: pixel (40, 5) lies in column 2, which spans pixels 32 to
    // 47.
    window.setViewCell(2, CellPicture::none());
    EXPECT_EQ(area->cell(0), CellPicture::tile(Tile::Wall));
    const QImage shown = renderPlayArea(area);
    const QColor background = area->palette().color(QPalette::Window);

    const QImage wall = opaque(QImage(tilePicturePath(Tile::Wall)));
    EXPECT_EQ(shown.copy(0, 0, 16, 16), wall);
    const QImage exit = opaque(QImage(tilePicturePath(Tile::Exit)));
    EXPECT_EQ(shown.copy(16, 16, 15, 15), exit);
    // The strip right of and below a 15 x 15 picture shows the play area's background.
    EXPECT_EQ(QColor(shown.pixel(31, 20)), background);
    EXPECT_EQ(QColor(shown.pixel(20, 31)), background);
    EXPECT_EQ(QColor(shown.pixel(40, 5)), background); // a cell without picture
    EXPECT_EQ(shown.copy(14 * 16, 10 * 16, 15, 15), opaque(QImage(warpFramePath(3))));
}

TEST_F(HostOperations, repaintingACellNowPaintsItBeforeReturning)
{
    PlayArea* area = window.playArea();
    // Waiting first lets paints pending from showing the window finish, so the counter sees only
    // this test's paints.
    QTest::qWait(50);
    PaintCounter paints(area);
    window.setViewCell(70, CellPicture::tile(Tile::Bomb));
    EXPECT_EQ(paints.count, 0); // setting a picture only marks the cell
    // One paint, delivered before the call returns, must cover the whole of cell 70's rectangle.
    window.repaintViewCellNow(70);
    EXPECT_EQ(paints.count, 1);
    EXPECT_TRUE(paints.lastRegion.contains(PlayArea::cellRect(70)));
}

TEST_F(HostOperations, pixelArtIsScaledWithWholePixelsOnHighDensityDisplays)
{
    window.setViewCell(0, CellPicture::tile(Tile::Figure));
    const QImage doubled = renderPlayArea(window.playArea(), 2.0);
    const QImage figure = opaque(QImage(tilePicturePath(Tile::Figure)));
    // At ratio 2, each source pixel must become a 2 x 2 block of the same colour: d % 2 picks the
    // column and d / 2 the row, so d = 3 checks (2x + 1, 2y + 1).
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int d = 0; d < 4; ++d)
                ASSERT_EQ(doubled.pixel(2 * x + d % 2, 2 * y + d / 2), figure.pixel(x, y)) << x << "," << y;
}

TEST_F(HostOperations, gameOverRectanglesCloseInAboveTheCellsAndTheLabelAboveThem)
{
    PlayArea* area = window.playArea();
    // Filling every cell with floor gives each rectangle a known background to cover.
    for (int k = 0; k < ViewCells; ++k)
        window.setViewCell(k, CellPicture::tile(Tile::Floor));
    QTest::qWait(50);
    PaintCounter paints(area);
    for (int i = 0; i < GameOverRectangles; ++i) {
        const int before = paints.count;
        window.showGameOverRectangle(i);
        // Each rectangle is painted at once, inside the call, not on a later pass of the event
        // loop.
        EXPECT_EQ(paints.count, before + 1) << "rectangle " << i << " is painted at once";
        EXPECT_TRUE(paints.lastRegion.contains(PlayArea::gameOverRect(i)));
        EXPECT_TRUE(area->gameOverRectangleVisible(i));
        const QRect r = PlayArea::gameOverRect(i);
        const QImage shown = renderPlayArea(area);
        EXPECT_EQ(QColor(shown.pixel(r.center())), QColor(Qt::black)) << i;
        // The centre is black and the corner has the foreground colour, so each rectangle has a
        // filled body and an outline.
        EXPECT_EQ(QColor(shown.pixel(r.topLeft())), area->palette().color(QPalette::WindowText)) << i;
    }
    EXPECT_FALSE(area->gameOverLabelVisible());
    window.showGameOverLabel();
    EXPECT_TRUE(area->gameOverLabelVisible());
    const QImage withLabel = renderPlayArea(area);
    int grey = 0;
    // The label's band covers rows 60 to 108 and columns 0 to 224. More than 100 light grey pixels
    // there means the text was drawn.
    for (int y = 60; y < 109; ++y)
        for (int x = 0; x < 225; ++x)
            grey += QColor(withLabel.pixel(x, y)) == QColor(0xC0, 0xC0, 0xC0);
    EXPECT_GT(grey, 100) << "\"Game Over!\" in light grey";

    window.hideGameOver();
    for (int i = 0; i < GameOverRectangles; ++i)
        EXPECT_FALSE(area->gameOverRectangleVisible(i));
    EXPECT_FALSE(area->gameOverLabelVisible());
    const QImage cleared = renderPlayArea(area);
    // After hiding, cell 66 must show its floor picture again, with nothing left over from the
    // overlay.
    EXPECT_EQ(cleared.copy(PlayArea::cellRect(66)), opaque(QImage(tilePicturePath(Tile::Floor))));
}

TEST_F(HostOperations, levelTimeWindowShowsTheTimeAndReturnsWhenItHasClosedItself)
{
    QString shownTime;
    // Only the level-time window's text is captured; any other modal is ignored.
    ModalAnswerer look([&](QWidget* modal) {
        if (auto* time = qobject_cast<frmTime*>(modal))
            shownTime = time->timeText();
    });
    QElapsedTimer clock;
    clock.start();
    window.showLevelTime("2:30");
    EXPECT_EQ(shownTime, QStringLiteral("2:30"));
    // The call blocks until the window closes itself, about two seconds, and afterwards no modal
    // may remain.
    EXPECT_GE(clock.elapsed(), 1800);
    EXPECT_LT(clock.elapsed(), 3500);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HostOperations, victoryWindowIsModalUntilThePlayerClosesIt)
{
    ModalAnswerer player([](QWidget* modal) {
        if (auto* victory = qobject_cast<frmSieg*>(modal))
            QTimer::singleShot(100, victory, [victory] { victory->okButton()->click(); });
    });
    window.showVictory();
    // Exactly one modal must appear, and it must be the victory window.
    EXPECT_EQ(player.seen, (std::vector<std::string>{"virelda::frmSieg"}));
}

TEST_F(HostOperations, messageBoxesCarryTitleIconPlainTextGermanButtonsAndTheGamesFont)
{
    const QFontInfo gameFont(msSansSerif(8.25));
    struct Case {
        MessageIcon icon;
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        MessageResult expected;
        QMessageBox::Icon shownIcon;
    };
    const Case cases[] = {
        {MessageIcon::None, MessageButtons::Ok, QMessageBox::Ok, MessageResult::Ok, QMessageBox::NoIcon},
        {MessageIcon::Information, MessageButtons::Ok, QMessageBox::Ok, MessageResult::Ok, QMessageBox::Information},
        {MessageIcon::Critical, MessageButtons::YesNo, QMessageBox::Yes, MessageResult::Yes, QMessageBox::Critical},
        {MessageIcon::Critical, MessageButtons::YesNo, QMessageBox::No, MessageResult::No, QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        QString title, text, yes, no;
        std::vector<QFontInfo> fonts; // the text and every button
        // Both start with values the checks reject, so the test fails if the callback never runs.
        Qt::TextFormat format = Qt::RichText;
        QMessageBox::Icon icon = QMessageBox::Warning;
        ModalAnswerer reader([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            icon = box->icon();
            // Only the label holding the box's text counts, so its font joins the button fonts.
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == box->text())
                    fonts.push_back(label->fontInfo());
            for (QAbstractButton* button : box->buttons())
                fonts.push_back(button->fontInfo());
            // Only Yes/No boxes have a Yes button; Ok boxes leave yes and no empty.
            if (box->button(QMessageBox::Yes)) {
                yes = box->button(QMessageBox::Yes)->text();
                no = box->button(QMessageBox::No)->text();
            }
            box->button(c.press)->click();
        });
        // The text contains markup and a CR LF pair. The box must show the markup as plain text
        // and turn CR LF into a single line feed.
        const MessageResult result =
            window.messageBox("Vorsicht: <b>keine</b> Schrift\r\nzweite Zeile", "Hinweis", c.icon, c.buttons);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(title, QStringLiteral("Hinweis"));
        EXPECT_EQ(text, QStringLiteral("Vorsicht: <b>keine</b> Schrift\nzweite Zeile"));
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_EQ(icon, c.shownIcon);
        // One font for the text plus one per button: three for Yes/No, two for Ok.
        EXPECT_EQ(fonts.size(), c.buttons == MessageButtons::YesNo ? 3u : 2u);
        for (const QFontInfo& font : fonts) {
            EXPECT_EQ(font.family(), gameFont.family());
            EXPECT_EQ(font.pixelSize(), gameFont.pixelSize());
        }
        if (c.buttons == MessageButtons::YesNo) {
            // The ampersands of keyboard shortcuts are removed before the German labels are
            // compared.
            EXPECT_EQ(yes.remove(QLatin1Char('&')), QStringLiteral("Ja"));
            EXPECT_EQ(no.remove(QLatin1Char('&')), QStringLiteral("Nein"));
        }
    }
}

TEST_F(HostOperations, waitingWithEventsServesTimersMeanwhile)
{
    bool fired = false;
    QTimer::singleShot(50, &window, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    // A 50 ms timer must fire during a 0.3 s wait, because the wait keeps serving events.
    window.waitProcessingEvents(0.3);
    EXPECT_TRUE(fired);
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST_F(HostOperations, sleepingServesNoEvents)
{
    bool fired = false;
    QTimer::singleShot(0, &window, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    // A zero-delay timer queued before the sleep must stay pending through it; it only fires once
    // qWait serves events.
    window.sleep(0.2);
    EXPECT_FALSE(fired);
    EXPECT_GE(clock.elapsed(), 199);
    QTest::qWait(20);
    EXPECT_TRUE(fired);
}

TEST_F(HostOperations, clockReadsSecondsSinceMidnightWithFractions)
{
    const double expected = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    const double reading = window.clockReading();
    EXPECT_GE(reading, 0.0);
    EXPECT_LT(reading, 86400.0);
    // Readings near midnight are skipped, because there the value wraps from 86400 to 0 and a
    // nearness check would fail.
    if (expected > 1.0 && expected < 86399.0) { // not right at midnight
        EXPECT_NEAR(reading, expected, 0.5);
    }
    // Adds up the fractional parts of readings spread 7 ms apart. A sum above zero shows that
    // readings resolve finer than whole seconds.
    double fractions = 0;
    for (int i = 0; i < 20; ++i) {
        fractions += window.clockReading() - std::floor(window.clockReading());
        QTest::qWait(7);
    }
    EXPECT_GT(fractions, 0.0);
}

TEST_F(HostOperations, randomNumbersRepeatForTheSameSeed)
{
    window.seedRandom(12345.5);
    std::vector<double> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(window.randomNumber());
    // Seeding again with the same value must replay the same 50 numbers, each in the range 0 up to
    // but not including 1.
    window.seedRandom(12345.5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(window.randomNumber(), first[std::size_t(i)]);
        EXPECT_GE(first[std::size_t(i)], 0.0);
        EXPECT_LT(first[std::size_t(i)], 1.0);
    }
    window.seedRandom(7.0);
    // A different seed must start the sequence with a different first number.
    EXPECT_NE(window.randomNumber(), first[0]);
}

} // namespace
} // namespace virelda::test
