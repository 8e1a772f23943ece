/*
 * Turns a pattern with numbered placeholders and a list of type-erased arguments into text,
 * appending everything to one output string. FormatArgsTo copies literal text and hands each
 * opening brace to AppendPlaceholder, which parses it, has AppendValue write the argument, and
 * then pads the result. AppendValue picks the default text, a letter format or a custom pattern.
 * Numbers first become digit strings, either with fixed decimals (DecimalText) or as digits plus
 * exponent (Significant), and only then are laid out. A writer reports failure by returning false,
 * and AppendPlaceholder then cuts the output back and restores the placeholder as written. The one
 * state kept between calls is the mutex-guarded set of patterns already reported.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Arguments

FormatArg FormatArg::Signed(int64_t value, int bits) {
    FormatArg arg;
    arg.kind_ = Kind::Signed;
    arg.signed_ = value;
    arg.bits_ = static_cast<uint8_t>(bits);
    return arg;
}

FormatArg FormatArg::Unsigned(uint64_t value, int bits) {
    FormatArg arg;
    arg.kind_ = Kind::Unsigned;
    arg.unsigned_ = value;
    arg.bits_ = static_cast<uint8_t>(bits);
    return arg;
}

FormatArg FormatArg::Float(float value) {
    FormatArg arg;
    arg.kind_ = Kind::Float;
    // Widening to double is exact, so ShortestDigits can cast the value back to the same float.
    // The Float kind records that it must.
    arg.floating_ = value;
    return arg;
}

FormatArg FormatArg::Double(double value) {
    FormatArg arg;
    arg.kind_ = Kind::Double;
    arg.floating_ = value;
    return arg;
}

FormatArg FormatArg::Bool(bool value) {
    FormatArg arg;
    arg.kind_ = Kind::Bool;
    arg.unsigned_ = value ? 1 : 0;
    return arg;
}

FormatArg FormatArg::Char(char value) {
    FormatArg arg;
    arg.kind_ = Kind::Char;
    // Going through unsigned char keeps a negative char from sign-extending into a huge number;
    // AppendDefault casts it back to the same byte.
    arg.unsigned_ = static_cast<unsigned char>(value);
    return arg;
}

FormatArg FormatArg::Text(std::string_view text) {
    FormatArg arg;
    arg.kind_ = Kind::Text;
    arg.text_ = text;
    return arg;
}

// The argument keeps the string itself, and text() makes its view from owned_ on demand, so a
// copied or moved argument never views another object's storage.
FormatArg FormatArg::Owned(std::string text) {
    FormatArg arg;
    arg.kind_ = Kind::OwnedText;
    arg.owned_ = std::move(text);
    return arg;
}

namespace {

// ---------------------------------------------------------------------------------------------
// Digits

// A number rounded to a fixed count of decimals, as digit strings.
struct DecimalText {
    bool negative = false;
    std::string whole;     // integer digits without leading zeros; empty for a zero integer part
    std::string fraction;  // exactly the requested count of decimals
};

// Unsigned, bool and text arguments are never negative. The sign bit is also set for -0.0, so
// ToDecimal has to drop the minus again when the result is zero.
bool IsNegative(const FormatArg& arg) {
    if (arg.kind() == FormatArg::Kind::Signed) return arg.signedValue() < 0;
    return arg.isFloating() && std::signbit(arg.floatingValue());
}

// For integer arguments only. Negating in unsigned arithmetic cannot overflow: -5 is stored as
// 2^64 - 5, and 0 minus that wraps to 5.
uint64_t Magnitude(const FormatArg& arg) {
    if (arg.kind() == FormatArg::Kind::Unsigned) return arg.unsignedValue();
    const auto value = static_cast<uint64_t>(arg.signedValue());
    return arg.signedValue() < 0 ? 0 - value : value;  // also right for the most negative value
}

std::string UnsignedDigits(uint64_t value) {
    // The largest 64-bit value has 20 digits. to_chars writes no terminator, so the length comes
    // from result.ptr.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A string of zeros becomes empty, which is how DecimalText marks a zero integer part.
void StripLeadingZeros(std::string& digits) {
    size_t zeros = 0;
    while (zeros < digits.size() && digits[zeros] == '0') ++zeros;
    digits.erase(0, zeros);
}

// The argument times 10^shift, rounded to `decimals` places (ties to even on the exact value).
DecimalText ToDecimal(const FormatArg& arg, int decimals, int shift) {
    DecimalText text;
    // Integers never pass through a double, which would lose digits above 2^53. The shift is just
    // appended zeros: 5 with shift 2 is "500".
    if (arg.isInteger()) {
        const uint64_t magnitude = Magnitude(arg);
        // Zero keeps whole empty; otherwise a shifted zero would come out as "000".
        if (magnitude != 0)
            text.whole = UnsignedDigits(magnitude) + std::string(static_cast<size_t>(shift), '0');
        text.fraction.assign(static_cast<size_t>(decimals), '0');
    } else {
        // The largest double has 309 integer digits, so 400 plus the requested decimals leaves
        // room for the point too.
        std::string buffer(400 + static_cast<size_t>(decimals + shift), '\0');
        // The shift is done by asking for more decimals and moving the point, not by multiplying,
        // so there is a single rounding of the exact value. For 0.125 with one decimal and shift 2
        // the text is "0.125"; "12" joins the whole part, giving "012" and then "12", and "5" is
        // left as the fraction. The value must be finite, so callers try AppendNonFinite first.
        auto result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(arg.floatingValue()),
                          std::chars_format::fixed, decimals + shift);
        buffer.resize(static_cast<size_t>(result.ptr - buffer.data()));
        const size_t point = buffer.find('.');
        text.whole = buffer.substr(0, point);
        std::string all = point == std::string::npos ? std::string() : buffer.substr(point + 1);
        text.whole += all.substr(0, static_cast<size_t>(shift));
        text.fraction = all.substr(static_cast<size_t>(shift));
        StripLeadingZeros(text.whole);
    }
    // Tested on the rounded digits, not on the argument: -0.04 with one decimal becomes "0.0" and
    // gets no minus.
    const bool zero = text.whole.empty() && text.fraction.find_first_not_of('0') == std::string::npos;
    text.negative = IsNegative(arg) && !zero;
    return text;
}

void AppendGrouped(std::string& out, std::string_view digits) {
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the number of digits from it to the end is a multiple
        // of three, so "1234567" gets commas before the 2 and the 5. The i > 0 test keeps "123"
        // from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
}

// Shortest digits that read back to the same value, and the decimal exponent of the first digit.
struct Significant {
    bool negative = false;
    // The digits carry no point; one is implied after the first digit. 1234.5 is "12345" with
    // exponent 3.
    std::string digits;
    int exponent = 0;
};

// Takes the scientific output of to_chars apart: "-1.25e-05" gives negative, digits "125" and
// exponent -5. The text must not be empty.
Significant ParseScientific(const char* begin, const char* end) {
    Significant s;
    const char* p = begin;
    if (*p == '-') {
        s.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') s.digits += *p;
    }
    // from_chars accepts a minus but not a plus, so a plus is stepped over together with the 'e'.
    if (p < end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, s.exponent);
    if (s.digits == "0") s.negative = false;
    return s;
}

Significant ShortestDigits(const FormatArg& arg) {
    char buffer[64];
    const auto end = buffer + sizeof buffer;
    // A float needs the float overload: 0.1f gives "1e-01" there, while the widened double would
    // need 0.10000000149011612 to read back.
    auto result = arg.kind() == FormatArg::Kind::Float
                      ? std::to_chars(buffer, end, static_cast<float>(arg.floatingValue()),
                                      std::chars_format::scientific)
                      : std::to_chars(buffer, end, arg.floatingValue(), std::chars_format::scientific);
    return ParseScientific(buffer, result.ptr);
}

Significant RoundedDigits(double value, int count) {
    // The longest request is E99, which asks for 100 digits; with sign, point and a three-digit
    // exponent that is 107 characters.
    char buffer[128];  // up to 99 digits
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, count - 1);
    // Trailing zeros are dropped and the exponent keeps the scale: 1200 to three digits is
    // "1.20e+03", which becomes "12" with exponent 3. One digit always stays, so zero is "0" and
    // digits[0] can be read by callers.
    Significant s = ParseScientific(buffer, result.ptr);
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    return s;
}

// The minimum only pads with zeros and never cuts: exponent 4 gives "E+04" with a minimum of 2 and
// "E+004" with 3, and 308 is the same in both.
void AppendExponent(std::string& out, char letter, int exponent, int minimumDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = UnsignedDigits(static_cast<uint64_t>(std::abs(exponent)));
    if (static_cast<int>(digits.size()) < minimumDigits) out.append(minimumDigits - digits.size(), '0');
    out += digits;
}

// Plain decimal text, or "1.5E+20" when the exponent reaches `maxExponent` or is below -4.
void AppendGeneral(std::string& out, const Significant& s, int maxExponent, char letter) {
    if (s.negative) out += '-';
    const int count = static_cast<int>(s.digits.size());
    // With G3 the limit is 3, so 1234, rounded to "123" with exponent 3, is written as "1.23E+03".
    if (s.exponent >= maxExponent || s.exponent < -4) {
        out += s.digits[0];
        if (count > 1) out.append(".").append(s.digits, 1);
        AppendExponent(out, letter, s.exponent, 2);
    } else if (s.exponent < 0) {
        // The zeros between the point and the first digit: "12" with exponent -4 needs three,
        // giving "0.00012".
        out.append("0.").append(static_cast<size_t>(-s.exponent - 1), '0').append(s.digits);
    } else if (s.exponent + 1 >= count) {
        // The digits end at or before the units place, so zeros fill up to it: "12" with exponent
        // 3 gives "1200".
        out.append(s.digits).append(static_cast<size_t>(s.exponent + 1 - count), '0');
    } else {
        // The point falls inside the digits, after exponent + 1 of them: "12345" with exponent 1
        // gives "12.345".
        out.append(s.digits, 0, s.exponent + 1).append(".").append(s.digits, s.exponent + 1);
    }
}

constexpr int kDefaultMaxExponent = 15;  // 1E+15 and up are written with an exponent

void AppendDefault(std::string& out, const FormatArg& arg);

// True means the text is complete and the caller must add nothing more. The digit code relies on
// this test having run, because it expects a finite value.
bool AppendNonFinite(std::string& out, const FormatArg& arg) {
    if (!arg.isFloating() || std::isfinite(arg.floatingValue())) return false;
    const double value = arg.floatingValue();
    // NaN is tested first because it compares false with 0 and would otherwise be written as
    // "Infinity".
    out += std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    return true;
}

// ---------------------------------------------------------------------------------------------
// Standard formats: a letter and up to two digits ("D2", "F", "N0", "P1", "X8")

void AppendFixed(std::string& out, const FormatArg& arg, int decimals, int shift, bool grouped) {
    const DecimalText text = ToDecimal(arg, decimals, shift);
    if (text.negative) out += '-';
    // An empty whole part still prints one zero, so 0.5 is "0.5" and not ".5".
    const std::string_view whole = text.whole.empty() ? std::string_view("0") : std::string_view(text.whole);
    if (grouped)
        AppendGrouped(out, whole);
    else
        out += whole;
    if (decimals > 0) out.append(".").append(text.fraction);
}

bool AppendDecimalInteger(std::string& out, const FormatArg& arg, int minimumDigits) {
    // Returning false makes the placeholder an error, so a float is never silently cut to an
    // integer.
    if (!arg.isInteger()) return false;
    if (IsNegative(arg)) out += '-';
    const std::string digits = UnsignedDigits(Magnitude(arg));
    // Only digits count toward the minimum, since the sign is already written.
    if (static_cast<int>(digits.size()) < minimumDigits) out.append(minimumDigits - digits.size(), '0');
    out += digits;
    return true;
}

bool AppendHex(std::string& out, const FormatArg& arg, int minimumDigits, bool upper) {
    if (!arg.isInteger()) return false;
    uint64_t value = arg.kind() == FormatArg::Kind::Signed ? static_cast<uint64_t>(arg.signedValue())
                                                           : arg.unsignedValue();
    // A signed argument was sign-extended to 64 bits, so the mask cuts it back: an 8-bit -1 prints
    // as FF rather than sixteen Fs. A 64-bit argument skips this, as shifting by 64 is undefined.
    if (arg.bits() < 64)
        value &= (uint64_t{1} << arg.bits()) - 1;  // two's complement of the argument's width
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    const int count = static_cast<int>(result.ptr - buffer);
    if (count < minimumDigits) out.append(minimumDigits - count, '0');
    for (const char* p = buffer; p < result.ptr; ++p) out += upper ? static_cast<char>(std::toupper(*p)) : *p;
    return true;
}

void AppendScientific(std::string& out, const FormatArg& arg, int decimals, char letter) {
    // Integers are converted to double here, so beyond 2^53 the value may already be rounded
    // before the digits are made.
    const double value = arg.isInteger() ? (IsNegative(arg) ? -static_cast<double>(Magnitude(arg))
                                                            : static_cast<double>(Magnitude(arg)))
                                         : arg.floatingValue();
    Significant s = RoundedDigits(value, decimals + 1);
    // RoundedDigits removed these zeros: 1500 with E2 comes back as "15", is filled to "150" and
    // prints as "1.50E+003".
    s.digits.resize(static_cast<size_t>(decimals + 1), '0');  // E keeps its trailing zeros
    if (s.negative) out += '-';
    out += s.digits[0];
    if (decimals > 0) out.append(".").append(s.digits, 1);
    AppendExponent(out, letter, s.exponent, 3);
}

void AppendGeneralWithDigits(std::string& out, const FormatArg& arg, int digits) {
    // Integers ignore the digit count and are written in full. Zero digits stands for a plain G,
    // and G0 lands here as well.
    if (arg.isInteger() || digits == 0) return AppendDefault(out, arg);
    AppendGeneral(out, RoundedDigits(arg.floatingValue(), digits), digits, 'E');
}

// Only the shape is checked: one letter and then nothing but digits. An unknown letter such as
// "Q2" also passes, so AppendStandard rejects it instead of it being printed as a custom pattern.
bool IsStandardFormat(std::string_view format) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    return format.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

bool AppendStandard(std::string& out, const FormatArg& arg, std::string_view format) {
    if (format.size() > 3) return false;  // more than 99 digits
    // -1 marks a missing precision, which keeps "F" (two decimals by default) apart from "F0"
    // (none).
    int precision = -1;
    if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    const auto digits = [&](int fallback) { return precision < 0 ? fallback : precision; };
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    // D and X come before the non-finite check because they take integers only; a NaN must fail
    // here, not print "NaN".
    if (letter == 'D') return AppendDecimalInteger(out, arg, digits(1));
    if (letter == 'X') return AppendHex(out, arg, digits(1), format[0] == 'X');
    // Unknown letters are refused before AppendNonFinite, so a bad format is an error for every
    // numeric value, infinity included.
    if (std::string_view("FNPEGR").find(letter) == std::string_view::npos) return false;
    // Returning here also keeps the percent sign off an infinite or NaN value.
    if (AppendNonFinite(out, arg)) return true;
    switch (letter) {
        case 'F':
            AppendFixed(out, arg, digits(2), 0, false);
            break;
        case 'N':
            AppendFixed(out, arg, digits(2), 0, true);
            break;
        case 'P':
            AppendFixed(out, arg, digits(2), 2, true);
            out += '%';
            break;
        case 'E':
            // The letter goes through in its original case, so "e2" writes a small e.
            AppendScientific(out, arg, digits(6), format[0]);
            break;
        case 'G':
            AppendGeneralWithDigits(out, arg, digits(0));
            break;
        default:  // R: the shortest text
            AppendDefault(out, arg);
            break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Custom patterns ("0.##", "#,0", "00", "0.0%")

struct CustomShape {
    int wholePlaceholders = 0;  // '0' or '#' before the point
    int wholeRequired = 0;      // from the first '0' before the point to the point
    int fractionPlaceholders = 0;
    int fractionRequired = 0;  // up to the last '0' after the point
    bool grouped = false;
    int percents = 0;
};

// Calls visit(c, literal) for each character, with quotes and backslashes resolved.
template <typename Visit>
void WalkCustom(std::string_view pattern, Visit&& visit) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A backslash at the very end has nothing to escape and is visited as an ordinary
        // character.
        if (c == '\\' && i + 1 < pattern.size()) {
            visit(pattern[++i], true);
        } else if (c == '\'' || c == '"') {
            // An unclosed quote makes the rest of the pattern literal. Inside quotes a backslash
            // has no special meaning.
            const size_t close = pattern.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            for (size_t j = i + 1; j < end; ++j) visit(pattern[j], true);
            i = end;
        } else {
            visit(c, false);
        }
    }
}

// Measures the pattern before anything is written, because rounding and zero padding depend on the
// totals. "#,##0.0#" gives four whole placeholders with one required, two fraction placeholders
// with one required, and grouping.
CustomShape ShapeOf(std::string_view pattern) {
    CustomShape shape;
    // A comma turns grouping on only when whole placeholders stand on both sides of it: it waits
    // here until the next one, so "#,0" groups and "0," does not.
    bool afterPoint = false, commaPending = false;
    int firstZero = -1;
    WalkCustom(pattern, [&](char c, bool literal) {
        if (literal) return;
        if (c == '.')
            afterPoint = true;
        else if (c == '%')
            ++shape.percents;
        else if (c == ',' && !afterPoint && shape.wholePlaceholders > 0)
            commaPending = true;
        else if ((c == '0' || c == '#') && afterPoint) {
            ++shape.fractionPlaceholders;
            // A later '0' makes the '#' before it required too: "0.#0" requires two decimals.
            if (c == '0') shape.fractionRequired = shape.fractionPlaceholders;
        } else if (c == '0' || c == '#') {
            if (c == '0' && firstZero < 0) firstZero = shape.wholePlaceholders;
            ++shape.wholePlaceholders;
            shape.grouped = shape.grouped || commaPending;
        }
    });
    // Every placeholder from the first '0' on is required: in "#0#" that '0' has index 1, so 3 - 1
    // = 2 digits.
    shape.wholeRequired = firstZero < 0 ? 0 : shape.wholePlaceholders - firstZero;
    return shape;
}

// Writes one number through one pass over the pattern. The constructor fixes the digits, and Visit
// must then see each character once, in order, because the counters only move forward. It keeps
// references to the output and the shape, so both must outlive it.
class CustomWriter {
public:
    CustomWriter(std::string& out, const CustomShape& shape, const DecimalText& number)
        : out_(out), shape_(shape), fraction_(number.fraction) {
        whole_ = number.whole;
        if (static_cast<int>(whole_.size()) < shape.wholeRequired)
            whole_.insert(0, shape.wholeRequired - whole_.size(), '0');
        // Optional decimals go only while they are trailing zeros: 1.5 in "0.0##" has fraction
        // "500", which shrinks to "5".
        while (static_cast<int>(fraction_.size()) > shape.fractionRequired && fraction_.back() == '0')
            fraction_.pop_back();
        // The minus is written before the whole pattern, so it also precedes leading literals.
        if (number.negative) out_ += '-';
    }

    void Visit(char c, bool literal) {
        if (literal)
            out_ += c;
        else if (c == '0' || c == '#')
            afterPoint_ ? FractionDigit() : WholeDigit();
        else if (c == '.')
            Point();
        else if (c != ',')
            out_ += c;  // commas only group; '%' and the rest are printed
    }

private:
    // Placeholder i of n prints the digit at position n-1-i from the right; the first one also
    // prints every digit beyond the placeholders.
    void WholeDigit() {
        // Counting from the right keeps literals between placeholders in place. For 1234 in "0-00"
        // the first placeholder has remaining 3 and prints "12", then come the dash, "3" and "4".
        // A number shorter than the pattern prints nothing until its digits are reached.
        const int remaining = shape_.wholePlaceholders - wholeSeen_++;
        while (static_cast<int>(whole_.size()) - printed_ >= remaining) PrintWholeDigit();
    }

    void PrintWholeDigit() {
        out_ += whole_[static_cast<size_t>(printed_++)];
        // Grouping counts the digits left in whole_, padding zeros included, so 5 in "0,000" is
        // "0,005".
        const int left = static_cast<int>(whole_.size()) - printed_;
        if (shape_.grouped && left > 0 && left % 3 == 0) out_ += ',';
    }

    void Point() {
        if (afterPoint_) return;  // only the first point counts
        afterPoint_ = true;
        while (printed_ < static_cast<int>(whole_.size())) PrintWholeDigit();  // a pattern like ".##"
        // No point is written when all decimals were trimmed: 2 in "0.##" is "2".
        if (!fraction_.empty()) out_ += '.';
    }

    void FractionDigit() {
        // Placeholders past the trimmed fraction print nothing, as the second '#' does for 1.5 in
        // "0.##".
        if (fractionSeen_ < static_cast<int>(fraction_.size()))
            out_ += fraction_[static_cast<size_t>(fractionSeen_)];
        ++fractionSeen_;
    }

    std::string& out_;
    const CustomShape& shape_;
    std::string whole_;
    std::string fraction_;
    int wholeSeen_ = 0, printed_ = 0, fractionSeen_ = 0;
    bool afterPoint_ = false;
};

bool AppendCustom(std::string& out, const FormatArg& arg, std::string_view pattern) {
    if (AppendNonFinite(out, arg)) return true;
    const CustomShape shape = ShapeOf(pattern);
    // The percent limit keeps the shift at six places or less, and the decimals limit matches the
    // two digits a letter format can hold.
    if (shape.fractionPlaceholders > 99 || shape.percents > 3) return false;
    // Each percent sign multiplies by 100, hence two places of shift per sign.
    const DecimalText number = ToDecimal(arg, shape.fractionPlaceholders, 2 * shape.percents);
    CustomWriter writer(out, shape, number);
    WalkCustom(pattern, [&](char c, bool literal) { writer.Visit(c, literal); });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Values

void AppendDefault(std::string& out, const FormatArg& arg) {
    using Kind = FormatArg::Kind;
    switch (arg.kind()) {
        case Kind::Signed:
        case Kind::Unsigned:
            AppendDecimalInteger(out, arg, 1);
            break;
        case Kind::Float:
        case Kind::Double:
            if (!AppendNonFinite(out, arg)) AppendGeneral(out, ShortestDigits(arg), kDefaultMaxExponent, 'E');
            break;
        case Kind::Bool:
            out += arg.boolValue() ? "True" : "False";
            break;
        case Kind::Char:
            out += static_cast<char>(arg.unsignedValue());
            break;
        case Kind::Text:
        case Kind::OwnedText:
            out += arg.text();
            break;
    }
}

// False when the format does not apply to the argument; out may then hold a partial text.
bool AppendValue(std::string& out, const FormatArg& arg, std::string_view format) {
    const bool numeric = arg.isInteger() || arg.isFloating();
    // Bool and char count as non-numeric here although they are stored as unsigned values, so
    // their format is ignored and never an error.
    if (format.empty() || !numeric) {
        AppendDefault(out, arg);
        return true;
    }
    // Letter formats are tried first; as a custom pattern, "F2" would just print its own
    // characters.
    if (IsStandardFormat(format)) return AppendStandard(out, arg, format);
    return AppendCustom(out, arg, format);
}

// ---------------------------------------------------------------------------------------------
// Patterns

struct Placeholder {
    size_t end = 0;  // one past the closing brace, or where the broken text stops
    size_t index = 0;
    int alignment = 0;
    std::string_view format;
    // Null when the placeholder is good; otherwise a string literal, so nothing has to be freed.
    const char* error = nullptr;
};

size_t SkipSpaces(std::string_view text, size_t i) {
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

// Reads digits at text[i]; false when there are none or too many.
bool ReadNumber(std::string_view text, size_t& i, int limit, int& value) {
    const size_t start = i;
    value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i++] - '0');
        // Checking after each digit stops a long run of digits before the int can overflow.
        if (value > limit) return false;
    }
    return i > start;
}

// "index[,alignment]" of a placeholder body.
const char* ParseHead(std::string_view head, Placeholder& placeholder) {
    size_t i = 0;
    int index = 0;
    // No spaces are skipped before the index, so "{ 0}" is an error, while spaces around the comma
    // and at the end are allowed.
    if (!ReadNumber(head, i, 1000000, index)) return "the index is not a number";
    placeholder.index = static_cast<size_t>(index);
    i = SkipSpaces(head, i);
    if (i < head.size() && head[i] == ',') {
        i = SkipSpaces(head, i + 1);
        const bool left = i < head.size() && head[i] == '-';
        if (left) ++i;
        int width = 0;
        if (!ReadNumber(head, i, 10000, width)) return "the alignment is not a number below 10000";
        placeholder.alignment = left ? -width : width;
        i = SkipSpaces(head, i);
    }
    return i == head.size() ? nullptr : "unexpected text after the index";
}

Placeholder ParsePlaceholder(std::string_view pattern, size_t open) {
    Placeholder placeholder;
    // Looking for either brace finds an unclosed placeholder early. In "{0 {1}" the search stops
    // at the second '{', so "{0 " is kept as text and "{1}" is still formatted.
    const size_t close = pattern.find_first_of("{}", open + 1);
    if (close == std::string_view::npos || pattern[close] == '{') {
        placeholder.end = close == std::string_view::npos ? pattern.size() : close;
        placeholder.error = "unclosed brace";
        return placeholder;
    }
    // Set before the body is parsed, so a bad body is still skipped as a whole.
    placeholder.end = close + 1;
    const std::string_view body = pattern.substr(open + 1, close - open - 1);
    const size_t colon = body.find(':');
    // Only the first colon separates; later ones belong to the format.
    if (colon != std::string_view::npos) placeholder.format = body.substr(colon + 1);
    placeholder.error = ParseHead(body.substr(0, colon), placeholder);
    return placeholder;
}

void Pad(std::string& out, size_t start, int alignment) {
    const size_t width = static_cast<size_t>(std::abs(alignment));
    // Only the text added since start is measured, in bytes, so a multi-byte UTF-8 character
    // counts more than once. Longer text is never cut.
    const size_t length = out.size() - start;
    if (length >= width) return;
    if (alignment > 0)
        out.insert(start, width - length, ' ');
    else
        out.append(width - length, ' ');
}

// Each broken pattern is reported once, so a text redrawn every frame does not flood the log.
void ReportBadPattern(std::string_view pattern, std::string_view placeholder, const char* reason) {
    static std::mutex mutex;
    static std::unordered_set<std::string> reported;
    {
        std::lock_guard lock(mutex);
        // At 1000 stored patterns the set stops growing and new ones go unlogged, which bounds its
        // memory. The key is the whole pattern, so a second bad placeholder in the same pattern is
        // not reported. The lock ends with this block, before the message is built and logged.
        if (reported.size() >= 1000 || !reported.emplace(pattern).second) return;
    }
    std::string message = "Format: bad placeholder \"";
    message.append(placeholder).append("\" in \"").append(pattern).append("\": ").append(reason);
    Log::Error(message);
}

// Formats the placeholder at pattern[open] == '{'; returns where the pattern continues.
size_t AppendPlaceholder(std::string& out, std::string_view pattern, size_t open,
                         std::span<const FormatArg> args) {
    const Placeholder placeholder = ParsePlaceholder(pattern, open);
    const char* error = placeholder.error;
    // This has to precede AppendValue, which is given args[index] without another check.
    if (!error && placeholder.index >= args.size()) error = "the index is beyond the arguments";
    const size_t start = out.size();
    if (!error && !AppendValue(out, args[placeholder.index], placeholder.format))
        error = "the format does not apply to the argument";
    const std::string_view written = pattern.substr(open, placeholder.end - open);
    if (error) {
        // A failed writer may have left partial text, so the output returns to where the
        // placeholder began. The restored text is not padded.
        out.resize(start);
        out += written;
        ReportBadPattern(pattern, written, error);
    } else {
        Pad(out, start, placeholder.alignment);
    }
    // Always past the opening brace, even for a broken placeholder, so the caller's loop advances.
    return placeholder.end;
}

}  // namespace

void FormatArgsTo(std::string& out, std::string_view pattern, std::span<const FormatArg> args) {
    // The output is emptied before the arguments are read, so a text argument must not view it
    // either.
    out.clear();
    size_t i = 0;
    while (i < pattern.size()) {
        const size_t brace = pattern.find_first_of("{}", i);
        out.append(pattern.substr(i, brace == std::string_view::npos ? std::string_view::npos : brace - i));
        if (brace == std::string_view::npos) return;
        // Pairs are taken from left to right, before placeholders: "{{{0}}}" gives a brace, the
        // value and a brace.
        const bool doubled = brace + 1 < pattern.size() && pattern[brace + 1] == pattern[brace];
        if (doubled) {
            out += pattern[brace];
            i = brace + 2;
        } else if (pattern[brace] == '{') {
            i = AppendPlaceholder(out, pattern, brace, args);
        } else {
            out += '}';
            ReportBadPattern(pattern, "}", "a closing brace without an opening one (write }} for a brace)");
            i = brace + 1;
        }
    }
}

// Going through Format keeps these texts equal to "{0}". It cannot recurse, because MakeFormatArg
// handles arithmetic types before it looks for a ToString function.
std::string ToString(float value) {
    return Format("{0}", value);
}
std::string ToString(double value) {
    return Format("{0}", value);
}
std::string ToString(int value) {
    return Format("{0}", value);
}
// long and long long are distinct types even where their widths match, so each has its own
// overload; otherwise a call with one of them could be ambiguous.
std::string ToString(long value) {
    return Format("{0}", value);
}
std::string ToString(long long value) {
    return Format("{0}", value);
}
std::string ToString(unsigned value) {
    return Format("{0}", value);
}
std::string ToString(unsigned long value) {
    return Format("{0}", value);
}
std::string ToString(unsigned long long value) {
    return Format("{0}", value);
}

}  // namespace engine
