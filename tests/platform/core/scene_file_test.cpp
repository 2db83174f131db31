// Scene files: values of every field kind land, references resolve (also into
// template copies and inside templates), overrides apply, event bindings call
// the right operations, and content folders load through the engine by name
// and by index.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/content.h"
#include "platform/core/scene_file.h"
#include "scene_test_classes.h"
#include "support/temp_dir.h"

namespace sl::scene_test {
// Opens scene files and content folders in an engine and checks the objects, fields, references
// and event calls that come out. In the fixture tests Open reads a file against the engine's
// assets, registers its builder, requests the load and steps one frame; objects are then found by
// path and their components inspected. The returned scene file gives what the open scene does not
// show, the object count and the dormant templates. Loads and destroys need a Step before their
// effect is checked. The tests outside the fixture class make their own engine and cover event
// lists, folders and the template asset kind.
class SceneFileTest : public ::testing::Test {
 protected:
  // The clip must be there before Open, because fields.json refers to it by name and is read
  // against these assets. The engine owns it from here on; shot_ merely points at it for
  // comparison.
  SceneFileTest() {
    shot_ = static_cast<SfClip*>(engine_.assets().Add(std::make_unique<SfClip>("shot", 0.5)));
  }
  // Registers the file as scene `name`, loads it and runs the frame that opens it.
  std::shared_ptr<const SceneFile> Open(const std::string& fixture, const std::string& name) {
    auto file = SceneFile::Read(kFixtures / fixture, LookupIn(engine_.assets()));
    // The builder and the caller share the same file object, so a test can still look up templates
    // in it once the scene is open.
    engine_.RegisterScene(name, SceneFile::Builder(file, engine_.assets()));
    engine_.LoadScene(name);
    engine_.Step(kFrame);
    return file;
  }

