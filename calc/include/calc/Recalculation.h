// SPDX-License-Identifier: MIT
// The recalculation: four input texts in, nine result captions and three
// gain/loss colours out.
//
// It works only through the four operations of TarvanelFields, so the same
// steps run against the window and against a plain record in tests and
// benchmarks. Later steps read earlier results back from their captions, so
// every figure is computed from what the user sees, never from a hidden,
// more precise intermediate.
#pragma once

#include <string>
#include <string_view>

enum class InputField {
    Edit_BestandStueck,    // shares held
    Edit_BestandKaufkurs,  // purchase price per share
    Edit_aktKurs,          // current price per share
    Edit_Zukauf,           // shares to buy now
};

enum class ResultField {
    Label_BestandAkteinwert,       // purchase value of the holding
    Label_aktWertUnterschied,      // current gain/loss in per cent
    Label_aktWertKurs,             // current gain/loss in euro
    Label_aktWert,                 // current value of the holding
    Label_ZukaufWert,              // value of the shares bought now
    Label_AnzahlNachZukauf,        // shares after the purchase
    Label_BestNcachZukaufProzent,  // gain/loss after the purchase in per cent
    Label_WertnachZukauf,          // value after the purchase
    Label_NeuDurchschnittkurs,     // average price after the purchase
};
inline constexpr int kResultFieldCount = 9;

// The three results whose font colour tells gain from loss.
enum class GainLossField {
    Label_aktWertUnterschied,
    Label_aktWertKurs,
    Label_BestNcachZukaufProzent,
};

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
