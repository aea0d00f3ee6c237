#pragma once
// The tweening library's enumerations by name (eases, loop kinds, update phases), for every asset
// field of those types. Later calls do nothing.
namespace Pellum {

void RegisterTweenEnums();

}  // namespace Pellum
