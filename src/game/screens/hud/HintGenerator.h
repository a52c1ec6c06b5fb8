#pragma once
// The two text generators of the hint dialogue: one hint and one solution for the player's
// next step, read afresh from the progress store at every call. The only state kept between
// calls is the hint generator's alternation flag, for the places that have a pair of hints.
#include <string>

class Game;

class HintGenerator {
  public:
    explicit HintGenerator(Game& game) : game(game) {}
    std::string GetHint();

    Game& game;
    bool rand = false;
};

class HintSolutionGenerator {
  public:
    explicit HintSolutionGenerator(Game& game) : game(game) {}
    std::string GetSolution();

    Game& game;
};
