/*
 * Posts one noise per call, with the blast's position as both origin and interest and its entity
 * as source.
 */
#include "platform/tactical/blast_noise.h"

#include "platform/tactical/noise_board.h"

namespace sl {

void ReportBlastNoise(Explosion& blast) {
  const glm::vec3 at = blast.transform().position();
  NoiseBoard::Current().Emit(at, NoiseBoard::kExplosionRadius, at, &blast.entity());
}

}  // namespace sl
