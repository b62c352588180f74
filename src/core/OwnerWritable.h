#pragma once
// A public field that everyone may read and only its owner class may write: reads look like a
// plain field (`if (logic->GameWon)`), an assignment from anywhere else does not compile.
namespace KorrinMirthbay {

template <class T, class Owner>
class OwnerWritable {
public:
  OwnerWritable() = default;
  OwnerWritable(const OwnerWritable&) = delete;
  OwnerWritable& operator=(const OwnerWritable&) = delete;

  operator T() const { return value; }  // NOLINT(google-explicit-constructor): reads as the field
  T Get() const { return value; }

private:
  friend Owner;
  explicit OwnerWritable(T initial) : value(initial) {}
  OwnerWritable& operator=(T next) {
    value = next;
    return *this;
  }

  T value{};
};

}  // namespace KorrinMirthbay
