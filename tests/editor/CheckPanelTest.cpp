// SPDX-License-Identifier: GPL-3.0-or-later
// The check panel's soft-lock line: a search that stopped before it had looked at everything
// says which bound stopped it, also when it found nothing, and a complete one says nothing.
#include "CheckPanel.h"
#include "EditorCheck.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace virelda;
using namespace virelda::editor;

TEST(CheckPanel, aSoftLockSearchCutShortNamesItsBoundAndAnEarlyStopSaysWhy)
{
    struct Case {
        const char* name;
        bool complete;
        levelcheck::ReasonKind stop;
        double limit;
        double early;
        QString expected; // empty: the line is hidden
    };
    const Case cases[] = {
        {"complete", true, levelcheck::ReasonKind::None, 0, 0, {}},
        {"time bound", false, levelcheck::ReasonKind::TimeBudget, 3, 0, QStringLiteral("(Zeitgrenze von 3,0 s)")},
        {"stopped early", false, levelcheck::ReasonKind::TimeBudget, 3, 1.2,
         QStringLiteral("(nach 1,2 s, ohne Weg zum Ausgang: in ihrer Zeitgrenze von 3,0 s hätte sie keinen erreicht)")},
        {"memory", false, levelcheck::ReasonKind::MemoryBudget, 700, 0, QStringLiteral("(Speichergrenze von 700 MB)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorCheck result;
        result.verdict = Verdict::Fits;
        result.check.loaded = true;
        result.softLocksComplete = c.complete;
        result.softLockStop = c.stop;
        result.softLockLimit = c.limit;
        result.softLockEarlySeconds = c.early;
        CheckPanel panel;
        panel.showResult(result);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(panel.softLockTitle()->isHidden());
        } else {
            EXPECT_FALSE(panel.softLockTitle()->isHidden());
            EXPECT_NE(panel.softLockTitle()->text().indexOf(c.expected), -1)
                << panel.softLockTitle()->text().toStdString();
        }
    }
}
