// SPDX-License-Identifier: MIT
#include "ReferenceRecalculation.h"

#include "ReferenceConversions.h"
#include "calc/CheckedArithmetic.h"

namespace {

using checked::Add;
using checked::Div;
using checked::Mul;
using checked::Sub;

constexpr Number kPercent = 100;

// Mirrors the helper of Recalculate, with the glibc conversions.
class ReferenceRun {
public:
    explicit ReferenceRun(TarvanelFields& fields) : f_(fields) {}

    Number Read(InputField field) const { return ReferenceStrToFloat(f_.InputText(field)); }
    Number Read(ResultField field) const { return ReferenceStrToFloat(f_.Caption(field)); }
    bool Empty(InputField field) const { return f_.InputText(field).empty(); }

    void Write(ResultField field, Number value) { f_.SetCaption(field, ReferenceFloatToStr(value)); }
    void WriteTwoDecimals(ResultField field, Number value) {
        f_.SetCaption(field, ReferenceFormat(value));
    }
    void Colour(GainLossField field, Number percentOfBefore) {
        f_.SetColour(field, percentOfBefore >= kPercent ? GainLossColour::Green : GainLossColour::Red);
    }
    void Clear(ResultField field) { f_.SetCaption(field, {}); }

private:
    TarvanelFields& f_;
};

}  // namespace

void ReferenceRecalculate(TarvanelFields& fields) {
    using I = InputField;
    using R = ResultField;
    using G = GainLossField;
    ReferenceRun run(fields);

    for (R field : {R::Label_BestandAkteinwert, R::Label_aktWertUnterschied, R::Label_aktWertKurs,
                    R::Label_aktWert, R::Label_ZukaufWert, R::Label_AnzahlNachZukauf,
                    R::Label_BestNcachZukaufProzent, R::Label_WertnachZukauf,
                    R::Label_NeuDurchschnittkurs}) {
        run.Clear(field);
    }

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
