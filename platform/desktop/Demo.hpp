#pragma once
// A small stand-in scene for looking at the front end before the game's own scene exists: a field
// with a board of tiles, animals of every power hue, food, a puff of particles, and a start-screen
// interface (top bar, race progress bar, buy and play buttons). With `gallery` a panel shows every
// procedural sprite and flag as well. Pressing play moves the progress bar on and makes the animals hop
// (pressing it again calms them).
namespace Desktop {

void BuildDemoScene(bool gallery = false);

}  // namespace Desktop
