// SPDX-License-Identifier: GPL-3.0-or-later
#include "RouteBar.h"

#include "Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace virelda::editor {
namespace {

// The step label uses this name after "Taste n von m: ". The final empty return is reached only
// for a value outside the six listed presses.
QString pressName(levelcheck::Press press)
{
    switch (press) {
    case levelcheck::Press::Left:
        return QStringLiteral("links");
    case levelcheck::Press::Up:
        return QStringLiteral("hoch");
    case levelcheck::Press::Right:
        return QStringLiteral("rechts");
    case levelcheck::Press::Down:
        return QStringLiteral("runter");
    case levelcheck::Press::Bomb:
        return QStringLiteral("Bombe legen");
    case levelcheck::Press::Stay:
        return QStringLiteral("Leertaste");
    }
    return {};
}

// Only exactly one press takes the singular. Zero and every other count take the plural, e.g. 0
// gives "0 Tastendrücke".
QString pressCount(std::size_t n)
{
    return n == 1 ? QStringLiteral("1 Tastendruck") : QStringLiteral("%1 Tastendrücke").arg(n);
}

// Builds an inline image tag at the tile's picture path for the rich-text holdings label, drawn at
// 16 by 16 pixels.
QString picture(TileCode tile)
{
    return QStringLiteral("<img src=\"%1\" width=16 height=16>").arg(tilePicturePath(tile));
}

// Presses per second offered in the speed box. The timer waits 1000 / speed milliseconds, so 1
// gives 1000 ms and 20 gives 50 ms. DefaultSpeed is an index into this list, not a speed.
constexpr int Speeds[] = {1, 2, 3, 5, 10, 20};
constexpr int DefaultSpeed = 2; // 3 presses a second, the pace the check reckons with

} // namespace

// Builds the bar from left to right: way chooser, five transport buttons, speed box, slider, step
// label, holdings label and hide button. The constructor ends in the empty state that clear sets.
RouteBar::RouteBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("routeBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    m_ways = new QComboBox(this);
    m_ways->setToolTip(QStringLiteral("Welcher Weg gezeigt wird: der kürzeste zum Ausgang oder der kürzeste in eine "
                                      "Sackgasse, die die Prüfung gefunden hat"));
    m_ways->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ways->setMinimumContentsLength(26);
    layout->addWidget(m_ways);
    // buildKeys must run before the loop below, because the loop hands the actions it creates to
    // the buttons; otherwise the buttons would get null actions.
    buildKeys();
    for (QAction* action : {m_toStart, m_back, m_play, m_forward, m_toEnd}) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        layout->addWidget(button);
    }
    m_speed = new QComboBox(this);
    for (const int speed : Speeds)
        m_speed->addItem(QStringLiteral("%1 je s").arg(speed), speed);
    m_speed->setCurrentIndex(DefaultSpeed);
    m_speed->setToolTip(QStringLiteral("Tastendrücke je Sekunde beim Abspielen"));
    layout->addWidget(m_speed);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setToolTip(QStringLiteral("Zu einem beliebigen Tastendruck des Wegs ziehen"));
    m_slider->setMinimumWidth(160);
    layout->addWidget(m_slider, 1);
    m_stepLabel = new QLabel(this);
    m_stepLabel->setObjectName(QStringLiteral("routeStep"));
    // The minimum width is sized for a long label, so the layout does not jump as the text changes
    // while stepping.
    m_stepLabel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Taste 9999 von 9999: Bombe legen")));
    layout->addWidget(m_stepLabel);
    m_holdings = new QLabel(this);
    m_holdings->setObjectName(QStringLiteral("routeHoldings"));
    m_holdings->setTextFormat(Qt::RichText);
    m_holdings->setToolTip(QStringLiteral("Was die Figur bei diesem Schritt hat: Bomben, Schlüssel, und welche Laser "
                                          "schon aus sind"));
    layout->addWidget(m_holdings);
    auto* hide = new QToolButton(this);
    hide->setDefaultAction(m_hide);
    hide->setAutoRaise(true);
    layout->addWidget(hide);

    m_playTimer = new QTimer(this);
    // Each timeout shows one more step. At the last step, or with no track, the timer stops itself
    // instead of wrapping, so the figure stays at the end.
    connect(m_playTimer, &QTimer::timeout, this, [this] {
        if (!m_track || m_step + 1 >= m_track->stepCount()) {
            setPlaying(false);
            return;
        }
        setStep(m_step + 1);
    });
    connect(m_speed, &QComboBox::currentIndexChanged, this, [this] { m_playTimer->setInterval(1000 / speed()); });
    // currentIndexChanged fires only on a change, so the interval for the default index is set
    // here directly.
    m_playTimer->setInterval(1000 / speed());
    connect(m_ways, &QComboBox::activated, this, [this](int index) { chooseWay(index); });
    // Programmatic slider moves are made under a QSignalBlocker, so this reacts only to the user.
    // With no track, any value, 0 included, builds one through setStep. With a track, a value
    // equal to the current step is skipped.
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_track || std::size_t(value) != m_step)
            setStep(std::size_t(value));
    });
    clear();
}

