// Array: a fixed-length run of one element type, shared by reference.
//
// Copying an Array copies the reference, as the game code expects when it
// hands an array to a function that fills it. Every index is checked; a bad
// one is the fatal error "Array index out of range". An empty array is a
// valid value.
#pragma once

#include <initializer_list>
#include <memory>

#include "native/runtime/error.h"

template <typename T>
class Array {
 public:
  Array() = default;
  explicit Array(int length)
      : data_(length > 0 ? std::shared_ptr<T[]>(new T[length]()) : nullptr), length_(length > 0 ? length : 0) {}
  Array(std::initializer_list<T> values) : Array(static_cast<int>(values.size())) {
    int i = 0;
    for (const T& v : values) data_[i++] = v;
  }

  int Length() const { return length_; }

  T& operator[](int index) const {
    if (index < 0 || index >= length_) bbError("Array index out of range");
    return data_[index];
  }

  T* begin() const { return data_.get(); }
  T* end() const { return data_.get() + length_; }

 private:
  std::shared_ptr<T[]> data_;
  int length_ = 0;
};