  Engine engine_;
  SfClip* shot_;
};

TEST_F(SceneFileTest, TreeWithEveryFieldKindLoadsAndTheValuesLand) {
  auto file = Open("fields.json", "Fields");
  // World, Left, Right, Deep and Other: the count covers children at every depth, while the
  // scene's root list holds just World and Other.
  EXPECT_EQ(file->objectCount(), 5u);
  ASSERT_EQ(engine_.activeScene().roots().size(), 2u);

  Entity& world = *engine_.FindPath("World");
  EXPECT_EQ(world.tag(), "Respawn");
  EXPECT_EQ(world.layer(), 3);
  // Transform values are compared with a tolerance, whereas the plain vector fields further down
  // must match exactly.
  EXPECT_TRUE(Value(world.transform().localPosition()).ApproxEquals(glm::vec3(1, 2, 3)));
  EXPECT_TRUE(Value(world.transform().localEulerAngles()).ApproxEquals(glm::vec3(0, 90, 0)));
  EXPECT_TRUE(Value(world.transform().localScale()).ApproxEquals(glm::vec3(2, 2, 2)));
  ASSERT_EQ(world.childCount(), 2u);
  EXPECT_EQ(world.child(0)->name(), "Left");
  EXPECT_FALSE(world.child(0)->activeSelf());
  EXPECT_FALSE(world.child(0)->activeInHierarchy());
  // Deep hangs under Right, so the inactive sibling Left has no effect on it.
  EXPECT_TRUE(engine_.FindPath("World/Right/Deep")->activeInHierarchy());
  EXPECT_EQ(world.components().size(), 2u);

  SfAll& all = Get<SfAll>(engine_, "World");
  EXPECT_EQ(all.awakes, 1);
  EXPECT_TRUE(all.flag);
  EXPECT_EQ(all.count, -42);
  EXPECT_FLOAT_EQ(all.speed, 2.5f);
  EXPECT_DOUBLE_EQ(all.precise, 7.0);
  EXPECT_EQ(all.title, "hello");
  EXPECT_EQ(all.v2, glm::vec2(1, 2));
  EXPECT_EQ(all.v3, glm::vec3(1, 2, 3));
  EXPECT_EQ(all.v4, glm::vec4(1, 2, 3, 4.5f));
  // The unsorted 3, 1, 2 shows that list order is kept as written.
  EXPECT_EQ(all.numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(all.words, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(all.targets.size(), 3u);
  EXPECT_EQ(all.targets[0].get(), engine_.FindPath("World/Left"));
  // A null entry keeps its place in the list, so the reference after it is still at index 2.
  EXPECT_EQ(all.targets[1].get(), nullptr);
  EXPECT_EQ(all.targets[2].get(), engine_.FindPath("Other"));
  EXPECT_EQ(all.other.get(), engine_.FindPath("World/Right/Deep"));
  // The declared class finds a subclass; an explicit type narrows the search.
  EXPECT_EQ(all.partner.get(), &Get<SfLoudTarget>(engine_, "Other"));
  EXPECT_EQ(all.anything.get(), &Get<SfPlain>(engine_, "World/Right/Deep"));
  EXPECT_EQ(all.clip, shot_);
  EXPECT_EQ(all.spawn, nullptr);
  EXPECT_EQ(Get<SfPlain>(engine_, "World/Right/Deep").weight, 12);

  SfLoudTarget& loud = Get<SfLoudTarget>(engine_, "Other");
  EXPECT_EQ(loud.volume, 11);
  EXPECT_FALSE(loud.enabled());
}

// Several copies of one template are compared with each other: what an override changes in Turret2
// must not show in Turret, and a reference written once in the template must lead into whichever
// copy holds it.
TEST_F(SceneFileTest, TemplateCopiesTakeOverridesAndReferencesPointIntoEachCopy) {
  auto file = Open("templates.json", "Templates");
  // Level, 3 turrets of 3 objects, Turret2's extra Flag, Panel, Receiver.
  EXPECT_EQ(file->objectCount(), 13u);

  Entity& plain = *engine_.FindPath("Level/Turret");
  EXPECT_EQ(plain.tag(), "Enemy");
  EXPECT_TRUE(Value(plain.transform().localEulerAngles()).ApproxEquals(glm::vec3(0, 45, 0)));
  SfAll& first = Get<SfAll>(engine_, "Level/Turret");
  EXPECT_EQ(first.count, 1);
  // The same template reference ends at a different object per copy: here the Barrel below Turret,
  // further down the one below Turret2.
  EXPECT_EQ(first.other.get(), engine_.FindPath("Level/Turret/Barrel"));
  EXPECT_EQ(first.partner.get(), &Get<SfTarget>(engine_, "Level/Turret/Barrel"));
  ASSERT_EQ(first.targets.size(), 1u);
  EXPECT_EQ(first.targets[0].get(), &plain);

  Entity& second = *engine_.FindPath("Level/Turret2");
  EXPECT_EQ(second.tag(), "Boss");
  EXPECT_EQ(second.layer(), 5);
  // A transform override replaces only the parts it names.
  EXPECT_TRUE(Value(second.transform().localPosition()).ApproxEquals(glm::vec3(4, 0, 0)));
  // The 45 degrees match the plain Turret above, so the override left the rotation alone.
  EXPECT_TRUE(Value(second.transform().localEulerAngles()).ApproxEquals(glm::vec3(0, 45, 0)));
  EXPECT_TRUE(Value(second.transform().localScale()).ApproxEquals(glm::vec3(3, 3, 3)));
  SfAll& overridden = Get<SfAll>(engine_, "Level/Turret2");
  EXPECT_EQ(overridden.count, 2);
  EXPECT_EQ(overridden.other.get(), engine_.FindPath("Level/Turret2/Barrel"));
  EXPECT_FALSE(Get<SfTarget>(engine_, "Level/Turret2/Barrel").enabled());
  EXPECT_TRUE(Get<SfTarget>(engine_, "Level/Turret/Barrel").enabled());
  EXPECT_EQ(Get<SfPlain>(engine_, "Level/Turret2/Base").weight, 9);
  // Turret2's Base has an SfPlain. Finding none on Turret's Base shows that the addition stayed
  // within one copy.
  EXPECT_EQ(engine_.FindPath("Level/Turret/Base")->GetComponent<SfPlain>(), nullptr);
  EXPECT_EQ(Get<SfPlain>(engine_, "Level/Turret2").weight, 1);
  EXPECT_NE(engine_.FindPath("Level/Turret2/Flag"), nullptr);
  EXPECT_FALSE(engine_.FindPath("Level/Sleeping")->activeSelf());
  // The component exists on the inactive copy, but Awake has not run because the object has never
  // been active.
  EXPECT_EQ(Get<SfAll>(engine_, "Level/Sleeping").awakes, 0);

  // A scene object refers into a copy.
  SfAll& panel = Get<SfAll>(engine_, "Panel");
  EXPECT_EQ(panel.other.get(), engine_.FindPath("Level/Turret2/Barrel"));
  EXPECT_EQ(panel.partner.get(), &Get<SfTarget>(engine_, "Level/Turret2/Barrel"));

  // The template itself stays dormant; a copy made at run time refers into itself.
  const Template* turret = file->FindTemplate("Turret");
  ASSERT_NE(turret, nullptr);
  // The field holds the template asset itself and not a copy of it, hence the comparison of
  // pointers.
  EXPECT_EQ(first.spawn, file->FindTemplate("Shell"));
  // The quaternion constructor of glm takes w first, so 1, 0, 0, 0 means no rotation.
  Entity& copy = engine_.Instantiate(turret->root(), glm::vec3(0, 0, 9), glm::quat(1, 0, 0, 0));
  SfAll& copied = *copy.GetComponent<SfAll>();
  EXPECT_EQ(copied.awakes, 1);
  EXPECT_EQ(copied.other.get(), copy.FindChild("Barrel"));
  EXPECT_EQ(copied.partner.get(), copy.FindChild("Barrel")->GetComponent<SfTarget>());
  EXPECT_EQ(copied.targets[0].get(), &copy);
  // The binding came along with the copy and has to call into it. The checks that follow find the
  // call at this copy's Barrel, and none at the template's or at that of the scene's Turret.
  copied.onPress.Invoke();
  EXPECT_EQ(copy.FindChild("Barrel")->GetComponent<SfTarget>()->calls,
            (std::vector<std::string>{"SetInt 5"}));
  EXPECT_TRUE(turret->root().FindChild("Barrel")->GetComponent<SfTarget>()->calls.empty());
  EXPECT_TRUE(Get<SfTarget>(engine_, "Level/Turret/Barrel").calls.empty());

  // A template held in a field is copied at run time.
  Entity& shell = engine_.Instantiate(copied.spawn->root());
  // A new object takes the name of the template's root, ShellRoot, not the name Shell under which
  // the file declares the template.
  EXPECT_EQ(shell.name(), "ShellRoot");
  EXPECT_EQ(shell.GetComponent<SfPlain>()->weight, 3);
}

// Overrides may hang whole objects below any part of a copy. They apply in order, so a later one
// can address what an earlier one added, as Stain below Rug shows. References in the added objects
// are checked both ways: from Rug to the template's own parts, and from Cook outside the copy to
// Stain inside it.
TEST_F(SceneFileTest, OverridesAddObjectsInsideACopyWhoseReferencesUseTheFilesPaths) {
  auto file = Open("override_children.json", "Rooms");
  // Kitchen: 4 of the template, Rug, Mat, Stain, Knob, Window; House: 1 and Hall's 4 and Bell;
  // Cook.
  EXPECT_EQ(file->objectCount(), 16u);

  Entity& floor = *engine_.FindPath("Kitchen/Floor");
  ASSERT_EQ(floor.childCount(), 3u);
  EXPECT_EQ(floor.child(0)->name(), "Tile") << "the template's own children come first";
  EXPECT_EQ(floor.child(1)->name(), "Rug");
  EXPECT_EQ(floor.child(2)->name(), "Mat");
  EXPECT_NE(engine_.FindPath("Kitchen/Floor/Rug/Stain"), nullptr)
      << "an override reaches an object an earlier one added";
  SfAll& rug = Get<SfAll>(engine_, "Kitchen/Floor/Rug");
  EXPECT_EQ(rug.awakes, 1);
  EXPECT_EQ(rug.other.get(), engine_.FindPath("Kitchen/Floor/Tile"));
  EXPECT_EQ(rug.partner.get(), &Get<SfTarget>(engine_, "Kitchen/Door"));
  EXPECT_FALSE(Get<SfTarget>(engine_, "Kitchen/Door").enabled());
  EXPECT_EQ(Get<SfPlain>(engine_, "Kitchen/Door/Knob").weight, 4);
  // Floor and Door come from the template, so an object added to the copy's root lands behind them
  // at index 2.
  EXPECT_EQ(engine_.FindPath("Kitchen")->child(2)->name(), "Window");
  EXPECT_EQ(Get<SfAll>(engine_, "Kitchen").other.get(), engine_.FindPath("Kitchen/Floor/Tile"));
  EXPECT_EQ(Get<SfAll>(engine_, "Cook").other.get(), engine_.FindPath("Kitchen/Floor/Rug/Stain"));

  // Inside a template the added object's paths start at that template's root.
  EXPECT_EQ(Get<SfAll>(engine_, "House/Hall/Door/Bell").other.get(),
            engine_.FindPath("House/Hall/Floor"));
  // The templates themselves keep only their own objects.
  EXPECT_EQ(file->FindTemplate("Room")->root().FindChild("Floor")->childCount(), 1u);
  // Objects added to a copy must not leak back: the template's Door has no children, although
  // Kitchen's got Knob and Hall's got Bell.
  EXPECT_EQ(file->FindTemplate("Room")->root().FindChild("Door")->childCount(), 0u);
}

// Unpacking drops the copy's root and puts its children at the scene's top level where the copy
// stood, here Guard, Post and Fire between Before and Packed. Their paths lose the root's part, so
// references into the copy have to end at the new roots.
TEST_F(SceneFileTest, AnUnpackedCopysChildrenStandAsRootsInItsPlace) {
  auto file = Open("unpack.json", "Camp");
  // Before; Guard, Post, Bell, Lamp, Fire; Packed with its 3; After. Dropped roots count too.
  EXPECT_EQ(file->objectCount(), 11u);
  std::vector<std::string> roots;
  for (const auto& root : engine_.activeScene().roots()) roots.push_back(root->name());
  EXPECT_EQ(roots,
            (std::vector<std::string>{"Before", "Guard", "Post", "Fire", "Packed", "After"}));

  Entity& guard = *engine_.FindPath("Guard");
  EXPECT_EQ(guard.parent(), nullptr);
  EXPECT_EQ(guard.tag(), "Player");
  SfAll& all = Get<SfAll>(engine_, "Guard");
  EXPECT_EQ(all.awakes, 1);
  EXPECT_EQ(all.count, 7) << "an override by the template's path";
  EXPECT_EQ(all.other.get(), engine_.FindPath("Post"));
  EXPECT_EQ(all.partner.get(), &Get<SfTarget>(engine_, "Post/Bell"));
  EXPECT_EQ(Get<SfAll>(engine_, "Post/Lamp").other.get(), &guard);
  EXPECT_EQ(Get<SfAll>(engine_, "After").other.get(), engine_.FindPath("Post/Lamp"));

  // A copy that does not unpack keeps its root, and its references stay inside it.
  SfAll& packed = Get<SfAll>(engine_, "Packed/Guard");
  EXPECT_EQ(packed.other.get(), engine_.FindPath("Packed/Post"));
  // The override that gave the unpacked Guard its 7 belongs to that copy alone.
  EXPECT_EQ(packed.count, 0);
}

// The receiver records its calls as text, operation first and then the argument, so one comparison
// shows which bindings ran, with what and in which order.
TEST_F(SceneFileTest, EventBindingsCallWithFixedAndDynamicArguments) {
  Open("templates.json", "Templates");
  SfAll& panel = Get<SfAll>(engine_, "Panel");
  SfTarget& receiver = Get<SfTarget>(engine_, "Receiver");
  // Five of the six can run on their own and one waits for a value, which gives five recorded
  // calls without an event value and six with one.
  ASSERT_EQ(panel.onPress.size(), 6u);

  // Without an event value the binding that waits for one is skipped.
  panel.onPress.Invoke();
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Hit", "SetInt 3", "SetReal 2",
                                                      "SetFlag true", "SetText go"}));
  receiver.calls.clear();
  // A slider's value reaches only the binding without a fixed argument.
  panel.onPress.Invoke(Value(7.5));
  EXPECT_EQ(receiver.calls,
            (std::vector<std::string>{"Hit", "SetInt 3", "SetReal 2", "SetFlag true", "SetText go",
                                      "SetReal 7.5"}));