// Each action gets a standard icon, a shortcut and a tooltip that appends the shortcut in the
// platform's text. The ampersand marks the mnemonic letter for the menu that keyActions feeds.
void RouteBar::buildKeys()
{
    auto key = [this](QStyle::StandardPixmap icon, const QString& text, const QString& tip, QKeyCombination keys) {
        auto* action = new QAction(style()->standardIcon(icon), text, this);
        action->setShortcut(QKeySequence(keys));
        action->setToolTip(QStringLiteral("%1 (%2)").arg(tip, action->shortcut().toString(QKeySequence::NativeText)));
        return action;
    };
    m_toStart = key(QStyle::SP_MediaSkipBackward, QStringLiteral("Weg: zum A&nfang"),
                    QStringLiteral("Zum Anfang des Wegs"), Qt::ALT | Qt::Key_Home);
    m_back = key(QStyle::SP_MediaSeekBackward, QStringLiteral("Weg: Schritt zu&rück"),
                 QStringLiteral("Einen Tastendruck zurück"), Qt::ALT | Qt::Key_Left);
    m_play = key(QStyle::SP_MediaPlay, QStringLiteral("Weg: &abspielen"),
                 QStringLiteral("Den Weg abspielen oder anhalten"), Qt::ALT | Qt::Key_P);
    m_forward = key(QStyle::SP_MediaSeekForward, QStringLiteral("Weg: Schritt &vor"),
                    QStringLiteral("Einen Tastendruck weiter"), Qt::ALT | Qt::Key_Right);
    m_toEnd = key(QStyle::SP_MediaSkipForward, QStringLiteral("Weg: zum &Ende"), QStringLiteral("Zum Ende des Wegs"),
                  Qt::ALT | Qt::Key_End);
    m_hide = new QAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Weg aus&blenden"), this);
    m_hide->setToolTip(QStringLiteral("Die Schritte des Wegs nicht mehr auf der Karte zeigen"));
    connect(m_toStart, &QAction::triggered, this, [this] { setStep(0); });
    connect(m_back, &QAction::triggered, this, [this] { stepBy(-1); });
    connect(m_play, &QAction::triggered, this, [this] { setPlaying(!isPlaying()); });
    connect(m_forward, &QAction::triggered, this, [this] { stepBy(1); });
    // The track is built first because the end is its last step. A way's press count can exceed
    // the steps played, since no press is played after the level is won.
    connect(m_toEnd, &QAction::triggered, this, [this] {
        if (ensureTrack())
            setStep(m_track->stepCount() - 1);
    });
    connect(m_hide, &QAction::triggered, this, &RouteBar::hideSteps);
}

// These are the same action objects the buttons use, so the menu and the bar share their shortcuts
// and enabled state.
QList<QAction*> RouteBar::keyActions() const
{
    return {m_toStart, m_back, m_play, m_forward, m_toEnd, m_hide};
}

// clear runs first, so any earlier track, way list and level bytes are gone before the new check's
// ways are listed. Nothing is played until a way is chosen or stepped on.
void RouteBar::setCheck(const std::string& levelBytes, const EditorCheck& result)
{
    clear();
    m_levelBytes = levelBytes;
    m_checkRoute = result.route;
    m_checkBombs = result.bombsSet;
    const levelcheck::Solution& solution = result.check.search.solution;
    // The shortest way is listed only when solved and non-empty. m_softLocksFrom is then 1,
    // otherwise 0, which lets chooseSoftLock map the panel's soft-lock index onto the chooser.
    if (result.check.search.result == levelcheck::SolveResult::Solved && !solution.presses.empty())
        m_wayList.push_back({QStringLiteral("%1 (%2)").arg(QString::fromStdString(wayName(result.check.search)),
                                                           pressCount(solution.presses.size())),
                             solution.presses, false});
    m_softLocksFrom = int(m_wayList.size());
    for (std::size_t i = 0; i < result.softLocks.size(); ++i)
        m_wayList.push_back(
            {QStringLiteral("Sackgasse %1: %2").arg(i + 1).arg(QString::fromStdString(result.softLocks[i].text)),
             result.softLocks[i].way, true});
    // With no ways, the placeholder entry from clear stays.
    if (!m_wayList.empty()) {
        m_ways->clear();
        for (const Way& way : m_wayList) {
            m_ways->addItem(way.title);
            m_ways->setItemData(m_ways->count() - 1, way.title, Qt::ToolTipRole);
        }
        m_ways->setCurrentIndex(0);
        // Before a track exists, the range counts all presses. ensureTrack later sets it from the
        // steps actually played, which can be fewer when the level is won early.
        m_slider->setRange(0, int(m_wayList.front().presses.size()));
        m_stepLabel->setText(QStringLiteral("Start"));
    }
    updateKeys();
}

