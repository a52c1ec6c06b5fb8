#pragma once
// The living room: a room of the ground floor, left only through its doorways and close-ups
// (every move a cross-fade). Its fireplace is lit with the matches, which stay in the
// inventory. It also shows, as they were when it was built, the door to the foyer (opened
// by its first tap from this side as well), the mask wall with its three masks and its top
// mask, and the armillary sphere with its statuette or open shelf and its row of lights.
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/geom.h"
#include "screens/Scene.h"

class LivingRoom : public Scene {
  public:
    LivingRoom(eng::AssetManager& assets, Game& game);

    // The room's own record: "Fire" holds "lit" once the fireplace burns.
    static constexpr const char* kRecord = "LivingRoom";
    static constexpr const char* kFire = "Fire";
    static constexpr double kFireFade = 2.0;

    std::shared_ptr<eng::Image> door_LivingRoom, fire, statuette, rowLights, topMask, pos_1, pos_2,
        pos_3;
    eng::EntryId FireTween = 0;

  protected:
    FileTable files() const override;
    void onLoadAssets() override;

  private:
    std::shared_ptr<eng::Image> addPicture(const std::string& texture, bool shown);
    // Gives a picture another texture, with that texture's own size and place in the room.
    void retexture(const std::shared_ptr<eng::Image>& pic, const std::string& texture);
    void showSphere();
    void showMaskWall();
    void showSlot(const std::shared_ptr<eng::Image>& pic, const std::string& sub,
                  const std::string& grey, const std::string& orange, const std::string& bull);

    void CreateFoyerRoomHit();
    void CreateVantrelChairHit();
    void CreateMasksHit();
    void CreateConstelPaintingHit();
    void CreateFireHit();
    void CreateDiningRoomHit();
    void Create_HitArea(const std::string& shapeObj, std::vector<eng::Point> shapeArray);

    bool fireLit() const;
    void tapFire();
};
