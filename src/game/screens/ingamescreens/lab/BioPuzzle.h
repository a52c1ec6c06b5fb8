#pragma once
// The microscope of the laboratory: a honeycomb of 63 cells under the hood. A colour is
// armed with its button or its nozzle and dropped into cells, where colours add like
// light. Blue is there from the start, green and red once their filled tube is in the
// laboratory's machine. When the grid shows the target pattern it lights up white and the
// extract panel swings in; pressing it records the extraction and leads back to the
// laboratory, which then extracts the power tube.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "screens/Scene.h"

class BioPuzzle : public Scene {
  public:
    BioPuzzle(eng::AssetManager& assets, Game& game);

    static constexpr const char* kRecord = "BioPuzzle";
    static constexpr int kCells = 63;
    static constexpr float kPivotX = 46, kPivotY = 220;
    // The seven colour words a cell can hold.
    static constexpr std::array<std::string_view, 7> kColours = {
        "blue", "green", "red", "cyan", "magenta", "yellow", "white"};
    // What a tap does to a cell: its word ("" empty) with the armed colour ("" none).
    static std::string mix(std::string_view cell, std::string_view armed);
    // The target colour of cell n (1 to 63), "" where the cell must stay empty.
    static std::string_view targetOf(int n);
    // A stored HexArray as the grid: 63 keys, each a colour word or null. Anything that is
    // no map, and any value that is no colour word, reads as empty.
    static eng::Json gridFrom(const eng::Json* stored);
    // The grid shows the target pattern.
    static bool matchesTarget(const eng::Json& grid);

    // "" (nothing armed), "blue", "green" or "red".
    std::string ArmedColor;
    eng::Json hexes;  // the working cell map
    bool Solved = false, ExtractReady = false, Exiting = false;

    std::array<std::shared_ptr<eng::Image>, kCells> hex{};
    std::shared_ptr<eng::Image> blueNozzleBody, blueNozzleTip, greenNozzleBody, greenNozzleTip,
        redNozzleBody, redNozzleTip, hood, topPlate, topPlateBlueButton, topPlateGreenButton,
        topPlateRedButton, clearButton;
    std::shared_ptr<eng::Container> extractButtonSprite;
    std::shared_ptr<eng::Image> extractButton, extractButtonMessage, extractButtonGlass;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;
    void onGoBack() override;
    // A touch start runs the taps; its release checks the grid or presses the panel.
    bool onDragBegan(eng::Point stagePoint) override;
    void onDrag(DragPhase phase, eng::Point stagePoint) override;

  private:
    void HexHandler(int n, const std::string& colour, bool fromSave = false);
    void ClearAllHexes();
    void SaveHexArray();
    void CheckSolve();
    void RunSolve(bool fromSave = false);
    void CheckSavedState();
    void CreateHex();
    void CreateHexHits();
    void CreateExtractHit();
    void toggle(const std::string& colour);
    bool available(const std::string& colour) const;
    void showCell(int n, const std::string& colour);
    void pressExtract();
    std::shared_ptr<eng::Image> buttonOf(const std::string& colour) const;
    std::shared_ptr<eng::Image> tipOf(const std::string& colour) const;
};
