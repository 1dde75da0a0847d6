#pragma once
// The program's exception kinds. Every failure that stops an operation is one of these,
// carrying the message the user will see, word for word.

#include <stdexcept>
#include <string>

namespace spindrel {

// The program's general exception; the others derive from it, so a caller that shows
// "whatever went wrong" catches this one.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An index outside a list ("Vertex Index is out of bounds: 7").
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A text that is not the number it must be ("'1.0' is not a valid integer value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened, read, written or positioned; the message names the path.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// Fills the first "%d" of `format` with `value` (the list errors' messages have one).
// Safe on any format: without "%d" the format is returned unchanged.
std::string FormatIndexMessage(const std::string& format, long long value);

} // namespace spindrel
