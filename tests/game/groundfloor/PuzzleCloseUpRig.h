#pragma once
// The close-up puzzles of the ground floor: the kit's scene fixture (kit/SceneTest.h) and
// what their drawings must keep apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Game.h"
#include "PlayDriver.h"
#include "Save.h"
#include "engine/display.h"
#include "engine/geom.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "kit/SceneChecks.h"
#include "kit/SceneTest.h"
#include "screens/GamePlayHandler.h"
#include "screens/Scene.h"
#include "screens/SceneLayout.h"
#include "screens/SceneRegistry.h"
#include "screens/StandInScene.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemCatalogue.h"

namespace gftest {

// The close-up puzzles are tested on the kit's one fixture.
using CloseUpGame = kit::SceneTest;
using kit::kLobby;

// ---- the scenes' drawings ----

using kit::drawingOf;

// Points of the stage (every other one) inside both regions.
inline int sharedPoints(const SceneLayout& l, const std::string& a, const std::string& b) {
    const auto pa = l.region(a), pb = l.region(b);
    int n = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 800; x += 2)
            if (eng::polygonContains(pa, {float(x), float(y)}) &&
                eng::polygonContains(pb, {float(x), float(y)}))
                ++n;
    return n;
}

// Every region of `names` exists, no two share a point unless `together` lets them (a
// pair and the most points they may share), and none reaches under the go-back arrow.
inline void expectRegionsApart(
    const SceneLayout& l, const std::vector<std::string>& names,
    const std::vector<std::tuple<std::string, std::string, int>>& together = {}) {
    for (const auto& n : names) EXPECT_TRUE(l.hasRegion(n)) << n;
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            int allowed = 0;
            for (const auto& [a, b, most] : together)
                if ((a == names[i] && b == names[j]) || (a == names[j] && b == names[i]))
                    allowed = most;
            EXPECT_LE(sharedPoints(l, names[i], names[j]), allowed)
                << names[i] << " and " << names[j];
        }
    }
    for (const auto& n : names) {
        const auto poly = l.region(n);
        for (float y = GoBackButton::kY; y < GoBackButton::kY + 90; y += 2)
            for (float x = GoBackButton::kX; x < GoBackButton::kX + 106; x += 2)
                ASSERT_FALSE(eng::polygonContains(poly, {x, y}))
                    << n << " reaches under the go-back";
    }
}

}  // namespace gftest
