// The power cylinder: its entry states, the lid, the receiver's answers, the tube set in,
// taken out and locked in, and the busy fades.
#include "ObservatoryRig.h"
#include "screens/ingamescreens/observatory/Quantum.h"

namespace {

using obstest::ObservatoryGame;

// Each test writes a save record, enters the cylinder scene through the shared rig, taps its
// regions and compares pictures, saved values, remarks and sounds. The state that links the steps
// is the saved PowerTubed value: setting the tube in writes attached, closing the lid over it
// writes green, opening a green cylinder writes attached again, and taking the tube out writes
// PickedUp. The yellow and green fades hold off touches, so a test has to advance the clock past
// them before its next tap counts.
constexpr const char* kTube = "item_PowerTube";
// Two separate records are set here because the scene reads them for different things: Telescope's
// Red decides the red or blue look and the body remark, while FourDisc's Solved decides how the
// receiver answers.
constexpr const char* kSolvedOnly =
    R"({"FourDisc": {"Solved": "yes"}, "Telescope": {"Red": "yes"}})";

class QuantumGame : public ObservatoryGame {
  protected:
    Quantum& cyl() { return scene<Quantum>(); }
    // A null tube leaves the Quantum record out entirely, which is not the same as PickedUp: the
    // receiver words its remark differently for the two.
    static eng::Json solvedWith(const char* tube) {
        eng::Json r = eng::Json::parse(kSolvedOnly);
        if (tube) r["Quantum"] = {{"PowerTubed", tube}};
        return r;
    }
    // A missing or non-string value reads as an empty string, so a comparison fails plainly
    // instead of get throwing on the wrong type.
    std::string tubeState() {
        const eng::Json v = sub("Quantum", "PowerTubed");
        return v.is_string() ? v.get<std::string>() : "";
    }
};

TEST_F(QuantumGame, EntryStates) {
    struct Case {
        eng::Json records;
        bool lidOpen, yellow, green, red;
    } const cases[] = {
        {eng::Json::object(), false, false, false, false},
        {solvedWith(nullptr), false, false, false, true},
        {solvedWith("attached"), true, true, false, true},
        {solvedWith("green"), false, false, true, true},
        {solvedWith("PickedUp"), false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records.dump());
        enterAt("Quantum", c.records);
        // Attached is the one state here that opens the lid on entry; green, PickedUp and no
        // record all start closed.
        EXPECT_EQ(cyl().LidOpen, c.lidOpen);
        EXPECT_EQ(cyl().bgYellow->alpha() == 1, c.yellow);
        EXPECT_EQ(cyl().bgGreen->alpha() == 1, c.green);
        // The lid picture is hidden in every entry state, even in the attached one where LidOpen
        // is true, so its alpha alone does not tell whether the lid is open.
        EXPECT_EQ(cyl().lid->alpha(), 0);
        EXPECT_EQ(regionAnswers("hit_Receiver"), c.lidOpen);
        EXPECT_TRUE(regionAnswers("hit_Lid"));
        // Comparing the name test with the flag checks both directions: the red plate must show
        // when Red is yes and must not show when there is no record.
        EXPECT_EQ(cyl().bg->texture()->name == "plate_quantum_red_closed_v001a002", c.red);
        EXPECT_EQ(cyl().lid->texture()->name == "element_quantum_red_open_v001a001", c.red);
    }
}

// The last case stores Red as no and still expects the blue remark, so the value has to be yes;
// the presence of the key is not enough. The remarks are compared letter for letter, spelling
// included.
TEST_F(QuantumGame, BodyRemarks) {
    struct Case {
        eng::Json records;
        const char* remark;
    } const cases[] = {
        {eng::Json::object(), "The large metal and glass cylinder. It glows blue."},
        {solvedWith(nullptr),
         "The large metal and glass cylinder is glowing red. It seems to be a power coverter."},
        {solvedWith("PickedUp"),
         "The large metal and glass cylinder is glowing red. It seems to be a power coverter."},
        {solvedWith("attached"), "The cylinder is a bight yellow."},
        {solvedWith("green"),
         "The power cylinder is glowing green and emitting a faint but steady hum."},
        {{{"Telescope", {{"Red", "no"}}}}, "The large metal and glass cylinder. It glows blue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records.dump());
        enterAt("Quantum", c.records);
        tap("hit_body");
        EXPECT_EQ(readout(), c.remark);
    }
}

TEST_F(QuantumGame, ReceiverAnswersWithoutTakingTheTube) {
    struct Case {
        const char* solved;
        const char* tube;  // the record, or null for none
        const char* armed;
        const char* remark;
    } const cases[] = {
        {"yes", "PickedUp", "item_Matches", "That doesn't fit."},
        {"yes", "PickedUp", nullptr,
         "There's what looks like a slot to insert something long and cylindrical."},
        {"yes", nullptr, "item_Matches", "That doesn't fit."},
        {"yes", nullptr, nullptr,
         "There's what like a slot to insert something long and cylindrical."},
        {"no", nullptr, kTube,
         "It seems like the glowing tube should go here, but its blocked from fitting properly."},
        {nullptr, nullptr, kTube,
         "It seems like the glowing tube should go here, but its blocked from fitting properly."},
        {nullptr, nullptr, "item_Matches", "That item doesn't fit inside."},
        {nullptr, nullptr, nullptr,
         "There's an opening in the center for a long cylindrical object."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.solved ? c.solved : "-") + " " + (c.tube ? c.tube : "-") + " " +
                     (c.armed ? c.armed : "-"));
        // FourDisc's Solved is left out for null and written for no; both must lead to the same
        // blocked answer when the tube is armed.
        eng::Json r = eng::Json::object();
        if (c.solved) r["FourDisc"] = {{"Solved", c.solved}};
        if (c.tube) r["Quantum"] = {{"PowerTubed", c.tube}};
        std::vector<std::string> items;
        if (c.armed) items.push_back(c.armed);
        enterAt("Quantum", r, items);
        // With no attached tube the scene starts closed, and the receiver answers only while the
        // lid is open, so the lid has to be tapped first.
        tap("hit_Lid");
        mark();
        tap("hit_Receiver");
        EXPECT_EQ(readout(), c.remark);
        EXPECT_EQ(played("Thump"), 0);
        if (c.armed) {
            EXPECT_TRUE(inv().holds(c.armed));
        }
        // Opening the lid and being refused at the receiver must not create a Quantum record: one
        // exists afterwards only if the case stored it.
        EXPECT_EQ(record("Quantum").is_null(), c.tube == nullptr);
    }
}

// The way the tube goes in and is locked: set in (yellow fade, busy), closed over it (green
// fade, busy), then back to the dome.
TEST_F(QuantumGame, TubeInThenLidClosedPowersTheObservatory) {
    enterAt("Quantum", solvedWith(nullptr), {kTube});
    tap("hit_Lid");
    EXPECT_TRUE(cyl().LidOpen);
    EXPECT_EQ(cyl().lid->alpha(), 1);
    EXPECT_EQ(played("MetalBoxOpen"), 1);
    // Starts a fresh sound list, so that the exact order checked next holds the tube's two sounds
    // without the lid's MetalBoxOpen.
    mark();
    tap("hit_Receiver");
    EXPECT_EQ(playedInOrder(), (std::vector<std::string>{"Thump", "ItemPlace"}));
    EXPECT_FALSE(inv().holds(kTube));
    EXPECT_EQ(tubeState(), "attached");
    EXPECT_TRUE(cyl().Animating);
    tap("hit_Lid");  // ignored during the fade
    EXPECT_TRUE(cyl().LidOpen);
    // Just longer than the fade; a tap on the lid before this point is dropped, as the check above
    // shows.
    d->advance(1.55);
    EXPECT_FALSE(cyl().Animating);
    EXPECT_EQ(cyl().bgYellow->alpha(), 1);
    mark();
    tap("hit_Lid");
    EXPECT_EQ(playedInOrder(), (std::vector<std::string>{"MetalBoxClose", "PowerUp"}));
    // Green is saved at the tap that closes the lid, not when the fade ends, so a player who
    // leaves during the fade keeps the power.
    EXPECT_EQ(tubeState(), "green");
    EXPECT_FALSE(cyl().LidOpen);
    EXPECT_FALSE(regionAnswers("hit_Receiver"));
    EXPECT_TRUE(cyl().Animating);
    goBack();  // ignored during the fade
    EXPECT_EQ(played("Powm"), 0);
    d->advance(1.55);
    EXPECT_EQ(played("ComputerBeepsTwo"), 1);
    EXPECT_TRUE(leftFor("Telescope"));
}

TEST_F(QuantumGame, TakenOutAndSetInAgainAtOnce) {
    // An attached tube opens the lid on entry, so the receiver can be tapped straight away.
    enterAt("Quantum", solvedWith("attached"), {"item_Matches"});
    tap("hit_Receiver");  // with some other item armed the tube comes out
    EXPECT_EQ(played("AirRelease"), 1);
    EXPECT_EQ(tubeState(), "PickedUp");
    EXPECT_TRUE(inv().holds(kTube));
    // No time has been advanced since the tap: taking the tube out switches the yellow picture off
    // at once and shows the plain open lid, unlike setting it in, which fades.
    EXPECT_EQ(cyl().bgYellow->alpha(), 0);
    EXPECT_EQ(cyl().lid->alpha(), 1);
    closeTheCloseUp();
    mark();
    tap("hit_Receiver");  // the returned tube is armed
    EXPECT_EQ(played("Thump"), 1);
    EXPECT_EQ(tubeState(), "attached");
    // The yellow fade has to finish before the body answers a tap.
    d->advance(1.6);
    tap("hit_body");
    EXPECT_EQ(readout(), "The cylinder is a bight yellow.");
}

TEST_F(QuantumGame, OpeningAGreenCylinderUnpowersIt) {
    enterAt("Quantum", solvedWith("green"));
    tap("hit_Lid");
    EXPECT_EQ(tubeState(), "attached");
    EXPECT_TRUE(cyl().LidOpen);
    EXPECT_EQ(cyl().bgGreen->alpha(), 0);
    EXPECT_EQ(cyl().bgYellow->alpha(), 1);
    EXPECT_TRUE(regionAnswers("hit_Receiver"));
    // The picture is fetched before going back, so its alpha can be read afterwards without asking
    // for the scene again.
    auto lidYellow = cyl().lidYellow;
    mark();
    goBack();  // leaves with the lid shown closing; nothing saved
    const auto sounds = playedInOrder();
    // Guards the two index reads below; a shorter list would be read out of range.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0], "Powm");
    EXPECT_EQ(sounds[1], "MetalBoxClose");
    EXPECT_EQ(lidYellow->alpha(), 1);
    EXPECT_EQ(tubeState(), "attached");
    EXPECT_TRUE(leftFor("Telescope"));
    // The record is still attached on arrival at the Telescope and green four seconds later, so
    // that change comes after the cylinder has been left.
    d->advance(4);
    EXPECT_EQ(tubeState(), "green");
}

TEST_F(QuantumGame, EmptyLidOpensAndCloses) {
    enterAt("Quantum", eng::Json::object());
    tap("hit_Lid");
    EXPECT_TRUE(cyl().LidOpen);
    // No time passes between the two taps: without a tube, opening and closing start no fade that
    // would block the second one.
    tap("hit_Lid");
    EXPECT_FALSE(cyl().LidOpen);
    EXPECT_EQ(cyl().lid->alpha(), 0);
    EXPECT_EQ(played("MetalBoxOpen"), 1);
    EXPECT_EQ(played("MetalBoxClose"), 1);
    EXPECT_FALSE(regionAnswers("hit_Receiver"));
    EXPECT_TRUE(record("Quantum").is_null());
}

TEST(QuantumDrawing, RegionsApartAndClearOfTheGoBack) {
    const SceneLayout l = gftest::drawingOf("Quantum");
    // The closed lid's outline is allowed to overlap the receiver, which does not answer while the
    // lid is closed. The open outline is checked below with no such allowance, since both answer
    // then.
    gftest::expectRegionsApart(l, {"hit_body", "hit_Lid", "hit_Receiver"},
                               {{"hit_Lid", "hit_Receiver", 9999}});
    gftest::expectRegionsApart(l, {"hit_body", "hit_Lid_open", "hit_Receiver"});
}

}  // namespace

namespace {

// Play left through the menu during the green fade: the cylinder is powered already, and
// nothing of the scene runs on; the next visit shows it closed and green.
TEST_F(QuantumGame, LeavingPlayDuringThePowerUpKeepsItPowered) {
    // The lid is already open with the tube in, so the single tap below closes it and starts the
    // green fade.
    enterAt("Quantum", solvedWith("attached"));
    tap("hit_Lid");
    ASSERT_TRUE(cyl().Animating);
    leavePlay();
    d->advance(3);
    EXPECT_EQ(tubeState(), "green");
    resumePlay();
    ASSERT_EQ(d->sceneClass(), "Quantum");
    // Longer than the 1.55 seconds after which an undisturbed fade returns to the dome, so a
    // return left over from the first visit would show up as a change of scene.
    d->advance(2);
    EXPECT_EQ(d->sceneClass(), "Quantum");
    EXPECT_FALSE(cyl().LidOpen);
    EXPECT_EQ(cyl().bgGreen->alpha(), 1);
}

}  // namespace
