/*
 * Describes the scene tests' components to the class builder and installs them with a clip asset
 * kind. Operations and fields are registered under text names bound to members, so scene data and
 * event bindings can reach them by name. The installer gets the classes and the function that
 * turns a clip's JSON entry into an asset.
 */
#include "scene_test_classes.h"

#include <nlohmann/json.hpp>

namespace sl::scene_test {

SL_DEFINE_COMPONENT(SfTarget, Behaviour) {
  b.Operation("Hit", &SfTarget::Hit);
  b.Operation("SetInt", &SfTarget::SetInt);
  b.Operation("SetReal", &SfTarget::SetReal);
  b.Operation("SetFlag", &SfTarget::SetFlag);
  b.Operation("SetText", &SfTarget::SetText);
  b.Operation("Pair", &SfTarget::Pair);
  b.Operation("SetPartner", &SfTarget::SetPartner);
}

SL_DEFINE_COMPONENT(SfLoudTarget, SfTarget) {
  b.Field("volume", &SfLoudTarget::volume);
}

SL_DEFINE_COMPONENT(SfPlain, Component) {
  b.Field("weight", &SfPlain::weight);
}

// The awakes counter is the one data member left unregistered; it counts Awake calls and is not
// scene data.
SL_DEFINE_COMPONENT(SfAll, Behaviour) {
  b.Field("flag", &SfAll::flag);
  b.Field("count", &SfAll::count);
  b.Field("speed", &SfAll::speed);
  b.Field("precise", &SfAll::precise);
  b.Field("title", &SfAll::title);
  b.Field("v2", &SfAll::v2);
  b.Field("v3", &SfAll::v3);
  b.Field("v4", &SfAll::v4);
  b.Field("numbers", &SfAll::numbers);
  b.Field("words", &SfAll::words);
  b.Field("targets", &SfAll::targets);
  b.Field("other", &SfAll::other);
  b.Field("partner", &SfAll::partner);
  b.Field("anything", &SfAll::anything);
  b.Field("clip", &SfAll::clip);
  b.Field("spawn", &SfAll::spawn);
  b.Field("onPress", &SfAll::onPress);
}

namespace {

std::unique_ptr<Asset> MakeClip(const std::string& name, const nlohmann::json& props) {
  // The order of the checks matters: the key is looked up only once the value is known to be an
  // object that has it. {"length": 2} gives 2.0, while {"length": "2"} throws.
  if (!props.is_object() || !props.contains("length") || !props["length"].is_number())
    throw std::runtime_error("a clip needs a length in seconds");
  return std::make_unique<SfClip>(name, props["length"].get<double>());
}

}  // namespace

void InstallSceneTestClasses(Installer& in) {
  in.AssetKind<SfClip>(&MakeClip);
  in.Class<SfTarget>();
  in.Class<SfLoudTarget>();
  in.Class<SfPlain>();
  in.Class<SfAll>();
}

}  // namespace sl::scene_test
