// SPDX-License-Identifier: MIT
// The recalculation's steps as a template over the conversions it calls.
#pragma once

#include <string>
#include <string_view>

#include "calc/CheckedArithmetic.h"
#include "calc/NumberText.h"
#include "calc/Recalculation.h"

namespace recalculation_steps {

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Sub;

constexpr Number kPercent = 100;

// An input is converted anew at each use, so the first bad one in the order
// of the steps decides the message. Earlier results are taken from their
// captions, exactly as the user sees them; a caption is converted at its
// first read after it was written, and later reads in the same run reuse
// that Number, which is the same one a new conversion would give.
template <class Conversions>
class Run {
public:
    explicit Run(TarvanelFields& fields) : f_(fields) {}

    Number Read(InputField field) const { return Conversions::StrToFloat(f_.InputText(field)); }
    Number Read(ResultField field) {
        CaptionValue& cached = captionValues_[static_cast<int>(field)];
        if (!cached.known) {
            cached.value = Conversions::StrToFloat(f_.Caption(field));
            cached.known = true;
        }
        return cached.value;
    }
    bool Empty(InputField field) const { return f_.InputText(field).empty(); }

    void Write(ResultField field, Number value) { SetCaption(field, Conversions::FloatToStr(value)); }
    void WriteTwoDecimals(ResultField field, Number value) { SetCaption(field, Conversions::TwoDecimals(value)); }
    // A ratio of exactly 100 per cent is no loss.
    void Colour(GainLossField field, Number percentOfBefore) {
        f_.SetColour(field, percentOfBefore >= kPercent ? GainLossColour::Green : GainLossColour::Red);
    }
    void Clear(ResultField field) { SetCaption(field, {}); }

private:
    struct CaptionValue {
        Number value = 0;
        bool known = false;
    };

    void SetCaption(ResultField field, std::string_view caption) {
        f_.SetCaption(field, caption);
        captionValues_[static_cast<int>(field)].known = false;
    }

    TarvanelFields& f_;
    CaptionValue captionValues_[kResultFieldCount];
};

}  // namespace recalculation_steps

// The steps of Recalculate, written once, with the three conversions given by
// `Conversions` (static StrToFloat, FloatToStr and TwoDecimals, the last
// standing for Format("%-*.*f", 8, 2, value)). The program uses ours; the
// benchmarks put glibc's in their place to time the conversions where the
// program uses them, without a second copy of the steps.
template <class Conversions>
void RecalculateWith(TarvanelFields& fields) {
    using I = InputField;
    using R = ResultField;
    using G = GainLossField;
    using namespace recalculation_steps;
    Run<Conversions> run(fields);

    for (int field = 0; field < kResultFieldCount; ++field) run.Clear(static_cast<R>(field));

    if (run.Empty(I::Edit_BestandStueck)) return;
    if (run.Empty(I::Edit_BestandKaufkurs)) return;
    {
        const Number shares = run.Read(I::Edit_BestandStueck);
        const Number price = run.Read(I::Edit_BestandKaufkurs);
        run.Write(R::Label_BestandAkteinwert, Mul(shares, price));
    }

    if (run.Empty(I::Edit_aktKurs)) return;
    {
        const Number shares = run.Read(I::Edit_BestandStueck);
        const Number price = run.Read(I::Edit_aktKurs);
        run.Write(R::Label_aktWert, Mul(shares, price));
    }

    if (run.Read(R::Label_aktWert) == 0) return;
    if (run.Read(R::Label_BestandAkteinwert) == 0) return;
    {
        // The colour is set before the caption, so a shown figure always
        // carries the colour of the same run.
        const Number value = run.Read(R::Label_aktWert);
        const Number cost = run.Read(R::Label_BestandAkteinwert);
        const Number percent = Mul(Div(value, cost), kPercent);
        run.Colour(G::Label_aktWertUnterschied, percent);
        run.Colour(G::Label_aktWertKurs, percent);
    }
    {
        const Number value = run.Read(R::Label_aktWert);
        const Number cost = run.Read(R::Label_BestandAkteinwert);
        run.WriteTwoDecimals(R::Label_aktWertUnterschied, Sub(Mul(Div(value, cost), kPercent), kPercent));
    }
    {
        const Number value = run.Read(R::Label_aktWert);
        const Number cost = run.Read(R::Label_BestandAkteinwert);
        run.Write(R::Label_aktWertKurs, Sub(value, cost));
    }

    if (run.Empty(I::Edit_Zukauf)) return;
    {
        const Number shares = run.Read(I::Edit_Zukauf);
        const Number price = run.Read(I::Edit_aktKurs);
        run.Write(R::Label_ZukaufWert, Mul(shares, price));
    }
    {
        const Number held = run.Read(I::Edit_BestandStueck);
        const Number bought = run.Read(I::Edit_Zukauf);
        run.Write(R::Label_AnzahlNachZukauf, Add(held, bought));
    }
    {
        const Number value = run.Read(R::Label_aktWert);
        const Number purchase = run.Read(R::Label_ZukaufWert);
        run.Write(R::Label_WertnachZukauf, Add(value, purchase));
    }
    {
        const Number after = run.Read(R::Label_WertnachZukauf);
        const Number cost = run.Read(R::Label_BestandAkteinwert);
        const Number purchase = run.Read(R::Label_ZukaufWert);
        run.Colour(G::Label_BestNcachZukaufProzent, Mul(Div(after, Add(cost, purchase)), kPercent));
    }
    {
        const Number after = run.Read(R::Label_WertnachZukauf);
        const Number cost = run.Read(R::Label_BestandAkteinwert);
        const Number purchase = run.Read(R::Label_ZukaufWert);
        run.WriteTwoDecimals(R::Label_BestNcachZukaufProzent,
                             Sub(Mul(Div(after, Add(cost, purchase)), kPercent), kPercent));
    }
    {
        const Number cost = run.Read(R::Label_BestandAkteinwert);
        const Number purchase = run.Read(R::Label_ZukaufWert);
        const Number totalCost = Add(cost, purchase);
        const Number sharesAfter = run.Read(R::Label_AnzahlNachZukauf);
        run.WriteTwoDecimals(R::Label_NeuDurchschnittkurs, Div(totalCost, sharesAfter));
    }
}