void RouteBar::clear()
{
    // The timer is stopped first so no timeout can step through a track that is being dropped.
    setPlaying(false);
    // Read before the reset, so sceneChanged(nullptr) is sent only when a scene had been shown.
    const bool shown = m_track.has_value();
    m_track.reset();
    m_wayList.clear();
    m_levelBytes.clear();
    m_step = 0;
    m_ways->clear();
    m_ways->addItem(QStringLiteral("Kein Weg: erst prüfen (F5)"));
    {
        // setRange can change the slider's value. Blocking signals keeps that from reaching the
        // slider handler and building a track.
        const QSignalBlocker quiet(m_slider);
        m_slider->setRange(0, 0);
    }
    m_stepLabel->clear();
    m_holdings->clear();
    updateKeys();
    // Runs while m_checkRoute still holds the check's line, which is cleared only after it.
    restoreCheckLine();
    m_checkRoute.clear();
    m_checkBombs.clear();
    if (shown)
        emit sceneChanged(nullptr);
}

void RouteBar::restoreCheckLine()
{
    // std::exchange clears the flag and returns its old value. The check's line is therefore
    // emitted only after a soft-lock line was drawn, and repeated calls emit nothing.
    if (std::exchange(m_ownLine, false))
        emit wayChosen(m_checkRoute, m_checkBombs);
}

int RouteBar::wayCount() const
{
    return int(m_wayList.size());
}

// An index out of range is ignored. The track is dropped so the chosen way is played afresh from
// step 0. A soft-lock way draws its own line from the played figure path and bomb cells; the
// shortest way gets the check's line back.
void RouteBar::chooseWay(int index)
{
    if (index < 0 || index >= wayCount())
        return;
    setPlaying(false);
    m_ways->setCurrentIndex(index);
    m_track.reset();
    m_step = 0;
    // If the level does not load, no step is shown and the drawn line stays as it was.
    if (!ensureTrack())
        return;
    setStep(0);
    if (m_wayList[std::size_t(index)].intoSoftLock) {
        m_ownLine = true;
        emit wayChosen(m_track->figurePath(), m_track->bombsSet());
    } else {
        restoreCheckLine();
    }
}

void RouteBar::chooseSoftLock(int index)
{
    chooseWay(m_softLocksFrom + index);
}

// Builds the track lazily from the chooser's current way, replaying its presses once. An empty
// track is not kept, so every later call tries again. The slider range then runs to the last step,
// e.g. 12 presses all played give 13 steps and a range of 0 to 12.
bool RouteBar::ensureTrack()
{
    if (m_track)
        return true;
    const int index = m_ways->currentIndex();
    if (index < 0 || index >= wayCount())
        return false;
    m_track.emplace(m_levelBytes, m_wayList[std::size_t(index)].presses);
    if (m_track->empty()) {
        m_track.reset(); // a level the game does not load
        return false;
    }
    const QSignalBlocker quiet(m_slider);
    m_slider->setRange(0, int(m_track->stepCount()) - 1);
    return true;
}

std::optional<std::size_t> RouteBar::step() const
{
    // While no track exists this is empty, even though m_step holds 0.
    return m_track ? std::optional(m_step) : std::nullopt;
}

void RouteBar::setStep(std::size_t n)
{
    if (!ensureTrack())
        return;
    // Clamped to the last step, so a value past the end shows the last step.
    m_step = std::min(n, m_track->stepCount() - 1);
    showStep();
}

void RouteBar::stepBy(int presses)
{
    if (!ensureTrack())
        return;
    // Signed arithmetic keeps a step back from 0 at 0 instead of wrapping the unsigned step: 0 +
    // (-1) = -1, which is clamped to 0.
    const auto to = std::ptrdiff_t(m_step) + presses;
    setStep(std::size_t(std::max<std::ptrdiff_t>(0, to)));
}

