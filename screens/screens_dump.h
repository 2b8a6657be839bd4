#pragma once
// The state dump's "screens" section: what is shown, what its labels read and which of its
// buttons can be pressed, by the paths a script's click accepts.
namespace wrenchly {

void RegisterScreensDump();

}  // namespace wrenchly
