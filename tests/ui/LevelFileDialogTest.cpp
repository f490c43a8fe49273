// SPDX-License-Identifier: GPL-3.0-or-later
// "Level laden": every column whole, German sizes and dates, and the player's own levels.

#include "LevelFileDialog.h"
#include "UiTestSupport.h"

#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

namespace virelda::test {
namespace {

// A levels folder and an XDG data home, both removed with it.
struct Folders {
    // The members are built in declaration order, so both temporary folders exist before the
    // constructor body writes into them, and the destructor body runs before either folder is
    // removed.
    LevelFolder levels;
    QTemporaryDir dataHome;
    // Read while the members are initialised, before the constructor body overwrites the variable,
    // so the destructor can put back the value the process had.
    QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");

    Folders()
    {
        // The size column of this file is checked below as 11,94 KiB.
        levels.write("Level13.lev", std::string(12227, 'x')); // 11.94 KiB
        levels.write("Level1.lev", "SEC0\r\nMIN1\r\n");
        levels.write("Ein Level mit einem recht langen Namen.lev", "SEC0\r\nMIN1\r\n");
        // From here on, the player's own folder is looked up under the temporary data home, which
        // lets the sidebar tests create it or leave it missing.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    }
    ~Folders() { qputenv("XDG_DATA_HOME", savedDataHome); }

    QString playerFolder() const { return dataHome.filePath(QStringLiteral("virelda/levels")); }
    // Every dialog in these tests opens on the temporary levels folder with an empty record book;
    // a test that needs records copies this request and fills it.
    LevelFileRequest request() const
    {
        return {QStringLiteral("Level laden"), QStringLiteral("Levels (*.lev)"),
                QStringLiteral("lev"),         levels.path(),
                QStringLiteral("*.lev"),       RecordBook{}};
    }
};

QTreeView* detailsOf(LevelFileDialog& dialog)
{
    return dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
}

// The rows of the folder the dialog shows, once it has read them.
QList<QModelIndex> rowsOf(QTreeView* tree)
{
    QList<QModelIndex> rows;
    // Rows are counted under the tree's root index, which is the folder the dialog shows, not the
    // model's top.
    for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row)
        rows.append(tree->model()->index(row, 0, tree->rootIndex()));
    return rows;
}

// True when every text of every row, and every heading, fits its column, and every column
// lies within the view.
bool everyColumnWhole(QTreeView* tree)
{
    const QHeaderView* header = tree->header();
    const QFontMetrics metrics(tree->font());
    // The margins the style leaves either side of a cell's text before it elides it.
    const int margins = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    int right = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int width = header->sectionSize(column);
        right += width;
        if (header->sectionSizeHint(column) > width)
            return false;
        for (const QModelIndex& row : rowsOf(tree)) {
            const QModelIndex cell = row.siblingAtColumn(column);
            int needed = metrics.horizontalAdvance(cell.data().toString()) + margins;
            if (column == 0)
                needed += tree->iconSize().isValid() ? tree->iconSize().width() : 16;
            if (needed > width)
                return false;
        }
    }
    // The visible columns together must fit the viewport, so the view needs no horizontal
    // scrolling.
    return right <= tree->viewport()->width();
}

TEST(LevelFileDialog, showsEveryColumnWholeWithGermanSizesAndDates)
{
    Folders folders;
    LevelFileDialog dialog(nullptr, folders.request());
    dialog.show();
    QTreeView* tree = detailsOf(dialog);
    ASSERT_NE(tree, nullptr);
    // The rows appear only once the dialog has read the folder, so the test waits for all three
    // files before it checks them.
    ASSERT_TRUE(waitUntil([&] { return rowsOf(tree).size() == 3; }));
    // Column widths may still settle after the rows arrive, so the check is retried for up to
    // three seconds.
    EXPECT_TRUE(waitUntil([&] { return everyColumnWhole(tree); }, 3000));

    // Two-digit day, month and year separated by dots, then hours and minutes.
    const QRegularExpression germanDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"));
    for (const QModelIndex& row : rowsOf(tree)) {
        const QString date = row.siblingAtColumn(3).data().toString();
        EXPECT_TRUE(germanDate.match(date).hasMatch()) << date.toStdString();
        if (row.data().toString() == QStringLiteral("Level13.lev")) {
            // The size uses a comma as its decimal separator.
            EXPECT_EQ(row.siblingAtColumn(1).data().toString(), QStringLiteral("11,94 KiB"));
        }
    }
    dialog.reject();
}

TEST(LevelFileDialog, showsBesideEachLevelWhetherItWasWonAndItsBestTime)
{
    Folders folders;
    LevelFileRequest request = folders.request();
    // Level1.lev and the long name hold the same bytes: a copy under another name is the same level.
    request.records[levelHash("SEC0\r\nMIN1\r\n")] = {"/elsewhere/Level1.lev", true, 83, 40, 3, 1, 5};
    request.records[levelHash(std::string(12227, 'x'))] = {
        "/x/Level13.lev", false, std::nullopt, std::nullopt, 2, 0, 5};
    LevelFileDialog dialog(nullptr, request);
    dialog.show();
    QTreeView* tree = detailsOf(dialog);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowsOf(tree).size() == 3; }));
    // Two columns beyond the usual four.
    EXPECT_EQ(tree->model()->columnCount(tree->rootIndex()), 6);
    EXPECT_EQ(tree->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Geschafft"));
    EXPECT_EQ(tree->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Bestzeit"));
    EXPECT_FALSE(tree->header()->isSectionHidden(4));
    EXPECT_FALSE(tree->header()->isSectionHidden(5));
    for (const QModelIndex& row : rowsOf(tree)) {
        // Only Level13.lev is expected empty, because its record is marked not won; both other
        // files match the won record through their shared hash.
        const bool won = row.data().toString() != QStringLiteral("Level13.lev");
        EXPECT_EQ(row.siblingAtColumn(4).data().toString(), won ? QStringLiteral("\u2713") : QString())
            << row.data().toString().toStdString();
        EXPECT_EQ(row.siblingAtColumn(5).data().toString(), won ? QStringLiteral("1:23") : QString());
    }
    EXPECT_TRUE(waitUntil([&] { return everyColumnWhole(tree); }, 3000));

    // Choosing a level still answers its path: the new columns are the row's, not cells of their own.
    const QModelIndex level1 = [&] {
        for (const QModelIndex& row : rowsOf(tree))
            if (row.data().toString() == QStringLiteral("Level1.lev"))
                return row.siblingAtColumn(5);
        return QModelIndex();
    }();
    ASSERT_TRUE(level1.isValid());
    tree->setCurrentIndex(level1);
    EXPECT_EQ(dialog.selectedFiles().value(0), QDir(folders.levels.path()).filePath(QStringLiteral("Level1.lev")));
    dialog.reject();
}

TEST(LevelFileDialog, theSideBarHoldsTheGamesLevelsAndThePlayersOwnOnceTheyExist)
{
    Folders folders;
    const QUrl game = QUrl::fromLocalFile(folders.levels.path());
    const QUrl own = QUrl::fromLocalFile(folders.playerFolder());
    {
        LevelFileDialog dialog(nullptr, folders.request());
        // Before the player's folder exists, the game's levels folder comes first and the player's
        // folder is left out.
        EXPECT_EQ(dialog.sidebarUrls().value(0), game);
        EXPECT_FALSE(dialog.sidebarUrls().contains(own));
    }
    // Creating the folder under the temporary data home is enough for the next dialog to list it
    // second.
    ASSERT_TRUE(QDir().mkpath(folders.playerFolder()));
    {
        LevelFileDialog dialog(nullptr, folders.request());
        EXPECT_EQ(dialog.sidebarUrls().value(0), game);
        EXPECT_EQ(dialog.sidebarUrls().value(1), own);
    }
}

TEST(LevelFileDialog, theSecondSetOfTheGamesLevelsFollowsTheFirstInTheSideBar)
{
    Folders folders;
    QTemporaryDir installed;
    const QString first = installed.filePath(QStringLiteral("levels"));
    const QString second = installed.filePath(QStringLiteral("levels2"));
    ASSERT_TRUE(QDir().mkpath(first));
    LevelFileRequest request = folders.request();
    // The dialog is pointed at the first folder; the second is looked for beside it and is listed
    // only once it has been created.
    request.folder = first;
    {
        LevelFileDialog dialog(nullptr, request);
        EXPECT_EQ(dialog.sidebarUrls().value(0), QUrl::fromLocalFile(first));
        EXPECT_FALSE(dialog.sidebarUrls().contains(QUrl::fromLocalFile(second)));
    }
    ASSERT_TRUE(QDir().mkpath(second));
    {
        LevelFileDialog dialog(nullptr, request);
        EXPECT_EQ(dialog.sidebarUrls().value(0), QUrl::fromLocalFile(first));
        EXPECT_EQ(dialog.sidebarUrls().value(1), QUrl::fromLocalFile(second));
    }
}

} // namespace
} // namespace virelda::test
