#pragma once
// Every profile key of the game, by its stored name (case-sensitive).

namespace game::keys {

// GameplayStatistic seeds the profile while this key reads 0, so a different text here would seed
// existing profiles again and reset their cash.
inline constexpr const char* kFirstRunMarker = "v1.0";
inline constexpr const char* kWeaponOne = "weaponOne";
inline constexpr const char* kWeaponTwo = "weaponTwo";
inline constexpr const char* kCurrentCash = "currentCash";
inline constexpr const char* kEquippedWeapon = "EW";
inline constexpr const char* kIsMp5 = "isMp5";
inline constexpr const char* kIsAK47 = "isAK47";
inline constexpr const char* kIsAdShotGun = "isAdShotGun";
inline constexpr const char* kIsHMG = "isHMG";
inline constexpr const char* kIsGatling = "isGatling";
inline constexpr const char* kIsSniper = "isSniper";
inline constexpr const char* kIsGrenadeLauncher = "isGrenadeLauncher";
inline constexpr const char* kPoolEnvProgress = "PoolEnvProgress";
inline constexpr const char* kTurrenEnvProgress = "TurrenEnvProgress";
inline constexpr const char* kForestEnvProgress = "ForestEnvProgress";
inline constexpr const char* kGrenadeCounter = "GrenadeCounter";
inline constexpr const char* kPE = "PE";
inline constexpr const char* kTE = "TE";
inline constexpr const char* kFE = "FE";
inline constexpr const char* kIsAutoFire = "isAutoFire";
// The spelling is part of the stored key and has to match what is already saved.
inline constexpr const char* kSensivity = "sensivity";
inline constexpr const char* kIsSound = "isSound";
inline constexpr const char* kSoundInitialize = "SoundInitialize";
inline constexpr const char* kIsFirstTime = "IsFirstTime";
inline constexpr const char* kUpdateCash = "UpdateCash";

// The display settings, the game's own beside the keys above; no first-run
// value is written for them, and their absent values are the defaults.
// Text: "low", "medium" or "high"; absent or anything else reads "medium".
inline constexpr const char* kGraphicsQuality = "graphicsQuality";
// Integer: 1 shows the frame-rate readout on the level's HUD; absent, 0 or
// anything else hides it.
inline constexpr const char* kShowFrameRate = "showFrameRate";

}  // namespace game::keys
