// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bar under the map that steps through a way the check found: the shortest way to the
// exit, or the shortest way into one of the soft-locks it listed. Forward and back, to the
// start and the end, played at a chosen speed, or a slider to any press; at each step the map
// shows the figure and what the way has changed so far, and the bar what the figure holds.
// Showing a way changes nothing of the level; it belongs to the level as it was checked, so
// an edit ends it.

#include "EditorCheck.h"
#include "RouteTrack.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace virelda::editor {

class RouteBar : public QWidget {
    Q_OBJECT
public:
    explicit RouteBar(QWidget* parent = nullptr);

    // The ways of a check of the level `levelBytes`: its shortest way to the exit, if any,
    // then one into each soft-lock. Shown from the start once one is chosen or stepped on.
    void setCheck(const std::string& levelBytes, const EditorCheck& result);
    // No check applies any more: nothing to show.
    void clear();

    // The way in the chooser: 0 is the shortest way when the check found one.
    int wayCount() const;
    void chooseWay(int index);
    // The way into the check's soft-lock `index`, as the check panel lists them.
    void chooseSoftLock(int index);

    // The step shown: 0 is the start, n the figure after n presses. Empty while none is.
    std::optional<std::size_t> step() const;
    void setStep(std::size_t n);
    const RouteTrack* track() const { return m_track ? &*m_track : nullptr; }
    // Ends the display; the bar keeps its ways.
    void hideSteps();

    bool isPlaying() const;
    void setPlaying(bool on);
    // Presses shown a second while playing.
    int speed() const;

    // The keys of the bar, for the window's menu (they work wherever the keys are).
    QList<QAction*> keyActions() const;
    QSlider* slider() const { return m_slider; }
    QComboBox* wayBox() const { return m_ways; }
    QComboBox* speedBox() const { return m_speed; }
    QLabel* stepLabel() const { return m_stepLabel; }
    QLabel* holdingsLabel() const { return m_holdings; }

signals:
    // What the map shows now; nullptr ends it.
    void sceneChanged(const RouteScene* scene);
    // The line of the chosen way, to be drawn over the map; the check's own again once a way
    // into a soft-lock is hidden or ended.
    void wayChosen(const std::vector<CellPosition>& route, const std::vector<CellPosition>& bombsSet);

private:
    struct Way {
        QString title;
        std::vector<levelcheck::Press> presses;
        bool intoSoftLock = false;
    };
    void buildKeys();
    bool ensureTrack();
    void showStep();
    void stepBy(int presses);
    void updateKeys();
    void restoreCheckLine();
    QString holdingsText(const RouteStep& step) const;

    std::string m_levelBytes;
    std::vector<Way> m_wayList;
    std::vector<CellPosition> m_checkRoute, m_checkBombs; // the check's line of its shortest way
    bool m_ownLine = false;                               // a soft-lock's way is drawn instead
    int m_softLocksFrom = 0;                              // the chooser's index of the first soft-lock
    std::optional<RouteTrack> m_track;
    std::size_t m_step = 0;
    RouteScene m_scene;

    QComboBox* m_ways = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_stepLabel = nullptr;
    QLabel* m_holdings = nullptr;
    QComboBox* m_speed = nullptr;
    QTimer* m_playTimer = nullptr;
    QAction* m_toStart = nullptr;
    QAction* m_back = nullptr;
    QAction* m_play = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_toEnd = nullptr;
    QAction* m_hide = nullptr;
};

} // namespace virelda::editor
