/*
 * Builds the reset dialogue when it reaches the stage: a half-dark layer, a backing picture, the
 * question, two invisible answer regions and a hidden confirmation, added in drawing order. The
 * regions take their place from the question picture. No tap is handled here: the code that shows
 * the dialogue has to test hit_yes and hit_no and call ResetGame(), which swaps question for
 * confirmation by alpha alone.
 */
#include "screens/MenuResetDialogue.h"

#include "Game.h"
#include "Save.h"

MenuResetDialogue::MenuResetDialogue(eng::AssetManager& textureRef) : assets_(textureRef) {
    added_ = addEventListener(eng::EventType::AddedToStage, [this](eng::Event&) {
        // Removed at first use; otherwise a second adding to the stage would build every layer
        // again.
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
    // Centred on the backing picture: with bg 300 high and dialog 260, y is 35 + 20 = 55.
    dialog->setPosition((Game::STAGE_WIDTH - dialog->width()) / 2,
                        35 + (bg->height() - dialog->height()) / 2);
    dialog->setTouchable(false);
    addChild(dialog);
    // Reads the question's position and size, so it must follow their setting above.
    CreateHits();
    confirm = std::make_shared<eng::Image>(assets_.getTexture("Reset_confim"));
    confirm->setPosition((Game::STAGE_WIDTH - confirm->width()) / 2,
                         35 + (bg->height() - confirm->height()) / 2);
    confirm->setAlpha(0);
    confirm->setTouchable(false);
    addChild(confirm);
}

void MenuResetDialogue::CreateHits() {
    // The answers stand side by side in the lower part of the question picture: yes at the
    // left, no at the right (in the picture's own 600 by 260 layout).
    const float x = dialog->x(), y = dialog->y(), w = dialog->width(), h = dialog->height();
    // l and r count in 600ths of the picture's width: at x 100 and width 600, yes spans 140 to
    // 360.
    auto box = [&](const char* name, float l, float r) {
        const float x0 = x + w * l / 600, x1 = x + w * r / 600;
        const float y0 = y + h * 140 / 260, y1 = y + h * 240 / 260;
        auto poly = std::make_shared<eng::Polygon>(
            std::vector<eng::Point>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
        poly->setName(name);
        poly->setAlpha(0);
        poly->setTouchable(false);
        addChild(poly);
        return poly;
    };
    hit_yes = box("hit_yes", 40, 260);
    hit_no = box("hit_no", 340, 560);
}

void MenuResetDialogue::ResetGame() {
    if (Game* game = Game::root(this)) game->SavedGame->ClearSavedGame();
    if (confirm) confirm->setAlpha(1);
    if (dialog) dialog->setAlpha(0);
}
