#pragma once
// What kind of device the game runs on.
namespace Pellum::Utils {

class PellumDeviceManagment {
public:
    PellumDeviceManagment() = delete;

    // A screen wider than 0.7 of its height (portrait tablets are about 0.75, phones 0.56 or less).
    // A screen without height is no tablet.
    static bool IsTablet();
};

}  // namespace Pellum::Utils
