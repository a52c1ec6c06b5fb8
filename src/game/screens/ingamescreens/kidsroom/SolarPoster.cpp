/*
 * Shows the solar system poster and answers taps on it with remarks. Loading adds a region for
 * each body in kBodies, reads from the coffee table's record whether the planet book has been
 * opened, and ties each region to bodyRemark(). That flag chooses between the bare name and the
 * longer text with the symbol's colour. Taps that hit no body get the chart's general remark.
 */
#include "screens/ingamescreens/kidsroom/SolarPoster.h"

#include <array>

#include "Clues.h"
#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(SolarPoster);

namespace {

constexpr const char* kRecord = "SolarPoster";

struct Body {
    const char* region;
    const char* shortText;
    const char* longText;  // the symbol's colour follows, but for the Sun
};

// The Sun first, then the planets outward; the colour of body i is the sphere's light i.
constexpr std::array<Body, 9> kBodies = {{
    {"hit_sun", "The Sun", "The Sun, who is at the center of our solar system."},
    {"hit_mercury", "Mercury", "Mercury, closest to the Sun."},
    {"hit_venus", "Venus", "Venus, 2nd planet from the Sun."},
    {"hit_earth", "Earth", "Earth, 3rd from the Sun."},
    {"hit_mars", "Mars", "Mars, the 4th planet from the Sun."},
    {"hit_jupiter", "Juptier", "Jupiter, 5th from the Sun."},
    {"hit_staturn", "Saturn", "Saturn, 6th from the Sun."},
    {"hit_uranus", "Uranus", "Uranus, 7th from the Sun."},
    {"hit_neptune", "Neptune", "Neptune, the farthest planet from the Sun."},
}};
// bodyRemark() uses one index for both tables, so they must stay equal in length and order.
static_assert(kBodies.size() == clues::kSphereColours.size());

}  // namespace

SolarPoster::SolarPoster(eng::AssetManager& assets, Game& game)
    : Scene(assets, game, SceneName::SolarPoster) {}

Scene::FileTable SolarPoster::files() const {
    return {{"solarPoster_01", "plate_solarPoster_v001a002.jpg"}};
}

// Body 4 gives "Mars" before the book is opened, and afterwards its long text plus the colour at
// index 4. The Sun's text goes without a colour.
std::string SolarPoster::bodyRemark(int body, bool opened) {
    if (body < 0 || body >= int(kBodies.size())) return std::string(kChartRemark);
    const Body& b = kBodies[size_t(body)];
    if (!opened) return b.shortText;
    if (body == 0) return b.longText;
    std::string colour(clues::kSphereColours[size_t(body)]);
    // Capitalises by plain letter arithmetic, so colour names must begin with a lower-case a to z.
    if (!colour.empty()) colour[0] = char(colour[0] - 'a' + 'A');
    return std::string(b.longText) + " It's symbol here is " + colour + ".";
}

void SolarPoster::onLoadAssets() {
    addPlate("plate_solarPoster_v001a002");
    CreatePlanetHits();
    addGoBack(SceneName::KidsRoom, GamePlayHandler::KidsRoomObj);
    // Written on the first visit only; later visits find the record and leave it alone.
    if (!hasRecord(kRecord)) setRecord(kRecord, "HasBeenScene", "yes");
    // Either word of the planet book counts: it has been opened.
    BookRead = recordIs("CoffeeTableCloseUp", "Book", "open") ||
               recordIs("CoffeeTableCloseUp", "Book", "closed");
    // The index is captured by value, as the loop variable is gone by the time of a tap; BookRead
    // is read when the tap comes.
    for (int i = 0; i < int(kBodies.size()); ++i)
        onTap(kBodies[size_t(i)].region, [this, i] { remark(bodyRemark(i, BookRead)); });
}

void SolarPoster::CreatePlanetHits() {
    for (const Body& b : kBodies) addRegion(b.region);
}

void SolarPoster::onMissedTap(eng::Point) {
    remark(std::string(kChartRemark));
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("SolarPoster", {{"HasBeenScene", records::oneOf({"yes"})}});