// Only the track ends; the ways and the chooser's choice stay. The next step or play command
// rebuilds the track from the current way.
void RouteBar::hideSteps()
{
    setPlaying(false);
    if (!m_track)
        return;
    m_track.reset();
    m_step = 0;
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(0);
    }
    m_stepLabel->setText(QStringLiteral("Start"));
    m_holdings->clear();
    updateKeys();
    restoreCheckLine();
    emit sceneChanged(nullptr);
}

void RouteBar::showStep()
{
    // Needs m_track to be set; setStep guarantees it. The scene is kept in a member because
    // sceneChanged passes its address, and holdingsText below reads it.
    m_scene = m_track->scene(m_step);
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(int(m_step));
    }
    const std::size_t last = m_track->stepCount() - 1;
    const Way& way = m_wayList[std::size_t(m_ways->currentIndex())];
    // Step 0 shows the total number of presses played; other steps show their press, e.g. with 13
    // steps, "Taste 4 von 12: links".
    QString text =
        m_step == 0
            ? QStringLiteral("Start (%1)").arg(pressCount(last))
            : QStringLiteral("Taste %1 von %2: %3").arg(m_step).arg(last).arg(pressName(m_track->pressTo(m_step)));
    // The suffix appears only on the last step past the start: exit reached when that press ended
    // the level, otherwise "in der Sackgasse" for a soft-lock way, otherwise nothing.
    if (m_step == last && m_step > 0)
        text += m_track->step(m_step).levelOver ? QStringLiteral(", Ausgang erreicht")
                : way.intoSoftLock              ? QStringLiteral(", in der Sackgasse")
                                                : QString();
    m_stepLabel->setText(text);
    m_holdings->setText(holdingsText(m_track->step(m_step)));
    updateKeys();
    emit sceneChanged(&m_scene);
}

// Shows the bomb count, then the held keys as pictures in the order green, red, violet, then which
// laser colours are off. A colour counts as off when any changed cell held a laser of that colour
// as the level was loaded.
QString RouteBar::holdingsText(const RouteStep& step) const
{
    QString text = picture(Tile::Bomb) + QStringLiteral("&nbsp;%1&nbsp;&nbsp;&nbsp;").arg(step.bombs);
    const TileCode keys[] = {Tile::GreenKey, Tile::RedKey, Tile::VioletKey};
    QString held;
    for (std::size_t i = 0; i < 3; ++i)
        if (step.keys[i])
            held += picture(keys[i]);
    text += held.isEmpty() ? QStringLiteral("kein Schlüssel") : held;
    bool red = false, blue = false;
    for (const PlayedChange& change : m_scene.changed) {
        red = red || laserColour(change.before) == LaserColour::Red;
        blue = blue || laserColour(change.before) == LaserColour::Blue;
    }
    QStringList off;
    if (red)
        off << QStringLiteral("rot");
    if (blue)
        off << QStringLiteral("blau");
    if (!off.isEmpty())
        text += QStringLiteral("&nbsp;&nbsp;&nbsp;Laser aus: ") + off.join(QStringLiteral(", "));
    return text;
}

bool RouteBar::isPlaying() const
{
    // False until the timer exists.
    return m_playTimer && m_playTimer->isActive();
}

void RouteBar::setPlaying(bool on)
{
    if (!m_playTimer)
        return;
    // Starting from the last step rewinds to 0 first; otherwise the first timeout would stop at
    // once. If no track can be built, turning play on stops the timer instead.
    if (on && ensureTrack()) {
        if (m_step + 1 >= m_track->stepCount())
            setStep(0); // played to the end: from the start again
        m_playTimer->start();
    } else {
        m_playTimer->stop();
    }
    // The icon and text follow the timer's actual state, not the requested one.
    m_play->setIcon(style()->standardIcon(isPlaying() ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    // Both with the same letter, which no other entry of the Level menu has.
    m_play->setText(isPlaying() ? QStringLiteral("Weg: &anhalten") : QStringLiteral("Weg: &abspielen"));
}

int RouteBar::speed() const
{
    return m_speed->currentData().toInt();
}

void RouteBar::updateKeys()
{
    // Without a track, forward and end stay enabled whenever there is a way, because pressing them
    // builds the track. Start and back need a track past step 0, and hide needs a track.
    const bool any = !m_wayList.empty();
    const std::size_t last = m_track ? m_track->stepCount() - 1 : m_slider->maximum();
    m_toStart->setEnabled(any && m_track && m_step > 0);
    m_back->setEnabled(any && m_track && m_step > 0);
    m_play->setEnabled(any);
    m_forward->setEnabled(any && (!m_track || m_step < last));
    m_toEnd->setEnabled(any && (!m_track || m_step < last));
    m_hide->setEnabled(m_track.has_value());
    m_ways->setEnabled(any);
    m_slider->setEnabled(any);
}

} // namespace virelda::editor
