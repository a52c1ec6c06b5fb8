#pragma once
// The one table of the game's scene classes. Everything that lists scenes comes from it:
// the registry's resumable classes and story sequences, the host's name slots
// (GamePlayHandler::KitchenObj ...) and the name constants below, so a misspelt class in a
// scene change fails to compile:
//
//   FadeOut(SceneName::Kitchen, GamePlayHandler::KitchenObj);
//   addGoBack(SceneName::DiningRoom);
//
// MARROWCREST_SCENES(X) calls X(Class, area, resumable, slot) once per class:
//   Class      the class name, also the name the scene saves as the current room;
//   area       its folder under screens/ingamescreens/ (and tests/game/);
//   resumable  true for the classes that save themselves as the current room, false for
//              the story sequences (created by name, never resumed);
//   slot       the place of its name slot ("<Class>Obj") among the host's slots.
// The introduction is the one scene outside the table: it has no name slot, is never
// resumed and exists before the HUD.
//
// Adding a row is all a new class needs before its .h/.cpp pair registers it with
// MC_REGISTER_SCENE; until then the host shows a stand-in for it.

// clang-format off
#define MARROWCREST_SCENES(X) \
    /* front of the house and ground floor */ \
    X(FrontDoor, groundfloor, true, 34) \
    X(BirdHouse, groundfloor, true, 14) \
    X(Foyer, groundfloor, true, 32) \
    X(Bench, groundfloor, true, 12) \
    X(LivingRoom, groundfloor, true, 52) \
    X(CoffeeTable, groundfloor, true, 23) \
    X(CoffeeTableCloseUp, groundfloor, true, 24) \
    X(ArmSphere, groundfloor, true, 2) \
    X(ConstelPainting, groundfloor, true, 26) \
    X(Masks, groundfloor, true, 55) \
    X(VantrelChair, groundfloor, true, 60) \
    X(DiningRoom, groundfloor, true, 29) \
    X(Clock, groundfloor, true, 19) \
    X(DiningTable, groundfloor, true, 30) \
    /* kitchen and backyard */ \
    X(Kitchen, kitchen, true, 45) \
    X(Fridge, kitchen, true, 33) \
    X(KitchenCabinet, kitchen, true, 46) \
    X(KitchenDrawers, kitchen, true, 0) \
    X(KitchenTable, kitchen, true, 47) \
    X(Oven, kitchen, true, 58) \
    X(Backyard, kitchen, true, 4) \
    X(TreeHouse, kitchen, true, 67) \
    X(Vista, kitchen, true, 71) \
    X(Well, kitchen, true, 73) \
    X(Arduino, kitchen, true, 1) \
    /* upper floor */ \
    X(Stairs, upperfloor, true, 62) \
    X(WheelLock, upperfloor, true, 74) \
    X(Vanity, upperfloor, true, 69) \
    X(SecondFloor, upperfloor, true, 63) \
    X(Hall, upperfloor, true, 35) \
    X(BedRoom, upperfloor, true, 9) \
    X(BathRoom, upperfloor, true, 5) \
    X(WallPics, upperfloor, true, 72) \
    X(BedRoomUnderBed, upperfloor, true, 11) \
    X(BedroomPaintings, upperfloor, true, 10) \
    X(Zovar, upperfloor, true, 51) \
    X(NightStand, upperfloor, true, 57) \
    X(BathRoomCabinet, upperfloor, true, 6) \
    X(BathTub, upperfloor, true, 7) \
    X(Mirror, upperfloor, true, 56) \
    /* child's room and attic */ \
    X(LifeDisc, kidsroom, true, 49) \
    X(SolarPoster, kidsroom, true, 64) \
    X(KidsRoom, kidsroom, true, 41) \
    X(Attic, kidsroom, true, 3) \
    X(KidsRoomUnderBed, kidsroom, true, 44) \
    X(KidsBed, kidsroom, true, 40) \
    X(KidsBox, kidsroom, true, 42) \
    X(KidsDesk, kidsroom, true, 43) \
    X(Chest, kidsroom, true, 20) \
    X(LockPick, kidsroom, true, 53) \
    /* laboratory */ \
    X(Lab, lab, true, 48) \
    X(BioPuzzle, lab, true, 13) \
    X(ChemSet, lab, true, 21) \
    X(Desk, lab, true, 27) \
    X(DeskDetail, lab, true, 28) \
    X(Computer, lab, true, 22) \
    /* observatory */ \
    X(Telescope, observatory, true, 66) \
    X(Quantum, observatory, true, 61) \
    X(FourDisc, observatory, true, 31) \
    X(StarWheel, observatory, true, 65) \
    /* basement, cave and rocket hangar */ \
    X(Basement, underground, true, 8) \
    X(Vault, underground, true, 70) \
    X(Calculator, underground, true, 17) \
    X(HatchPuzzle, underground, true, 39) \
    X(Hatch, underground, true, 38) \
    X(Coffin, underground, true, 25) \
    X(LionDoor, underground, true, 50) \
    X(Cave, underground, true, 16) \
    X(MagicDesk, underground, true, 54) \
    X(Cauldron, underground, true, 18) \
    X(Tunnel, underground, true, 68) \
    X(Hanger, underground, true, 36) \
    X(HangerSwitch, underground, true, 37) \
    /* story sequences */ \
    X(Capsule, underground, false, 15) \
    X(Outtro, underground, false, 59)
// clang-format on

// The class name of every scene of the game, as a constant: SceneName::Foyer is "Foyer".
struct SceneName {
#define MARROWCREST_SCENE_NAME(Class, area, resumable, slot) \
    static constexpr const char* Class = #Class;
    MARROWCREST_SCENES(MARROWCREST_SCENE_NAME)
#undef MARROWCREST_SCENE_NAME
    static constexpr const char* IntroSequence = "IntroSequence";
};
