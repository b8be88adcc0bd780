/*
 * Copies field values between components through a flat tape, matched by position and type, not by
 * name. RecordFields appends entries as VisitFields reaches each value; WriteFields runs the same
 * visit on the target and takes the entries back in that order. VisitFields must therefore list
 * the same fields in the same order both times. Handles go through the caller's resolver, which
 * chooses the object that the copy points at.
 */
#include "runtime/resources/field_tape.h"

#include "runtime/scene/component.h"

namespace fg {
namespace {

class TapeRecorder final : public FieldVisitor {
 public:
  explicit TapeRecorder(FieldTape& tape) : tape_(tape) {}
  void Field(std::string_view, bool& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, int32_t& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, int64_t& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, float& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, double& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, std::string& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, Vector2& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, Vector3& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, Quaternion& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, Color& v) override { tape_.emplace_back(v); }
  void Field(std::string_view, RefField& v) override {
    Object* target = v.get();
    // The pointer is plain and does not keep the target alive; an empty handle becomes a Null
    // entry.
    tape_.emplace_back(target ? TapeRef{TapeRef::Kind::Live, -1, target} : TapeRef{});
  }
  void List(std::string_view, ListField& list) override {
    const size_t n = list.size();
    // The length goes first so that the writer can size its list: two floats take three entries,
    // an empty list takes one.
    tape_.emplace_back(TapeList{static_cast<uint32_t>(n)});
    for (size_t i = 0; i < n; ++i) list.VisitElement(*this, i);
  }
  // Records leave no entry of their own; their fields follow inline.
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}

 private:
  FieldTape& tape_;
};

class TapeWriter final : public FieldVisitor {
 public:
  TapeWriter(const FieldTape& tape, TapeRefResolver& resolver) : tape_(tape), resolver_(resolver) {}
  // Leftover entries count as a mismatch too, so a tape with more values than the component takes
  // fails.
  bool ok() const { return ok_ && next_ == tape_.size(); }

  void Field(std::string_view, bool& v) override { Take(v); }
  void Field(std::string_view, int32_t& v) override { Take(v); }
  void Field(std::string_view, int64_t& v) override { Take(v); }
  void Field(std::string_view, float& v) override { Take(v); }
  void Field(std::string_view, double& v) override { Take(v); }
  void Field(std::string_view, std::string& v) override { Take(v); }
  void Field(std::string_view, Vector2& v) override { Take(v); }
  void Field(std::string_view, Vector3& v) override { Take(v); }
  void Field(std::string_view, Quaternion& v) override { Take(v); }
  void Field(std::string_view, Color& v) override { Take(v); }
  void Field(std::string_view, RefField& v) override {
    const TapeRef* ref = Next<TapeRef>();
    if (!ref) return;
    // Null entries clear the handle without asking the resolver. An object of the wrong kind is
    // refused and fails the write.
    if (!v.set(ref->kind == TapeRef::Kind::Null ? nullptr : resolver_.Resolve(*ref))) ok_ = false;
  }
  void List(std::string_view, ListField& list) override {
    const TapeList* entry = Next<TapeList>();
    if (!entry) return;
    list.resize(entry->size);
    for (size_t i = 0; i < entry->size && ok_; ++i) list.VisitElement(*this, i);
  }
  bool BeginRecord(std::string_view) override { return ok_; }
  void EndRecord() override {}

 private:
  template <typename T>
  const T* Next() {
    if (!ok_ || next_ >= tape_.size()) {
      ok_ = false;
      return nullptr;
    }
    // The type must match exactly: an int32_t entry is not converted for an int64_t or float
    // field. After the first mismatch later calls return null, so the remaining fields keep their
    // values.
    const T* value = std::get_if<T>(&tape_[next_++]);
    if (!value) ok_ = false;
    return value;
  }
  template <typename T>
  void Take(T& out) {
    if (const T* value = Next<T>()) out = *value;
  }

  const FieldTape& tape_;
  TapeRefResolver& resolver_;
  size_t next_ = 0;
  bool ok_ = true;
};

}  // namespace

FieldTape RecordFields(Component& component) {
  FieldTape tape;
  TapeRecorder recorder(tape);
  component.VisitFields(recorder);
  return tape;
}

bool WriteFields(Component& component, const FieldTape& tape, TapeRefResolver& resolver) {
  TapeWriter writer(tape, resolver);
  component.VisitFields(writer);
  return writer.ok();
}

}  // namespace fg
