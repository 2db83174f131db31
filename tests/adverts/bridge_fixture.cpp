/*
 * Builds the object tree that the advert tests act on: a bridge entity with a canvas and panel
 * below it, holding a loop dialog and a reward dialog with a No and a Yes button each.
 * Constructing the fixture resets the static store platform, which all engines share, and then a
 * test makes the bridge, steps frames and reads back the calls the simulated service recorded. The
 * names and nesting built here are the paths that tests pass to At and ButtonAt.
 */
#include "bridge_fixture.h"

#include "platform/ui/text.h"
#include "support/frames.h"

namespace game::test {
namespace {

// Starts hidden, so a test that finds the dialog active knows the bridge showed it. The text is a
// direct child of the dialog, beside the frame and not inside it.
std::unique_ptr<sl::Entity> Dialog(const std::string& name, bool with_text) {
  auto dialog = std::make_unique<sl::Entity>(name);
  dialog->SetActive(false);
  // The buttons sit in a frame of the dialog, as a laid-out dialog has them.
  auto frame = std::make_unique<sl::Entity>("Frame");
  for (const char* button : {"Button_No", "Button_Yes"}) {
    auto b = std::make_unique<sl::Entity>(button);
    b->AddComponent<sl::Button>();
    frame->AddChild(std::move(b));
  }
  dialog->AddChild(std::move(frame));
  if (with_text) {
    auto text = std::make_unique<sl::Entity>("Text_Dialog");
    text->AddComponent<sl::Text>();
    dialog->AddChild(std::move(text));
  }
  return dialog;
}

}  // namespace

BridgeFixture::BridgeFixture() {
  // The shared platform outlives engines; each test starts from the first value.
  AdEmpty::platform = platformName::VIVO;
  // Keeps log output off the console; the engine still stores the lines, which LogLines reads.
  engine.log().SetSink([](std::string_view) {});
}

// A test may leave another platform set, and the static value would carry over into whatever runs
// next in this process.
BridgeFixture::~BridgeFixture() {
  AdEmpty::platform = platformName::VIVO;
}

std::unique_ptr<sl::Entity> BridgeFixture::BridgeTree() {
  auto root = std::make_unique<sl::Entity>("AdEmpty");
  root->AddComponent<AdEmpty>();
  auto canvas = std::make_unique<sl::Entity>("CustomCanvas");
  auto panel = std::make_unique<sl::Entity>("Panel");
  panel->AddChild(Dialog("LoopDialog", false));
  panel->AddChild(Dialog("RewardDialog", true));
  canvas->AddChild(std::move(panel));
  root->AddChild(std::move(canvas));
  return root;
}

AdEmpty* BridgeFixture::MakeBridge() {
  auto tree = BridgeTree();
  // Taken before it wakes: a later copy is gone once adopted.
  sl::Ref<AdEmpty> bridge(tree->GetComponent<AdEmpty>());
  // Adopt wakes the tree and takes ownership of it, so tree is empty from here on.
  engine.Adopt(std::move(tree));
  return bridge.get();
}

void BridgeFixture::Frames(int n) {
  sl::test::StepFrames(engine, n, kDt);
}

std::vector<std::string> BridgeFixture::Calls() {
  std::vector<std::string> out;
  for (const auto& call : service().calls()) out.push_back(call.Describe());
  return out;
}

sl::Entity& BridgeFixture::At(AdEmpty& bridge, const std::string& path) const {
  sl::Entity* e = bridge.entity().FindChild(path);
  EXPECT_NE(e, nullptr) << path;
  return *e;
}

sl::Button& BridgeFixture::ButtonAt(AdEmpty& bridge, const std::string& path) const {
  return *At(bridge, path).GetComponent<sl::Button>();
}

}  // namespace game::test
