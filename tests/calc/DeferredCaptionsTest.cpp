// SPDX-License-Identifier: MIT
// A recalculation through DeferredCaptions leaves the fields exactly as a
// plain one does, errors included, while it writes only the captions that
// change: the ones a window has to repaint.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "calc/DeferredCaptions.h"
#include "calc/Errors.h"
#include "calc/FieldRecord.h"
#include "calc/NumberText.h"

namespace {

using R = ResultField;

// A record that notes which captions were written.
struct CountingRecord final : TarvanelFields {
    FieldRecord record;
    std::vector<R> written;

    std::string InputText(InputField field) const override { return record.InputText(field); }
    std::string Caption(R field) const override { return record.Caption(field); }
    void SetCaption(R field, std::string_view caption) override {
        written.push_back(field);
        record.SetCaption(field, caption);
    }
    void SetColour(GainLossField field, GainLossColour colour) override { record.SetColour(field, colour); }
};

void SetInputs(FieldRecord& record, const std::array<std::string, 4>& inputs) {
    record.Edit_BestandStueck = inputs[0];
    record.Edit_BestandKaufkurs = inputs[1];
    record.Edit_aktKurs = inputs[2];
    record.Edit_Zukauf = inputs[3];
}

// The error's message, empty when the run ends normally.
template <class Run>
std::string ErrorOf(Run run) {
    try {
        run();
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

std::array<std::string, kResultFieldCount> Captions(const FieldRecord& record) {
    std::array<std::string, kResultFieldCount> captions;
    for (int i = 0; i < kResultFieldCount; ++i) captions[static_cast<std::size_t>(i)] = record.Caption(static_cast<R>(i));
    return captions;
}

struct Case {
    const char* what;
    std::array<std::string, 4> before;  // the inputs of the run before
    std::array<std::string, 4> after;
    std::size_t expectedWrites;
};

class DeferredCaptionsTest : public ::testing::Test {
protected:
    DeferredCaptionsTest() : saved_(DecimalSeparator()) { SetDecimalSeparator(','); }
    ~DeferredCaptionsTest() override { SetDecimalSeparator(saved_); }

private:
    char saved_;
};

TEST_F(DeferredCaptionsTest, SameFieldsAsAPlainRunWritingOnlyChanges) {
    const Case cases[] = {
        // Only the five results that depend on the shares to buy change.
        {"shares to buy 5 -> 50", {"100", "10", "8", "5"}, {"100", "10", "8", "50"}, 5},
        {"nothing changes", {"100", "10", "8", "50"}, {"100", "10", "8", "50"}, 0},
        {"first number typed", {"", "", "", ""}, {"1", "", "", ""}, 0},
        {"all nine appear", {"100", "10", "8", ""}, {"100", "10", "8", "50"}, 5},
        {"current price: all but two change", {"100", "10", "8", "50"}, {"100", "10", "9", "50"}, 7},
        // The error comes after four results, which stay; the rest are emptied.
        {"shares to buy not a number", {"100", "10", "8", "50"}, {"100", "10", "8", "1O"}, 5},
        {"back from the error", {"100", "10", "8", "1O"}, {"100", "10", "8", "50"}, 5},
        {"shares held not a number", {"100", "10", "8", "50"}, {"1,5,", "10", "8", "50"}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldRecord plain;
        CountingRecord deferred;
        SetInputs(plain, c.before);
        SetInputs(deferred.record, c.before);
        const std::string plainBefore = ErrorOf([&] { Recalculate(plain); });
        const std::string deferredBefore = ErrorOf([&] { RecalculateShowingChangesOnly(deferred); });
        ASSERT_EQ(deferredBefore, plainBefore);
        ASSERT_EQ(Captions(deferred.record), Captions(plain));

        SetInputs(plain, c.after);
        SetInputs(deferred.record, c.after);
        deferred.written.clear();
        const std::string plainError = ErrorOf([&] { Recalculate(plain); });
        const std::string deferredError = ErrorOf([&] { RecalculateShowingChangesOnly(deferred); });

        EXPECT_EQ(deferredError, plainError);
        EXPECT_EQ(Captions(deferred.record), Captions(plain));
        EXPECT_EQ(deferred.record.Label_aktWertUnterschiedColour, plain.Label_aktWertUnterschiedColour);
        EXPECT_EQ(deferred.record.Label_aktWertKursColour, plain.Label_aktWertKursColour);
        EXPECT_EQ(deferred.record.Label_BestNcachZukaufProzentColour, plain.Label_BestNcachZukaufProzentColour);
        EXPECT_EQ(deferred.written.size(), c.expectedWrites);
    }
}

}  // namespace
