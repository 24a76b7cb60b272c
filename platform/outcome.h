#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

// The one way the program and its platform layer tell of failure: a function that can fail
// returns a Status (done, or not) or a Result<T> (a value, or not). What failed carries its
// message, one line the user is shown as it is, e.g. "cannot write PATH: REASON".

struct Failure {
    std::string message;
};

class [[nodiscard]] Status {
public:
    Status() = default;  // done
    Status(Failure failure) : error_(std::move(failure.message)) {}

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // The message; only when !ok().
    const std::string& error() const
    {
        assert(error_);
        return *error_;
    }

private:
    std::optional<std::string> error_;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : content_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : content_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return content_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // The value; only when ok().
    T& value() { return std::get<0>(content_); }
    const T& value() const { return std::get<0>(content_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    // The message; only when !ok().
    const std::string& error() const { return std::get<1>(content_).message; }
    // The failure as a Status, e.g. to pass it on.
    Status status() const { return ok() ? Status{} : Status{Failure{error()}}; }

private:
    std::variant<T, Failure> content_;
};
