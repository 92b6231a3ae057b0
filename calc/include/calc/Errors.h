// SPDX-License-Identifier: MIT
// The error classes of the calculation. Every failure the user can cause is
// one of these, carrying the German message that the error box shows.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A text that is not a number; the message quotes the whole text.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A non-zero number divided by zero.
class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Gleitkommadivision durch Null") {}
};

// Zero divided by zero.
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Ungültige Gleitkommaoperation") {}
};

// A result beyond the largest finite Number.
class EOverflow : public Exception {
public:
    EOverflow() : Exception("Gleitkommaüberlauf") {}
};
