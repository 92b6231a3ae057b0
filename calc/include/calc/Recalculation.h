// SPDX-License-Identifier: MIT
// The recalculation: four input texts in, nine result captions and three
// gain/loss colours out.
//
// The steps work through the four operations of TarvanelFields, so that
// tests can watch the order of what they write. Later steps read earlier
// results back from their captions, so every figure is computed from what
// the user sees, never from a hidden, more precise intermediate. The window
// runs them on a plain record of what it shows (RecalculationOutcome.h).
#pragma once

#include <string>
#include <string_view>

// The thirteen fields, each list written once here, in the order of the
// enumerations below; X(name) is expanded for each. The results are in the
// order in which a run empties them.
#define DIZI_INPUT_FIELDS(X)  \
    X(Edit_BestandStueck)     \
    X(Edit_BestandKaufkurs)   \
    X(Edit_aktKurs)           \
    X(Edit_Zukauf)
#define DIZI_RESULT_FIELDS(X)        \
    X(Label_BestandAkteinwert)       \
    X(Label_aktWertUnterschied)      \
    X(Label_aktWertKurs)             \
    X(Label_aktWert)                 \
    X(Label_ZukaufWert)              \
    X(Label_AnzahlNachZukauf)        \
    X(Label_BestNcachZukaufProzent)  \
    X(Label_WertnachZukauf)          \
    X(Label_NeuDurchschnittkurs)
// The three results whose font colour tells gain from loss.
#define DIZI_GAIN_LOSS_FIELDS(X)  \
    X(Label_aktWertUnterschied)   \
    X(Label_aktWertKurs)          \
    X(Label_BestNcachZukaufProzent)

#define DIZI_ENUMERATOR(name) name,
#define DIZI_ONE(name) +1

// Shares held, purchase price per share, current price per share, shares to
// buy now.
enum class InputField { DIZI_INPUT_FIELDS(DIZI_ENUMERATOR) };
inline constexpr int kInputFieldCount = 0 DIZI_INPUT_FIELDS(DIZI_ONE);

// Purchase value, current gain/loss in per cent and in euro, current value,
// value of the shares bought now, shares after the purchase, gain/loss after
// the purchase in per cent, value after the purchase, average price after it.
enum class ResultField { DIZI_RESULT_FIELDS(DIZI_ENUMERATOR) };
inline constexpr int kResultFieldCount = 0 DIZI_RESULT_FIELDS(DIZI_ONE);

enum class GainLossField { DIZI_GAIN_LOSS_FIELDS(DIZI_ENUMERATOR) };
inline constexpr int kGainLossFieldCount = 0 DIZI_GAIN_LOSS_FIELDS(DIZI_ONE);

enum class GainLossColour { Green, Red };

class TarvanelFields {
public:
    virtual ~TarvanelFields() = default;
    // The input text exactly as the field holds it, nothing trimmed.
    virtual std::string InputText(InputField field) const = 0;
    // Exactly the text last written to the result field.
    virtual std::string Caption(ResultField field) const = 0;
    virtual void SetCaption(ResultField field, std::string_view caption) = 0;
    virtual void SetColour(GainLossField field, GainLossColour colour) = 0;
};

// One full run: empties all nine captions, then fills them in order and stops
// quietly where an input is empty or a value is zero. Errors (EConvertError,
// EZeroDivide, EInvalidOp, EOverflow) leave as exceptions; what was written
// before the error stays, everything after it stays empty, colours keep what
// they had when the error arose.
void Recalculate(TarvanelFields& fields);
