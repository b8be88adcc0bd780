#pragma once
// Pair records: two ints (often an inclusive random range) and two strings.
#include <cstdint>
#include <string>
#include <utility>

namespace fg {

class FieldVisitor;

class TwoInt {
 public:
  int32_t one = 0;
  int32_t two = 0;

  TwoInt() = default;
  TwoInt(int32_t var1, int32_t var2) : one(var1), two(var2) {}

  // Aliases: the first of each pair is `one`, the second `two`.
  int32_t x() const { return one; }
  void set_x(int32_t v) { one = v; }
  int32_t y() const { return two; }
  void set_y(int32_t v) { two = v; }
  int32_t var1() const { return one; }
  void set_var1(int32_t v) { one = v; }
  int32_t var2() const { return two; }
  void set_var2(int32_t v) { two = v; }
  int32_t i() const { return one; }
  void set_i(int32_t v) { one = v; }
  int32_t j() const { return two; }
  void set_j(int32_t v) { two = v; }

  // From one to two, both included.
  int32_t RandInt() const;
  // " x: 4 _ y:4" for 4 and 4.
  std::string GetString() const;
  // As a record {"one", "two"} in content.
  void VisitFields(FieldVisitor& v);
};

class TwoString {
 public:
  std::string one;
  std::string two;

  TwoString() = default;
  TwoString(std::string vOne, std::string vTwo) : one(std::move(vOne)), two(std::move(vTwo)) {}

  const std::string& str1() const { return one; }
  void set_str1(std::string v) { one = std::move(v); }
  const std::string& str2() const { return two; }
  void set_str2(std::string v) { two = std::move(v); }
};

}  // namespace fg
