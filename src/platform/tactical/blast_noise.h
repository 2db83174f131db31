#pragma once
// Agents hear the framework's explosions: the package's explosion listener
// (Explosion::AddListener, added by the package's Install) reports each blast
// on the noise board where it went off, carrying kExplosionRadius, the blast
// itself the point worth a look.

#include "platform/fps/explosion.h"

namespace sl {

void ReportBlastNoise(Explosion& blast);

}  // namespace sl
