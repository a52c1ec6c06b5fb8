/*
 * Keeps the fixed table of the twelve constellations and derives from it what the star chart
 * needs: lookups, cycle neighbours, texture names, display texts and the order of the star
 * pictures. The data sits in one function-local static that the lookups share, so references and
 * pointers into it stay good for the rest of the run. Position carries meaning in the table: the
 * rows form the cycle, the named stars stand in the order they are tested for taps, and a lesser
 * star's number is its place in the colour list.
 */
#include "screens/ingamescreens/observatory/StarCatalogue.h"

#include <algorithm>
#include <cctype>

namespace stars {

namespace {

// Both spellings end up inside picture field names that the scene looks up in its layout, so a row
// must use the one its drawing uses.
constexpr const char* kLesser = "_lesser_";
constexpr const char* kLessor = "_lessor_";

// Built on first use: the record tables of other files ask for it while they are made.
const std::array<Constellation, 12>& table() {
    // Rows are filled by position, and a row that stops before the last member leaves `rectangles`
    // false. Only Taurus sets it.
    static const std::array<Constellation, 12> kCatalogue = {{
        {"Capricornus",
         {{"Deneb_Algiedi", "white"},
          {"Nashira", "green"},
          {"Iota_Capricorni", "yellow"},
          {"Dorsum", "white"},
          {"Baten_Algiedi", "red"},
          {"Dabih", "blue"},
          {"Algiedi", "blue"}},
         {"blue", "white"},
         kLesser},
        {"Aquarius",
         {{"Scheat", "white"},
          {"Ekchusis", "green"},
          {"Situla", "white"},
          {"Ancha", "yellow"},
          {"Sadalmelik", "white"},
          {"Sadalsuud", "green"},
          {"Albali", "blue"}},
         {"white", "blue", "blue", "white", "white", "blue"},
         kLessor},
        {"Pisces",
         {{"Anunitum", "blue"},
          {"Alpherg", "white"},
          {"Nu_Piscium", "yellow"},
          {"Kaht", "yellow"},
          {"Linteum", "red"},
          {"Simmah", "blue"}},
         {"blue", "blue", "white", "blue", "white", "blue", "white", "blue"},
         kLessor},
        {"Aries",
         {{"Bharani", "yellow"}, {"Hamal", "white"}, {"Sheratan", "red"}, {"Mesarthim", "red"}},
         {},
         kLesser},
        {"Taurus",
         {{"Alhecka", "blue"},
          {"Alnath", "white"},
          {"Aldebaran", "red"},
          {"Ain", "red"},
          {"Hyadum", "blue"},
          {"Elthor", "white"}},
         {"white", "blue", "white", "blue"},
         kLesser,
         true},
        {"Gemini",
         {{"Pollux", "yellow"},
          {"Castor", "white"},
          {"Wasat", "yellow"},
          {"Epsilon_Geminorum", "blue"},
          {"Tejat_Posterior", "blue"},
          {"Alhena", "green"},
          {"Alzirr", "white"}},
         {"blue", "white"},
         kLessor},
        {"Cancer",
         {{"Decapoda", "yellow"},
          {"Asellus_Borealis", "white"},
          {"Asellus_Australis", "white"},
          {"Acubens", "red"},
          {"Altarf", "blue"}},
         {},
         kLesser},
        {"Leo",
         {{"Denebola", "red"},
          {"Zosma", "yellow"},
          {"Algieba", "white"},
          {"Vethara", "blue"},
          {"Adhafera", "blue"},
          {"Ras_Elased", "white"}},
         {"white", "blue"},
         kLesser},
        {"Virgo",
         {{"Zavijava", "yellow"},
          {"Porrina", "blue"},
          {"Vindemaitrix", "white"},
          {"Kheze", "white"},
          {"Spica", "yellow"},
          {"Syrma", "blue"},
          {"Rijl_Alawwa", "white"}},
         {"blue", "blue", "white", "blue"},
         kLesser},
        {"Libre",
         {{"Zubenelgenubi", "white"},
          {"Zubeneschamali", "blue"},
          {"Brachium", "red"},
          {"Zuben_Elakrab", "red"},
          {"Theta_Librae", "yellow"},
          {"Upsilon_Librae", "white"}},
         {"white", "blue"},
         kLesser},
        {"Scorpius",
         {{"Sargas", "yellow"},
          {"Shaula", "red"},
          {"Denebakrab", "blue"},
          {"Antares", "red"},
          {"Dschubba", "green"},
          {"Graffias", "yellow"},
          {"Jabbah", "yellow"}},
         {"white", "blue", "blue", "white", "blue", "blue", "white", "white", "yellow", "blue"},
         kLesser},
        {"Sagittarius",
         {{"Alnasl", "red"},
          {"Kaus_Austrailis", "white"},
          {"Kaus_Borealis", "white"},
          {"Polis", "blue"},
          {"Ascella", "red"},
          {"Nunki", "yellow"},
          {"Albaldah", "blue"},
          {"Rukbat", "yellow"},
          {"Arkab", "blue"}},
         {"blue", "white", "blue", "white", "blue", "blue", "white", "white", "blue", "white",
          "blue", "blue", "blue"},
         kLesser},
    }};
    return kCatalogue;
}

// Turns a zero-based index into a one-based, two-digit field name: Scorpius with i = 2 gives
// "scorpius_lesser_03".
std::string lesserField(const Constellation& c, std::size_t i) {
    std::string name = c.name;
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    // For the last of Sagittarius's thirteen, i = 12 makes n = 13 and the digits '1' and '3'; a
    // first star gets "01".
    const std::size_t n = i + 1;  // two digits: no constellation has a hundred
    return name + c.lesserWord + char('0' + n / 10 % 10) + char('0' + n % 10);
}

}  // namespace

const std::array<Constellation, 12>& catalogue() {
    return table();
}

// The match is exact, case included. The result points into the static table, so callers must not
// free it.
const Constellation* find(std::string_view name) {
    for (const Constellation& c : catalogue())
        if (name == c.name) return &c;
    return nullptr;
}

std::string neighbour(std::string_view name, bool next) {
    // Starting at 0 is what makes an unknown name act as Capricornus: next gives Aquarius,
    // previous gives Sagittarius.
    std::size_t i = 0;
    for (std::size_t k = 0; k < catalogue().size(); ++k)
        if (name == catalogue()[k].name) i = k;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: from 0, (0 +
    // 12 - 1) % 12 is 11. Going forward from 11, 12 % 12 is 0.
    const std::size_t n = catalogue().size();
    return catalogue()[next ? (i + 1) % n : (i + n - 1) % n].name;
}

std::string texture(const char* colour) {
    return std::string(colour) + "_star_001a001";
}

std::string displayText(std::string_view field) {
    if (field == "Situla") return "Situlai";
    std::string text(field);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

// Compares in display form, so "Ras Elased" and "Situlai" are accepted while the field names
// "Ras_Elased" and "Situla" are not.
bool isDisplayText(std::string_view text) {
    for (const Constellation& c : catalogue())
        for (const Star& s : c.named)
            if (displayText(s.field) == text) return true;
    return false;
}

std::vector<Picture> pictureOrder(const Constellation& c) {
    std::vector<Picture> order;
    for (const Star& s : c.named) order.push_back({s.field, s.colour, false});
    for (std::size_t i = 0; i < c.lesserColours.size(); ++i)
        order.push_back({lesserField(c, i), c.lesserColours[i], true});
    // Captures the vector by reference, so each call searches it as it stands then, also after an
    // erase.
    auto at = [&order](const std::string& field) {
        return std::find_if(order.begin(), order.end(),
                            [&](const Picture& p) { return p.field == field; });
    };
    // Two pictures stand out of the list's order: in Scorpius one lesser star lies beneath
    // all the named ones, and in Sagittarius Nunki comes after Albaldah.
    if (std::string_view(c.name) == "Scorpius") {
        // The iterator is used unchecked: this relies on Scorpius keeping at least three lesser
        // stars and the "_lesser_" spelling.
        auto it = at("scorpius_lesser_03");
        // Copied out first, since erase destroys the element and invalidates the iterator.
        Picture p = *it;
        order.erase(it);
        order.insert(order.begin(), p);
    } else if (std::string_view(c.name) == "Sagittarius") {
        auto it = at("Nunki");
        Picture p = *it;
        order.erase(it);
        // Albaldah is searched for only after the erase, which has shifted it down one place.
        // Ascella, Nunki, Albaldah becomes Ascella, Albaldah, Nunki; the tap order in the table is
        // not touched.
        order.insert(at("Albaldah") + 1, p);
    }
    return order;
}

}  // namespace stars
