#include "KitchenTest.h"

#include "screens/GamePlayHandler.h"

namespace kitchen {

bool Area::crossFading() const {
    return d.host() && d.host()->snapshot() != nullptr;
}

bool Area::blackingOut() const {
    return d.host() && !d.host()->snapshot() && d.host()->BlackOutRect->parent() != nullptr;
}

}  // namespace kitchen
