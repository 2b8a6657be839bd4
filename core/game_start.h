#pragma once
// The game manager's steps at the start of a run, after the save controller has loaded the game
// or set up a new one: the money labels, the tutorial of a new game, the reminder notification.
namespace wrenchly {

class GameManager;

void StartGameManager(GameManager& manager);

}  // namespace wrenchly
