// The bird house and the shoe bench: one make of close-up, told by one table. A lid that
// toggles with two outlines, one item picked up once, remarks, and a go-back to the parent.
#include <gtest/gtest.h>

#include <ostream>

#include "kit/SceneTest.h"
#include "screens/Scene.h"
#include "screens/inventory/Inventory.h"

using Strings = std::vector<std::string>;

namespace {

// Holds all that differs between the two close-ups, so that one set of tests serves both. An empty
// string in the last two fields means that the scene has no such region.
struct Box {
    const char* scene;
    const char* parent;
    const char* parentRegion;  // the parent's way into the close-up
    const char* lid;
    const char* openPicture;
    const char* itemRegion;
    const char* itemSub;
    const char* itemPicture;
    const char* item;
    const char* icon;
    const char* alwaysRegion;  // a remark at any time
    const char* alwaysRemark;
    const char* openOnlyRegion;  // a remark only while open ("" none)
    const char* openOnlyRemark;
};

const Box kBoxes[] = {
    {"BirdHouse", "FrontDoor", "hit_birdhouse", "hit_BirdHouse_Closed",
     "element_birdhouse_cover_v002a002", "hit_FrontDoorKey", "key", "element_key_v002a003",
     "item_FrontDoorKey", "element_FrontDoorKey_v002a001", "hit_bushes",
     "The thorns will cut my hands.", "hit_eggs", "Better I don't touch the eggs..."},
    {"Bench", "Foyer", "hit_Bench", "hit_cover", "element_bench_bench_open_v001a002", "hit_rope",
     "rope", "element_rope_v001a001", "item_Rope", "element_inven_rope_v001a001", "hit_shoes",
     "A modest number of shoes.", "", ""},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Box.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Box& b, std::ostream* os) {
    *os << b.scene;
}

class LidCloseUp : public kit::SceneTest, public ::testing::WithParamInterface<Box> {
  protected:
    eng::Json noBells() const { return {{"MusicQues", {{"FrontDoor_01", true}}}}; }
    // Puts the record under the scene's own key beside the used-up bell cue: {"cover": "open"} for
    // the bench gives a progress with MusicQues and Bench.
    eng::Json with(const eng::Json& record) const {
        eng::Json p = noBells();
        p[GetParam().scene] = record;
        return p;
    }
};

TEST_P(LidCloseUp, TheFirstLidTapMakesTheRecordWithOnlyTheLid) {
    const Box& b = GetParam();
    ASSERT_TRUE(resume(b.scene, noBells()));
    EXPECT_FALSE(shows(b.openPicture));
    EXPECT_FALSE(regionAnswers(b.itemRegion));
    tap(b.lid);
    EXPECT_EQ(newSounds(), Strings{"BoxOpen"});
    // Compares the whole record, so an item key written too early would fail here as well.
    EXPECT_EQ(stored(b.scene), (eng::Json{{"cover", "open"}}));
    EXPECT_TRUE(shows(b.openPicture));
    EXPECT_TRUE(shows(b.itemPicture));
    EXPECT_TRUE(regionAnswers(b.itemRegion));
}

// The item lies inside the closed lid's outline: the tap that opens never takes it.
TEST_P(LidCloseUp, TheTapThatOpensTheLidDoesNotTakeTheItem) {
    const Box& b = GetParam();
    ASSERT_TRUE(resume(b.scene, noBells()));
    // The point comes from the layout because the item's region does not answer while the lid is
    // shut. The next check makes sure that the point really lies under the lid; otherwise the tap
    // would prove nothing.
    const eng::Point p = layoutPoint(b.scene, b.itemRegion);
    ASSERT_TRUE(current().regionNamed(b.lid)->containsStagePoint(p));
    d->tap(p.x, p.y);
    EXPECT_EQ(newSounds(), Strings{"BoxOpen"});
    EXPECT_TRUE(stored(b.scene, b.itemSub).is_null());
    EXPECT_FALSE(inv().holds(b.item));
}

TEST_P(LidCloseUp, AnItemTakenStaysGoneThroughClosingAndReopening) {
    const Box& b = GetParam();
    ASSERT_TRUE(resume(b.scene, with({{"cover", "open"}})));
    tap(b.itemRegion);
    EXPECT_EQ(stored(b.scene, b.itemSub), "PickedUp");
    EXPECT_FALSE(shows(b.itemPicture));
    EXPECT_TRUE(inv().holds(b.item));
    EXPECT_EQ(d->armedItem(), b.item);  // armed at once, shown in the close-up
    EXPECT_TRUE(inv().closeUpOpen());
    // Taking the item opens its close-up in the inventory, which is shut here before the lid is
    // tapped again.
    ASSERT_TRUE(d->closeCloseUp());
    EXPECT_EQ(inv().list(), (eng::Json::array({{b.item, b.icon, 0, 1}})));
    // Drops the sounds of the pick-up, so that the lists below hold the lid's sounds alone.
    newSounds();

    tap(b.lid);
    EXPECT_EQ(newSounds(), Strings{"BoxClose"});
    EXPECT_EQ(stored(b.scene, "cover"), "closed");
    EXPECT_FALSE(regionAnswers(b.itemRegion));
    tap(b.lid);
    EXPECT_EQ(newSounds(), Strings{"BoxOpen"});
    EXPECT_FALSE(shows(b.itemPicture));
    tap(b.itemRegion);  // its place is empty now
    EXPECT_TRUE(newSounds().empty());
    // Still one entry: tapping the empty place neither adds the item again nor makes a sound.
    EXPECT_EQ(inv().list().size(), 1u);
}

// Leaves by the go-back and comes in again through the parent, so the open lid has to come from
// the stored record and not from the scene object that was left.
TEST_P(LidCloseUp, ALidLeftOpenIsOpenInTheParentAndOnReturn) {
    const Box& b = GetParam();
    ASSERT_TRUE(resume(b.scene, noBells()));
    tap(b.lid);
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), (Strings{"BoxOpen", "Powm"}));
    ASSERT_TRUE(arrive(b.parent));
    tap(b.parentRegion);
    ASSERT_TRUE(arrive(b.scene));
    EXPECT_TRUE(shows(b.openPicture));
    EXPECT_TRUE(shows(b.itemPicture));
    EXPECT_TRUE(regionAnswers(b.itemRegion));
    // the lid region now lies in its open outline, clear of the item
    EXPECT_FALSE(
        current().regionNamed(b.lid)->containsStagePoint(layoutPoint(b.scene, b.itemRegion)));
}

