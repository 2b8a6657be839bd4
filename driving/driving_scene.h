#pragma once
// Makes the driving and camera components known by name to content files.
namespace wrenchly {

void RegisterDrivingComponents();

}  // namespace wrenchly
