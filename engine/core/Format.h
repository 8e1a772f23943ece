#pragma once
// Composite text formatting for what the game shows and logs, in the style of C#'s String.Format:
//
//   Format("Level {0} of {1}", level, count)    "{1} {0} {1}"   "{{literal}}"
//   "{0,5}" right-aligned in 5 columns, "{0,-5}" left-aligned
//   "{0:D2}"  integer with at least 2 digits ("-05")       "{0:X}" "{0:x4}"  hexadecimal
//   "{0:F1}"  fixed decimals        "{0:N0}" "{0:N2}"  with thousands separators (",")
//   "{0:P0}"  percent ("50%")       "{0:G}" "{0:R}"    the default text    "{0:E2}"  "1.23E+004"
//   "{0:0.##}" "{0:0.00}" "{0:#,0}" "{0:00}" "{0:0%}"  custom patterns ('0' digit, '#' optional digit,
//             '.' point, ',' grouping, '%' percent, '...' or \x literal)
//
// Culture-invariant: '.' is the decimal point and ',' the group separator.
// Rounding (F, N, P, E, G with digits, custom patterns) is to nearest, ties to even, applied to the
// exact binary value: 0.125 "F2" -> "0.12" and 2.5 "0" -> "2" are true ties, while 0.15 "F1" -> "0.1"
// because the double nearest 0.15 lies just below it. A result that rounds to zero has no minus sign.
// The default text of a float or double is the shortest that reads back to the same value ("0.1",
// "1", "-2.5"); like C# it switches to the exponent form when the decimal exponent is 15 or more or
// below -4: 1E+15, 1.5E+20, 0.0001, 1E-05.
// Percent has no space before the sign ("50%", as phones show it in most languages).
// Text, char, bool ("True"/"False") and ToString() arguments ignore a format string, as in C#.
// A bad placeholder (index out of range, unclosed brace, unknown format, D or X on a non-integer) is
// left in the result as written, and the pattern is reported once with Log::Error: game code never
// throws because of a text.
// Not supported: section separators (';'), scaling commas ("0,"), exponents in custom patterns.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// The default texts, as "{0}" would give them.
std::string ToString(float value);
std::string ToString(double value);
std::string ToString(int value);
std::string ToString(long value);
std::string ToString(long long value);
std::string ToString(unsigned value);
std::string ToString(unsigned long value);
std::string ToString(unsigned long long value);

// One argument of Format. Text arguments are viewed, not copied: an argument lives for one call.
class FormatArg {
public:
    enum class Kind : uint8_t { Signed, Unsigned, Float, Double, Bool, Char, Text, OwnedText };

    static FormatArg Signed(int64_t value, int bits);
    static FormatArg Unsigned(uint64_t value, int bits);
    static FormatArg Float(float value);
    static FormatArg Double(double value);
    static FormatArg Bool(bool value);
    static FormatArg Char(char value);
    static FormatArg Text(std::string_view text);
    static FormatArg Owned(std::string text);  // the result of a ToString()

    Kind kind() const { return kind_; }
    int bits() const { return bits_; }  // width of an integer argument, for hex of negative values
    int64_t signedValue() const { return signed_; }
    uint64_t unsignedValue() const { return unsigned_; }
    double floatingValue() const { return floating_; }  // Float or Double
    bool boolValue() const { return unsigned_ != 0; }
    std::string_view text() const { return kind_ == Kind::OwnedText ? std::string_view(owned_) : text_; }
    bool isInteger() const { return kind_ == Kind::Signed || kind_ == Kind::Unsigned; }
    bool isFloating() const { return kind_ == Kind::Float || kind_ == Kind::Double; }

private:
    Kind kind_ = Kind::Text;
    uint8_t bits_ = 0;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double floating_ = 0;
    std::string_view text_;
    std::string owned_;
};

template <typename T>
concept HasToStringMember = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasFreeToString = requires(const T& value) {
    { ToString(value) } -> std::convertible_to<std::string>;
};

template <typename T>
FormatArg MakeFormatArg(const T& value) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>)
        return FormatArg::Bool(value);
    else if constexpr (std::is_same_v<D, char>)
        return FormatArg::Char(value);
    else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>)
        return FormatArg::Signed(value, static_cast<int>(sizeof(D) * 8));
    else if constexpr (std::is_integral_v<D>)
        return FormatArg::Unsigned(value, static_cast<int>(sizeof(D) * 8));
    else if constexpr (std::is_same_v<D, float>)
        return FormatArg::Float(value);
    else if constexpr (std::is_floating_point_v<D>)
        return FormatArg::Double(static_cast<double>(value));
    else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)  // not arrays: may be null
        return FormatArg::Text(value ? std::string_view(value) : std::string_view());
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return FormatArg::Text(value);
    else if constexpr (HasToStringMember<T>)
        return FormatArg::Owned(std::string(value.ToString()));
    else if constexpr (HasFreeToString<T>)
        return FormatArg::Owned(std::string(ToString(value)));
    else
        static_assert(HasFreeToString<T>,
                      "Format: give this type a ToString() member or a free ToString(const T&)");
}

// Replaces out's contents with the formatted text, reusing its storage; out must not hold the pattern.
void FormatArgsTo(std::string& out, std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
void FormatTo(std::string& out, std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        FormatArgsTo(out, pattern, {});
    } else {
        const FormatArg list[] = {MakeFormatArg(args)...};
        FormatArgsTo(out, pattern, list);
    }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    FormatTo(out, pattern, args...);
    return out;
}

}  // namespace engine
