// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An editor window shown and active with one level opened from a folder of its own, the keys
// going to the map: where the tests of the tools and of reshaping start.

#include "EditorWindow.h"
#include "MapView.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace virelda::test {

class EditorOnLevel : public ::testing::Test {
protected:
    EditorOnLevel(const std::string& fileName, const std::string& level)
    {
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
        window.openFile(folder.write(fileName, level));
        view->setFocus();
    }

    LevelFolder folder;
    editor::EditorWindow window;
    editor::MapView* view = window.mapView();
    editor::LevelDocument& document = window.document();
};

} // namespace virelda::test
