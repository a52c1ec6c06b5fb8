#pragma once
// Scene tests of the kitchen and the backyard: the ground floor's room fixture (the real
// game, headless, resumed in one room from a made-up progress store).
#include <string>

#include "../groundfloor/GroundFloorTest.h"
#include "Game.h"
#include "screens/inventory/Inventory.h"
#include "screens/sounds/Music.h"

namespace kitchen {

class Area : public groundfloor::RoomTest {
  protected:
    // No piece plays, whatever an earlier test started.
    void silence() {
        d.game().MusicObj->soundManager.stopAllSounds();
        d.game().MusicObj->currentSong.reset();
    }
    // The remark the read-out bar shows now ("" when it is hidden).
    std::string shownRemark() const { return d.readoutShown() ? d.readoutText() : ""; }
    // After a pick-up: the sound came, then the close-up and the opened bar are put away.
    bool pickUpHeard();
    bool crossFading() const;
    bool blackingOut() const;
};

}  // namespace kitchen
