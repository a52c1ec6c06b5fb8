/*
 * Keeps the open-lid picture, the rope picture and the rope's tap region in step with one lid
 * state. The lid object says whether the lid is open, and CreateCoverHit() turns that answer into
 * what is shown and what can be tapped, once while loading and again after each tap on the cover.
 * The rope has its own word in the "Bench" record, so the lid can close and open without bringing
 * back a rope already taken.
 */
#include "screens/ingamescreens/groundfloor/Bench.h"

#include "screens/GamePlayHandler.h"
#include "screens/RecordShapes.h"
#include "screens/SceneRegistry.h"

MC_REGISTER_SCENE(Bench);

Bench::Bench(eng::AssetManager& assets, Game& game) : Scene(assets, game, SceneName::Bench) {}

Scene::FileTable Bench::files() const {
    return {
        {"bench_01", "element_bench_bench_open_v001a002.png"},
        {"bench_02", "element_rope_v001a001.png"},
        {"bench_03", "plate_bench_v001a002.jpg"},
    };
}

void Bench::onLoadAssets() {
    setTapMode(TapMode::Independent);
    addPlate("plate_bench_v001a002");
    Rope = addElement("element_rope_v001a001", false);
    addRegion("hit_shoes");
    addGoBack(SceneName::Foyer, GamePlayHandler::FoyerObj);
    cover = addElement("element_bench_bench_open_v001a002", false);
    setChildIndex(cover, 1);  // right above the plate, beneath the rope
    lid_ = std::make_unique<Lid>(*this, "Bench", "cover", "hit_cover", "hit_cover",
                                 "hit_cover_open", cover);
    // Registered without corners at first; CreateCoverHit() then has the lid object draw the
    // outline.
    addRegion("hit_cover", std::vector<eng::Point>{});
    CreateCoverHit(!lid_->isOpen());

    onTap("hit_shoes", [this] { remark("A modest number of shoes."); });
    onTap(
        "hit_rope", [this] { return lidOpen() && hasRecord("Bench"); },
        [this] {
            pickUpTap(*this, "Bench", "rope", Rope, ItemName::Rope, "element_inven_rope_v001a001");
        });
    onTap("hit_cover", [this] { CreateCoverHit(!lid_->toggle()); });
}

void Bench::CreateCoverHit(bool closed) {
    lid_->build();
    if (closed) {
        Rope->setAlpha(0);
        clearRegion("hit_rope");
    } else {
        // Opening the lid must not show a taken rope again, so the record decides: alpha 0 once
        // "rope" is picked up, 1 before.
        Rope->setAlpha(pickedUp(*this, "Bench", "rope") ? 0 : 1);
        addRegion("hit_rope");
    }
}

// The words this room's saved record holds; any other value reads as absent.
MC_RECORD_SHAPE("Bench", {{"cover", records::oneOf({"closed", "open"})},
                          {"rope", records::oneOf({"PickedUp"})}});