TEST_P(LidCloseUp, AResumedGameRestoresTheLidAndTheItem) {
    const Box& b = GetParam();
    // The lid and the item are restored from separate keys: the lid stands open, yet the item's
    // picture stays hidden.
    ASSERT_TRUE(resume(b.scene, with({{"cover", "open"}, {b.itemSub, "PickedUp"}})));
    EXPECT_TRUE(shows(b.openPicture));
    EXPECT_FALSE(shows(b.itemPicture));
    EXPECT_EQ(stored("CurrentRoomClass"), b.scene);
    tap(b.lid);
    EXPECT_EQ(newSounds(), Strings{"BoxClose"});
    EXPECT_FALSE(shows(b.openPicture));
}

TEST_P(LidCloseUp, RemarksWithTheLidClosedAndOpen) {
    const Box& b = GetParam();
    ASSERT_TRUE(resume(b.scene, noBells()));
    tap(b.alwaysRegion);
    EXPECT_EQ(d->readoutText(), b.alwaysRemark);
    // The second tap dismisses the remark, so the check for no readout below is not misled by it.
    tap(b.alwaysRegion);
    d->advance(0.6);
    // Only the bird house has such a region; for the bench the test ends here.
    if (*b.openOnlyRegion) {
        const eng::Point p = layoutPoint(b.scene, b.openOnlyRegion);
        d->tap(p.x, p.y);  // closed: this opens the lid and says nothing
        EXPECT_FALSE(d->readoutShown());
        // Reading the list also empties it, so the later check sees only what the remark's own tap
        // plays.
        EXPECT_EQ(newSounds(), Strings{"BoxOpen"});
        tap(b.openOnlyRegion);
        EXPECT_EQ(d->readoutText(), b.openOnlyRemark);
        EXPECT_TRUE(newSounds().empty());
    }
}

// Names the cases after their scenes. Such names must be unique and free of spaces and
// punctuation, which a new row in the table has to respect.
INSTANTIATE_TEST_SUITE_P(GroundFloor, LidCloseUp, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
