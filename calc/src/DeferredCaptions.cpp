// SPDX-License-Identifier: MIT
#include "calc/DeferredCaptions.h"

#include <cstddef>

// A caption written in this run hides the one in fields_, so the steps can read back their own
// results before Show.
std::string DeferredCaptions::Caption(ResultField field) const {
    const auto& kept = captions_[static_cast<std::size_t>(field)];
    return kept ? *kept : fields_.Caption(field);
}

void DeferredCaptions::SetCaption(ResultField field, std::string_view caption) {
    captions_[static_cast<std::size_t>(field)] = std::string(caption);
}

void DeferredCaptions::Show() {
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        // Only entries not written since the last Show are skipped; a cleared caption is kept as
        // an empty string and still reaches fields_.
        if (!captions_[i]) continue;
        const auto field = static_cast<ResultField>(i);
        if (fields_.Caption(field) != *captions_[i]) fields_.SetCaption(field, *captions_[i]);
        // Emptied once shown, so a second Show changes nothing.
        captions_[i].reset();
    }
}

void RecalculateShowingChangesOnly(TarvanelFields& fields) {
    DeferredCaptions deferred(fields);
    try {
        Recalculate(deferred);
    } catch (...) {
        // What was written before the error stays, as it would have.
        deferred.Show();
        throw;
    }
    deferred.Show();
}
