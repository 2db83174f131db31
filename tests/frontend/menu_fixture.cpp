/*
 * Sets up an engine whose menu scene is assembled in code, then lets tests load scenes, step
 * frames and look objects up by path. The constructor only registers the scene builders; BuildMenu
 * runs when "MainMenu" is loaded, so each load gets fresh objects with the same wiring. Sprites
 * and clips belong to the fixture and are found by name, which keeps their pointers equal across
 * reloads and lets tests compare them directly. A test fills the store first and then calls
 * OpenMenu, since the menu's objects do not exist before that.
 */
#include "menu_fixture.h"

#include "audio/mm_sound_handler.h"
#include "platform/ui/button.h"

namespace game::test {

MenuFixture::MenuFixture() {
  // The shared platform outlives engines; each test starts from the first value.
  AdEmpty::platform = platformName::VIVO;
  // Drops the log's output. Lines are still collected for lines(), which the quit test reads.
  engine.log().SetSink([](std::string_view) {});
  // All sprites are made up front because Sprite only searches and never creates.
  for (const char* name : {"off", "on", "menu_bg", "shop_bg"})
    sprites_.push_back(std::make_unique<sl::Sprite>(name, glm::ivec2(1)));
  engine.RegisterScene("MainMenu", [this](sl::Scene& s) { BuildMenu(s); });
  // The name is captured by value because the builder runs long after this loop has ended. It
  // points to a string literal, so it stays valid.
  for (const char* scene : {"1_scifi1", "2_scifi2", "Elsewhere"})
    engine.RegisterScene(scene,
                         [scene](sl::Scene& s) { s.CreateRoot(std::string(scene) + "Root"); });
  engine.SetBuildList({"MainMenu", "1_scifi1", "2_scifi2", "Elsewhere"});
}

// The platform value is static, so a test that changed it would otherwise pass the change on to
// tests outside this fixture.
MenuFixture::~MenuFixture() {
  AdEmpty::platform = platformName::VIVO;
}

// Creates a clip on its first request and returns the same one afterwards. The vector holds owning
// pointers, so clips handed out earlier do not move when it grows.
sl::AudioClip* MenuFixture::Clip(const std::string& name) {
  for (auto& c : clips_)
    if (c->name() == name) return c.get();
  clips_.push_back(std::make_unique<sl::AudioClip>(name, 2.0));
  return clips_.back().get();
}

sl::Sprite* MenuFixture::Sprite(const std::string& name) {
  for (auto& s : sprites_)
    if (s->name() == name) return s.get();
  return nullptr;
}

void MenuFixture::BuildMenu(sl::Scene& s) {
  sl::Entity& data = s.CreateRoot("MainDataHolder");
  data.SetTag("MainDataHolder");
  data.AddComponent<UserStatsHolder>();
  s.CreateRoot("AdEmpty").AddComponent<AdEmpty>();

  sl::Entity& sound = s.CreateRoot("MMSoundManager");
  // With automatic play off, the plays that tests count are ones the game code started.
  sound.AddComponent<sl::AudioSource>()->playOnAwake = false;
  auto* handler = sound.AddComponent<MMSoundHandler>();
  handler->clips = {Clip("menu"), Clip("levels"), Clip("third")};
  for (int i = 0; i < 5; ++i) handler->clickClip.push_back(Clip("click" + std::to_string(i)));
  s.CreateRoot("Music").AddComponent<sl::AudioSource>()->playOnAwake = false;

  sl::Entity& canvas = s.CreateRoot("Canvas");
  // Creates the object under its parent, which owns it, and returns a reference for wiring. Panels
  // that start closed pass false.
  auto child = [](sl::Entity& parent, const std::string& name, bool active = true) -> sl::Entity& {
    sl::Entity& e = parent.AddChild(std::make_unique<sl::Entity>(name));
    e.SetActive(active);
    return e;
  };
  // The manager is added before its fields are filled in, so its constructor cannot rely on any of
  // them.
  auto* m = canvas.AddComponent<MainMenuManager>();
  m->BG = child(canvas, "Background").AddComponent<sl::Image>();
  m->BG->sprite = Sprite("menu_bg");
  // Starts out different from bgSprite, so that putting the main background back is a visible
  // change.
  m->BG->overrideSprite = Sprite("shop_bg");
  m->bgSprite = Sprite("menu_bg");
  m->currentTextTM = child(canvas, "Cash").AddComponent<sl::RichText>();
  m->btnSetting = &child(canvas, "Setting");

  sl::Entity& main = child(canvas, "MainPanel");
  m->mmPanel = &main;
  m->P_ProgressionCounter = child(main, "Pool").AddComponent<sl::RichText>();
  m->T_ProgressionCounter = child(main, "Turren").AddComponent<sl::RichText>();
  m->F_ProgressionCounter = child(main, "Forest").AddComponent<sl::RichText>();
  m->btnSound = child(main, "Sound").AddComponent<sl::Image>();
  m->btnAutoFire = child(main, "AutoFire").AddComponent<sl::Image>();
  for (int i = 0; i < 3; ++i)
    m->btnSensivity.emplace_back(
        child(main, "Sensivity" + std::to_string(i)).AddComponent<sl::Image>());
  // Order matters in both lists: index 0 is unselected or off, index 1 selected or on.
  m->color = {kUnselected, kSelected};
  m->onOffSprites = {Sprite("off"), Sprite("on")};

  m->envSelectionPanel = &child(canvas, "EnvSelection", false);
  sl::Entity& levels = child(canvas, "LevelSelection", false);
  m->levelSelectionPanel = &levels;
  auto* selection = levels.AddComponent<LevelSelectionScript>();
  // Object names count from 1 to 10, while positions in levelButtons run from 0 to 9, so "Level1"
  // is entry 0.
  for (int i = 1; i <= kLevelButtons; ++i) {
    sl::Entity& button = child(levels, "Level" + std::to_string(i));
    child(button, "Lock");
    button.AddComponent<sl::Button>();
    selection->levelButtons.emplace_back(&button);
  }
  m->inventorySelectionPanel = &child(canvas, "Shop", false);
  m->exitPanel = &child(canvas, "Exit", false);
  m->addMoney = &child(canvas, "AddMoney", false);
  sl::Entity& loading = child(canvas, "Loading", false);
  m->loadingScreen = &loading;
  m->progressionBar = child(loading, "Bar").AddComponent<sl::Image>();
  m->progressionBar->SetFillAmount(0);
}

void MenuFixture::OpenMenu() {
  Load("MainMenu");
}

void MenuFixture::Load(const std::string& scene) {
  engine.LoadScene(scene);
  engine.Step(kDt);
}

void MenuFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) engine.Step(kDt);
}

// Finds inactive objects too, which tests need for closed panels. The reference is good only until
// the object's scene is replaced.
sl::Entity& MenuFixture::At(const std::string& path) {
  sl::Entity* e = engine.FindPath(path);
  if (!e) throw std::runtime_error("no object at " + path);
  return *e;
}

// Lists each call recorded so far, oldest first, as text such as ADShowReward("Reward"). Nothing
// here clears the record, so comparing the whole list also catches extra calls.
std::vector<std::string> MenuFixture::Calls() {
  std::vector<std::string> out;
  for (const auto& call : service().calls()) out.push_back(call.Describe());
  return out;
}

std::string MenuFixture::CashLabel() {
  return At("Canvas/Cash").GetComponent<sl::RichText>()->text;
}

}  // namespace game::test
