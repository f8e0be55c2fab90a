#include "fuzz/SpinTextReference.h"

namespace FuzzReference {

namespace {

enum TClass { Space, Plus, Minus, Dollar, LetterX, Zero, Digit, HexLetter, Other, cClasses };

enum TState {
    Leading,   // only spaces so far
    Signed,    // after the sign
    LoneZero,  // a first "0": decimal, or the start of "0x"
    Decimal,   // decimal digits
    HexPrefix, // a hex prefix, no digit yet
    Hex,       // hex digits
    Reject,
    cStates
};

// What a character does besides moving to the next state.
enum TAction { None, Negate, AddDecimal, AddHex };

struct TStep {
    TState next;
    TAction action;
};

constexpr TStep R{Reject, None};

// clang-format off
constexpr TStep cTable[cStates][cClasses] = {
    //            Space          Plus          Minus           Dollar           LetterX          Zero                    Digit                   HexLetter         Other
    /*Leading*/  {{Leading, None}, {Signed, None}, {Signed, Negate}, {HexPrefix, None}, {HexPrefix, None}, {LoneZero, AddDecimal}, {Decimal, AddDecimal}, R,                R},
    /*Signed*/   {R,               R,              R,                {HexPrefix, None}, {HexPrefix, None}, {LoneZero, AddDecimal}, {Decimal, AddDecimal}, R,                R},
    /*LoneZero*/ {R,               R,              R,                R,                 {HexPrefix, None}, {Decimal, AddDecimal},  {Decimal, AddDecimal}, R,                R},
    /*Decimal*/  {R,               R,              R,                R,                 R,                 {Decimal, AddDecimal},  {Decimal, AddDecimal}, R,                R},
    /*HexPrefix*/{R,               R,              R,                R,                 R,                 {Hex, AddHex},          {Hex, AddHex},         {Hex, AddHex},    R},
    /*Hex*/      {R,               R,              R,                R,                 R,                 {Hex, AddHex},          {Hex, AddHex},         {Hex, AddHex},    R},
    /*Reject*/   {R,               R,              R,                R,                 R,                 R,                      R,                     R,                R},
};
// clang-format on

constexpr bool cAccepting[cStates] = {false, false, true, true, false, true, false};

TClass ClassOf(wchar_t c) {
    switch (c) {
    case L' ': // only the space: a tab, like any other character, is Other
        return Space;
    case L'+':
        return Plus;
    case L'-':
        return Minus;
    case L'$':
        return Dollar;
    case L'x':
    case L'X':
        return LetterX;
    case L'0':
        return Zero;
    default:
        break;
    }
    if (c >= L'1' && c <= L'9')
        return Digit;
    if ((c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'))
        return HexLetter;
    return Other;
}

unsigned DigitValue(wchar_t c) {
    if (c <= L'9')
        return unsigned(c - L'0');
    if (c <= L'F')
        return unsigned(c - L'A' + 10);
    return unsigned(c - L'a' + 10);
}

} // namespace

std::optional<int32_t> ParseSpinText(std::wstring_view text) {
    TState state = Leading;
    bool negative = false;
    // Decimal magnitude, held at a value past every limit once it grows beyond it.
    uint64_t decimal = 0;
    int hexDigits = 0;
    uint64_t hex = 0;
    for (wchar_t c : text) {
        const TStep step = cTable[state][ClassOf(c)];
        switch (step.action) {
        case None:
            break;
        case Negate:
            negative = true;
            break;
        case AddDecimal:
            decimal = decimal > (uint64_t{1} << 40) ? decimal : decimal * 10 + DigitValue(c);
            break;
        case AddHex:
            ++hexDigits;
            hex = (hex * 16 + DigitValue(c)) & 0xFFFFFFFFu;
            break;
        }
        state = step.next;
    }
    if (!cAccepting[state])
        return std::nullopt;

    if (state == Hex) {
        if (hexDigits > 8)
            return std::nullopt;
        const uint64_t pattern = negative ? (uint64_t{1} << 32) - hex : hex;
        const int64_t wrapped = int64_t(pattern & 0xFFFFFFFFu);
        return int32_t(wrapped >= (int64_t{1} << 31) ? wrapped - (int64_t{1} << 32) : wrapped);
    }
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    if (decimal > limit)
        return std::nullopt;
    return int32_t(negative ? -int64_t(decimal) : int64_t(decimal));
}

} // namespace FuzzReference