  // Disabled receivers are called too; a destroyed one is skipped.
  receiver.SetEnabled(false);
  receiver.calls.clear();
  panel.onPress.Invoke();
  EXPECT_EQ(receiver.calls.size(), 5u);
  // The object is gone after the following Step, and the reference receiver may not be used from
  // then on. That is why the last check asks the engine by path instead of reading the recorded
  // calls.
  engine_.Destroy(*engine_.FindPath("Receiver"));
  engine_.Step(kFrame);
  panel.onPress.Invoke(Value(1.0));  // must not reach the destroyed object
  EXPECT_EQ(engine_.FindPath("Receiver"), nullptr);
}

// Here the fixed argument is a component of another object. It asks for an SfTarget while B has an
// SfLoudTarget, which is accepted because a search by class also finds a subclass.
TEST(EventListTest, SceneBindingCanHandOverAComponent) {
  Engine engine;
  const AssetLookup lookup = LookupIn(engine.assets());
  const std::string text =
      R"({"objects": [{"name": "A", "components": [{"type": "SfTarget"}, {"type": "SfAll",
          "fields": {"onPress": [{"target": "A", "component": "SfTarget",
          "operation": "SetPartner", "arg": {"component": "B", "type": "SfTarget"}}]}}]},
          {"name": "B", "components": [{"type": "SfLoudTarget"}]}]})";
  auto file = SceneFile::Parse("refs.json", text, lookup);
  // Both captures are references, which works because the Step below runs the builder while file
  // and lookup are still in scope.
  engine.RegisterScene("Refs", [&](Scene& scene) { file->Build(scene, lookup); });
  engine.LoadScene("Refs");
  engine.Step(kFrame);
  Get<SfAll>(engine, "A").onPress.Invoke(Value(true));  // the fixed reference wins
  EXPECT_EQ(Get<SfTarget>(engine, "A").calls, (std::vector<std::string>{"SetPartner B"}));
  // A copy's binding hands over the copy's component.
  Entity& copy = engine.Instantiate(*engine.FindPath("A"));
  copy.GetComponent<SfAll>()->onPress.Invoke();
  // There is a single entry, so the call made earlier on the original A did not end up in the
  // copy's record. B lies outside the copied object and is still the one handed over.
  EXPECT_EQ(copy.GetComponent<SfTarget>()->calls, (std::vector<std::string>{"SetPartner B"}));
}

