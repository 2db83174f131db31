#pragma once
// The sound setting both sound handlers apply: mute flags on every audio
// source found in the scene (sources on inactive objects are not found, and
// sources made later keep their own flag).

namespace game {

void SetEveryAudioSourceMuted(bool muted);

}  // namespace game
