/*
 * Moves failures between thrown exceptions and Error values. FromCurrentException turns the
 * exception being handled into an Error, and Throw goes the other way, so a wrapped exception
 * comes out again with its original type.
 */
#include "engine/runtime/Error.h"

namespace engine {
namespace {

std::string DescribeException(const std::exception_ptr& exception) {
    if (!exception) return "no exception";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

// exception_ is declared before what_, so it is already set when the text is read from it.
ExceptionError::ExceptionError(std::exception_ptr exception)
    : exception_(std::move(exception)), what_(DescribeException(exception_)) {}

Error::Error(std::string message) : error_(std::make_shared<TextError>(std::move(message))) {}

Error::Error(std::exception_ptr exception) : error_(std::make_shared<ExceptionError>(std::move(exception))) {}

// Needs an exception in flight: outside a catch block the bare throw calls std::terminate.
Error Error::FromCurrentException() {
    try {
        throw;
    } catch (const ErrorException& e) {
        return e.error();
    } catch (...) {
        return Error(std::current_exception());
    }
}

std::string Error::message() const {
    return error_ ? error_->message() : std::string();
}

void Error::Throw() const {
    if (auto* wrapped = As<ExceptionError>(); wrapped && wrapped->exception()) {
        std::rethrow_exception(wrapped->exception());
    }
    // An empty Error, a TextError and an ExceptionError around a null pointer all end here.
    throw ErrorException(*this);
}

ErrorException::ErrorException(Error error)
    : error_(std::move(error)), what_(error_.empty() ? "rejected with no error" : error_.message()) {}

}  // namespace engine
