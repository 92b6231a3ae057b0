// SPDX-License-Identifier: MIT
#include "shared/ErrorRouting.h"

#include "calc/Errors.h"

std::string ApplyFullStopRule(std::string_view message) {
    std::string text(message);
    // Without the casts, a UTF-8 byte above 127 would compare as negative where char is signed,
    // and the full stop would be missing.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    return text;
}

void RouteCurrentException(const std::function<void(const Exception&)>& show) {
    try {
        // Needs an exception in flight: a bare throw without one calls std::terminate.
        throw;
    } catch (const Exception& error) {
        show(error);
    } catch (const std::exception& error) {
        show(Exception(error.what()));
    } catch (...) {
        show(Exception("Unbekannter Fehler"));
    }
}
