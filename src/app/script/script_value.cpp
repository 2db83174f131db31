/*
 * Turns the words of a script into typed values in two phases. Read checks form and range without
 * an engine and stores either a finished Value or, for a reference, just its path or name. Resolve
 * looks those names up when the step runs, so an object that an earlier step brought into being
 * can be found. Lists recurse in both phases, each element being a ScriptValue of its own. Read
 * reports bad words as ScriptError, Resolve missing objects and assets as StepFailure.
 */
#include "app/script/script_value.h"

#include "app/script/script_error.h"
#include "app/script/script_numbers.h"
#include "app/script/script_path.h"
#include "platform/core/engine.h"

namespace sl::app {
namespace {

std::string Quoted(const std::string& word) {
  return "\"" + word + "\"";
}

// Shared by single numbers and vector components; the error describes the whole type but quotes
// just the word that failed.
double ReadReal(const ScriptWord& word, const std::string& what, const FieldType& type) {
  double v = 0;
  if (!ParseRealWord(word.text, v))
    throw ScriptError(what + " needs " + type.Describe() + ", got " + Quoted(word.text));
  return v;
}

}  // namespace

ScriptValue ScriptValue::Read(const FieldType& type, const std::vector<ScriptWord>& words,
                              std::size_t& pos, bool last, const std::string& what) {
  const std::size_t want = type.kind == FieldKind::Vec2   ? 2
                           : type.kind == FieldKind::Vec3 ? 3
                           : type.kind == FieldKind::Vec4 ? 4
                                                          : 1;
  // With four words and `pos` at 2, a Vec3 needs 2 + 3 = 5, so the error ends in "(3 numbers), got
  // only 2". A list counts as one word here, so an empty list is refused too. Callers keep `pos`
  // within words.size(), since the subtraction below is unsigned.
  if (pos + want > words.size()) {
    const std::size_t left = words.size() - pos;
    throw ScriptError(what + " needs " + type.Describe() +
                      (want > 1 ? " (" + std::to_string(want) + " numbers)" : "") + ", got " +
                      (left ? "only " + std::to_string(left) : std::string("nothing")));
  }
  ScriptValue out;
  // Only a pointer is kept, and Resolve reads the component class and asset kind through it, so
  // the FieldType must outlive this value.
  out.type_ = &type;
  const ScriptWord& word = words[pos];
  switch (type.kind) {
    case FieldKind::Bool:
      if (word.text != "true" && word.text != "false")
        throw ScriptError(what + " needs true or false, got " + Quoted(word.text));
      out.plain_ = word.text == "true";
      break;
    case FieldKind::Int: {
      std::int64_t v = 0;
      if (!ParseIntWord(word.text, v))
        throw ScriptError(what + " needs an integer, got " + Quoted(word.text));
      // The bounds belong to the field type: for one that holds 0 to 255, the word 256 parses but
      // is refused here.
      if (v < type.int_min || v > type.int_max)
        throw ScriptError(what + " needs an integer from " + std::to_string(type.int_min) + " to " +
                          std::to_string(type.int_max) + ", got " + Quoted(word.text));
      out.plain_ = v;
      break;
    }
    case FieldKind::Real:
      out.plain_ = ReadReal(word, what, type);
      break;
    case FieldKind::Text:
      out.plain_ = word.text;
      break;
    case FieldKind::Vec2:
      // The words are read as doubles and narrowed to float by the glm constructor.
      out.plain_ =
          glm::vec2(ReadReal(words[pos], what, type), ReadReal(words[pos + 1], what, type));
      break;
    case FieldKind::Vec3:
      out.plain_ = glm::vec3(ReadReal(words[pos], what, type), ReadReal(words[pos + 1], what, type),
                             ReadReal(words[pos + 2], what, type));
      break;
    case FieldKind::Vec4:
      out.plain_ =
          glm::vec4(ReadReal(words[pos], what, type), ReadReal(words[pos + 1], what, type),
                    ReadReal(words[pos + 2], what, type), ReadReal(words[pos + 3], what, type));
      break;
    case FieldKind::Entity:
    case FieldKind::Component:
    case FieldKind::Asset:
      // Quoting the word lets a script name an object or asset that is really called "none".
      if (word.text == "none" && !word.quoted) {
        // The empty link matches the field's kind and leaves the form Plain, so Resolve hands it
        // back without a lookup.
        out.plain_ = type.kind == FieldKind::Entity      ? Value(EntityLink{})
                     : type.kind == FieldKind::Component ? Value(ComponentLink{})
                                                         : Value(AssetLink{});
      } else {
        out.form_ = type.kind == FieldKind::Entity      ? Form::EntityPath
                    : type.kind == FieldKind::Component ? Form::ComponentPath
                                                        : Form::AssetName;
        out.name_ = word.text;
        // An object's path is checked now, as a step's own PATH is.
        if (type.kind != FieldKind::Asset) {
          // The split names are dropped; the call is made for its exception, which is thrown again
          // with `what` in front to say which field was wrong.
          try {
            ScriptPath::Split(out.name_);
          } catch (const ScriptError& e) {
            throw ScriptError(what + ": " + e.what());
          }
        }
      }
      break;
    case FieldKind::List: {
      // A list takes all the remaining words, so a value after it would get none. Elements are
      // read with `last` false, which also refuses a list of lists.
      if (!last)
        throw ScriptError(what + " is " + type.Describe() +
                          ", which only the last value of a step can be");
      out.form_ = Form::List;
      // Each pass advances `pos` or throws, so the loop ends. Five words for a list of Vec2 give
      // two elements, then an error for the single word left over. The return skips the `pos +=
      // want` below, which would step past the end.
      while (pos < words.size())
        out.elements_.push_back(Read(*type.element, words, pos, false, what + " element"));
      return out;
    }
    case FieldKind::Events:
      throw ScriptError(what + " is " + type.Describe() + ", which a script cannot write");
  }
  pos += want;
  return out;
}

// Nothing found is cached, so each call sees the objects as they are at that moment.
Value ScriptValue::Resolve(Engine& engine) const {
  switch (form_) {
    case Form::Plain:
      return plain_;
    case Form::EntityPath: {
      Entity* e = ScriptPath::Find(engine, name_);
      if (!e) throw StepFailure("no object \"" + name_ + "\"");
      return EntityLink{e};
    }
    case Form::ComponentPath: {
      Entity* e = ScriptPath::Find(engine, name_);
      if (!e) throw StepFailure("no object \"" + name_ + "\"");
      // Without a class to look for, the component counts as missing and the error says just
      // "component".
      const ClassInfo* cls = type_->component_class ? type_->component_class() : nullptr;
      Component* c = cls ? e->GetComponent(*cls) : nullptr;
      if (!c)
        throw StepFailure("no " + (cls ? cls->name : std::string("component")) + " on \"" + name_ +
                          "\"");
      return ComponentLink{c};
    }
    case Form::AssetName: {
      Asset* a = engine.assets().Find(type_->asset_kind, name_);
      if (!a)
        throw StepFailure("no " + std::string(type_->asset_kind) + " asset \"" + name_ + "\"");
      return AssetLink{a};
    }
    case Form::List: {
      ValueList list;
      // The first element that cannot be resolved throws, and the part of the list built so far is
      // discarded.
      for (const auto& e : elements_) list.push_back(e.Resolve(engine));
      return list;
    }
  }
  return {};
}

}  // namespace sl::app
