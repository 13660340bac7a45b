#pragma once

#include <type_traits>
#include <utility>

namespace services {

// An argument passed by reference the way the dialog object's callers expect:
// given a variable, the operation reads it and writes its result back into
// it; given a value (or left out, taking its default) the operation works on
// a private copy that is dropped afterwards. A variable of another numeric
// type does not compile, so a result can never be lost by a silent
// conversion.
template <typename T>
class ByRef {
  public:
    ByRef(T& variable) : target_(&variable) {}

    template <typename U>
    requires(std::is_constructible_v<T, U&&> &&
             !(std::is_lvalue_reference_v<U> && !std::is_const_v<std::remove_reference_t<U>> &&
               std::is_arithmetic_v<std::remove_cvref_t<U>>)) ByRef(U&& value)
        : own_(std::forward<U>(value)), target_(&own_) {}

    ByRef(const ByRef&) = delete;
    ByRef& operator=(const ByRef&) = delete;

    T& operator*() const { return *target_; }
    T* operator->() const { return target_; }

  private:
    T own_{};
    T* target_;
};

}  // namespace services
