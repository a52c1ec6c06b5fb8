#pragma once
// The answers that a clue shows, a puzzle checks and a hint words. Each lives here once,
// so a clue, its puzzle and its hint can never disagree. Areas add theirs as they are built.
#include <array>
#include <string_view>

namespace clues {

// The three-wheel lock on the hall's heavy door: the stop frame each wheel must rest on
// (large and middle wheel: one of 0, 11, 23, 35, 47, 59, 71, 83, 95; small: 0, 11, 23).
// The child's desk draws and words its wheel notes from these.
inline constexpr int kWheelLockLargeStop = 47;
inline constexpr int kWheelLockMidStop = 23;
inline constexpr int kWheelLockSmallStop = 11;

// The cat in the bedroom portrait, named by its remark; the laboratory computer's login
// is the same word, in the small letters its letter pad steps through.
inline constexpr std::string_view kCatName = "Zovar";
inline constexpr std::string_view kLoginWord = "zovar";

// The order of the armillary sphere's lights, as the solar poster's long texts give it.
inline constexpr std::array<std::string_view, 9> kSphereColours = {
    "yellow", "red", "yellow", "blue", "red", "red", "yellow", "green", "blue"};

// The three codes the vault's calculator keypad must show at once, screen one to three;
// the child's history book prints them on its three pages.
inline constexpr std::array<std::string_view, 3> kVaultCodes = {"5830274", "3058246", "497305"};

// The star the chart must be set to, and the word of the hatch panel's seven wheels.
inline constexpr std::string_view kTargetStar = "Vethara";
inline constexpr std::string_view kHatchWord = "vethara";
// The star's constellation and its designation there: the capsule's side bears the
// constellation's three capital letters, the hatch platform its inscription, and the hatch
// panel's wheels start on the designation run together in small letters.
inline constexpr std::string_view kTargetConstellation = "Leo";
inline constexpr std::string_view kCapsuleLetters = "LEO";
inline constexpr std::string_view kTargetStarDesignation = "Alpha Leonis";
inline constexpr std::string_view kHatchStartWord = "aleonis";

// The life-disc puzzle's ring of coins as the cave book's wheel shows it, clockwise from
// the top, in the words of the puzzle's record.
inline constexpr std::array<std::string_view, 8> kLifeDiscWheel = {
    "Sun", "Fetus", "Horse", "Diploma", "Sword", "Ring", "Cane", "Skull"};

}  // namespace clues
