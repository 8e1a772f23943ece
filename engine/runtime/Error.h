#pragma once
// Error: why a promise was rejected. A value type that is either empty (a
// rejection with no reason) or holds a typed error a Catch can test by type.
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Base of every typed error: `struct LoadFailed : ErrorBase { std::string message() const override; };`
class ErrorBase {
public:
    virtual ~ErrorBase() = default;
    virtual std::string message() const = 0;
};

// An error that is only a text.
class TextError : public ErrorBase {
public:
    explicit TextError(std::string text) : text_(std::move(text)) {}
    std::string message() const override { return text_; }

private:
    std::string text_;
};

// An error caused by a thrown exception (in a continuation, a routine or given by hand).
class ExceptionError : public ErrorBase {
public:
    explicit ExceptionError(std::exception_ptr exception);
    std::string message() const override { return what_; }
    const std::exception_ptr& exception() const { return exception_; }

private:
    std::exception_ptr exception_;
    std::string what_;
};

class Error {
public:
    Error() = default;  // empty: a rejection with no error
    Error(std::shared_ptr<const ErrorBase> error) : error_(std::move(error)) {}
    explicit Error(std::string message);  // holds a TextError
    explicit Error(const char* message) : Error(std::string(message)) {}
    explicit Error(std::exception_ptr exception);  // holds an ExceptionError

    template <class E, class... Args>
    static Error Of(Args&&... args);
    // Inside a catch block: the Error an ErrorException carries, or the exception wrapped.
    static Error FromCurrentException();

    bool empty() const { return error_ == nullptr; }
    template <class E>
    bool Is() const {
        return As<E>() != nullptr;
    }
    template <class E>
    const E* As() const;
    std::string message() const;  // "" when empty
    const std::shared_ptr<const ErrorBase>& get() const { return error_; }

    // Rethrows the exception this wraps, or throws an ErrorException carrying this.
    [[noreturn]] void Throw() const;

private:
    std::shared_ptr<const ErrorBase> error_;
};

// Carries an Error through code that reports failures by throwing (routines awaiting a promise).
class ErrorException : public std::exception {
public:
    explicit ErrorException(Error error);
    const char* what() const noexcept override { return what_.c_str(); }
    const Error& error() const { return error_; }

private:
    Error error_;
    std::string what_;
};

template <class E, class... Args>
Error Error::Of(Args&&... args) {
    static_assert(std::is_base_of_v<ErrorBase, E>, "errors derive from ErrorBase");
    return Error(std::make_shared<E>(std::forward<Args>(args)...));
}

template <class E>
const E* Error::As() const {
    static_assert(std::is_base_of_v<ErrorBase, E>, "errors derive from ErrorBase");
    return dynamic_cast<const E*>(error_.get());
}

}  // namespace engine