// Add refuses at once what could not be called later: an operation with two parameters, a fixed
// argument for one that takes none, text for an integer, and an unregistered name. The refused
// calls also leave nothing in the list, as the one recorded call at the end shows.
TEST(EventListTest, AddChecksArityAndFixedArgument) {
  Engine engine;
  Entity& e = engine.CreateEntity("E");
  e.AddComponent<SfTarget>();
  EventList list;
  EXPECT_THROW(list.Add(e, SfTarget::StaticClass(), "Pair"), ValueError);
  EXPECT_THROW(list.Add(e, SfTarget::StaticClass(), "Hit", Value(1)), ValueError);
  EXPECT_THROW(list.Add(e, SfTarget::StaticClass(), "SetInt", Value("x")), ValueError);
  EXPECT_THROW(list.Add(e, SfTarget::StaticClass(), "Missing"), ValueError);
  list.Add(e, SfTarget::StaticClass(), "SetText", Value("a"));
  // The reflected form reads back to the same bindings.
  EventList back = FieldTraits<EventList>::From(FieldTraits<EventList>::To(list));
  // Invoking the list that was read back means that target, operation and argument must all have
  // survived the round trip.
  back.Invoke();
  EXPECT_EQ(e.GetComponent<SfTarget>()->calls, (std::vector<std::string>{"SetText a"}));
}

