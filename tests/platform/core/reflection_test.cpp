/*
 * Checks the descriptions that let classes be used by name: finding fields and operations, reading
 * and writing them through Value, and copying objects by them. Reflected describes one field for
 * each kind of value under test and Derived adds one more, so inherited members are covered as
 * well. Lookups go through a ClassInfo, taken from the registry after installing or straight from
 * a live component, and the FieldInfo found there is then applied to an object.
 */
#include <gtest/gtest.h>

#include "platform/core/installer.h"
#include "recorder.h"

namespace sl::test {
namespace {

// The numbers matter: the mode field is written as an integer, and 2 must give Tap.
enum class Mode { Off, Auto, Tap };

class Reflected : public Behaviour {
  SL_COMPONENT(Reflected, Behaviour)
  bool flag = false;
  int count = 0;
  float speed = 1.5f;
  std::string title;
  glm::vec3 offset{0};
  std::vector<int> perLevel;
  Mode mode = Mode::Off;
  Ref<Entity> target;
  Ref<Recorder> recorder;
  // Left out of the description, so by name it changes only through Add.
  int sum = 0;
  void Add(int a) { sum += a; }
  void Scale(float f) { speed *= f; }
  void Rename(std::string t) { title = std::move(t); }
};
SL_DEFINE_COMPONENT(Reflected, Behaviour) {
  b.Field("flag", &Reflected::flag);
  b.Field("count", &Reflected::count);
  b.Field("speed", &Reflected::speed);
  b.Field("title", &Reflected::title);
  b.Field("offset", &Reflected::offset);
  b.Field("perLevel", &Reflected::perLevel);
  b.Field("mode", &Reflected::mode);
  b.Field("target", &Reflected::target);
  b.Field("recorder", &Reflected::recorder);
  b.Operation("Add", &Reflected::Add);
  b.Operation("Scale", &Reflected::Scale);
  b.Operation("Rename", &Reflected::Rename);
}

class Derived : public Reflected {
  SL_COMPONENT(Derived, Reflected)
  int extra = 0;
};
SL_DEFINE_COMPONENT(Derived, Reflected) {
  b.Field("extra", &Derived::extra);
}

TEST(ReflectionTest, ClassesAreFoundByNameWithFieldsAndOperationsOfTheirBases) {
  // The registry lookup below needs this install; the later tests take the ClassInfo from an
  // object and do without it.
  Installer().Class<Reflected>().Class<Derived>();
  const ClassInfo* info = ClassRegistry::Get().Find("Derived");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsA(Reflected::StaticClass()));
  EXPECT_TRUE(info->IsA(Behaviour::StaticClass()));
  EXPECT_FALSE(Reflected::StaticClass().IsA(*info));
  EXPECT_NE(info->FindField("extra"), nullptr);
  EXPECT_NE(info->FindField("count"), nullptr);
  EXPECT_NE(info->FindOperation("Add"), nullptr);
  EXPECT_EQ(info->FindField("nope"), nullptr);
  // AllFields includes inherited fields, so Derived has everything Reflected describes plus its
  // own "extra".
  EXPECT_EQ(info->AllFields().size(), Reflected::StaticClass().fields.size() + 1);
}

TEST(ReflectionTest, FieldsReadAndWriteThroughValuesWithTypeChecks) {
  Engine engine;
  Entity& e = engine.CreateEntity("e");
  auto* r = e.AddComponent<Derived>();
  auto* rec = e.AddComponent<Recorder>();
  const ClassInfo& c = r->GetClass();
  c.FindField("count")->set(*r, Value(7));
  c.FindField("speed")->set(*r, Value(2));  // an integer is a fine real
  c.FindField("title")->set(*r, Value("提示"));
  c.FindField("offset")->set(*r, Value(glm::vec3(1, 2, 3)));
  c.FindField("perLevel")->set(*r, Value(ValueList{Value(1), Value(2)}));
  c.FindField("mode")->set(*r, Value(2));
  c.FindField("target")->set(*r, Value(EntityLink{&e}));
  c.FindField("recorder")->set(*r, Value(ComponentLink{rec}));
  EXPECT_EQ(r->count, 7);
  EXPECT_FLOAT_EQ(r->speed, 2);
  EXPECT_EQ(r->title, "提示");
  EXPECT_EQ(r->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(r->perLevel, (std::vector<int>{1, 2}));
  EXPECT_EQ(r->mode, Mode::Tap);
  EXPECT_EQ(r->target.get(), &e);
  EXPECT_EQ(r->recorder.get(), rec);
  // Reading gives back a Value, here a list equal to the one written.
  EXPECT_TRUE(c.FindField("perLevel")->get(*r).ApproxEquals(Value(ValueList{Value(1), Value(2)})));

  // Nothing is converted loosely: text, a fraction and a number too big for an int (2 to the 40th)
  // are refused for count, and an integer is refused for a bool.
  EXPECT_THROW(c.FindField("count")->set(*r, Value("seven")), ValueError);
  EXPECT_THROW(c.FindField("count")->set(*r, Value(1.5)), ValueError);
  EXPECT_THROW(c.FindField("flag")->set(*r, Value(1)), ValueError);
  EXPECT_THROW(c.FindField("count")->set(*r, Value(std::int64_t{1} << 40)), ValueError);
  // A component of the wrong class is refused.
  EXPECT_THROW(c.FindField("recorder")->set(*r, Value(ComponentLink{r})), ValueError);
  // A refused write leaves the field as it was.
  EXPECT_EQ(r->count, 7);
}

TEST(ReflectionTest, OperationsConvertArgumentsAndCheckTheirCount) {
  Engine engine;
  auto* r = engine.CreateEntity("e").AddComponent<Reflected>();
  const ClassInfo& c = r->GetClass();
  Value three(3);
  c.FindOperation("Add")->invoke(*r, std::span<const Value>(&three, 1));
  EXPECT_EQ(r->sum, 3);
  Value half(0.5);
  c.FindOperation("Scale")->invoke(*r, std::span<const Value>(&half, 1));
  // The starting speed of 1.5 times 0.5 gives 0.75.
  EXPECT_FLOAT_EQ(r->speed, 0.75f);
  // No arguments where one is expected is an error; nothing is filled in by default.
  EXPECT_THROW(c.FindOperation("Add")->invoke(*r, {}), ValueError);
  Value text("x");
  EXPECT_THROW(c.FindOperation("Add")->invoke(*r, std::span<const Value>(&text, 1)), ValueError);
  EXPECT_EQ(c.FindOperation("Rename")->params.size(), 1u);
  EXPECT_EQ(c.FindOperation("Rename")->params[0]->kind, FieldKind::Text);
}

TEST(ReflectionTest, InstantiateCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
  Engine engine;
  Entity& outside = engine.CreateEntity("outside");
  // The template stays outside the engine, so it is never in play; only its copies are.
  auto tmpl = std::make_unique<Entity>("Soldier");
  Entity& gun = tmpl->AddChild(std::make_unique<Entity>("Gun"));
  auto* rec = gun.AddComponent<Recorder>();
  rec->label = "gun";
  auto* r = tmpl->AddComponent<Derived>();
  r->count = 4;
  r->extra = 9;
  r->target = Ref<Entity>(&gun);
  r->recorder = Ref<Recorder>(rec);
  r->SetEnabled(false);
  tmpl->SetTag("Enemy");

  // The quaternion takes w first, so this is no rotation. The copy is made at the given position.
  Entity& copy = engine.Instantiate(*tmpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  auto* cr = copy.GetComponent<Derived>();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->count, 4);
  EXPECT_EQ(cr->extra, 9);
  // The enabled switch and the tag are not among the fields described above, yet they are copied
  // too.
  EXPECT_FALSE(cr->enabled());
  EXPECT_EQ(copy.tag(), "Enemy");
  // The template's reference pointed to its own Gun. The copy must point to the Gun beneath
  // itself, or every copy would share the template's; the same goes for the component on it.
  EXPECT_EQ(cr->target.get(), copy.FindChild("Gun"));
  EXPECT_EQ(cr->recorder.get(), copy.FindChild("Gun")->GetComponent<Recorder>());
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));

  // A reference leaving the tree keeps pointing where it did.
  r->target = Ref<Entity>(&outside);
  // This overload takes a parent for the copy instead of a position. The target lies outside the
  // copied tree, so it has no counterpart to be redirected to.
  Entity& second = engine.Instantiate(*tmpl, &outside);
  EXPECT_EQ(second.GetComponent<Derived>()->target.get(), &outside);
  EXPECT_EQ(second.parent(), &outside);
}

}  // namespace
}  // namespace sl::test
