// The cave desk: its three items taken once each, the skull, and the book that opens over
// the desk as one page, whose go-back closes it first and leaves only with the next tap.
#include <gtest/gtest.h>

#include "kit/SceneTest.h"
#include "screens/ingamescreens/underground/MagicDesk.h"

using Strings = std::vector<std::string>;

namespace {

// Takes the desk's items, then opens and closes the book over it, checking after each tap both
// what is seen and what is stored. Every item is an entry of the desk's record, which the cave
// also reads to draw its small copies. The book's entry is written when it opens or closes, not
// when the fade is over, so it also decides how a resumed desk looks. While the book is open it
// takes the taps and the first go-back for itself.
class MagicDeskScene : public kit::SceneTest {};

const char* kPoem = "A poem and a picture of a wheel composed of eight symbols.";

TEST_F(MagicDeskScene, EachItemIsTakenOnceAndTheCaveNoLongerShowsIt) {
    struct Item {
        const char* region;
        const char* sub;
        const char* item;
        const char* picture;
        const char* inCave;
    };
    // The desk's picture of the root and the cave's differ only in upper and lower case, so the
    // two names aren't interchangeable.
    const Item items[] = {
        {"hit_SunCoin", "SunCoin", "item_CoinSun", "element_coin_sun_v001a002",
         "element_sunCoin_v001a001"},
        {"hit_FetusCoin", "FetusCoin", "item_CoinFetus", "element_coin_fetus_v001a002",
         "element_fetusCoin_v001a001"},
        {"hit_ToguRoot", "ToguRoot", "item_ToguRoot", "element_ToguRoot_v001a002",
         "element_toguroot_v001a002"},
    };
    for (const Item& it : items) {
        SCOPED_TRACE(it.item);
        // Starting afresh for each item keeps the record down to one entry and the inventory to
        // one item, which the exact comparisons below rely on.
        ASSERT_TRUE(resume("MagicDesk"));
        EXPECT_TRUE(shows(it.picture));
        tap(it.region);
        EXPECT_EQ(newSounds().at(0), "ItemPickUp");
        EXPECT_EQ(d->armedItem(), it.item);
        EXPECT_FALSE(shows(it.picture));
        EXPECT_EQ(stored("MagicDesk"), (eng::Json{{it.sub, "PickedUp"}}));
        ASSERT_TRUE(d->closeCloseUp());
        newSounds();
        tap(it.region);
        EXPECT_TRUE(newSounds().empty());
        EXPECT_EQ(stored("Inventory").size(), 1u);
        ASSERT_TRUE(d->tapGoBack());
        EXPECT_EQ(newSounds(), Strings{"Powm"});
        ASSERT_TRUE(arrive("Cave"));
        // Compares addresses within the same table: of the three small copies only the one just
        // taken must be missing.
        for (const Item& other : items)
            EXPECT_EQ(shows(other.inCave), &other != &it) << other.inCave;
    }
    ASSERT_TRUE(resume("MagicDesk"));
    tap("hit_Skull");
    EXPECT_EQ(d->readoutText(), "A human skull.");
    EXPECT_TRUE(stored("MagicDesk").is_null());
}

TEST_F(MagicDeskScene, TheBookOpensOverTheDeskAndTheGoBackClosesItFirst) {
    ASSERT_TRUE(resume("MagicDesk"));
    tap("hit_letter");
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("MagicDesk", "Letter"), "open");
    ASSERT_TRUE(d->tapGoBack());  // ignored while it fades in
    tap("hit_openLetter");
    EXPECT_TRUE(newSounds().empty());
    EXPECT_FALSE(d->readoutShown());
    d->advance(0.5);
    // open: the desk does not answer, the page does
    for (const char* r : {"hit_SunCoin", "hit_Skull", "hit_letter"}) {
        // Taps the bare points of the desk's regions, because the page lies over them and should
        // be what answers.
        ASSERT_TRUE(d->regionPoint(r));
        d->tap(d->regionPoint(r)->x, d->regionPoint(r)->y);
    }
    EXPECT_TRUE(stored("Inventory").empty());
    EXPECT_EQ(d->readoutText(), kPoem);
    EXPECT_TRUE(newSounds().empty());
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_FALSE(d->readoutShown());
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
    EXPECT_EQ(stored("MagicDesk", "Letter"), "closed");
    EXPECT_EQ(d->sceneClass(), "MagicDesk");
    d->advance(0.6);
    // Once the fade-out is over the page's region is gone too, so the next go-back is free to
    // leave.
    EXPECT_FALSE(regionAnswers("hit_openLetter"));
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_EQ(newSounds(), Strings{"Powm"});
    EXPECT_TRUE(arrive("Cave"));
    EXPECT_EQ(stored("MagicDesk", "Letter"), "closed");
}

TEST_F(MagicDeskScene, ResumedWithTheBookOpenItShowsAtOnceAndAnswersAtOnce) {
    // No waiting after the resume (the 0), so full opacity here proves that the book didn't fade
    // in. The 1.2 s below make up for it before the first tap.
    ASSERT_TRUE(resume("MagicDesk", {{"MagicDesk", {{"Letter", "open"}}}}, 0));
    auto& desk = static_cast<MagicDesk&>(current());
    ASSERT_TRUE(desk.bookOverlay->layer());
    EXPECT_EQ(desk.bookOverlay->layer()->alpha(), 1);
    EXPECT_TRUE(newSounds().empty());
    d->advance(1.2);
    tap("hit_openLetter");
    EXPECT_EQ(d->readoutText(), kPoem);
    d->advance(2.8);
    // the go-back's tap only closes: the page never answers where the go-back lies
    ASSERT_TRUE(d->tapGoBack());
    EXPECT_FALSE(d->readoutShown());
    EXPECT_EQ(newSounds(), Strings{"PageTurn"});
}

}  // namespace
