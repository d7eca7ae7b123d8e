#include "tournament/snapshot.hpp"

namespace aircup {

void saveSnapshot(Game&) {}
void loadSnapshot(Game&) {}

}  // namespace aircup
