// A contact sheet of every scene of the child's room and the attic as the game shows them,
// one picture per state (kidsroom-contact.png in the working folder, the pictures beside it
// in kidsroom-contact/).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "../groundfloor/GroundFloorTest.h"

using groundfloor::RoomTest;
namespace fs = std::filesystem;

namespace {

// The name serves as the trace label and as the picture's file name, so it must be unique or one
// shot would overwrite another. The progress is loaded first, then the taps are made in order.
struct Shot {
    const char* name;
    const char* scene;
    eng::Json progress;
    std::vector<const char*> taps;
};

// It adds nothing to its base and only gives the contact sheet a suite name of its own, by which
// it can be run or left out.
class KidsRoomContact : public RoomTest {};

TEST_F(KidsRoomContact, ContactSheetOfEveryScene) {
    // Every coin is on the disc, but the Horse lies in slot 8, the centre, and section 2 is empty.
    // The picture thus shows a filled disc that is not yet solved.
    const eng::Json allCoins = {{"0", "Sun"},   {"1", "Fetus"}, {"2", "empty"}, {"3", "Diploma"},
                                {"4", "Sword"}, {"5", "Ring"},  {"6", "Cane"},  {"7", "Skull"},
                                {"8", "Horse"}, {"9", "empty"}};
    // A state is reached either through its saved record or by tapping. The two wheel note pages
    // show both ways: the first is opened by a tap, the second is restored from the stored page.
    const Shot shots[] = {
        {"kidsroom", "KidsRoom", eng::Json::object(), {}},
        {"kidsroom_done",
         "KidsRoom",
         {{"KidsBed", {{"pillow", "off"}}},
          {"KidsBox", {{"Lid", "open"}}},
          {"KidsDesk", {{"Lid", "open"}}}},
         {}},
        {"kidsroom_book", "KidsRoom", eng::Json::object(), {"hit_Book"}},
        {"kidsbed", "KidsBed", eng::Json::object(), {}},
        {"kidsbed_open",
         "KidsBed",
         {{"KidsBed", {{"pillow", "off"}}},
          {"KidsBox", {{"DragonFly", "attached"}, {"Lid", "open"}}}},
         {}},
        {"kidsbox", "KidsBox", {{"KidsBox", {{"DragonFly", "attached"}}}}, {}},
        {"kidsbox_open",
         "KidsBox",
         {{"KidsBox", {{"DragonFly", "attached"}, {"Lid", "open"}}}},
         {}},
        {"underbed", "KidsRoomUnderBed", eng::Json::object(), {}},
        {"kidsdesk", "KidsDesk", eng::Json::object(), {}},
        {"kidsdesk_open",
         "KidsDesk",
         {{"KidsDesk", {{"LittleHouse", "attached"}, {"Lid", "open"}}}},
         {}},
        {"wheelnotes_1", "KidsDesk", eng::Json::object(), {"hit_Sheets"}},
        {"wheelnotes_2", "KidsDesk", {{"KidsDesk", {{"Sheets", "open"}, {"currentPage", 1}}}}, {}},
        {"solarposter", "SolarPoster", eng::Json::object(), {}},
        {"attic", "Attic", eng::Json::object(), {}},
        {"attic_open",
         "Attic",
         {{"LifeDisc", {{"Solved", "yes"}}},
          {"Attic", {{"LifeDisc", "open"}}},
          {"Chest", {{"Lid", "open"}, {"CrowBar", "PickedUp"}}}},
         {}},
        {"chest", "Chest", eng::Json::object(), {}},
        {"chest_open",
         "Chest",
         {{"Chest", {{"LockPick", "open"}, {"Lid", "open"}}}, {"LockPick", {{"Solved", "yes"}}}},
         {}},
        {"lockpick",
         "LockPick",
         {{"LockPick", {{"ScrewDriver", "attached"}, {"HairPin", "attached"}}}},
         {}},
        {"lifedisc", "LifeDisc", {{"LifeDisc", allCoins}}, {}},
    };
    const fs::path dir = fs::current_path() / "kidsroom-contact";
    std::vector<fs::path> pictures;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(resume(s.scene, s.progress));
        for (const char* r : s.taps) tap(r);
        // The wait lets whatever the resume and the taps set going move on before the picture is
        // taken.
        d.advance(0.6);
        pictures.push_back(dir / (std::string(s.name) + ".png"));
        ASSERT_TRUE(d.snapshot(pictures.back().string()));
    }
    const int cols = 3, w = 400, h = 240, gap = 8;
    // The division rounds up so that a part-filled last row gets its space. The 19 shots give (19
    // + 2) / 3 = 7 rows, and the sheet becomes 3 * 408 + 8 = 1232 by 7 * 248 + 8 = 1744 pixels.
    const int rows = int(pictures.size() + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, cols * (w + gap) + gap, rows * (h + gap) + gap, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0x17, 0x12, 0x2a));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SDL_Surface* pic = IMG_Load(pictures[i].string().c_str());
        ASSERT_NE(pic, nullptr) << pictures[i];
        // Cells fill from left to right, then downwards. Picture 4 is in column 1 of row 1, so it
        // starts at x = 8 + 408 = 416 and y = 8 + 248 = 256.
        SDL_Rect to{gap + int(i % cols) * (w + gap), gap + int(i / cols) * (h + gap), w, h};
        SDL_BlitScaled(pic, nullptr, sheet, &to);
        SDL_FreeSurface(pic);
    }
    const fs::path out = fs::current_path() / "kidsroom-contact.png";
    // The save returns 0 on success. A failure is only noted and does not end the test, so the
    // sheet is still freed on the next line.
    EXPECT_EQ(IMG_SavePNG(sheet, out.string().c_str()), 0);
    SDL_FreeSurface(sheet);
    EXPECT_TRUE(fs::exists(out));
}

}  // namespace
