/*
 * Evaluates a formula while reading it, without building a tree. Sum calls Product and Product
 * calls Factor, so the depth of the call gives the precedence, and Factor goes back to Sum inside
 * brackets. All of them eat from the front of one shared view, rest, and a result counts when
 * nothing is left of it.
 */
#include "packer/Arithmetic.h"

#include <charconv>
#include <numbers>

namespace kelvos::packer {
namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180.0;

// The argument is rounded to thousandths first, so 1.0001 and 1.0002 give the same number. The
// result runs from 0 to 0.999999.
double HashToUnit(double x) {
    uint64_t bits = static_cast<uint64_t>(std::llround(x * 1000.0)) + 0x9E3779B97F4A7C15u;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9u;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBu;
    return static_cast<double>((bits ^ (bits >> 31)) % 1000000) / 1000000.0;
}

struct NamedFunction {
    std::string_view name;
    double (*apply)(double);
};

constexpr NamedFunction FUNCTIONS[] = {
    {"sin", [](double x) { return std::sin(x * RADIANS_PER_DEGREE); }},
    {"cos", [](double x) { return std::cos(x * RADIANS_PER_DEGREE); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"abs", [](double x) { return std::abs(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"hash", HashToUnit},
};

// Recursive descent. A syntax error yields NaN, which every further operation hands on.
class Calculator {
public:
    explicit Calculator(std::string_view text) : rest(text) {}

    std::optional<double> Run() {
        const double result = Sum();
        SkipSpaces();
        // Text left over, as the "4" of "3 4", makes the whole invalid, and so does a result that
        // is not finite, as that of "1/0".
        return rest.empty() && std::isfinite(result) ? std::optional(result) : std::nullopt;
    }

private:
    static constexpr double INVALID = std::numeric_limits<double>::quiet_NaN();

    double Sum() {
        double result = Product();
        while (true) {
            if (Take("+")) {
                result += Product();
            } else if (Take("-")) {
                result -= Product();
            } else {
                return result;
            }
        }
    }

    // Works from left to right, so 12/3*2 is 8. The remainder takes the sign of the left side:
    // -7%3 is -1.
    double Product() {
        double result = Factor();
        while (true) {
            if (Take("*")) {
                result *= Factor();
            } else if (Take("/")) {
                result /= Factor();
            } else if (Take("%")) {
                result = std::fmod(result, Factor());
            } else {
                return result;
            }
        }
    }

    double Factor() {
        if (Take("-")) {
            return -Factor();
        }
        if (Take("(")) {
            const double inner = Sum();
            return Take(")") ? inner : INVALID;
        }
        double number = 0;
        // from_chars skips no spaces itself; the failed Take calls above have already done so.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error == std::errc()) {
            rest.remove_prefix(static_cast<size_t>(end - rest.data()));
            return number;
        }
        for (const NamedFunction& function : FUNCTIONS) {
            if (Take(function.name)) {
                // The bracket must follow the name directly. Factor reads just the bracket, so
                // sin(30)*2 is 1 and not sin(60).
                return rest.starts_with('(') ? function.apply(Factor()) : INVALID;
            }
        }
        return INVALID;
    }

    bool Take(std::string_view token) {
        SkipSpaces();
        if (!rest.starts_with(token)) {
            return false;
        }
        rest.remove_prefix(token.size());
        return true;
    }

    void SkipSpaces() {
        while (rest.starts_with(' ')) {
            rest.remove_prefix(1);
        }
    }

    std::string_view rest;
};

}  // namespace

std::optional<double> Calculate(std::string_view text) {
    return Calculator(text).Run();
}

}  // namespace kelvos::packer
