#pragma once

#include "demographics/conversionerror.h"

#include <chrono>
#include <optional>
#include <string>

namespace reports {

// A morbidity run stopped at a visit whose personal number's sex digits (characters 10 to 12) do
// not read as a number. Names the visit so that the record can be found and corrected.
class UnreadableSexDigits : public demographics::ConversionError {
public:
    struct Visit {
        std::chrono::year_month_day day;
        std::string doctorCode; // the doctor who gave the service
        std::string doctorName; // empty when the doctor is not in the doctors' table
    };

    UnreadableSexDigits(const demographics::ConversionError& cause, std::string personalNumber,
                        std::optional<Visit> visit)
        : demographics::ConversionError(cause), m_personalNumber(std::move(personalNumber)), m_visit(std::move(visit)) {
    }

    const std::string& personalNumber() const { return m_personalNumber; }
    // None only when the visit could not be found again.
    const std::optional<Visit>& visit() const { return m_visit; }

private:
    std::string m_personalNumber;
    std::optional<Visit> m_visit;
};

} // namespace reports
