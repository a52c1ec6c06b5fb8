#pragma once
// The reset dialogue of the options page: a half-dark layer with the question, yes and
// no; yes empties the progress store and shows the confirmation.
#include <memory>

#include "engine/assets.h"
#include "engine/display.h"

class MenuResetDialogue : public eng::Container {
  public:
    explicit MenuResetDialogue(eng::AssetManager& textureRef);

    // Empties the progress store and shows the confirmation in place of the question.
    void ResetGame();
    void CreateHits();

    std::shared_ptr<eng::Quad> transbg;
    std::shared_ptr<eng::Image> bg;
    std::shared_ptr<eng::Image> dialog;
    std::shared_ptr<eng::Polygon> hit_yes;
    std::shared_ptr<eng::Polygon> hit_no;
    std::shared_ptr<eng::Image> confirm;

  private:
    void build();
    eng::AssetManager& assets_;
    eng::ListenerId added_ = 0;
};
