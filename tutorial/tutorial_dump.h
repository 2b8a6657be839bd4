#pragma once

namespace wrenchly {

// The state dump's `tutorial` section: whether the script runs, its step, the slide shown, what
// the step waits for, and whether the player skipped it.
void RegisterTutorialDump();

}  // namespace wrenchly