// ---------------------------------------------------------------- content folders

TEST(ContentTest, LoadsTheFolderAndScenesOpenByNameAndIndex) {
  Engine engine;
  // Puts the assets and templates into the engine's asset set and registers the scenes. The order
  // of the build list sets the indices, so First is 0 and Second is 1.
  Content::Load(engine, kFixtures / "content");
  EXPECT_EQ(engine.buildList(), (std::vector<std::string>{"First", "Second"}));
  auto* shot = engine.assets().Find<SfClip>("shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_DOUBLE_EQ(shot->length, 0.25);
  const Template* crate = engine.assets().Find<Template>("Crate");
  const Template* marker = engine.assets().Find<Template>("Marker");
  ASSERT_NE(crate, nullptr);
  ASSERT_NE(marker, nullptr);
  // Templates of the folder refer to each other and to the manifest's assets.
  EXPECT_EQ(crate->root().GetComponent<SfAll>()->spawn, marker);
  EXPECT_EQ(marker->root().GetComponent<SfAll>()->clip, engine.assets().Find<SfClip>("music"));

  // A load by name takes effect at the start of the next frame.
  engine.LoadScene("Second");
  EXPECT_EQ(engine.FindPath("Crate2"), nullptr);
  engine.Step(kFrame);
  EXPECT_EQ(engine.activeScene().name(), "Second");
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  Entity& crate2 = *engine.FindPath("Crate2");
  EXPECT_TRUE(Value(crate2.transform().position()).ApproxEquals(glm::vec3(0, 0, 5)));
  EXPECT_EQ(crate2.GetComponent<SfAll>()->other.get(), engine.FindPath("Crate2/Lid"));
  EXPECT_EQ(crate2.GetComponent<SfAll>()->awakes, 1);
  EXPECT_NE(engine.FindPath("Marker"), nullptr);

  engine.LoadScene(0);
  // A load by index waits for the next frame just as a load by name does.
  EXPECT_EQ(engine.activeScene().name(), "Second");
  engine.Step(kFrame);
  EXPECT_EQ(engine.activeScene().name(), "First");
  EXPECT_EQ(engine.activeScene().buildIndex(), 0);
  EXPECT_EQ(engine.FindPath("Crate2"), nullptr);
  // Assets outlive a change of scene: this is the same clip object that was found before any scene
  // was opened.
  EXPECT_EQ(Get<SfAll>(engine, "Start").clip, shot);

  // Each load builds afresh.
  engine.LoadScene("Second");
  engine.Step(kFrame);
  EXPECT_NE(engine.FindPath("Crate2"), &crate2);
  EXPECT_EQ(engine.FindPath("Crate1/Lid")->parent(), engine.FindPath("Crate1"));
}

// Size means objectCount, which is 5 for Second. Read hands back the parsed folder for questions
// like this one, whereas Load also installs it in an engine.
TEST(ContentTest, LargestSceneIsTheOneWithTheMostObjects) {
  Engine engine;
  Content content = Content::Read(kFixtures / "content", engine.assets());
  EXPECT_EQ(content.LargestScene(), "Second");
  ASSERT_NE(content.scene("Second"), nullptr);
  EXPECT_EQ(content.scene("Second")->objectCount(), 5u);
  // Reading alone changes no engine.
  EXPECT_EQ(engine.assets().Find("SfClip", "shot"), nullptr);
  EXPECT_TRUE(engine.buildList().empty());
}

// The fixtures' Sandbox scene, with the fixture folder's templates. The
// folder's other scenes use classes of the program that this test does not install.
TEST(ContentTest, TheFixturesSandboxSceneLoadsWithTheEngineAlone) {
  namespace fs = std::filesystem;
  const fs::path content(STRIKELINE_FIXTURE_CONTENT_DIR);
  test::TempDir temp;
  const fs::path& dir = temp.path();
  fs::create_directories(dir / "scenes");
  // Copying a folder creates its target, unlike copy_file, which needs scenes to exist already.
  // Without the recursive option just the files directly in templates are taken, not subfolders.
  fs::copy(content / "templates", dir / "templates");
  fs::copy_file(content / "scenes" / "Sandbox.json", dir / "scenes" / "Sandbox.json");
  // A build list of its own limits the load to the one scene copied here.
  std::ofstream(dir / "build.json") << R"({"scenes": ["Sandbox"]})";

  Engine engine;
  Content::Load(engine, dir);
  engine.LoadScene("Sandbox");
  engine.Step(kFrame);
  EXPECT_EQ(engine.activeScene().name(), "Sandbox");
  Entity* lid = engine.FindPath("World/Crates/Stack/Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->parent()->tag(), "Untagged");
  EXPECT_EQ(engine.FindPath("World/Crates/Crate1")->tag(), "Crate");
  EXPECT_NE(engine.FindPath("World/Crates/Stack/OnTop/Bulb"), nullptr);
  EXPECT_FALSE(engine.FindPath("World/Lamp2/Bulb")->activeInHierarchy());
  EXPECT_EQ(engine.FindWithTag("Respawn"), engine.FindPath("Spawn"));
}

TEST(TemplateKindTest, TheTemplateAssetKindBuildsFromAnObjectDescription) {
  Engine engine;
  // Has to come before the factory call: the description names shot and the factory is passed no
  // asset set, yet the clip must resolve to this very object.
  engine.assets().Add(std::make_unique<SfClip>("shot", 0.5));
  const AssetFactory* factory = AssetKinds::Get().Find(Template::kKind);
  ASSERT_NE(factory, nullptr);
  auto asset = (*factory)("Probe", nlohmann::json::parse(R"({"children": [{"name": "Tip"}],
      "components": [{"type": "SfAll", "fields": {"clip": {"asset": "shot"}, "other": {"object": "Tip"}}}]})"));
  // The factory returns the asset by its base type, so the cast also checks that the right kind
  // was built. The pointer stays valid as long as asset does.
  auto* tmpl = dynamic_cast<Template*>(asset.get());
  ASSERT_NE(tmpl, nullptr);
  // The description gives no name, so the root takes the one passed for the asset.
  EXPECT_EQ(tmpl->root().name(), "Probe");
  EXPECT_EQ(tmpl->root().GetComponent<SfAll>()->clip, engine.assets().Find<SfClip>("shot"));
  EXPECT_EQ(tmpl->root().GetComponent<SfAll>()->other.get(), tmpl->root().FindChild("Tip"));
  // The misspelt key is refused here as it is in a scene file. The check accepts
  // std::runtime_error and types derived from it.
  EXPECT_THROW((*factory)("Bad", nlohmann::json::parse(R"({"nmae": "x"})")), std::runtime_error);
}

}  // namespace sl::scene_test
