#include "screens/ingamescreens/kitchen/SwingDoor.h"

#include "screens/SceneHelpers.h"

SwingDoor::SwingDoor(Scene& scene, SwingDoorSetup setup)
    : scene_(scene), setup_(std::move(setup)) {}

bool SwingDoor::isOpen() const {
    return doorIsOpen(scene_, setup_.record, setup_.sub);
}

std::shared_ptr<eng::Image> SwingDoor::build() {
    const bool open = isOpen();
    pic_ = scene_.addElement(open ? setup_.openTexture : setup_.closedTexture);
    scene_.redrawRegion(setup_.region, open ? setup_.openShape : setup_.closedShape);
    return pic_;
}

void SwingDoor::show(bool open) {
    scene_.setPicture(pic_, open ? setup_.openTexture : setup_.closedTexture);
    scene_.redrawRegion(setup_.region, open ? setup_.openShape : setup_.closedShape);
}

bool SwingDoor::toggle() {
    const bool open = !isOpen();
    scene_.setRecord(setup_.record, setup_.sub, open ? "open" : setup_.closedWord);
    show(open);
    return open;
}
