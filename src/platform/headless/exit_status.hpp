#pragma once

namespace aircup {

// Exit statuses that outside tools rely on.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;  // bad command line, script or data folder
inline constexpr int kExitUntilMissed = 3;

}  // namespace aircup
