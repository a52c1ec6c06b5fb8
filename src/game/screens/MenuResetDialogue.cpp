#include "screens/MenuResetDialogue.h"

#include "Game.h"
#include "Save.h"

MenuResetDialogue::MenuResetDialogue(eng::AssetManager& textureRef) : assets_(textureRef) {
    added_ = addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) {
        removeEventListener(added_);
        build();
    });
}

void MenuResetDialogue::build() {
    transbg =
        std::make_shared<eng::Quad>(float(Game::STAGE_WIDTH), float(Game::STAGE_HEIGHT), 0x000000);
    transbg->setAlpha(0.5f);
    addChild(transbg);
    bg = std::make_shared<eng::Image>(assets_.getTexture("Reset_bg"));
    bg->setPosition((Game::STAGE_WIDTH - bg->width()) / 2, 35);
    bg->setTouchable(false);
    addChild(bg);
    dialog = std::make_shared<eng::Image>(assets_.getTexture("Reset_Dialog"));
    dialog->setPosition((Game::STAGE_WIDTH - dialog->width()) / 2,
                        35 + (bg->height() - dialog->height()) / 2);
    dialog->setTouchable(false);
    addChild(dialog);
    CreateHits();
    confirm = std::make_shared<eng::Image>(assets_.getTexture("Reset_confim"));
    confirm->setPosition((Game::STAGE_WIDTH - confirm->width()) / 2,
                         35 + (bg->height() - confirm->height()) / 2);
    confirm->setAlpha(0);
    confirm->setTouchable(false);
    addChild(confirm);
}

void MenuResetDialogue::CreateHits() {
    // The yes answer is the left half of the question picture, the no answer the right.
    const float x = dialog->x(), y = dialog->y(), w = dialog->width(), h = dialog->height();
    const float mid = x + w / 2;
    hit_yes = std::make_shared<eng::Polygon>(
        std::vector<eng::Point>{{x, y}, {mid, y}, {mid, y + h}, {x, y + h}});
    hit_no = std::make_shared<eng::Polygon>(
        std::vector<eng::Point>{{mid, y}, {x + w, y}, {x + w, y + h}, {mid, y + h}});
    for (const auto& hit : {hit_yes, hit_no}) {
        hit->setAlpha(0);
        hit->setTouchable(false);
        addChild(hit);
    }
}

void MenuResetDialogue::ResetGame() {
    if (Game* game = Game::root(this)) game->SavedGame->ClearSavedGame();
    if (confirm) confirm->setAlpha(1);
    if (dialog) dialog->setAlpha(0);
}
